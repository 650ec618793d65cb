/*
 * Finds the Sun's place as seen from the Earth from mean elements, the anomalies and small
 * periodic terms, then reverses it to get the Earth as seen from the Sun. The mean elements are in
 * degrees, while M, nu and E are in radians, so the conversions must stay where they are.
 */
#include "ephemeris/theories/EarthOrbit.h"

#include <cmath>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
// Drops whole turns before the factor 360 and keeps the sign: -2.25 gives -0.25.
double frac(double x) { return x - std::trunc(x); }
}  // namespace

MathLib::Vector3D EarthOrbit::computePosition(double jd) {
    double t = (jd - 2415020) / 36525;
    double t2 = t * t;
    double L = 279.69668 + 0.0003025 * t2 + 360 * frac(100.0021359 * t);
    double M = meanAnomalySun(t);
    double Mdeg = M / kDeg;
    double e = 0.016751 - 0.0000418 * t - 0.000000126 * t2;
    double nu, E;
    anomaly(M, e, nu, E);
    double A = (153.23 + 360 * frac(62.55209472000015 * t)) * kDeg;
    double B = (216.57 + 360 * frac(125.1041894 * t)) * kDeg;
    double C = (312.69 + 360 * frac(91.56766028 * t)) * kDeg;
    double D = (350.74 - 0.00144 * t2 + 360 * frac(1236.853095 * t)) * kDeg;
    double F = (231.19 + 20.2 * t) * kDeg;
    double H = (353.4 + 360 * frac(183.1353208 * t)) * kDeg;
    double dl = 0.00134 * std::cos(A) + 0.00154 * std::cos(B) + 0.002 * std::cos(C) + 0.00179 * std::sin(D) +
                0.00178 * std::sin(F);
    double dr = 0.00000543 * std::sin(A) + 0.00001575 * std::sin(B) + 0.00001627 * std::sin(C) +
                0.00003076 * std::cos(D) + 0.00000927 * std::sin(H);
    // L - M is the longitude of perigee, so adding nu gives the Sun's true longitude; pi reverses
    // the direction.
    double lambda = Pfmod(nu + (L - Mdeg + dl) * kDeg + std::numbers::pi, 2 * std::numbers::pi);
    double r = (1.0000002 * (1 - e * std::cos(E)) + dr) * 149597870.7;
    return {r * std::cos(lambda), 0, -r * std::sin(lambda)};
}

}  // namespace Tarq::Astronomy::Planets::Orrery
