/*
 * Angle functions reduce their inputs to one turn through CR, then compare differences with half a
 * turn to decide which way round is shorter. The quaternion and point functions convert between
 * representations; the two point functions undo each other when given the same position, rotation
 * and scale. Both segment tests share Crossing, whose ratio alpha / f LineIntersection turns into
 * a point. No state is kept here: the random generator and the damping speed belong to the caller.
 */
#include "math/Mathfx.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "math/MathEx.h"

namespace Tarq::MathLib {
namespace {

constexpr float kTurn = 6.2831855f;
constexpr float kHalfTurn = 3.1415927f;

float CR(float a) { return MathEx::CircleRemainder(a); }

}  // namespace

Engine::Quaternion Mathfx::Rh2Lh(const Engine::Quaternion& q) {
    Engine::Vector3 e = q.eulerAngles();
    return Engine::Quaternion::Euler(e.x, -e.y, -e.z);
}

Engine::Quaternion Mathfx::QuaternionFromMatrix(const Engine::Matrix4x4& m) {
    // Rounding can push a diagonal sum slightly below 0, and the square root of that would be NaN,
    // so it counts as 0.
    auto half = [](float v) { return std::sqrt(v > 0 ? v : 0) / 2; };
    Engine::Quaternion q;
    q.w = half(1 + m(0, 0) + m(1, 1) + m(2, 2));
    q.x = half(1 + m(0, 0) - m(1, 1) - m(2, 2));
    q.y = half(1 - m(0, 0) + m(1, 1) - m(2, 2));
    q.z = half(1 - m(0, 0) - m(1, 1) + m(2, 2));
    // A difference of 0 keeps the component positive.
    auto sign = [](float value, float difference) { return value * difference >= 0 ? value : -value; };
    // The square roots lose the signs. For a rotation matrix m(2, 1) - m(1, 2) equals 4 * w * x,
    // and w is not negative here, so the difference carries the sign of x.
    q.x = sign(q.x, m(2, 1) - m(1, 2));
    q.y = sign(q.y, m(0, 2) - m(2, 0));
    q.z = sign(q.z, m(1, 0) - m(0, 1));
    return q;
}

float Mathfx::RandomNumber(std::mt19937& random, float min, float max) {
    int n = std::uniform_int_distribution<int>(0, 99999)(random);
    return min + (max - min) * static_cast<float>(n) / 100000.0f;
}

float Mathfx::CorrectFromAngle(float fromAngle, float toAngle) {
    // From 6.0 to 0.2, a is about 0.483 and b is 5.8, so the result is 0.2 - 0.483 = -0.283, which
    // is 6.0 less one turn.
    float a = CR(toAngle - fromAngle), b = CR(fromAngle - toAngle);
    return std::abs(a) < std::abs(b) ? toAngle - a : toAngle + b;
}

float Mathfx::CorrectFromAngle2(float fromAngle, float toAngle) {
    float d = CR(toAngle) - CR(fromAngle);
    if (std::abs(d) <= kHalfTurn) return d;
    return d > 0 ? d - kTurn : d + kTurn;
}

float Mathfx::FindNearestAngle(float fromAngle, float toAngle) {
    float to = CR(toAngle), from = CR(fromAngle);
    if (std::abs(to - from) <= kHalfTurn) return toAngle;
    // The shift applies to toAngle as given, so whole turns already in it remain.
    return to > from ? toAngle - kTurn : toAngle + kTurn;
}

int Mathfx::RotateDirection(float fromAngle, float toAngle) { return CorrectFromAngle2(fromAngle, toAngle) > 0 ? 1 : -1; }

float Mathfx::RecalcMediumAngleInDegrees(float a1, float a2, float coef) {
    float a = CR(a1 * 0.017453292f), b = CR(a2 * 0.017453292f);
    // For 350 and 20 degrees with coef 0.5, c stays at 350 and b becomes 380, so the mean 365
    // reduces to 5 and not to the opposite side, 185.
    float c = a < b ? a + kTurn : a;
    if (c - b > kHalfTurn) b += kTurn;
    float m = c * coef + (1 - coef) * b;
    return CR(m) * 57.29578f;
}

bool Mathfx::SmoothDamp(float& val, float target, float& speed, float time) {
    if (val == target) {
        speed = 0;
        return true;
    }
    // The relative gap also scales the smoothing time: from 10 to 20 it is 0.5, so half of time is
    // used, and less as val closes in.
    float g = target != 0 ? std::abs(val - target) / std::max(std::abs(val), std::abs(target)) : val;
    if (g > 0.01f)
        val = Engine::Mathf::SmoothDamp(val, target, speed, g * time, std::numeric_limits<float>::infinity(),
                                        Engine::Time::deltaTime());
    else
        val = target;
    // A snap returns false too; the next call finds the values equal, clears speed and returns
    // true.
    return false;
}

Engine::Vector3 Mathfx::TransformPoint(const Engine::Vector3& point, const Engine::Vector3& position,
                                       const Engine::Quaternion& rotation, const Engine::Vector3& lossyScale) {
    return position + rotation * Engine::Vector3::Scale(point, lossyScale);
}

Engine::Vector3 Mathfx::InverseTransformPoint(const Engine::Vector3& point, const Engine::Vector3& position,
                                              const Engine::Quaternion& rotation, const Engine::Vector3& lossyScale) {
    // Takes off position, rotation and scale in the reverse of the order TransformPoint applies
    // them; each scale component must be nonzero.
    Engine::Vector3 p = Engine::Quaternion::Inverse(rotation) * (point - position);
    return {p.x * (1 / lossyScale.x), p.y * (1 / lossyScale.y), p.z * (1 / lossyScale.z)};
}

namespace {

// f, alpha and beta of the crossing test; false when the segments are parallel or miss.
bool Crossing(const Engine::Vector2& p1, const Engine::Vector2& p2, const Engine::Vector2& p3,
              const Engine::Vector2& p4, float& f, float& alpha) {
    Engine::Vector2 A = p2 - p1, B = p3 - p4, C = p1 - p3;
    f = A.y * B.x - A.x * B.y;
    alpha = B.y * C.x - B.x * C.y;
    float beta = A.x * C.y - A.y * C.x;
    // alpha / f and beta / f are the fractions along p1p2 and p3p4. Comparing with f itself avoids
    // the division, but a negative f turns the inequalities round.
    if (f == 0) return false;
    if (f > 0) return alpha >= 0 && alpha <= f && beta >= 0 && beta <= f;
    return alpha <= 0 && alpha >= f && beta <= 0 && beta >= f;
}

}  // namespace

bool Mathfx::FasterLineSegmentIntersection(const Engine::Vector2& p1, const Engine::Vector2& p2,
                                           const Engine::Vector2& p3, const Engine::Vector2& p4) {
    float f, alpha;
    return Crossing(p1, p2, p3, p4, f, alpha);
}

bool Mathfx::LineIntersection(const Engine::Vector2& p1, const Engine::Vector2& p2, const Engine::Vector2& p3,
                              const Engine::Vector2& p4, Engine::Vector2& intersection) {
    // The first interval is sorted, the second may come in either order. Strict comparisons let
    // intervals that merely touch go on to the exact test.
    auto outside = [](float a1, float a2, float b3, float b4) {
        float lo = a1 < a2 ? a1 : a2, hi = a1 < a2 ? a2 : a1;
        if (b3 > b4) return hi < b4 || b3 < lo;
        return hi < b3 || b4 < lo;
    };
    if (outside(p1.x, p2.x, p3.x, p4.x) || outside(p1.y, p2.y, p3.y, p4.y)) return false;
    float f, alpha;
    if (!Crossing(p1, p2, p3, p4, f, alpha)) return false;
    intersection = p1 + (p2 - p1) * (alpha / f);
    return true;
}

}  // namespace Tarq::MathLib
