#pragma once
// What the spacecraft legs share: the position of a neighbour leg relative to the parent body,
// both read through their orbit caches (so the neighbours must already be wrapped in orbit
// segments), the local rotation of a body, the eased blend, and the step of a numeric difference
// along a neighbour.
#include "ephemeris/IBodyMath.h"
#include "ephemeris/OrbitCache.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy::LegGeometry {

constexpr double RAS = 104.71975511965978;  // rad/day: a turn per 0.06 day, the reference orbit's speed

// The orbit cache of a body model; std::logic_error naming `who` when the model has none yet.
OrbitCache& CacheOf(const IBodyMath& body, const char* who);
// body's absolute position minus parent's, both through their orbit caches, at t.
MathLib::Vector3D RelativePosition(const IBodyMath& parent, const IBodyMath& body, double t, const char* who);
// Body-fixed to world at jd: Rh2Lh2(conjugate(spin x equator orientation)).
MathLib::QuaternionD LocalRotation(IBodyMath& body, double jd);
// 0.5 + 0.5 cos((s - 1) pi): 0 at s = 0, 1 at s = 1.
double Ease(double s);
// min(cap, min(P, V) / 10000) with P the neighbour's period at jd and V its validity span (+inf
// when an end is open); 0.0001 day when that is not a positive finite step (a neighbour with no
// period would otherwise give a zero or infinite difference).
double NeighbourStep(IBodyMath& neighbour, double jd, double cap);

}  // namespace Tarq::Astronomy::LegGeometry
