#include "menus/menu/SimpleMenuItem.h"

#include <ctime>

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

void NewsFeedMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    SimpleMenuItem::Init(controller, builder, parent);
    counter = builder->CreateAs<SpriteText>(CounterPath, nullptr, true);
    if (_control && counter) _control->SetRight(counter);
    OnUpdateNewsCount(newItemsCount);
}

void NewsFeedMenuItem::OnUpdateNewsCount(int count) {
    newItemsCount = count;
    if (!counter) return;
    counter->SetText(CounterText(count));
    if (_control && _control->Right()) _control->Right()->gameObject().SetActive(count > 0);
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

std::string ReplaceYear(std::string text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string year = std::to_string(local.tm_year + 1900);
    static const std::string tag = "%{RT_YEAR}";
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + year.size()))
        text.replace(at, tag.size(), year);
    return text;
}

std::string CopyrightMenuItem::BuildText() const { return ReplaceYear(Localization::Localize(_text)); }

void CopyrightMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemCopyright");
    if (!row) return;
    row->SetTitle(BuildText());
    row->gameObject().SetActive(false);
}

}  // namespace Tarq::Interface::Menu
