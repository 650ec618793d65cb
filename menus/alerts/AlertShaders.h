#pragma once
// The alerts' own shaders ("Interface/Drum", alerts/shaders), registered once on first need.
// Main thread.
namespace Tarq::Interface::Alerts {

class AlertShaders {
public:
    static void Register();
};

}  // namespace Tarq::Interface::Alerts
