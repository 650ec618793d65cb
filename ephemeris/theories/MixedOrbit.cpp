/*
 * Answers position and velocity from a given orbit inside a date range and from two fitted
 * ellipses outside it. The constructor samples the orbit at both ends and fits the ellipses once;
 * afterwards each query is passed by At to one of the three.
 */
#include "ephemeris/theories/MixedOrbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::Vector3D;

namespace {
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr double kGravitationalConstantKm = 6.672000000000001e-20;  // km^3 kg^-1 s^-2
}  // namespace

MixedOrbit::MixedOrbit(std::unique_ptr<Orbit> orbit, double t0, double t1, double mass)
    : primary(std::move(orbit)), begin(t0), end(t1) {
    // One minute in days; dividing the displacement by 60 seconds gives km/s. The second sample at
    // the far end lies a minute past t1, so the orbit must still answer there.
    constexpr double minute = 1.0 / 1440.0;
    Vector3D p0 = primary->positionAtTime(t0);
    Vector3D v0 = (primary->positionAtTime(t0 + minute) - p0) / 60.0;
    Vector3D p1 = primary->positionAtTime(t1);
    Vector3D v1 = (primary->positionAtTime(t1 + minute) - p1) / 60.0;
    beforeApprox = StateVectorToOrbit(p0, v0, mass, t0);
    afterApprox = StateVectorToOrbit(p1, v1, mass, t1);
    boundingRadius = std::max({beforeApprox->getBoundingRadius(), primary->getBoundingRadius(),
                               afterApprox->getBoundingRadius()});
}

Orbit& MixedOrbit::At(double jd) {
    // The range is half-open: begin belongs to primary, end to afterApprox.
    if (jd < begin) return *beforeApprox;
    if (jd < end) return *primary;
    return *afterApprox;
}

Vector3D MixedOrbit::positionAtTime(double jd) { return At(jd).positionAtTime(jd); }

Vector3D MixedOrbit::velocityAtTime(double jd) { return At(jd).velocityAtTime(jd); }

std::unique_ptr<EllipticalOrbit> MixedOrbit::StateVectorToOrbit(const Vector3D& R, const Vector3D& V, double mass,
                                                                double t) {
    Vector3D L = Vector3D::Cross(R, V);
    double r = R.magnitude();
    double magL = L.magnitude();
    double v = V.magnitude();
    Vector3D Lhat = L / magL;
    Vector3D U = R / r;
    Vector3D W = Vector3D::Cross(Lhat, U);

    double GM = mass * kGravitationalConstantKm;
    // Vis-viva equation solved for the semi-major axis. The state must be bound, v * v below 2 *
    // GM / r, or a is not positive and the square roots below fail.
    double a = 1.0 / (2.0 / r - v * v / GM);
    // ex is e cos E and ey is e sin E. At periapsis r = a(1 - e) and R is square to V, so ex = e,
    // ey = 0 and M = 0.
    double ex = 1 - r / a;
    double ey = Vector3D::Dot(R, V) / std::sqrt(a * GM);
    double e = std::sqrt(ex * ex + ey * ey);
    double E = std::atan2(ey, ex);
    double M = E - e * std::sin(E);

    double c = Vector3D::Dot(Lhat, Vector3D(0, 1, 0));
    // Rounding can lift c just above 1 for an untilted orbit, where acos would give NaN.
    double inclination = c < 1 ? std::acos(c) * kRadToDeg : 0.0;
    double node = std::atan2(Lhat.x, Lhat.z);

    double k = std::sqrt(magL * magL / GM / GM);
    // k times the transverse speed is 1 + e cos nu and k times the radial speed is e sin nu, so e
    // must not be zero here. P then points to the periapsis and Q a quarter turn ahead; their
    // heights over the reference plane give its argument.
    double cnu = (k * Vector3D::Dot(V, W) - 1) / e;
    double snu = k * Vector3D::Dot(V, U) / e;
    Vector3D P = U * cnu - W * snu;
    Vector3D Q = U * snu + W * cnu;
    double argOfPeriapsis = std::atan2(P.y, Q.y);

    double period = 2 * std::numbers::pi * std::sqrt(a * a * a / GM) / 86400.0;
    return std::make_unique<EllipticalOrbit>(a * (1 - e), e, inclination, node * kRadToDeg,
                                             argOfPeriapsis * kRadToDeg, M * kRadToDeg, period, t);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
