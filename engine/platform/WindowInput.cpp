/*
 * Turns a queue of window events into input frames that show each press apart from its release.
 * NextFrame starts from the last frame, then takes events from the front of the queue while Undoes
 * finds no clash with what the new frame already holds; Take writes each one in. The first clash
 * ends the frame, so later events can't overtake it. _frame carries what is held from one call to
 * the next, and _fingers ties device fingers to touch ids.
 */
#include "engine/platform/WindowInput.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

bool Has(const std::vector<KeyCode>& keys, KeyCode k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

bool ValidButton(int b) { return b >= 0 && b < 3; }

Touch* Find(InputFrame& f, int id) {
    for (Touch& t : f.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

}  // namespace

bool WindowInput::Undoes(const Event& e, const InputFrame& f) const {
    // For button -1 this is a huge index, so ValidButton is tested before it is used.
    const auto b = static_cast<size_t>(e.button);
    switch (e.kind) {
        case Event::Kind::MouseMove:
            // The press's frame keeps the press's place: that is where the gesture begins.
            return std::any_of(f.mouseButtonsPressed.begin(), f.mouseButtonsPressed.end(), [](bool p) { return p; }) &&
                   f.mousePosition != e.position;
        case Event::Kind::MouseDown: return ValidButton(e.button) && f.mouseButtonsReleased[b];
        // A release after a drag step waits too, so that the step is seen while held.
        case Event::Kind::MouseUp: return ValidButton(e.button) && (f.mouseButtonsPressed[b] || _draggedMouse);
        case Event::Kind::KeyDown: return Has(f.keysReleased, e.key);
        case Event::Kind::KeyUp: return Has(f.keysPressed, e.key);
        case Event::Kind::FingerMove:
        case Event::Kind::FingerUp: {
            // As with the mouse: the touch-down's frame keeps its place, a lift waits for the
            // frame after the finger's last move.
            auto known = _fingers.find(e.finger);
            // A finger with no touch-down on record has nothing to clash with; Take then ignores
            // the event.
            if (known == _fingers.end()) return false;
            return std::any_of(f.touches.begin(), f.touches.end(), [&](const Touch& t) {
                if (t.fingerId != known->second) return false;
                if (e.kind == Event::Kind::FingerMove) return t.phase == TouchPhase::Began && t.position != e.position;
                return t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved;
            });
        }
        case Event::Kind::FocusLost:
            // Losing focus releases everything held, so it waits if a key or button still down was
            // pressed in this very frame.
            for (KeyCode k : f.keysHeld)
                if (Has(f.keysPressed, k)) return true;
            for (size_t i = 0; i < f.mouseButtons.size(); ++i)
                if (f.mouseButtons[i] && f.mouseButtonsPressed[i]) return true;
            return false;
        // Text and new fingers don't wait.
        default: return false;
    }
}

void WindowInput::Take(const Event& e, InputFrame& f) {
    const auto b = static_cast<size_t>(e.button);
    switch (e.kind) {
        case Event::Kind::MouseMove:
            // Compared before the position is overwritten, or the drag step would go unnoticed.
            if (f.mousePosition != e.position &&
                std::any_of(f.mouseButtons.begin(), f.mouseButtons.end(), [](bool held) { return held; }))
                _draggedMouse = true;
            f.mousePosition = e.position;
            break;
        case Event::Kind::MouseDown:
        case Event::Kind::MouseUp: {
            if (!ValidButton(e.button)) break;
            f.mousePosition = e.position;
            const bool down = e.kind == Event::Kind::MouseDown;
            // A repeated press, or a release of a button that isn't down, just moves the pointer.
            if (down == f.mouseButtons[b]) break;
            f.mouseButtons[b] = down;
            (down ? f.mouseButtonsPressed : f.mouseButtonsReleased)[b] = true;
            break;
        }
        case Event::Kind::KeyDown:
            if (e.key == KeyCode::None || Has(f.keysHeld, e.key)) break;
            f.keysHeld.push_back(e.key);
            f.keysPressed.push_back(e.key);
            break;
        case Event::Kind::KeyUp:
            // Covers the real key-up that arrives after FocusLost has already released the key.
            if (!Has(f.keysHeld, e.key)) break;
            std::erase(f.keysHeld, e.key);
            f.keysReleased.push_back(e.key);
            break;
        case Event::Kind::Text: f.inputString += e.text; break;
        case Event::Kind::FingerDown: {
            Touch t;
            // Picks the lowest free id. The frame's touches are searched as well as _fingers: a
            // finger lifted in this frame has left the map, but its ended touch still carries the
            // id. If touch 0 has just ended, a new finger gets 1.
            for (int id = 0;; ++id) {
                bool used = Find(f, id) != nullptr;
                for (const auto& [device, mine] : _fingers) used = used || mine == id;
                if (!used) {
                    t.fingerId = id;
                    break;
                }
            }
            t.position = e.position;
            t.pressure = e.pressure > 0 ? e.pressure : 1;
            t.phase = TouchPhase::Began;
            _fingers[e.finger] = t.fingerId;
            f.touches.push_back(t);
            break;
        }
        case Event::Kind::FingerMove:
        case Event::Kind::FingerUp: {
            auto known = _fingers.find(e.finger);
            if (known == _fingers.end()) break;
            Touch* t = Find(f, known->second);
            if (t == nullptr) break;
            // Moves within one frame add up: x from 10 to 50 to 90 adds 40 twice, 80 in all.
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            if (e.pressure > 0) t->pressure = e.pressure;
            if (e.kind == Event::Kind::FingerUp) {
                _fingers.erase(known);
                t->phase = TouchPhase::Ended;
            } else if (t->phase != TouchPhase::Began) {
                // A touch that began in this frame stays Began, so its start isn't hidden.
                t->phase = TouchPhase::Moved;
            }
            break;
        }
        case Event::Kind::FocusLost:
            // Loops over a copy, because Take erases from keysHeld.
            for (KeyCode k : std::vector<KeyCode>(f.keysHeld)) Take(KeyUp(k), f);
            for (size_t i = 0; i < f.mouseButtons.size(); ++i)
                if (f.mouseButtons[i]) {
                    f.mouseButtons[i] = false;
                    f.mouseButtonsReleased[i] = true;
                }
            break;
    }
}

InputFrame WindowInput::NextFrame(float deltaTime) {
    InputFrame f = _frame.Next(deltaTime);
    _draggedMouse = false;
    while (!_pending.empty() && !Undoes(_pending.front(), f)) {
        Take(_pending.front(), f);
        _pending.pop_front();
    }
    // Opposite keys cancel out: Right with A gives 1 - 1 = 0. Right with D is still 1.
    auto held = [&f](KeyCode a, KeyCode b) { return Has(f.keysHeld, a) || Has(f.keysHeld, b) ? 1.0f : 0.0f; };
    f.horizontal = held(KeyCode::RightArrow, KeyCode::D) - held(KeyCode::LeftArrow, KeyCode::A);
    f.vertical = held(KeyCode::UpArrow, KeyCode::W) - held(KeyCode::DownArrow, KeyCode::S);
    _frame = f;
    return f;
}

}  // namespace Engine
