#pragma once
// The observer's place on eight drums: degrees, minutes, seconds and hemisphere of the latitude
// (0-89, N/S) and of the longitude (0-180, W/E). The hemisphere drum alone gives the sign; at 180
// degrees of longitude minutes and seconds do not count, and once the longitude drums rest there
// they turn to 00' 00''. Owners set CurrentLocation before showing it. Main thread.
#include "menus/alerts/TextDrum.h"
#include "services/Location.h"
#include "ui/core/Control.h"

namespace Engine {
class Camera;
}

namespace Tarq::Interface {

class DrumLocationPicker : public Control {
public:
    using TextDrum = Alerts::TextDrum;
    using Location = LocationService::Location;

    // Renders the drums in perspective when set (placed by the layout); else the interface's camera.
    Engine::Camera* drumCamera = nullptr;
    TextDrum* LatDeg = nullptr;
    TextDrum* LatMin = nullptr;
    TextDrum* LatSec = nullptr;
    TextDrum* LatNS = nullptr;
    TextDrum* LongDeg = nullptr;
    TextDrum* LongMin = nullptr;
    TextDrum* LongSec = nullptr;
    TextDrum* LongWE = nullptr;

    // A user place (id -1, no name, altitude 0) from the drums.
    Location CurrentLocation() const;
    // Every drum at once, without animation or reports.
    void SetCurrentLocation(const Location& location);
    void Stop();
    // 180 degrees of longitude: minutes and seconds turn to their nearest full cycle.
    void CheckBadLocation();

    void OnLayout() override;

protected:
    void Awake() override;
};

}  // namespace Tarq::Interface
