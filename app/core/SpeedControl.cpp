/*
 * Converts thumb positions from 0 to 1 into signed speeds and back, and moves the thumb by drag,
 * button or animation. Progress is the shared state: clicks, Stop and the animation write it and
 * then call Raise. Update fades the icons by where the thumb stands, and OnButtonClick reads those
 * alphas to choose between a step and the optimal position. OnBegin decides whether a touch
 * belongs to a button, and canMove carries that decision to OnMove.
 */
#include "app/core/SpeedControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "engine/platform/Screen.h"

namespace Tarq::Mirosa {

using Interface::Button;

float SpeedControl::PositiveSize() const {
    float h = const_cast<SpeedControl*>(this)->size().y;  // size() lays nothing out
    return h > 0 && upperTrack ? upperTrack->size().y / h : 0;
}

float SpeedControl::NegativeSize() const {
    float h = const_cast<SpeedControl*>(this)->size().y;  // size() lays nothing out
    return h > 0 && lowerTrack ? lowerTrack->size().y / h : 0;
}

double SpeedControl::progressByPosition(double p) const {
    if (p >= PositiveOne()) return 1;
    if (p <= NegativeOne()) return -1;
    if (p > PositiveZero()) return (p - PositiveZero()) / PositiveSize();
    if (p < NegativeZero()) return (p - NegativeZero()) / NegativeSize();
    return 0;
}

double SpeedControl::positionByProgress(double v) const {
    // Full speed maps to the end of the control, not of the track: with the sizes above, 1 gives
    // position 1 rather than 0.95.
    if (v >= 1) return 1;
    if (v <= -1) return 0;
    if (v > 0) return PositiveZero() + PositiveSize() * v;
    if (v < 0) return NegativeZero() + NegativeSize() * v;
    return SliderZero;
}

double SpeedControl::nextProgress() const {
    double s = SliderStep, b = Progress / s, c = std::floor(b) + 1;
    // With a step of 0.1, 0.35 goes to 0.4, but 0.395 is only 0.05 of a step short of 0.4 and goes
    // on to 0.5.
    return c > b + 0.1 ? s * c : s * (c + 1);
}

double SpeedControl::prevProgress() const {
    double s = SliderStep, b = Progress / s, c = std::ceil(b) - 1;
    // The mirror case: 0.35 goes to 0.3, and 0.405 skips 0.4 and also lands on 0.3.
    return c < b - 0.1 ? s * c : s * (c - 1);
}

void SpeedControl::Awake() {
    Slider::Awake();
    for (Button* b : {upperButton, lowerButton, pauseButton}) {
        if (!b) continue;
        b->OnButtonClick.push_back([this](Button* who) { OnButtonClick(who); });
        b->SetMoveSensitivity(10);
    }
}

bool SpeedControl::IsSliderVisible() const {
    auto* look = dynamic_cast<Interface::Colored*>(normal);
    return !look || look->color.a > 0.5f;
}

void SpeedControl::SetSliderVisible(bool visible) {
    for (Control* c : {normal, pressed})
        if (auto* look = dynamic_cast<Interface::Colored*>(c)) look->color.a = visible ? 1.0f : 0.0f;
}

void SpeedControl::OnButtonClick(Button* who) {
    // The shared sound service; without one the click is silent.
    if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
    double o = positionByProgress(OptimalProgress());
    double target = Progress;
    if (who && who == upperButton) {
        if (IconHidden(upperButtonIcon)) {
            SetSliderVisible(true);
            target = o;
        } else {
            // The clamp yields exactly 1 at the top, which the comparison on the next line depends
            // on.
            target = std::clamp(nextProgress(), 0.0, 1.0);
            SetSliderVisible(target != 1);
        }
    } else if (who && who == lowerButton) {
        if (IconHidden(lowerButtonIcon)) {
            SetSliderVisible(true);
            target = o;
        } else {
            target = std::clamp(prevProgress(), 0.0, 1.0);
            SetSliderVisible(target != 0);
        }
    } else if (who && who == pauseButton) {
        if (IconHidden(pauseButtonIcon)) {
            SetSliderVisible(true);
            target = o;
        } else {
            SetSliderVisible(false);
            target = std::clamp(static_cast<double>(SliderZero), 0.0, 1.0);
        }
    } else {
        return;
    }
    if (OnOptimalSpeedSelected) OnOptimalSpeedSelected();
    // A running animation must end first, or the next Update would overwrite the new position.
    progressAnimation.StopAnimation();
    Progress = target;
    Raise(false);
}

void SpeedControl::SetProgressWithAnimation(double p) {
    // The duration grows with the square root of the distance: a move of 0.64 takes 0.8 * 0.25 =
    // 0.2. A move of no distance takes 0 and is reported at once below.
    float time = static_cast<float>(std::sqrt(std::abs(p - Progress)) * 0.25);
    progressAnimation.StartAnimation(static_cast<float>(p), static_cast<float>(Progress), MathLib::Curve::Linear, time);
    if (time == 0) {
        Progress = p;
        Raise(false);
    }
}

void SpeedControl::Stop() {
    progressAnimation.StopAnimation();
    Progress = std::clamp(static_cast<double>(SliderZero), 0.0, 1.0);
    SetSliderVisible(false);
    Raise(false);
}

float SpeedControl::GetY(double progress) {
    const float U = UsableLength();
    return Engine::Screen::height() / 2.0f + position().y - U / 2 + static_cast<float>(progress) * U;
}

bool SpeedControl::ThumbCovers(Control* button) {
    if (button == nullptr) return false;
    // Built from half the screen height like GetY, so both centres are in the same coordinates.
    const float centre = Engine::Screen::height() / 2.0f + button->position().y;
    return std::abs(GetY(Progress) - centre) < button->size().y / 2;
}

void SpeedControl::OnBegin(Engine::Vector2 pos) {
    canMove = true;
    for (Button* b : {upperButton, lowerButton, pauseButton}) {
        // A button under the thumb does not claim the touch, so the thumb can still be dragged off
        // it.
        if (b && b->HitTest(pos) && !ThumbCovers(b)) {
            canMove = false;
            return;
        }
    }
    Slider::OnBegin(pos);
}

void SpeedControl::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    if (canMove) Slider::OnMove(pos, deltaPos);
}

