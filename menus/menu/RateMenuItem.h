#pragma once
// The rating row: five stars (check boxes "star0" … "star4" under the row's "Stars"), all on at
// first, and a submit button ("ButtonSubmit") that sends the number of stars that are on.
#include <array>
#include <string>

#include "menus/menu/MenuControllerBase.h"
#include "ui/widgets/CheckBox.h"

namespace Tarq::Interface::Menu {

class RateMenuItem : public MenuItem {
public:
    static constexpr float RowSpace = 80;
    RateMenuItem(std::string text, MenuString textColorTag) : _text(std::move(text)), _textColorTag(std::move(textColorTag)) {}
    std::string Name() override { return _text; }
    float Space() override { return _isVisible ? RowSpace : 0; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    // The submit button narrows with the row: min(row width - 220, 120) points.
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
    // The tapped star and all before it on, all after it off.
    void ChangeStarsState(Button* tapped);
    void Submit();
    int StarsOn() const;

    std::array<CheckBox*, 5> stars{};
    Button* buttonSubmit = nullptr;

private:
    std::string _text;
    MenuString _textColorTag;
};

// The first object named `name` below node, depth first.
Engine::GameObject* FindDescendant(Engine::GameObject& node, const std::string& name);

}  // namespace Tarq::Interface::Menu
