/*
 * Builds the rows of the reminder page and stores a pick. The mark is set only while a row is
 * being built, from the choice held in States, so a pick first stores the index and then has the
 * content rebuilt. The scroll comes last, on the newly calculated offsets. The bottom inset is
 * read at the start and again on each change of orientation.
 */
#include "app_interface/ReminderList.h"

#include "app/core/States.h"
#include "framework/Localization.h"
#include "framework/Orientation.h"
#include "menus/menu/MenuBuilder.h"
#include "services/SafeZones.h"
#include "ui/core/ListItem.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Zandrel {

void ReminderList::Awake() {
    ListControl::Awake();
    SetMouseControl(true);
    UpdateInset();
    _orientation = Orientation::Instance()->OrientationChanged.Subscribe([this] { UpdateInset(); });
}

void ReminderList::OnDestroy() {
    // Ends the subscription whose callback captures this list before the base class is torn down.
    _orientation = {};
    ListControl::OnDestroy();
}

void ReminderList::UpdateInset() {
    const float scale = PixelScale();
    // A bottom inset of 68 at scale 2 becomes 34; a scale of zero gives no inset instead of a
    // division by zero.
    maxInset = scale > 0 ? SafeZones::GetInterfaceSafeZoneInsets().bottom / scale : 0;
}

Interface::Control* ReminderList::CreateItem(int section, int index) {
    Interface::Menu::IMenuBuilder* b = builder ? builder : &Interface::Menu::MenuBuilder::Instance();
    auto* row = b->CreateAs<Interface::ListItem>(RowPath, nullptr, true);
    if (!row) return nullptr;
    if (Interface::Control* mark = b->CreateWithFullPath(MarkPath, nullptr, true)) {
        row->SetRight(mark);
        mark->gameObject().SetActive(index == States::ChosenReminder());
    }
    row->SetTitle(Localization::Localize(alerts[static_cast<size_t>(index)], "alert"));
    row->OnButtonClick = {[this, section, index](Interface::Button*) { OnItemClick(section, index); }};
    Interface::UIUtils::ChangeStyleRecursively(&row->gameObject());
    // Of the six rows, indexes 0 to 4 get a separator and index 5 gets none.
    row->UpdateBottomSeparator(index + 1 < ItemCount(section) ? Interface::Menu::SeparatorState::LeftBorder
                                                              : Interface::Menu::SeparatorState::None);
    row->UpdateHeight(ItemSpace);
    return row;
}

void ReminderList::OnItemClick(int, int index) {
    if (index < 0 || index >= ItemCount(0)) return;
    States::SetChosenReminder(index);
    ResetContent();
    CalculateOffsets();
    ScrollToItem(0, 1, false);
}

std::string ReminderList::CurrentAlertText() {
    return Localization::Localize(alerts[static_cast<size_t>(States::ChosenReminder())], "alert");
}

}  // namespace Tarq::Zandrel
