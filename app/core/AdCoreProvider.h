#pragma once
// The scene component that connects the in-house ads to the alert trigger points: at its start it
// makes the ad centre over the application's states provider, with an interface provider that
// shows the ads as alerts of the alert manager (scene data), and listens to that manager's
// triggers; pauses reach the ad centre; destroyed, it stops listening. Install puts an alert
// manager made from the packaged alert templates under the interface root ("Alerts"), with this
// provider on the object "AdCore" below it. Main thread.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "menus/adcore/AdCoreCenter.h"

namespace Tarq::Interface {
class Control;
namespace Alerts {
class AlertManager;
}
}  // namespace Tarq::Interface

namespace Tarq::Zandrel {

class AdCoreProvider : public Engine::Component {
public:
    // False when there is no ad centre.
    bool TryToShow(const std::string& identifier);

    // The object "Alerts" under the interface root with the alert manager, and this provider below.
    static AdCoreProvider& Install(Interface::Control& interfaceRoot);

    Interface::Alerts::AlertManager* _alertManager = nullptr;  // scene data
    std::unique_ptr<Service::AdCore::AdCoreCenter> _adCoreCenter;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    int _listener = 0;
};

}  // namespace Tarq::Zandrel
