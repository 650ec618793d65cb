/*
 * Shared helpers with which menu items build and measure their rows. MakeRow has to come first,
 * since it sets the control that the others work on; without one they return null or 0, and Space
 * merely skips resizing.
 */
#include "menus/menu/MenuItem.h"

#include "engine/core/Log.h"
#include "menus/menu/MenuControllerBase.h"

namespace Tarq::Interface::Menu {

float MenuItem::Space() {
    const float h = _controller ? _controller->DefaultItemHeight() : 0;
    // The row is resized even while invisible; only the returned space drops to 0.
    if (_control) _control->UpdateHeight(h);
    return _isVisible ? h : 0;
}

ListItem* MenuItem::MakeRow(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent,
                            const std::string& fullPath) {
    _controller = controller;
    // CreateAs casts dynamically, so _control becomes null if the template's control is not a
    // ListItem.
    _control = builder->CreateAs<ListItem>(fullPath, parent, true);
    return _control;
}

float MenuItem::RowHeightSpace() {
    if (!_control) return 0;
    _control->UpdateHeight(0);
    return _isVisible ? _control->GetHeight() : 0;
}

Interface::Control* MenuItem::AddIcon(IMenuBuilder* builder, const std::string& icon, bool logFailure) {
    if (!_control) return nullptr;
    Interface::Control* holder = builder->CreateWithFullPath("Prefabs/Interface/Menu/Icons/Icon", nullptr, true);
    if (!holder) return nullptr;
    // The holder is made without a parent and attached here, before the sprite, so it stays in the
    // row even if the sprite fails.
    _control->SetLeft(holder);
    const std::string path = "Prefabs/Interface/Menu/Icons/" + icon;
    Interface::Control* sprite = builder->CreateWithFullPath(path, &holder->gameObject(), true);
    if (!sprite && logFailure) Engine::Log::Error("LOADING ERROR: " + path + " exception: no template " + path);
    return sprite;
}

Button* MenuItem::AddButton(IMenuBuilder* builder, const std::string& button, std::function<void()> click) {
    if (!_control) return nullptr;
    auto* b = builder->CreateAs<Button>("Prefabs/Interface/Buttons/" + button, nullptr, true);
    if (!b) return nullptr;
    _control->SetRight(b);
    // The handler keeps its own copy of click, so whatever click refers to must live as long as
    // the button can be pressed.
    b->OnButtonClick.push_back([click](Button*) { click(); });
    return b;
}

}  // namespace Tarq::Interface::Menu
