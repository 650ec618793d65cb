#include "menus/menu/SimpleMenuItem.h"

#include "framework/Localization.h"

namespace Tarq::Interface::Menu {

SimpleMenuItem::SimpleMenuItem(std::string text, MenuString textColorTag, MenuString comment, MenuString icon,
                               MenuString button, std::string actionName, MenuString actionParam)
    : _text(std::move(text)),
      _textColorTag(std::move(textColorTag)),
      _comment(std::move(comment)),
      _icon(std::move(icon)),
      _button(std::move(button)),
      _actionName(std::move(actionName)),
      _actionParam(std::move(actionParam)) {}

void SimpleMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemSimple");
    if (!row) return;
    if (_textColorTag && !_textColorTag->empty()) row->SetTextColorTag(*_textColorTag);
    row->SetTitle(Localization::Localize(_text));
    row->SetComment(_comment ? Localization::Localize(*_comment) : std::string());
    row->OnButtonClick.push_back([this](Button*) { Click(); });
    row->gameObject().SetActive(false);
}

void SimpleMenuItem::Click() {
    if (!_controller) return;
    _controller->PlayClick();
    _controller->PerformAction(_actionName, _actionParam);
}

TextMenuItem::TextMenuItem(std::string name, const std::string& text)
    : _name(std::move(name)), _text(Localization::Localize(text)) {}

void TextMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, "Prefabs/Interface/ListItem");
    if (!row) return;
    row->SetTitle(BuildText());
    row->gameObject().SetActive(false);
}

void EmptyMenuItem::Init(IMenuController*, IMenuBuilder* builder, Engine::GameObject* parent) {
    _control = builder->CreateAs<ListItem>(std::string(MenuRowsPath) + "ListItemEmpty", parent, true);
    if (_control) _control->gameObject().SetActive(false);
}

}  // namespace Tarq::Interface::Menu
