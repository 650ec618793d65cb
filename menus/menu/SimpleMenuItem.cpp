#include "menus/menu/SimpleMenuItem.h"

#include <ctime>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteBase.h"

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

// Title and comment are translated here, once, so the row keeps the wording of the language in
// force when it was built. If the row can't be made, nothing is wired and the item has no tap
// handler.
void SimpleMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemSimple");
    if (!row) return;
    if (_textColorTag && !_textColorTag->empty()) row->SetTextColorTag(*_textColorTag);
    UIUtils::ChangeStyleRecursively(&row->gameObject());
    PrepareIcon(builder);
    row->SetTitle(Localization::Localize(_text));
    // An absent comment is passed on as an empty string; the call is not skipped as it is for the
    // text colour.
    row->SetComment(_comment ? Localization::Localize(*_comment) : std::string());
    if (_button && !_button->empty()) AddButton(builder, *_button, [this] { Click(); });
    row->OnButtonClick.push_back([this](Button*) { Click(); });
    row->gameObject().SetActive(false);
}

// Virtual so that a subclass can prepare its icon differently without repeating Init, which calls
// this before it sets the texts.
void SimpleMenuItem::PrepareIcon(IMenuBuilder* builder) {
    if (_icon && !_icon->empty()) AddIcon(builder, *_icon, true);
}

bool SimpleMenuItem::IsIconAvailable(const MenuString& icon) {
    if (!icon || icon->empty()) return false;
    // The check really loads the resource: "star" is looked up as
    // "Prefabs/Interface/Menu/Icons/star", and a null result means it is not there.
    return Engine::Resources::Load("Prefabs/Interface/Menu/Icons/" + *icon) != nullptr;
}

void AlternateIconsMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, "Prefabs/Interface/ListItem");
    if (!row) return;
    if (_textColorTag && !_textColorTag->empty()) row->SetTextColorTag(*_textColorTag);
    // A picture that can't be set is logged and the row is still finished, with its title and
    // handlers. An absent parameter is tried as an empty picture name. If the icon that was made
    // is no SpriteBase, the picture step is skipped without a message.
    if (_icon && !_icon->empty())
        if (auto* sprite = dynamic_cast<SpriteBase*>(AddIcon(builder, *_icon, true));
            sprite && !sprite->SetTexture(IconsFolder, _actionParam.value_or("")))
            Engine::Log::Error("LOADING ERROR: Prefabs/Interface/Menu/Icons/" + *_icon + " exception: no picture " +
                               _actionParam.value_or("") + " in " + IconsFolder);
    row->SetTitle(Localization::Localize(_text));
    if (_button && !_button->empty()) AddButton(builder, *_button, [this] { Click(); });
    row->OnButtonClick.push_back([this](Button*) { Click(); });
    row->gameObject().SetActive(false);
    // A row without a comment keeps the title layout of its template.
    if (_comment && !_comment->empty()) {
        row->SetComment(Localization::Localize(*_comment));
        if (row->_title) {
            row->_title->Anchor[1] = Control::MAX_SIDE;
            row->_title->BorderMax.y = 5;
            row->_title->BorderMin.y = 0;
        }
        if (row->_comment) {
            row->_comment->multiline = true;
            row->_comment->HasVerticalLimit = false;
            // Added to the border the template brings, so 3 becomes 8, while the title's borders
            // above are overwritten. Running this twice on one row would add the 5 twice.
            row->_comment->BorderMax.y += 5;
            row->_comment->colorTag = "cellDarkTextColor";
        }
    }
}

void AlternateIconsMenuItem::Click() {
    if (!_controller) return;
    _controller->PlayClick();
    _controller->PerformAction(_actionName, _actionParam);
}

// With no controller a tap does nothing. The parameter is passed on as an optional, so the
// controller can tell an absent one from an empty one.
void SimpleMenuItem::Click() {
    if (!_controller) return;
    _controller->PlayClick();
    _controller->PerformAction(_actionName, _actionParam);
}

void NewsFeedMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    SimpleMenuItem::Init(controller, builder, parent);
    // Made without a parent; SetRight below is what places it in the row.
    counter = builder->CreateAs<SpriteText>(CounterPath, nullptr, true);
    if (_control && counter) _control->SetRight(counter);
    // Replays the stored count, so a count of 7 that arrived before Init shows as "7" straight
    // away.
    OnUpdateNewsCount(newItemsCount);
}

void NewsFeedMenuItem::OnUpdateNewsCount(int count) {
    // Stored before the counter is checked; otherwise a count that comes too early would be lost.
    newItemsCount = count;
    if (!counter) return;
    counter->SetText(CounterText(count));
    // Hides whatever stands on the right of the row, which is the counter once Init has attached
    // it. A negative count hides it as well.
    if (_control && _control->Right()) _control->Right()->gameObject().SetActive(count > 0);
}

// The translation is stored, so BuildText() returns the same string for the life of the item.
TextMenuItem::TextMenuItem(std::string name, const std::string& text)
    : _name(std::move(name)), _text(Localization::Localize(text)) {}

void TextMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, "Prefabs/Interface/ListItem");
    if (!row) return;
    row->SetTitle(BuildText());
    row->gameObject().SetActive(false);
}

// The gap comes from Space(), which returns the stored height without looking at the row, so the
// item takes its space even when no row could be made.
void EmptyMenuItem::Init(IMenuController*, IMenuBuilder* builder, Engine::GameObject* parent) {
    _control = builder->CreateAs<ListItem>(std::string(MenuRowsPath) + "ListItemEmpty", parent, true);
    if (_control) _control->gameObject().SetActive(false);
}

std::string ReplaceYear(std::string text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 124 gives "2024".
    const std::string year = std::to_string(local.tm_year + 1900);
    static const std::string tag = "%{RT_YEAR}";
    // The search resumes behind the inserted year. In "(c) %{RT_YEAR}" the ten characters at 4
    // become the four of "2024", and the next search starts at 8.
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + year.size()))
        text.replace(at, tag.size(), year);
    return text;
}

// Translates first and replaces afterwards, so a tag that appears only in the translated text is
// replaced too.
std::string CopyrightMenuItem::BuildText() const { return ReplaceYear(Localization::Localize(_text)); }

void CopyrightMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemCopyright");
    if (!row) return;
    row->SetTitle(BuildText());
    row->gameObject().SetActive(false);
}

}  // namespace Tarq::Interface::Menu
