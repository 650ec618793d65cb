#include "menus/menu/MenuItem.h"

#include "menus/menu/MenuControllerBase.h"

namespace Tarq::Interface::Menu {

float MenuItem::Space() {
    const float h = _controller ? _controller->DefaultItemHeight() : 0;
    if (_control) _control->UpdateHeight(h);
    return _isVisible ? h : 0;
}

ListItem* MenuItem::MakeRow(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent,
                            const std::string& fullPath) {
    _controller = controller;
    _control = builder->CreateAs<ListItem>(fullPath, parent, true);
    return _control;
}

float MenuItem::RowHeightSpace() {
    if (!_control) return 0;
    _control->UpdateHeight(0);
    return _isVisible ? _control->GetHeight() : 0;
}

}  // namespace Tarq::Interface::Menu
