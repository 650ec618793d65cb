#pragma once
// The touch dispatch: turns the engine's pointer, touches and a controller's direction axes into
// gestures on the registered controls. Called once per frame, before the interface is laid out.
//
// A gesture starts with a hit test: among the registered controls under the finger (opaque
// enough, and, on a clipped layer, inside one of that layer's clipping panels) the deepest ones
// remain and the nearest (smallest world z, then earliest registered) wins. Its nearest
// scrollable ancestor becomes the scroll owner, and the nearest controls (itself included) that
// respond to vertical or horizontal motion become the responders. A drag goes to the responder of
// its main axis (locking the gesture to that axis) or else to the scroll owner; once the finger
// has travelled farther than the touched control's click limit, the receiver takes the gesture
// over (the old owner gets OnEnd, the new one OnBegin). At release a click is reported only when
// the whole gesture stayed within the click limit; then the last motion goes out as OnSlide and
// the owner gets OnEnd. One control at a time holds the focus.
//
// Positions are screen pixels from the bottom-left corner; distances are pixels. Main thread;
// the state is process-wide.
#include <array>

#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"

namespace Tarq::Interface {

class Control;
class ClippingPanel;

class MouseManager {
public:
    // Raised at every gesture start with the hit control (or none).
    static Engine::Signal<Engine::Vector2, Control*>& MouseBegin();

    static void Update();
    static void Register(Control* control);
    static void Unregister(Control* control);
    static void RegisterPanel(ClippingPanel* panel);
    static void UnregisterPanel(ClippingPanel* panel);
    static void UnregisterAll();
    static void SetFocus(Control* control);

    static Control* CurrentControl();
    static Control* ScrolledControl();
    static Control* FocusControl();
    // Whether the control takes part in the current gesture: as its owner, its scroll owner or
    // one of its responders.
    static bool Holds(const Control* control);

    static bool Active();
    // Switching off ends the current gesture first.
    static void SetActive(bool active);
    // Ends the current gesture.
    static void ResetState();
    static void ResetHorizontalResponder();
    static void ResetVerticalResponder();
    // The newest pointer position minus the start of the gesture during a one-finger drag.
    static Engine::Vector2 Track();
    // Seconds since start of the last frame with any pointer, touch or key input.
    static float LastActivityTime();

    // Tests: nothing registered, no gesture, active.
    static void ResetForTesting();
};

}  // namespace Tarq::Interface
