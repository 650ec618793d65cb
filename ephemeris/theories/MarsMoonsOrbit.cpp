#include "ephemeris/theories/MarsMoonsOrbit.h"

#include <cmath>
#include <numbers>

#include "math/QuaternionD.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kDeg = std::numbers::pi / 180;

struct MoonElements {
    double a;  // km
    double e;
    double meanLongitude;       // degrees at the epoch
    double meanMotion;          // degrees per day
    double apsidalRate;         // degrees per Julian year
    double nodalRate;           // degrees per Julian year
    double nodeOffset;          // degrees
    double inclination;         // radians, to the Laplace plane
    double periapsisOffset;     // degrees
    double laplaceNode;         // radians
    double laplaceInclination;  // radians
};

// Mars's equator against the J2000 equator: its pole's right ascension and its tilt, the same
// for both moons (radians; IAU pole 317.681, +52.887 degrees).
constexpr double kMarsEquatorNode = 5.544579421028105;
constexpr double kMarsEquatorInclination = 0.6477614985851754;

constexpr MoonElements kPhobos{.a = 9380,
                               .e = 0.0151,
                               .meanLongitude = 92.474,
                               .meanMotion = 1128.8444155,
                               .apsidalRate = 318.3023872679045,
                               .nodalRate = 159.15119363395226,
                               .nodeOffset = 164.931,
                               .inclination = 0.01876228945893904,
                               .periapsisOffset = 150.247,
                               .laplaceNode = 5.545329912606463,
                               .laplaceInclination = 0.6470982734694176};
constexpr MoonElements kDeimos{.a = 23460,
                               .e = 0.0002,
                               .meanLongitude = 296.23,
                               .meanMotion = 285.1618919,
                               .apsidalRate = 13.386880856760374,
                               .nodalRate = 6.60114419832771,
                               .nodeOffset = 339.6,
                               .inclination = 0.03129375348825833,
                               .periapsisOffset = 290.496,
                               .laplaceNode = 5.5274577410660415,
                               .laplaceInclination = 0.6359281662566539};

Vector3D Position(const MoonElements& m, double jd) {
    const double t = jd - 2433282.5 + 0.007291666666666667;  // 630 s added
    const double y = t / 365.25;
    const double apse = y * m.apsidalRate;
    const double node = y * m.nodalRate;
    const double M = m.meanLongitude + m.meanMotion * t - apse;
    const Vector3D p = MarsMoonsOrbit::ellipsePosition(m.a, m.e, M * kDeg);
    const Vector3D& up = Vector3D::up;
    const Vector3D& right = Vector3D::right;
    const QuaternionD orbit = QuaternionD::AngleAxis((node + m.nodeOffset) * kDeg, up) *
                              QuaternionD::AngleAxis(m.inclination, right) *
                              QuaternionD::AngleAxis((apse + m.periapsisOffset - node) * kDeg, up);
    const QuaternionD laplace = QuaternionD::AngleAxis(m.laplaceNode, up) *
                                QuaternionD::AngleAxis(m.laplaceInclination, right) *
                                QuaternionD::AngleAxis(-m.laplaceNode, up);
    // Into Mars's equatorial axes, x along the equator's node: longitudes count from the node, as
    // in the mean-equator frame the catalogue gives Mars. Undoing the tilt whole instead (the
    // tilt's inverse ends with a turn back by the node about the pole) would count them from where
    // the tilt carries the reference axis, 42 degrees short of the node along the equator.
    const QuaternionD equator =
        QuaternionD::AngleAxis(-kMarsEquatorInclination, right) * QuaternionD::AngleAxis(-kMarsEquatorNode, up);
    return equator * (laplace * (orbit * p));
}

}  // namespace

Vector3D MarsMoonsOrbit::ellipsePosition(double a, double e, double M) {
    double E = M;
    for (int i = 0; i < 3; ++i) E = M + e * std::sin(E);
    return {a * (std::cos(E) - e), 0, -a * std::sqrt(1 - e * e) * std::sin(E)};
}

Vector3D MarsMoonsOrbit::PhobosOrbit::computePosition(double jd) { return Position(kPhobos, jd); }

Vector3D MarsMoonsOrbit::DeimosOrbit::computePosition(double jd) { return Position(kDeimos, jd); }

}  // namespace Tarq::Astronomy::Planets::Orrery
