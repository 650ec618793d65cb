#pragma once
// The passes panel: the selected satellite's coming passes over the observer, one row each with
// its reminder toggle, under a title bar with a close button. It shows the passes of the core's
// list (SkyCore::appearances) from the first that has not ended, and rebuilds them whenever that
// list changes while the panel is open. The rows belong to the satellite selected at each
// rebuild, so that the reminders they set are for the satellite whose passes they show; with no
// pass left (index -1) it shows none. Opened through the panel manager from the template
// "Passes/AppearanceView" (Template). Main thread.
#include <memory>

#include "app_interface/AppearanceItem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Signal.h"
#include "ui/core/Panel.h"

namespace Tarq::Sky {
class Satellite;
}
namespace Tarq::Interface {
class NavigationBar;
class PanelManager;
}  // namespace Tarq::Interface

namespace Tarq::Zandrel {

class AppearanceList;

class AppearanceView : public Interface::Panel {
public:
    static constexpr const char* Template = "Passes/AppearanceView";

    Interface::NavigationBar* navigationBar = nullptr;
    AppearanceList* list = nullptr;

    // Registers the component types of the panel's templates (the menu's controls with them).
    static void RegisterComponents();

    void Init(int identifier);
    void RefreshAppearances();
    void OnAppearanceChanged() { RefreshAppearances(); }
    std::optional<bool> OnNotificationChecked();
    const NotificationCheckedHandler& NotificationChecked() const { return _notificationChecked; }
    void SetNotificationChecked(NotificationCheckedHandler handler) { _notificationChecked = std::move(handler); }
    const std::shared_ptr<Sky::Satellite>& satellite() const { return _satellite; }

protected:
    void Awake() override;
    void OnLayout() override;
    void WillOpen() override;
    void WillClose() override;

private:
    std::shared_ptr<Sky::Satellite> _satellite;
    // The bar's close button and title, made by the bar at creation.
    std::shared_ptr<Engine::ObjectTemplate> _barLeft, _barCenter;
    NotificationCheckedHandler _notificationChecked;
    Engine::Connection _appearanceChanged;
};

}  // namespace Tarq::Zandrel
