#pragma once
// The device's hardware keys as events. The back key matters most: when somebody listens it is
// reported, and when nobody does the application goes to the background through the guarded
// quit (every can-quit check must agree). Keys count on the frame of their release. The other
// events are entry points for external controllers. Main thread.
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"

namespace Tarq::Interface {

class HardwareInputManager {
public:
    enum class DPad { Up = 0, Down = 1, Left = 2, Right = 3 };
    enum class HardwareButton { Back = 0, Menu = 1, Play = 2, Click = 3 };

    static Engine::Signal<>& BackPressed();
    static Engine::Signal<>& MenuPressed();
    static Engine::Signal<>& ClickPressed();
    static Engine::Signal<>& PlayPressed();
    static Engine::Signal<DPad>& DPadPressed();

    // Suppresses the direction-axis sampling.
    static bool BlockDPadBorderPress;
    static bool requestLocationAuthorization;
    // The direction axes sampled in the last frame, and whether they were (a touch was down).
    static Engine::Vector2 lastAxe;
    static bool prevTouch;

    // Once per frame, right after the touch dispatch.
    static void Update();
    static void ExternalClick(HardwareButton button);
    static void ExternalDPadPress(DPad dpad);
    static void Tune() {}
    static void Log(const char* msg) {}

    // Tests: no handlers, fields at their defaults.
    static void ResetForTesting();
};

}  // namespace Tarq::Interface
