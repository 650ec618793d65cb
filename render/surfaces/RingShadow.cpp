/*
 * Stateless geometry: every result depends only on the positions and radii passed in. The matrix
 * builder takes its light-facing frame from the zero-guarded look rotation; the other functions
 * stand alone.
 */
#include "render/surfaces/RingShadow.h"

#include <algorithm>
#include <cmath>

#include "resources/helpers/Helper.h"

namespace Tarq::Sky::RingShadow {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

Quaternion LookRotation(const Vector3& forward) {
    if (forward.sqrMagnitude() == 0) return Quaternion::identity();
    return Quaternion::LookRotation(forward, Vector3(0, 1, 0));
}

Matrix4x4 CalculateCircleShadowMatrix(float occluderRadius, const Vector3& occluderPosition, const Vector3& occluderUp,
                                      const Vector3& lightSourcePosition, const Vector3& receiverPosition,
                                      float uniformScale) {
    const Quaternion q = LookRotation(lightSourcePosition - occluderPosition);
    // Here z runs toward the light, so v.z is the sine of the light's height above the ring plane.
    // At 30 degrees it is 0.5, and the ellipse's short half-axis is half of r.
    const Vector3 v = Quaternion::Inverse(q) * occluderUp;
    const Quaternion roll = Quaternion::AngleAxis(-std::atan2(v.x, v.y) * 57.29578f, Vector3(0, 0, 1));
    const float r = occluderRadius * uniformScale;
    const Matrix4x4 m = Matrix4x4::TRS(receiverPosition, q * roll, Vector3(r, -v.z * r, uniformScale));
    return m.inverse();
}

Engine::Vector4 ShadowValues(float minRingRadius, float maxRingRadius, float radiusScale) {
    const float R = maxRingRadius * radiusScale;
    // The scale cancels: radii 20 and 40 at scale 2 give 40 / 80 = 0.5, while R grows to 80.
    const float k = minRingRadius * radiusScale / R;
    return {k, Helper::Reciprocal(1 - k), R + 1, 0};
}

Engine::Vector2 ShadowTexScale(const Vector3& p) {
    return {1, std::max(0.1f, 1.5f * std::abs(p.y) / std::sqrt(p.x * p.x + p.z * p.z))};
}

float YawTowardSun(const Vector3& p) { return std::atan2(p.x, p.z) * 57.29578f + 180; }

}  // namespace Tarq::Sky::RingShadow
