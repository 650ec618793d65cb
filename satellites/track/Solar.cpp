/*
 * Computes the Sun's position from series in time since 1900, and points on the rim of a circular
 * beam. The position goes from corrected time through anomaly and longitude to distance and axes.
 * The beam part is separate and shares only the degree factor.
 */
#include "satellites/track/Solar.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Corvath::Trellow::Track {

namespace {
constexpr double Deg = std::numbers::pi / 180.0;
}

double Solar::DeltaT(double year) {
    const double u = (year - 1998.5) / 11.113;
    // At 1998.5 u is 0, leaving 62.224 seconds.
    return 62.224 + 5.1914 * u - 0.80117 * u * u + 0.24137 * u * u * u;
}

Sgp4::Eci Solar::PositionEci(double julianDate) {
    const double D = julianDate - 2415020.0;  // days since 1900 January 0.5
    // Julian date 2451545.0 gives D = 36525 and year 2000.
    const double year = D / 365.25 + 1900.0;
    const double T = (D + DeltaT(year) / 86400.0) / 36525.0;
    const double M = 358.47583 + 35999.04975 * T - 0.00015 * T * T - 0.0000033 * T * T * T;
    const double L = 279.69668 + 36000.76892 * T + 0.0003025 * T * T;
    const double C = (1.91946 - 0.004789 * T - 0.000014 * T * T) * std::sin(M * Deg) +
                     (0.020094 - 0.0001 * T) * std::sin(2 * M * Deg) + 0.000293 * std::sin(3 * M * Deg);
    const double omega = 259.18 - 1934.142 * T;
    const double lambda = L + C - (0.00569 - 0.00479 * std::sin(omega * Deg));
    const double eps = 23.452294 - 0.0130125 * T - 0.00000164 * T * T + 0.000000503 * T * T * T +
                       0.00256 * std::cos(omega * Deg);
    const double e = 0.01675104 - 0.0000418 * T - 0.000000126 * T * T;
    // M + C is the true anomaly, so this is the ellipse's distance, scaled from astronomical units
    // to km.
    const double R = 1.0000002 * (1 - e * e) / (1 + e * std::cos((M + C) * Deg)) * 149597870.0;
    const double l = lambda * Deg, ep = eps * Deg;
    return Sgp4::Eci{{R * std::cos(l), R * std::sin(l) * std::cos(ep), R * std::sin(l) * std::sin(ep)}, {}, julianDate};
}

CircularBeamProfile::CircularBeamProfile(double degBeamAngle) {
    // Negating the test rejects NaN too.
    if (!(degBeamAngle > 0 && degBeamAngle < 90))
        throw std::invalid_argument("Beam angle must be in interval (0, 90) (degBeamAngle)");
    _halfAngle = degBeamAngle / 2 * Deg;  // the full opening angle is given
}

Sgp4::Vector CircularBeamProfile::ProfilePoint(double radTheta, double kmRange) const {
    // The rim lies in the plane z = 0, so range sets its radius, not its height.
    const double r = std::tan(_halfAngle) * kmRange;
    return {r * std::cos(radTheta), r * std::sin(radTheta), 0.0};
}

}  // namespace Corvath::Trellow::Track
