/*
 * Turns drag steps and frame time into sliderPos and sliderSpeed, and these two into texture
 * coordinates. OnSlide moves the strip with the pointer and measures the speed a release would
 * leave; Update carries that speed on according to physicsType, but holds off while this control
 * is being scrolled. Stop and Continue save and restore the movement. UpdateMesh has to run once
 * with a usable texture before SetUV has anything to write to.
 */
#include "ui/widgets/Spinner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/core/MouseManager.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

namespace {

double Now() { return Engine::Time::timeAsDouble(); }

}  // namespace

Spinner::Slowdown::Slowdown(float fromTime, float wholeTime, double fromSpeed, double source, double target)
    : _fromTime(fromTime), _wholeTime(wholeTime), _fromSpeed(fromSpeed), _a(source),
      _b(source + fromSpeed * wholeTime / 3), _c(target), _d(target) {}

// For example, 50 points at speed 400 take 2 × 50 / 400 = 0.25 s. The speed must not be 0; Update
// uses this form only for a strip inside the borders and heading for one.
Spinner::Slowdown::Slowdown(float fromTime, double fromSpeed, double source, double target)
    : Slowdown(fromTime, static_cast<float>(std::abs(2 * (target - source) / fromSpeed)), fromSpeed, source, target) {}

double Spinner::Slowdown::Value(float time, bool& finish) const {
    // A glide that begins exactly on its border has a whole time of 0 and counts as finished at
    // once.
    double t = _wholeTime > 0 ? (time - _fromTime) / _wholeTime : 1;
    finish = t >= 1;
    t = std::clamp(t, 0.0, 1.0);
    // Cubic Bézier in Bernstein form.
    double u = 1 - t;
    return u * u * u * _a + 3 * u * u * t * _b + 3 * u * t * t * _c + t * t * t * _d;
}

void Spinner::Awake() {
    SpriteBase::Awake();
    if (!StopButton) {
        auto& node = Engine::GameObject::Create("StopSpinnerButton", &gameObject());
        node.transform().SetLocalPosition({0, 0, -0.1f});
        StopButton = &node.AddComponent<Button>();
        StopButton->Anchor = {BOTH_SIDE, BOTH_SIDE};
        StopButton->SetMouseControl(true);
    }
    StopButton->SetMoveSensitivity(5);
    SetMoveSensitivity(5);
    Engine::Ref<Spinner> self(this);
    StopButton->OnButtonDown.push_back([self](Button*) {
        if (Spinner* s = self.get()) s->Stop();
    });
    StopButton->OnButtonClick.push_back([self](Button*) {
        if (Spinner* s = self.get()) {
            s->Stop();
            s->SetIgnoreSlide();
        }
    });
}

double Spinner::Clamp(double v) const { return std::clamp(v, minimalPos, maximalPos); }

double Spinner::Length() {
    const Engine::Vector2 s = size(true);
    return sliderType == HORIZONTAL ? s.x : s.y;
}

void Spinner::Raise(const OnSpinnerDelegate& list, Spinner* who, double pos, double delta) {
    // The copy lets a handler add or remove handlers without disturbing this loop; the change
    // counts from the next call.
    const OnSpinnerDelegate copy = list;
    for (const auto& f : copy)
        if (f) f(who, pos, delta);
}

double Spinner::InertionTarget() const {
    double value = sliderPos;
    // Distance to stop under constant deceleration, signed like the speed: 300 gives 300 × 300 /
    // 1200 = 75 points.
    if (physicsType == SLOWDOWN && std::abs(sliderSpeed) > ZeroSpeed)
        value = Clamp(value + sliderSpeed * std::abs(sliderSpeed) / (2 * sliderSlowdown));
    if (discretization == 0) return value;
    const double q = discretization, x = value / q, f = std::floor(x);
    // Within a tenth of a step the nearby grid position wins whatever the direction, so with a
    // step of 10 a strip resting at 29.99 goes to 30, not down to 20. Otherwise the speed decides,
    // and at rest the lower position is taken.
    if (x - f < 0.1) return f * q;
    if ((f + 1) - x < 0.1) return (f + 1) * q;
    return sliderSpeed > 0 ? (f + 1) * q : f * q;
}

void Spinner::Stop() {
    prevSliderSpeed = sliderSpeed;
    prevSliderPos = sliderPos;
    // The speed must be 0 before the target is asked for. With 300 still set, SLOWDOWN and a step
    // of 10, 34.95 would jump to 110 instead of 30.
    sliderSpeed = 0;
    sliderPos = InertionTarget();
    SetUV();
    Raise(OnStoped, this, sliderPos, 0);
}

// Update refreshes prevSliderPos, so the unsnapped position comes back only if this runs before
// the next full Update; the saved speed lasts until another Stop.
void Spinner::Continue() {
    sliderSpeed = prevSliderSpeed;
    sliderPos = prevSliderPos;
    SetUV();
    Raise(OnContinued, this, sliderPos, 0);
}