void SpeedControl::OnLayout() {
    Slider::OnLayout();
    const float ps = PixelScale();
    if (ps <= 0) return;
    const float h = size().y / ps;  // points
    if (pauseButton) {
        pauseButton->Anchor[1] = MIN_SIDE;
        // Half the button's height is taken off to centre it: with h 300 and a button 30 high, the
        // border is 120 - 15 = 105 points.
        pauseButton->BorderMin.y = SliderZero * h - pauseButton->size().y / ps / 2;
    }
    if (upperTrack) {
        upperTrack->Anchor[1] = MIN_SIDE;
        upperTrack->BorderMin.y = SliderZero * h;
    }
    if (lowerTrack) {
        lowerTrack->Anchor[1] = MAX_SIDE;
        // Measured from the opposite side, so with h 300 the border is 180 and the track's upper
        // edge meets SliderZero at 120.
        lowerTrack->BorderMax.y = (1 - SliderZero) * h;
    }
}

void SpeedControl::OnEnd() {
    canMove = false;
    Slider::OnEnd();
    // Released past a track's end, or on the pause button's dead zone: the thumb settles there.
    if (Progress > PositiveOne()) {
        SetProgressWithAnimation(1);
    } else if (Progress < NegativeOne()) {
        SetProgressWithAnimation(0);
    } else if (Progress > NegativeZero() && Progress < PositiveZero()) {
        SetProgressWithAnimation(SliderZero);
    }
}

void SpeedControl::Update() {
    const float dt = Engine::Time::deltaTime();
    // The thumb moves before the cover tests below, so the icons follow its position in this
    // frame.
    if (progressAnimation.Processing()) {
        Progress = progressAnimation.Update(dt);
        Raise(false);
    }
    const float step = IconFadePerSecond * dt;
    auto fade = [step](Interface::Colored* icon, bool out) {
        if (icon == nullptr) return;
        const float a = icon->color.a;
        // The alpha stays within 0 to 1; at 4 a second a full fade takes a quarter of a second.
        icon->color.a = out ? std::max(0.0f, a - step) : std::min(1.0f, a + step);
    };
    bool any = false;
    const std::pair<Button*, Interface::Colored*> buttons[] = {
        {upperButton, upperButtonIcon}, {lowerButton, lowerButtonIcon}, {pauseButton, pauseButtonIcon}};
    for (const auto& [button, icon] : buttons) {
        const bool covered = ThumbCovers(button);
        any = any || covered;
        fade(icon, covered);
    }
    fade(dynamic_cast<Interface::Colored*>(playIcon), !any);
}

}  // namespace Tarq::Mirosa
