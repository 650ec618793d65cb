/*
 * Turns touches into a range and places the thumbs and the track to match. A touch or move is
 * converted to a fraction of the slider's length, the nearer end is chosen against the current
 * range, that end is set and the handlers are told; the picture follows at the next layout, which
 * reads only Progress. _lastNearest carries the dragged end from one step to the next and is empty
 * between touches. Without both normal thumbs the touch and layout methods return at once.
 */
#include "ui/widgets/RangeSlider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Slider.h"

namespace Tarq::Interface {

// Accepts null, which lets the optional pressed looks be passed unchecked, and leaves a control
// alone that already has the wanted state.
void RangeSlider::SetActiveIfNeeded(Control* control, bool active) {
    if (control && control->gameObject().activeSelf() != active) control->SetActive(active);
}

void RangeSlider::Awake() {
    auto find = [this](const char* name, Control*& into, bool shown) {
        // A child that is not found leaves the pointer as it was, so a control assigned beforehand
        // is kept.
        if (Engine::GameObject* o = Button::Child(gameObject(), name))
            if (Control* c = o->GetComponent<Control>()) into = c;
        if (!into) return;
        into->SetActive(shown);
        // OnLayout places the thumbs through BorderMin, which counts from the start side.
        into->Anchor[Axis()] = MIN_SIDE;
    };
    find("normalLow", normalLow, true);
    find("pressedLow", pressedLow, false);
    find("normalHigh", normalHigh, true);
    find("pressedHigh", pressedHigh, false);
    if (Engine::GameObject* o = Button::Child(gameObject(), "track"))
        if (Control* c = o->GetComponent<Control>()) track = c;
    if (!Usable()) {
        Engine::Log::Error("RangeSlider.Awake: " + gameObject().Path() +
                           " needs the children \"normalLow\" and \"normalHigh\"; it takes no touches");
        return;
    }
    SetMouseControl(true);
}

// `pos` counts from the screen's corner and position() from its centre, hence the half screen. On
// a centred slider of 400 pixels a touch 100 right of the centre gives (100 + 200) / 400 = 0.75.
// Beyond the ends it is clamped; without length there is no answer.
std::optional<float> RangeSlider::NormalizedCoord(Engine::Vector2 pos) {
    const int k = Axis();
    const float L = Along(size(), k);
    if (L <= 0) return std::nullopt;
    const float screen = k == 0 ? Engine::Screen::width() / 2.0f : Engine::Screen::height() / 2.0f;
    return std::clamp(((Along(pos, k) - screen) - (Along(position(), k) - L / 2)) / L, 0.0f, 1.0f);
}

std::optional<RangeSlider::Bounds> RangeSlider::CalcNearest(Engine::Vector2 pos) {
    auto t = NormalizedCoord(pos);
    if (!t) return std::nullopt;
    return *t <= (Progress.Low() + Progress.High()) / 2 ? Low : High;
}

void RangeSlider::SetProgressByPos(Engine::Vector2 pos, Bounds bound) {
    auto t = NormalizedCoord(pos);
    if (!t) return;
    Progress = bound == Low ? FloatRange::CreateFromBounds(*t, Progress.High())
                            : FloatRange::CreateFromBounds(Progress.Low(), *t);
}

void RangeSlider::ShowPressed(std::optional<Bounds> end) {
    // An empty `end` equals neither bound, so both normal thumbs come back.
    SetActiveIfNeeded(pressedLow, end == Low);
    SetActiveIfNeeded(normalLow, end != Low);
    SetActiveIfNeeded(pressedHigh, end == High);
    SetActiveIfNeeded(normalHigh, end != High);
}

void RangeSlider::Raise(bool moving) {
    // Looping over a copy lets a handler add or remove handlers without upsetting the loop.
    const OnSliderDelegate copy = OnChanged;
    for (const auto& f : copy)
        if (f) f(this, Progress, moving);
}

void RangeSlider::OnBegin(Engine::Vector2 pos) {
    if (!Usable()) return;
    _lastNearest = CalcNearest(pos);
    // A slider without length neither changes nor reports on a touch.
    if (!_lastNearest) return;
    ShowPressed(_lastNearest);
    SetProgressByPos(pos, *_lastNearest);
    Raise(false);
}

void RangeSlider::OnMove(Engine::Vector2 pos, Engine::Vector2) {
    if (!Usable()) return;
    const auto n = CalcNearest(pos);
    if (!n) return;
    if (_lastNearest && *n != *_lastNearest) {
        // The finger passed the other thumb: the range collapses onto it.
        Progress = *_lastNearest == Low ? FloatRange(Progress.High(), 0) : FloatRange(Progress.Low(), 0);
    }
    _lastNearest = n;
    ShowPressed(n);
    SetProgressByPos(pos, *n);
    Raise(true);
}

void RangeSlider::OnEnd() {
    if (!Usable()) return;
    _lastNearest.reset();
    ShowPressed(std::nullopt);
    Raise(false);
    const OnSlideEndDelegate copy = OnSlideEnd;
    for (const auto& f : copy)
        if (f) f(this);
}

void RangeSlider::OnLayout() {
    if (!Usable()) return;
    const int k = Axis();
    const float L = std::max(0.0f, Along(size(), k));
    const float p = PixelScale();
    // size() is in pixels and borders are in points. At 400 pixels and scale 2, a low end of 0.25
    // is 100 pixels or 50 points, and a 20-point thumb starts at 40 to be centred there.
    const float lo = std::clamp(Progress.Low() * L, 0.0f, L) / p;
    const float hi = std::clamp(Progress.High() * L, 0.0f, L) / p;
    Along(normalLow->BorderMin, k) = lo - Along(normalLow->DesignSize, k) / 2;
    if (pressedLow) Along(pressedLow->BorderMin, k) = Along(normalLow->BorderMin, k);
    Along(normalHigh->BorderMin, k) = hi - Along(normalHigh->DesignSize, k) / 2;
    if (pressedHigh) Along(pressedHigh->BorderMin, k) = Along(normalHigh->BorderMin, k);
    if (track) {
        Along(track->BorderMin, k) = lo;
        Along(track->DesignSize, k) = hi - lo;
    }
}

bool RangeSlider::HitTest(Engine::Vector2 pos) {
    Engine::Vector2 s = size();
    // A thumb at either end sticks out by half its length, so the area grows by one thumb length
    // in all.
    if (normalLow) Along(s, Axis()) += Along(normalLow->DesignSize, Axis()) * PixelScale();
    return InRect(position(), s, pos);
}

}  // namespace Tarq::Interface
