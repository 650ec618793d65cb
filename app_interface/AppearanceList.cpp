/*
 * Feeds a scrolling list with one satellite's passes. Init stores the satellite and the passes and
 * has the base list start afresh; the base gets its content through ItemCount, CreateHeader and
 * CreateItem. A row takes the shared satellite, its own pass and a callback that leads back
 * through the list to the owner's permission handler.
 */
#include "app_interface/AppearanceList.h"

#include "framework/ServiceInitializer.h"
#include "satellites/Satellite.h"
#include "sky/IObjects.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Zandrel {

void AppearanceList::Awake() {
    ListControl::Awake();
    _objects = ServiceInitializer::Instance<Sky::IObjects>();
}

void AppearanceList::Init(std::shared_ptr<Sky::Satellite> satellite, std::vector<Sky::Appearance> appearances) {
    _satellite = std::move(satellite);
    _appearances = std::move(appearances);
    ScrollToPos(0, false, false);
    ResetContent();
}

std::optional<bool> AppearanceList::OnNotificationChecked() {
    // No handler and no answer both come out as false, so the result always holds a value.
    return NotificationChecked && NotificationChecked().value_or(false);
}

void AppearanceList::TakeScale(Control* cell) {
    // A list drawn at a forced scale (a picture at a pinned size) draws its cells at it too.
    if (cell && forcedScale != 0) cell->SetForcedScaleRecursive(forcedScale);
}

int AppearanceList::ItemCount(int) { return static_cast<int>(_appearances.size()); }

Interface::Control* AppearanceList::CreateHeader(int) {
    Engine::GameObject* made = headerItemTemplate ? headerItemTemplate->Instantiate(&gameObject()) : nullptr;
    if (!made) return nullptr;
    Interface::UIUtils::ChangeStyleRecursively(made);
    auto* header = made->GetComponent<Control>();
    TakeScale(header);
    return header;
}

Interface::Control* AppearanceList::CreateItem(int, int index) {
    if (index < 0 || index >= ItemCount(0) || !listItemTemplate) return nullptr;
    Engine::GameObject* made = listItemTemplate->Instantiate(&gameObject());
    auto* row = made ? made->GetComponent<AppearanceItem>() : nullptr;
    if (!row) return nullptr;
    // With three passes, indices 0 and 1 get a separator and index 2 does not.
    row->SetHasSeparator(index < ItemCount(0) - 1);
    row->Init(_satellite, _appearances[static_cast<size_t>(index)], _objects ? _objects->Sun() : nullptr);
    // The row asks through the list, so a handler replaced after the row was made still takes
    // effect.
    row->NotificationChecked = [this] { return OnNotificationChecked(); };
    Interface::UIUtils::ChangeStyleRecursively(made);
    TakeScale(row);
    return row;
}

}  // namespace Tarq::Zandrel