void Spinner::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) { OnSlide(pos, deltaPos, Engine::Time::deltaTime()); }

void Spinner::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float deltaTime) {
    const bool horizontal = sliderType == HORIZONTAL;
    const float raw = horizontal ? deltaPos.x : deltaPos.y;
    double d = (horizontal ? -deltaPos.x : deltaPos.y) / PixelScale();
    double next;
    if (physicsType == BORDER_SLOWDOWN) {
        double beyond = sliderPos < minimalPos ? minimalPos - sliderPos : sliderPos > maximalPos ? sliderPos - maximalPos : 0;
        if (beyond > 0) {
            const double L = Length();
            // The share of the drag that counts falls from 0.5 at the border to 0 at half the
            // spinner's length: 20 points out on a length of 100 leave 0.3.
            d *= L > 0 ? std::max(0.5 - beyond / L, 0.0) : 0.5;  // stiffer the further out
        }
        next = sliderPos + d;
    } else {
        next = Clamp(sliderPos + d);
    }
    const double now = Now();
    double step = 0;
    if (!_ignoreMove) {
        step = next - sliderPos;
        sliderPos = next;
        moves.emplace_back(static_cast<float>(now), raw);
    }
    _ignoreMove = false;
    const float oldest = static_cast<float>(now) - actualMovesTimeLimit;
    auto firstRecent = std::find_if(moves.begin(), moves.end(), [oldest](const auto& m) { return m.first >= oldest; });
    moves.erase(moves.begin(), firstRecent);
    float travel = 0;
    // Signed sum of raw pointer movement, so a wobble of +3 and −3 cancels out and stays below the
    // click limit.
    for (const auto& m : moves) travel += m.second;

    if (lastSlideTime == 0 || std::abs(travel) < ClickLimit()) {
        sliderSpeed = 0;
    } else if (deltaTime == 0 || step == 0) {
        // A still event shortly after a moving one keeps the speed, so a tiny pause before release
        // does not kill the fling.
        if (now - lastSlideTime > 0.1) sliderSpeed = 0;
    } else {
        sliderSpeed = std::clamp(step / deltaTime, -MaxSpeed, MaxSpeed);
    }
    lastSlideTime = now;
    _slowdown.reset();
    SetUV();
    Raise(OnSlided, this, sliderPos, step);
}

void Spinner::Update() {
    if (MouseManager::ScrolledControl() == this) return;
    const double dt = Engine::Time::deltaTime();
    const double oldPos = sliderPos, oldSpeed = sliderSpeed;
    switch (physicsType) {
        case NO_INNERTION:
            sliderSpeed = 0;
            break;
        case INFINITE_INNERTION:
            sliderPos += sliderSpeed * dt;
            if (sliderPos < minimalPos || sliderPos > maximalPos) {
                sliderPos = Clamp(sliderPos);
                sliderSpeed = 0;
            }
            break;
        case SLOWDOWN:
            if (std::abs(sliderSpeed) > MinSpeed) {
                double slower = std::max(std::abs(sliderSpeed) - sliderSlowdown * dt, 0.0);
                slower = std::copysign(slower, sliderSpeed);
                sliderPos = Clamp(sliderPos + (sliderSpeed + slower) / 2 * dt);
                sliderSpeed = slower;
            } else if (discretization != 0) {
                const double target = InertionTarget();
                if (static_cast<float>(sliderPos) == static_cast<float>(target)) {
                    sliderSpeed = 0;
                    sliderPos = target;
                } else {
                    const double distance = target - sliderPos, dir = distance > 0 ? 1 : -1;
                    // InertionTarget adds no distance at exactly ZeroSpeed but still reads its
                    // sign. With 0 here and a step of 10, a strip at 34 bound for 40 would turn
                    // back to 30 in the next frame.
                    sliderSpeed = dir * ZeroSpeed;  // marks the movement
                    // At 0.02 s a frame, 30 points away moves 2, 10 away moves 1, and 3 away moves
                    // 0.5, the floor that makes it arrive.
                    const double move = std::max(0.5, std::min(100 * dt, std::abs(distance) / 10));
                    sliderPos = Clamp(sliderPos + dir * move);
                    if ((target - sliderPos) * dir <= 0) {
                        sliderPos = target;
                        sliderSpeed = 0;
                    }
                }
            } else {
                sliderSpeed = 0;
            }
            break;
        case BORDER_SLOWDOWN: {
            const double under = minimalPos - sliderPos, over = maximalPos - sliderPos;
            if (std::abs(sliderSpeed) < ZeroSpeed && under <= 0 && over >= 0) {
                sliderSpeed = 0;
                _slowdown.reset();
                break;
            }
            const bool nearLow = under > 0 || (under > -borderCatchRange && sliderSpeed < 0);
            const bool nearHigh = over < 0 || (over < borderCatchRange && sliderSpeed > 0);
            if (!nearLow && !nearHigh) {
                sliderPos += sliderSpeed * dt;
                _slowdown.reset();
                break;
            }
            const float now = static_cast<float>(Now());
            if (!_slowdown) {
                const bool low = nearLow && (!nearHigh || std::abs(under) < std::abs(over));
                const double border = low ? minimalPos : maximalPos;
                const bool outside = low ? under > 0 : over < 0;
                // Begins one frame back so that the first value already moves. At its start the
                // curve gives the old position, the speed would come out 0, and a strip inside the
                // borders would rest short of its border.
                const float from = now - static_cast<float>(dt);
                if (outside)
                    _slowdown.emplace(from, borderReturnTime, sliderSpeed, sliderPos, border);
                else
                    _slowdown.emplace(from, sliderSpeed, sliderPos, border);
            }
            bool finish = false;
            sliderPos = _slowdown->Value(now, finish);
            sliderSpeed = finish || dt == 0 ? 0 : (sliderPos - oldPos) / dt;
            if (finish) _slowdown.reset();
            break;
        }
    }
    // Speed alone can change the picture, because it selects the blurred copy.
    if (sliderPos != oldPos || sliderSpeed != oldSpeed) SetUV();
    if (sliderPos != oldPos) Raise(OnUpdated, this, sliderPos, sliderPos - oldPos);
    prevSliderPos = sliderPos;
}

