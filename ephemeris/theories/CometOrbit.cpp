/*
 * Solves for an anomaly from the time since perihelion, lays the point out in the orbit's plane
 * and turns it into space with two unit vectors. Anomaly and positionAtTime must choose their
 * branch by the same comparison with ParabolicEccentricityBorder, because the number passed
 * between them means something different in each. Angles are in radians from the constructor on;
 * lengths stay in AU until the final scaling.
 */
#include "ephemeris/theories/CometOrbit.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "ephemeris/theories/EllipticalOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::Vector3D;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kKmPerAu = 149597870.7;

double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

}  // namespace

CometOrbit::CometOrbit(double pericenterDistance_, double eccentricity_, double inclination_,
                       double ascendingNode_, double argOfPerhelion_, double timeAtPerihelion_, double meanMotion_)
    : pericenterDistance(pericenterDistance_),
      eccentricity(eccentricity_),
      timeAtPerihelion(timeAtPerihelion_),
      meanMotion(meanMotion_ * kDeg),
      ascendingNode(ascendingNode_ * kDeg),
      inclination(inclination_ * kDeg),
      argOfPerhelion(argOfPerhelion_ * kDeg) {}

double CometOrbit::Anomaly(double t) const {
    double e = eccentricity;
    double n = meanMotion;
    if (e < ParabolicEccentricityBorder) {
        double M = std::fmod(n * t, 2 * std::numbers::pi);
        if (M < 0) M += 2 * std::numbers::pi;
        // The start moves from M towards apoapsis by 0.85 e: up in the first half of the turn,
        // down in the second, and not at all at M = 0.
        double x = M + 0.85 * e * Sign(std::sin(M));
        for (int i = 0; i < 11; ++i) {
            double next = EllipticalOrbit::SolveKeplerLaguerreConway(e, M, x);
            double change = std::fabs(next - x);
            x = next;
            if (change < EPSILON) break;
        }
        return x;
    }
    double W = n * t;
    if (e > ParabolicEccentricityBorder) {
        // At perihelion W is 0 and Sign gives 0, so the start is 0; the 1.85 keeps the logarithm
        // finite there.
        double x = Sign(W) * std::log(2 * std::fabs(W) / e + 1.85);
        // The hyperbolic step converges from this start; the cap only guards against a NaN
        // element set looping for ever.
        for (int i = 0; i < 1000; ++i) {
            double next = EllipticalOrbit::SolveKeplerLaguerreConwayHyp(e, W, x);
            double change = std::fabs(next - x);
            x = next;
            if (!(change >= EPSILON)) break;
        }
        return x;
    }
    // Closed solution of D^3 + 3D = 2W with D = w - 1/w: W = 2 gives w = 1.618 and D = 1, and 1 +
    // 3 = 4.
    double w = std::cbrt(W + std::sqrt(W * W + 1));
    return w - 1 / w;
}

Vector3D CometOrbit::positionAtTime(double jd) {
    double e = eccentricity;
    double q = pericenterDistance;
    double E = Anomaly(jd - timeAtPerihelion);
    double x, y;
    if (e < ParabolicEccentricityBorder) {
        x = q / (1 - e) * (std::cos(E) - e);
        y = q * std::sqrt((1 + e) / (1 - e)) * std::sin(E);
    } else if (e > ParabolicEccentricityBorder) {
        // 1 - e is negative here, so -q / (1 - e) is a positive length, and E = 0 gives x = q.
        x = -q / (1 - e) * (e - std::cosh(E));
        y = -q / (1 - e) * std::sqrt(e * e - 1) * std::sinh(E);
    } else {
        x = q * (1 - E * E);
        y = 2 * q * E;
    }
    double cw = std::cos(argOfPerhelion), sw = std::sin(argOfPerhelion);
    double cO = std::cos(ascendingNode), sO = std::sin(ascendingNode);
    double ci = std::cos(inclination), si = std::sin(inclination);
    Vector3D P(cw * cO - sw * sO * ci, cw * sO + sw * cO * ci, sw * si);
    Vector3D Q(-sw * cO - cw * sO * ci, -sw * sO + cw * cO * ci, cw * si);
    Vector3D r = (P * x + Q * y) * kKmPerAu;
    return {r.x, r.z, -r.y};
}

Vector3D CometOrbit::velocityAtTime(double) { return Vector3D::zero; }

double CometOrbit::getPeriod() {
    if (eccentricity < 1) return 2 * std::numbers::pi / meanMotion;
    return std::numeric_limits<double>::infinity();
}

double CometOrbit::getBoundingRadius() {
    double e = eccentricity;
    // The aphelion distance: q = 1 and e = 0.5 give 1.5 / 0.5 = 3 AU.
    if (e < 1) return pericenterDistance * (1 + e) / (1 - e) * kKmPerAu;
    return std::numeric_limits<double>::infinity();
}

}  // namespace Tarq::Astronomy::Planets::Orrery
