/*
 * Keeps one current input frame and answers queries from it. Frames arrive through Apply, through
 * the queue or by carrying the last one on, and each passes through Commit, which compares it with
 * its predecessor to derive presses and releases. Public calls reach the state through Used, which
 * subscribes to the frame loop the first time; the frame handler then moves the state on at each
 * frame start.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/FrameLoop.h"

namespace Engine {
namespace {

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Over(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

struct State {
    InputFrame frame;
    std::deque<InputFrame> queue;
    // Apply was called since the last frame start: that frame serves the next one too.
    bool applied = false;
    bool simulateMouse = true;
    // Derived when a frame becomes current.
    std::array<bool, 3> buttonsHeld{}, buttonsDown{}, buttonsUp{};
    std::vector<KeyCode> keysDown, keysUp;
};

State& S() {
    static State state;
    return state;
}

void Commit(InputFrame next) {
    State& s = S();
    // The old held sets must be saved before the frame is replaced. The buttons come from the
    // derived state, so a simulated press counts as held before.
    const auto previousButtons = s.buttonsHeld;
    const std::vector<KeyCode> previousKeys = std::move(s.frame.keysHeld);
    s.frame = std::move(next);
    const InputFrame& f = s.frame;

    auto held = f.mouseButtons, pressed = f.mouseButtonsPressed, released = f.mouseButtonsReleased;
    // Merged with the real button, so either source can hold it. If the first touch vanishes
    // without an Ended report, the comparison below still yields a release.
    if (s.simulateMouse && !f.touches.empty()) {
        const Touch& first = f.touches.front();
        held[0] = held[0] || !Over(first.phase);
        pressed[0] = pressed[0] || first.phase == TouchPhase::Began;
        released[0] = released[0] || Over(first.phase);
    }
    for (size_t b = 0; b < held.size(); ++b) {
        s.buttonsHeld[b] = held[b];
        // A click within one frame is listed as pressed and released but not held, and so sets
        // both flags. A button held in both frames and listed in neither sets none.
        s.buttonsDown[b] = pressed[b] || (held[b] && !previousButtons[b]);
        s.buttonsUp[b] = released[b] || (!held[b] && previousButtons[b]);
    }

    s.keysDown = f.keysPressed;
    // Adds keys newly held that the frame did not list, without entering a key twice.
    for (KeyCode k : f.keysHeld)
        if (!Contains(previousKeys, k) && !Contains(s.keysDown, k)) s.keysDown.push_back(k);
    s.keysUp = f.keysReleased;
    for (KeyCode k : previousKeys)
        if (!Contains(f.keysHeld, k) && !Contains(s.keysUp, k)) s.keysUp.push_back(k);
}

void OnFrameStarted() {
    State& s = S();
    // Skips one frame start, so the applied frame's presses are still visible during that frame.
    // Queued frames wait until the next start.
    if (s.applied) {
        s.applied = false;
    } else if (!s.queue.empty()) {
        InputFrame next = std::move(s.queue.front());
        s.queue.pop_front();
        Commit(std::move(next));
    } else {
        Commit(s.frame.Next(static_cast<float>(FrameLoop::deltaTime())));
    }
}

// Hooked into the frame loop on first use: a program that never asks for input pays nothing.
State& Used() {
    static std::once_flag once;
    // Subscribed once per process; a second subscription would advance the input twice per frame.
    std::call_once(once, [] { FrameLoop::FrameStarted().Subscribe([](long) { OnFrameStarted(); }).release(); });
    return S();
}

bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

InputFrame InputFrame::Next(float dt) const {
    InputFrame next;
    for (const Touch& t : touches) {
        if (Over(t.phase)) continue;
        Touch still = t;
        still.phase = TouchPhase::Stationary;
        still.deltaPosition = Vector2();
        // Time adds up while a finger rests: after Began, carried frames of 0.02 s report 0.02,
        // 0.04, 0.06.
        still.deltaTime = t.phase == TouchPhase::Stationary ? t.deltaTime + dt : dt;
        next.touches.push_back(still);
    }
    // Press and release lists and the typed text are left empty, so a carried frame does not
    // repeat them.
    next.mousePosition = mousePosition;
    next.mouseButtons = mouseButtons;
    next.keysHeld = keysHeld;
    next.horizontal = horizontal;
    next.vertical = vertical;
    return next;
}

int Input::touchCount() { return static_cast<int>(Used().frame.touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Used().frame.touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Touch index " + std::to_string(index) + " is out of bounds");
    return touches[static_cast<size_t>(index)];
}

// Looks at the real pointer alone: a simulated one does not make a mouse present.
bool Input::mousePresent() { return Used().frame.mousePosition.has_value(); }

Vector2 Input::mousePosition() {
    const State& s = Used();
    if (s.simulateMouse && !s.frame.touches.empty()) return s.frame.touches.front().position;
    return s.frame.mousePosition.value_or(Vector2());
}

// The range check comes first because the number indexes a three-element array.
bool Input::GetMouseButton(int button) { return ValidButton(button) && Used().buttonsHeld[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && Used().buttonsDown[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && Used().buttonsUp[static_cast<size_t>(button)]; }

bool Input::simulateMouseWithTouches() { return Used().simulateMouse; }
// Button states change with the next committed frame, while mousePosition follows the new setting
// at once.
void Input::SetSimulateMouseWithTouches(bool on) { Used().simulateMouse = on; }

bool Input::GetKey(KeyCode key) { return Contains(Used().frame.keysHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return Contains(Used().keysDown, key); }
bool Input::GetKeyUp(KeyCode key) { return Contains(Used().keysUp, key); }
// The second test catches a key pressed and released within the frame, which is no longer in
// keysHeld.
bool Input::anyKey() { return !Used().frame.keysHeld.empty() || !S().keysDown.empty(); }
bool Input::anyKeyDown() { return !Used().keysDown.empty(); }

float Input::GetAxisRaw(std::string_view axisName) {
    const InputFrame& f = Used().frame;
    if (axisName == "Horizontal") return std::clamp(f.horizontal, -1.0f, 1.0f);
    if (axisName == "Vertical") return std::clamp(f.vertical, -1.0f, 1.0f);
    throw std::invalid_argument("Input axis " + std::string(axisName) + " is not set up");
}

// Refers into the current frame, so the text changes when the next frame is committed.
const std::string& Input::inputString() { return Used().frame.inputString; }

void Input::Apply(InputFrame frame) {
    State& s = Used();
    // Takes effect before returning. Of two calls between frame starts, the second is compared
    // with the first and replaces its presses.
    Commit(std::move(frame));
    s.applied = true;
}

void Input::Enqueue(InputFrame frame) { Used().queue.push_back(std::move(frame)); }
size_t Input::queuedFrames() { return Used().queue.size(); }
const InputFrame& Input::current() { return Used().frame; }

void Input::Reset() {
    State& s = Used();
    // Replaces the state but not the frame loop subscription, which lives outside it and keeps
    // working.
    s = State();
}

}  // namespace Engine
