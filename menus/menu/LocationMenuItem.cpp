/*
 * Builds rows that lead to a further screen and refreshes their texts from the controller. Init
 * goes through Build, which makes the hidden row, its icon and two tap targets that share Click;
 * Update goes through Show. If no row could be made, the later steps do nothing.
 */
#include "menus/menu/LocationMenuItem.h"

#include "framework/Localization.h"
#include "menus/menu/SimpleMenuItem.h"

namespace Tarq::Interface::Menu {

// The click sound comes before the action, which carries no parameter.
void NavigationMenuItem::Click() {
    if (!_controller) return;
    _controller->PlayClick();
    _controller->PerformAction(_action, std::nullopt);
}

void NavigationMenuItem::Build(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent,
                               const std::string& rowPath, const MenuString& icon, bool logMissingIcon) {
    ListItem* row = MakeRow(controller, builder, parent, rowPath);
    if (!row) return;
    // Rows that do not log a missing icon get no icon holder either.
    if (icon && !icon->empty() && (logMissingIcon || SimpleMenuItem::IsIconAvailable(icon)))
        AddIcon(builder, *icon, logMissingIcon);
    // The chevron and the row each call Click through a bare pointer to this item, so the item
    // must outlive their use.
    AddButton(builder, ChildButton, [this] { Click(); });
    row->OnButtonClick.push_back([this](Button*) { Click(); });
    row->gameObject().SetActive(false);
}

// The title arrives as a finished text because the reminder's comes from the localisation; the
// comment is given as the name of a controller value. A missing value shows as empty text.
void NavigationMenuItem::Show(IMenuController* controller, const MenuString& title, const std::string& commentValue) {
    if (!_control) return;
    _control->SetTitle(title.value_or(""));
    _control->SetComment(controller->GetString(commentValue).value_or(""));
}

void LocationMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    Build(controller, builder, parent, std::string(MenuRowsPath) + "ListItemLocation", "Location", false);
}
void LocationMenuItem::Update(IMenuController* controller, Engine::GameObject*) {
    if (_control) Show(controller, controller->GetString("Location"), "LocationComment");
}

void LanguageMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    Build(controller, builder, parent, "Prefabs/Interface/ListItem", "Language", false);
}
void LanguageMenuItem::Update(IMenuController* controller, Engine::GameObject*) {
    if (_control) Show(controller, controller->GetString("Language"), "LanguageComment");
}

void ReminderMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    // With logging on, a named icon is requested without the availability check, so a missing one
    // is reported.
    Build(controller, builder, parent, std::string(MenuRowsPath) + "ListItemReminder", _icon, true);
    if (_control) _control->SetCommentColorTag("cellDarkTextColor");
}
void ReminderMenuItem::Update(IMenuController* controller, Engine::GameObject*) {
    if (_control) Show(controller, Localization::Localize("COMMON_ALERT", "common"), "ReminderAlert");
}

}  // namespace Tarq::Interface::Menu
