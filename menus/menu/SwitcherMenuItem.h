#pragma once
// Value rows: an on/off switch (bool), a slider (float), a range slider (FloatRange) and a tab control (text). Each brings its widget into line with
// the controller's value every frame and writes the value only when the user changes the widget.
// The widget is the row's right-hand control.
#include <string>

#include "menus/menu/MenuControllerBase.h"
#include "ui/widgets/RangeSlider.h"
#include "ui/widgets/Slider.h"
#include "ui/widgets/Switcher.h"
#include "ui/widgets/TabControl.h"

namespace Tarq::Interface::Menu {

class SwitcherMenuItem : public MenuItem {
public:
    SwitcherMenuItem(std::string text, std::string name, MenuString comment, MenuString description);
    ListItem* Control() override { return _isEnabled || !_disabledItem ? _enabledItem : _disabledItem; }
    std::string Name() override { return _name; }
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
    Switcher* SwitcherControl() const { return _switcher; }

private:
    ListItem* MakeSwitchRow(IMenuBuilder* builder, Engine::GameObject* parent, const char* templateName);
    ListItem* _enabledItem = nullptr;
    ListItem* _disabledItem = nullptr;
    Switcher* _switcher = nullptr;
    std::string _text, _name;
    MenuString _comment, _description;
};

class SliderMenuItem : public MenuItem {
public:
    explicit SliderMenuItem(std::string name) : _name(std::move(name)) {}
    std::string Name() override { return _name; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
    Slider* SliderControl() const { return _slider; }

private:
    Slider* _slider = nullptr;
    std::string _name;
};

class RangeSliderMenuItem : public MenuItem {
public:
    explicit RangeSliderMenuItem(std::string name) : _name(std::move(name)) {}
    std::string Name() override { return _name; }
    float Space() override { return RowHeightSpace(); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
    RangeSlider* SliderControl() const { return _slider; }

private:
    std::string _name;
    RangeSlider* _slider = nullptr;
};

// A tab control whose value is the name of the chosen tab.
class TabControlMenuItem : public MenuItem {
public:
    explicit TabControlMenuItem(std::string name) : _name(std::move(name)) {}
    std::string Name() override { return _name; }
    // Its design height when visible.
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    // Selects the tab the value names, without an event; a name that is no tab marks nothing.
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
    TabControl* Tabs() const { return _tabControl; }

private:
    TabControl* _tabControl = nullptr;
    std::string _name;
};

}  // namespace Tarq::Interface::Menu
