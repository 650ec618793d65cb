/*
 * Computes how far air lifts an altitude, forward from the true one and backward from the apparent
 * one. Each direction works in arcminutes at standard conditions and scales by the factor from
 * Correction. The altitude picks the branch: a cotangent formula high up, a straight fade lower
 * down and zero at the bottom, with a polynomial between the first two on the backward path.
 */
#include "math/Refraction.h"

#include <cmath>

namespace Tarq::Astronomy {

namespace {
constexpr double Deg2Rad = 0.017453292519943295;
double TanDeg(double degrees) { return std::tan(degrees * Deg2Rad); }

// Bennett's polynomial stand-in below its switch angle, with single-precision coefficients.
double BackwardPolynomial(double h) {
    constexpr double c6 = static_cast<double>(0.0444f), c5 = static_cast<double>(0.7662f),
                     c4 = static_cast<double>(4.9746f), c3 = static_cast<double>(13.599f),
                     c2 = static_cast<double>(8.052f), c1 = static_cast<double>(11.308f),
                     c0 = static_cast<double>(34.341f);
    // c1 is subtracted, unlike the rest. At h = 0 only c0 remains, giving 34.341 arcminutes.
    return (((((c6 * h + c5) * h + c4) * h + c3) * h + c2) * h - c1) * h + c0;
}
}  // namespace

double Refraction::Correction(double pressure, double temperature) {
    // At 1010 hPa and 10 degrees both ratios are 1, leaving 1/60.
    return (pressure / 1010) * (283 / (273 + temperature)) / 60;
}

double Refraction::ForwardCorrection(double h, double pressure, double temperature) {
    const double k = Correction(pressure, temperature);
    // The added constant cancels the slightly negative cotangent at the zenith, where the argument
    // is 90.108 degrees.
    if (h > MinGeoAltitude) return k * (1.02 / TanDeg(h + 10.3 / (h + 5.11)) + 0.0019279);
    // Straight down from the formula's value at MinGeoAltitude to 0 at -5 degrees.
    if (h > MinGeoAltitude - TransitionWidthGeo) return (h + 5) * k * 19.332290613677277 / TransitionWidthGeo;
    return 0;
}

double Refraction::BackwardCorrection(double h, double pressure, double temperature) {
    const double k = Correction(pressure, temperature);
    constexpr double switchAngle = 0.22879;
    constexpr double bottom = MinAppAltitude - TransitionWidthApp;  // -5.000000057296753
    double R = 0;
    if (h > switchAngle) {
        constexpr double a = static_cast<double>(7.31f), b = static_cast<double>(4.4f),
                         c = static_cast<double>(0.0013515f);
        R = k * (1 / TanDeg(h + a / (h + b)) + c);
    } else if (h > MinAppAltitude) {
        R = k * BackwardPolynomial(h);
    } else if (h > bottom) {
        R = (h - bottom) * k * 19.301136331861727 / TransitionWidthApp;
    }
    // R is the refraction; callers get the altitude with it removed.
    return h - R;
}

}  // namespace Tarq::Astronomy
