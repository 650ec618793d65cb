/*
 * Moves the sleigh along its ellipse once per frame and works out where and how it is turned.
 * Update advances two clocks, the time left of a boost and the time along the path, and derives
 * rotation, position and direction from them afresh. Accelerate only sets the boost clock; the
 * next Update acts on it. TargetFov and GetDirection read what the last Update left, so one must
 * have run before them.
 */
#include "missions/Santa.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Screen.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/catalogue/Constellation.h"

namespace Tarq::Sky {

using Engine::Quaternion;
using Engine::Vector3;
using MathLib::Vector3D;

Santa::Santa() : Santa(Engine::Random::Range(0.0f, 360.0f)) {}

Santa::Santa(float headingDegrees)
    : ellipseRotation(Quaternion::AngleAxis(headingDegrees, Vector3(0, 1, 0))),
      _surfaceRadius(Constellation::MagicDistance * 0.025f) {
    SetName("Santa");
}

// t counts down, so a boost begins at the far end of the curve: 5.5 gives 0, 5 gives the full 10,
// 2.5 gives 10 * (1 - 0.25) = 7.5 and 0 gives 0. The factor 2 is 1 / ACCELERATION_TIME and must
// change with it.
float Santa::BoostAt(float t) {
    const float b = t > DECELERATION_TIME ? std::pow(1 - 2 * (t - DECELERATION_TIME), 2.0f)
                                          : 1 - std::pow(1 - t / DECELERATION_TIME, 2.0f);
    return BOOST_AMPLITUDE * b;
}

void Santa::Accelerate() {
    if (boostTime <= 1e-6f) boostTime = ACCELERATION_TIME + DECELERATION_TIME;
}

void Santa::Update(const Vector3D& navigatorPosition, const MathLib::QuaternionD& navigatorRotation,
                   const IViewer* viewer) {
    Update(navigatorPosition, navigatorRotation, viewer, Engine::Time::deltaTime());
}

void Santa::Update(const Vector3D& navigatorPosition, const MathLib::QuaternionD& navigatorRotation,
                   const IViewer* viewer, float frameTime) {
    const float f = InfoState::infoFade;
    if (f <= 1e-6f) return;
    if (boostTime >= 1e-6f) {
        _boost = BoostAt(boostTime);
        boostTime -= frameTime;
    }
    // The path clock stands still during a fade, though a boost keeps running down.
    if (f >= 1) _santaTime += frameTime * (_boost + 1);

    const float theta = std::clamp(std::fmod(_santaTime * 0.04f, 2 * std::numbers::pi_v<float>), 0.0f,
                                   2 * std::numbers::pi_v<float>);
    const float s = std::sin(theta), c = std::cos(theta);
    const float a = semiAxes.x;
    const float b = s < 0 ? semiAxes.y * 5 : semiAxes.y;
    // The nose follows the derivative of (a cos, b sin), and up points away from the ellipse's
    // centre.
    const Quaternion look = Quaternion::LookRotation(Vector3(-a * s, b * c, 0), Vector3(a * c, b * s, 0));
    const Quaternion W = static_cast<Quaternion>(navigatorRotation) * ellipseRotation;
    const Vector3 p = W * (ellipseShift + Vector3(a * c, b * s, 0));
    Quaternion R = W * look;
    if (_boost > 1e-6f) {
        // One full roll over the boost, eased at both ends.
        float k = std::clamp((ACCELERATION_TIME + DECELERATION_TIME - boostTime) / (ACCELERATION_TIME + DECELERATION_TIME),
                             0.0f, 1.0f);
        k = 3 * k * k - 2 * k * k * k;
        k -= std::floor(k);
        R = R * Quaternion::AngleAxis(std::clamp(k, 0.0f, 1.0f) * 360, Vector3(0, 0, 1));
    }
    R = R * modelRotation;
    if (f < 1 && viewer) {
        const Quaternion v = static_cast<Quaternion>(viewer->Rotation());
        // Mixing the components shortens the quaternion, so it has to be normalized to remain a
        // pure rotation.
        R = Quaternion(v.x + (R.x - v.x) * f, v.y + (R.y - v.y) * f, v.z + (R.z - v.z) * f, v.w + (R.w - v.w) * f)
                .normalized();
    }
    _rotation = R;
    _scale = Vector3(1, 1, 1) * _surfaceRadius;
    const Vector3D pd(p);
    direction = pd.magnitude() > 1e-5 ? pd / pd.magnitude() : Vector3D::zero;
    position = pd * Constellation::MagicDistance + navigatorPosition;
}

Vector3D Santa::GetDirection(const Vector3D&) const { return direction; }

double Santa::TargetFov(const Vector3D& from, double) {
    // The longer side over the shorter serves both screen orientations, and the floor of 1
    // prevents a division by zero.
    const double w = std::max(1, Engine::Screen::width()), h = std::max(1, Engine::Screen::height());
    return 4 * std::atan2(std::max(w, h) * 1.5 / std::min(w, h) * _surfaceRadius, (position - from).magnitude()) * 180 /
           std::numbers::pi;
}

}  // namespace Tarq::Sky
