/*
 * Sums periodic terms and a cubic polynomial for each angle in arcseconds, and turns all four into
 * radians at the very end.
 */
#include "ephemeris/Precession.h"

#include <cmath>
#include <numbers>

namespace Tarq::Astronomy {

MathLib::Vector4D Precession::PrecessionAnglesVondrak(double jde) {
    // Julian centuries from J2000: the factor is 1 / 36525, so jde 2488070 gives T = 1.
    const double T = (jde - 2451545) * 0.000027378507871321012;
    const double a = 2 * std::numbers::pi * T;
    double psi = 0, omega = 0, chi = 0, eps = 0;
    for (const auto& r : PrecVals) {
        // r[0] is a frequency in cycles per century, so the phase needs no division.
        const double s = std::sin(a * r[0]), c = std::cos(a * r[0]);
        psi += c * r[1] + s * r[4];
        omega += c * r[2] + s * r[5];
        chi += c * r[3] + s * r[6];
    }
    // The p_A columns are not needed for the equator's angles.
    for (const auto& r : PEpsVals)
        eps += std::cos(a * r[0]) * r[2] + std::sin(a * r[0]) * r[4];
    const double T2 = T * T, T3 = T2 * T;
    const double epsA = 84028.206305 + 0.3624445 * T - 4.039e-5 * T2 - 1.1e-7 * T3 + eps;
    const double chiA = -19.65727 + 0.0790159 * T + 1.472e-5 * T2 - 6.1e-8 * T3 + chi;
    const double omegaA = 84283.175915 - 0.4436568 * T + 1.46e-6 * T2 + 1.51e-7 * T3 + omega;
    const double psiA = 8473.343527 + 5042.7980307 * T - 0.00740913 * T2 + 2.89e-7 * T3 + psi;
    // Callers read by component: x is epsilon, y chi, z omega, w psi.
    return MathLib::Vector4D(epsA, chiA, omegaA, psiA) * ArcSec2Rad;
}

}  // namespace Tarq::Astronomy