int Spinner::BlurCopy() const {
    if (uv_blur_levels <= 0) return 0;
    const double v = sliderSpeed;
    // Copies 1 and 2 serve positive speeds, 3 and 4 negative ones. The cap folds them together:
    // with 2 levels, −150 asks for 3 and gets 2.
    int copy = v < -400 ? 4 : v < -100 ? 3 : v < 100 ? 0 : v < 400 ? 1 : 2;
    return std::min(copy, uv_blur_levels);
}

std::array<float, 4> Spinner::StripRect() const {
    const bool horizontal = sliderType == HORIZONTAL;
    const float offset = -static_cast<float>(BlurCopy()) * (horizontal ? uv_height : uv_width);
    double r = repeat_pos > 0 ? std::fmod(sliderPos, static_cast<double>(repeat_pos)) : 0;
    // fmod keeps the sign: with a period of 80, −10 becomes 70. A tiny negative remainder can
    // round up to 80 itself, which the check below turns into 0.
    if (r < 0) r += repeat_pos;
    if (r >= repeat_pos) r = 0;
    const float rf = static_cast<float>(r);
    return horizontal ? std::array<float, 4>{uv_left + rf, uv_top + offset, uv_width, uv_height}
                      : std::array<float, 4>{uv_left + offset, uv_top + rf, uv_width, uv_height};
}

void Spinner::SetUV() {
    CheckMesh();
    Engine::Mesh* mesh = MeshOrNull();
    if (!mesh || mesh->vertices.get().empty() || texWidth == 0 || texHeight == 0) return;
    auto corners = [this](float l, float t, float w, float h) {
        l *= uvScale, t *= uvScale, w *= uvScale, h *= uvScale;
        const float W = texWidth, H = texHeight;
        // Rectangles count rows from the top while V grows from the bottom, hence the flip. The
        // order matches the vertices in UpdateMesh: bottom left, bottom right, top left, top
        // right.
        return std::vector<Engine::Vector2>{{l / W, 1 - (t + h) / H}, {(l + w) / W, 1 - (t + h) / H},
                                            {l / W, 1 - t / H}, {(l + w) / W, 1 - t / H}};
    };
    const auto s = StripRect();
    mesh->uv = corners(s[0], s[1], s[2], s[3]);
    mesh->uv2 = corners(back_uv_left, back_uv_top, back_uv_width, back_uv_height);
}

void Spinner::UpdateMesh() {
    if (!meshFilter) return;
    if (!RealTex()) {
        Engine::Log::Info("spinner:" + gameObject().name() + " no _MainTex_ texture");
        return;
    }
    const Engine::Vector2 ts = ScaledUVSize();
    if (ts.x == 0 || ts.y == 0) {
        Engine::Log::Info("spinner:" + gameObject().name() + " zero size texture");
        return;
    }
    texWidth = ts.x;
    texHeight = ts.y;
    const Engine::Vector2 wh = size();
    const float p = PixelScale(), w = wh.x / 2, h = wh.y / 2;
    Engine::Mesh& mesh = meshFilter->mesh();
    mesh.Clear();
    mesh.vertices = {{-w + insetMin.x * p, -h + insetMin.y * p, 0},
                     {w - insetMax.x * p, -h + insetMin.y * p, 0},
                     {-w + insetMin.x * p, h - insetMax.y * p, 0},
                     {w - insetMax.x * p, h - insetMax.y * p, 0}};
    mesh.colors = std::vector<Engine::Color>(4, finalColor);
    mesh.triangles = {0, 1, 2, 3, 2, 1};
    // Comes after the vertices and texture size are set, since SetUV returns early without them.
    SetUV();
    mesh.RecalculateBounds();
}

}  // namespace Tarq::Interface
