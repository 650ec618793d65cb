#pragma once
// The settings page on which the user picks how long before a pass its reminder fires: six rows
// from the time of the pass itself to two hours before it, a mark on the current choice (the
// stored lead time's row, the first row when the stored time is none of them). Its text for the
// current choice is what the menu shows under the reminder item. Main thread.
#include <array>
#include <string>

#include "engine/core/Signal.h"
#include "app_interface/MenuController.h"
#include "ui/core/ListControl.h"

namespace Tarq::Interface::Menu {
class IMenuBuilder;
}

namespace Tarq::Zandrel {

class ReminderList : public Interface::ListControl, public ReminderListPage {
public:
    static constexpr const char* RowPath = "Prefabs/Interface/ListItems/Menu/ListItemReminder";
    static constexpr const char* MarkPath = "Prefabs/Interface/Menu/CurrentLocation";
    static constexpr float ItemSpace = 56;
    // The rows' tags in the table "alert", one per lead time of States::AlertReminderDelays.
    static constexpr std::array<const char*, 6> alerts = {"ExactTime", "Before5Min", "Before15Min",
                                                          "Before30Min", "Before1H", "Before2H"};

    // Null: the application's menu builder.
    Interface::Menu::IMenuBuilder* builder = nullptr;

    int ItemCount(int) override { return static_cast<int>(alerts.size()); }
    float GetItemSpace(int, int) override { return ItemSpace; }
    Interface::Control* CreateItem(int section, int index) override;
    // Stores the row's lead time (only a change is stored and announced), redraws, and scrolls so
    // that the second row comes first as far as the list can scroll.
    void OnItemClick(int section, int index) override;
    static std::string CurrentAlertText();

    // The settings menu's page.
    Interface::Control& Content() override { return *this; }
    std::string AlertText() override { return CurrentAlertText(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateInset();
    Engine::Connection _orientation;
};

}  // namespace Tarq::Zandrel
