#pragma once
// A ring's shadow on its planet and the ring's turn toward the Sun.
//
// The globe's shader maps each of its points through "shadowMatrix" into a frame in which the ring,
// seen from the Sun, is the unit circle squeezed into the ellipse the Sun sees: there the point's
// distance from the centre, between the inner edge k and 1, reads the ring's transparency from the
// shadow texture ("shadowValues" = (k, 1 / (1 - k), R + 1, 0)).
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tarq::Sky::RingShadow {

// The rotation looking along `forward` with world up; the identity for a zero direction.
Engine::Quaternion LookRotation(const Engine::Vector3& forward);

// The inverse of translation(receiver) x rotation(q x roll) x scale(r s, -v.z r s, s), with q the
// look rotation from the occluder toward the light, v the occluder's up axis in q's frame and roll
// the turn about z by -atan2(v.x, v.y): globe points into the ring's unit-circle frame. Seen
// edge-on (v.z = 0) the scale is singular and the matrix is zero (Matrix4x4::inverse).
Engine::Matrix4x4 CalculateCircleShadowMatrix(float occluderRadius, const Engine::Vector3& occluderPosition,
                                              const Engine::Vector3& occluderUp,
                                              const Engine::Vector3& lightSourcePosition,
                                              const Engine::Vector3& receiverPosition, float uniformScale);

// "shadowValues" for the ring's radii before the provider's radius scale c:
// R = maxRingRadius c, k = minRingRadius c / R: (k, 1 / (1 - k) or 0 when 1 - k is about 0, R + 1, 0).
Engine::Vector4 ShadowValues(float minRingRadius, float maxRingRadius, float radiusScale);

// The ring's "_ShadowTex" scale for the Sun at p in the ring's local frame:
// (1, max(0.1, 1.5 |p.y| / sqrt(p.x^2 + p.z^2))): the planet's shadow stretches as the Sun nears
// the ring plane.
Engine::Vector2 ShadowTexScale(const Engine::Vector3& sunLocal);

// The ring's turn about its axis, in degrees, that puts its local -z toward the Sun at p:
// atan2(p.x, p.z) x 57.29578 + 180.
float YawTowardSun(const Engine::Vector3& sunLocal);

}  // namespace Tarq::Sky::RingShadow
