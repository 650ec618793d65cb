#pragma once
// The engine's input: what the touches, the pointer, the keys and a controller's direction axes
// did in the current frame. One InputFrame describes one frame; a window fills frames from its
// events, tests write them by hand.
//
// Feeding: Apply makes a frame current at once (and it stays current through the next frame
// start); Enqueue hands frames to the frame loop, which makes the next queued one current at the
// start of each frame. A frame start that finds nothing applied or queued carries the last frame
// on: keys, buttons and fingers stay held, nothing is newly pressed or released, touches that
// began or moved become stationary and touches that ended or were cancelled are gone.
//
// Presses and releases are those the frame lists plus the changes of the held sets against the
// frame before, so a key pressed and released within one frame still reports both.
// With mouse simulation on (the default) the first touch also drives the pointer: its position
// is the pointer position and it holds the primary button until it ends.
// Positions are screen pixels from the bottom-left corner. Main thread.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Motion since the touch's previous report, and the seconds since then.
    Vector2 deltaPosition;
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    // 1 where the device reports no pressure.
    float pressure = 1;
    float maximumPossiblePressure = 1;
};

// The keys the engine reports. Escape is the platform's back key; Menu its menu key.
enum class KeyCode {
    None,
    Escape,
    Menu,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};

struct InputFrame {
    // Every finger the frame reports, ended and cancelled ones included (in the frame they end).
    std::vector<Touch> touches{};
    // Where the pointer is, when the frame knows (no pointer device: none).
    std::optional<Vector2> mousePosition{};
    // Pointer buttons (0 primary, 1 secondary, 2 middle) held at the end of the frame, and those
    // pressed or released during it.
    std::array<bool, 3> mouseButtons{};
    std::array<bool, 3> mouseButtonsPressed{};
    std::array<bool, 3> mouseButtonsReleased{};
    // Keys held at the end of the frame, and those pressed or released during it.
    std::vector<KeyCode> keysHeld{};
    std::vector<KeyCode> keysPressed{};
    std::vector<KeyCode> keysReleased{};
    // The raw direction axes "Horizontal" and "Vertical" of a controller, each in [-1, 1].
    float horizontal = 0;
    float vertical = 0;
    // The text typed during the frame, UTF-8, in the order typed.
    std::string inputString{};

    // The frame that follows this one when nothing new is reported in it (`deltaTime` seconds
    // later): what is held stays held, as described above.
    InputFrame Next(float deltaTime) const;
};

class Input {
public:
    static int touchCount();
    // Throws std::out_of_range for an index outside [0, touchCount).
    static Touch GetTouch(int index);

    static bool mousePresent();
    // (0, 0) when the frame reports no pointer.
    static Vector2 mousePosition();
    // Buttons 0 to 2; any other is never held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key (not pointer button) held, or pressed during the frame.
    static bool anyKey();
    static bool anyKeyDown();

    // "Horizontal" or "Vertical", clamped to [-1, 1]; throws std::invalid_argument for any
    // other name.
    static float GetAxisRaw(std::string_view axisName);
    // The text typed during the frame.
    static const std::string& inputString();

    static void Apply(InputFrame frame);
    static void Enqueue(InputFrame frame);
    static size_t queuedFrames();
    // The frame now current.
    static const InputFrame& current();

    // Tests: no input, nothing queued, simulation on.
    static void Reset();
};

}  // namespace Engine
