#pragma once
// A row holding a short list of choices (an int value: the chosen index). The list (NestedList)
// shows one choice row per key, a check mark on the chosen one; a tap stores its index through
// the controller, and every frame the list follows the controller's value. Main thread.
#include <functional>
#include <string>
#include <vector>

#include "menus/menu/MenuControllerBase.h"
#include "ui/core/ListControl.h"

namespace Tarq::Interface::Menu {

class NestedList : public ListControl {
public:
    static constexpr const char* ChoicePath = "Prefabs/Interface/ListItem";
    static constexpr const char* CheckMarkPath = "Prefabs/Interface/Menu/CheckMark";
    std::function<void(int)> NestedListItemSelected;

    void Init(std::vector<std::string> texts, IMenuController* controller, IMenuBuilder* builder);
    int Variant() const { return _variant; }
    void SetVariant(int value);
    bool HasVerticalRespond() override { return false; }
    int ItemCount(int) override { return static_cast<int>(_texts.size()); }
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int, int) override { return _controller ? _controller->DefaultItemHeight() : 0; }
    void OnItemClick(int section, int index) override;
    SeparatorState GetSeparatorState(SeparatorPosition position, const SeparatorArgs& args);

private:
    std::vector<std::string> _texts;
    IMenuController* _controller = nullptr;
    IMenuBuilder* _builder = nullptr;
    int _variant = 0;
};

class NestedListMenuItem : public MenuItem {
public:
    NestedListMenuItem(std::string name, std::vector<MenuString> items, MenuString description)
        : _name(std::move(name)), _items(std::move(items)), _description(std::move(description)) {}
    std::string Name() override { return _name; }
    // The controller's row height for every choice.
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
    NestedList* List() const { return _list; }

private:
    NestedList* _list = nullptr;
    std::string _name;
    std::vector<MenuString> _items;
    MenuString _description;
};

}  // namespace Tarq::Interface::Menu
