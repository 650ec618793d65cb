#pragma once
// What a window's events make of the engine's input frames. The window hands over its events as
// they arrive (positions already in screen pixels from the bottom-left corner) and, once per
// frame, asks for the next frame.
//
// Each frame sees every change the person made: a frame takes the events in the order they came
// up to the first one that would undo a change already made in it or hide where it happened (the
// release of a button or key pressed in it, a press of one released in it, a move of the pointer
// or finger pressed in it, a release or lift after a drag step in it). That event and all after
// it wait for the next frame. So a quick click, a tap or a key typed
// between two frames is held for one frame and let go in the next, as a slower hand would: the
// touch dispatch, which samples held buttons once a frame, sees every press, and every released
// press is a tap. Nothing is dropped; a burst of clicks on a slow frame rate is spread over as
// many frames as it has presses.
// Main thread.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "engine/platform/Input.h"

namespace Engine {

class WindowInput {
public:
    struct Event {
        enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Text, FingerDown, FingerMove, FingerUp, FocusLost };
        Kind kind = Kind::MouseMove;
        // Pointer or finger position, screen pixels from the bottom-left corner.
        Vector2 position{};
        // Pointer buttons 0 (primary), 1 (secondary), 2 (middle).
        int button = 0;
        KeyCode key = KeyCode::None;
        // Typed text, UTF-8.
        std::string text{};
        // The device's own finger number, and its pressure (0: none reported).
        int64_t finger = 0;
        float pressure = 0;
    };

    static Event MouseMove(Vector2 at) { return {Event::Kind::MouseMove, at}; }
    static Event MouseDown(Vector2 at, int button = 0) { return {Event::Kind::MouseDown, at, button}; }
    static Event MouseUp(Vector2 at, int button = 0) { return {Event::Kind::MouseUp, at, button}; }
    static Event KeyDown(KeyCode k) { return {Event::Kind::KeyDown, {}, 0, k}; }
    static Event KeyUp(KeyCode k) { return {Event::Kind::KeyUp, {}, 0, k}; }
    static Event Text(std::string utf8) { return {Event::Kind::Text, {}, 0, KeyCode::None, std::move(utf8)}; }
    static Event FingerDown(int64_t finger, Vector2 at, float pressure = 0) {
        return {Event::Kind::FingerDown, at, 0, KeyCode::None, {}, finger, pressure};
    }
    static Event FingerMove(int64_t finger, Vector2 at, float pressure = 0) {
        return {Event::Kind::FingerMove, at, 0, KeyCode::None, {}, finger, pressure};
    }
    static Event FingerUp(int64_t finger, Vector2 at, float pressure = 0) {
        return {Event::Kind::FingerUp, at, 0, KeyCode::None, {}, finger, pressure};
    }
    static Event FocusLost() { return {Event::Kind::FocusLost}; }

    void Push(Event e) { _pending.push_back(std::move(e)); }
    // The frame that follows the last one made (`deltaTime` seconds later), with the events it
    // takes; the rest stay pending.
    InputFrame NextFrame(float deltaTime);
    // Events waiting for a later frame.
    size_t pending() const { return _pending.size(); }

private:
    // Whether the event would undo a change already made in the frame.
    bool Undoes(const Event& e, const InputFrame& f) const;
    void Take(const Event& e, InputFrame& f);

    InputFrame _frame;
    std::deque<Event> _pending;
    // The device's fingers by the engine's finger ids.
    std::map<int64_t, int> _fingers;
    // The pointer moved while a button was held in the frame being made.
    bool _draggedMouse = false;
};

}  // namespace Engine
