/*
 * Computes positions of Triton and of three co-orbital moons of Saturn. Triton is a point on a
 * circle carried through two time-dependent rotations, while HTC20Orbit sums a series whose
 * arguments mix four linear angles. The constructor checks the array sizes once, and
 * computePosition relies on that check when it indexes them. Both end by exchanging axes into the
 * common layout.
 */
#include "ephemeris/theories/NeptuneMoonsOrbit.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "math/AstroConstants.h"
#include "math/QuaternionD.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr double kDeg = std::numbers::pi / 180;
}

// The initialisers are positional: four frequencies, then their four phases in the same order, so
// lambda = 2.29571726 pairs with theta = 3.07410251.
const HTC20Angles NeptuneMoonsOrbit::HeleneAngles{2.29427177, -0.00802443, 2.29714724, 2.29571726,
                                                  3.27342548, 1.30770422,  0.77232982, 3.07410251};
const HTC20Angles NeptuneMoonsOrbit::TelestoAngles{3.32489098, -0.00948045, 3.33170385, 3.32830561,
                                                   6.2423359,  4.62624497,  0.04769409, 3.24465053};
const HTC20Angles NeptuneMoonsOrbit::CalypsoAngles{-3.32489617, 0.00946761, -3.33170262, 3.32830561,
                                                   5.4138476,   1.36874776, 5.64157287,  3.2507488};

Vector3D NeptuneMoonsOrbit::TritonOrbit::computePosition(double jd) {
    // Days from the orbit's own epoch; the pole angle N below counts centuries from 2451545
    // instead, so the two times must not be interchanged.
    const double t = jd - 2433282.5;
    const double u = 1.0691686843358643 * t + 3.5065933600593677;
    const Vector3D p(354800 * std::cos(u), 354800 * std::sin(u), 0);
    const QuaternionD q1 = QuaternionD::AngleAxis(-2.7750036975009045, Vector3D::right) *
                           QuaternionD::AngleAxis(-(151.401 + 0.57806 * t / 365.25) * kDeg, Vector3D::forward);
    const double T = (jd - 2451545) / 36525;
    const double N = (359.28 + 54.308 * T) * kDeg;
    const QuaternionD q2 =
        QuaternionD::AngleAxis((90 - 42.63 + 1.9 * std::cos(N) + 0.01 * std::cos(2 * N)) * kDeg, Vector3D::right) *
        QuaternionD::AngleAxis((298.72 - 90 + 2.58 * std::sin(N) - 0.04 * std::sin(2 * N)) * kDeg, Vector3D::forward);
    // The right-hand factor acts first: q1 places the circle in its precessing plane, then q2
    // carries that plane along with the moving pole.
    const Vector3D v = (q2 * q1) * p;
    return {v.x, v.z, -v.y};
}

NeptuneMoonsOrbit::HTC20Orbit::HTC20Orbit(int nTerms_, std::vector<double> args_, std::vector<double> amplitudes_,
                                          const HTC20Angles& angles_, double period_, double)
    : nTerms(nTerms_), args(std::move(args_)), amplitudes(std::move(amplitudes_)), angles(angles_), period(period_) {
    // The negative test comes first because the casts would turn a negative count into a huge one.
    // Longer arrays are accepted; two terms need 10 arguments and 12 amplitudes.
    if (nTerms < 0 || args.size() < 5 * static_cast<size_t>(nTerms) ||
        amplitudes.size() < 6 * static_cast<size_t>(nTerms))
        throw std::invalid_argument("HTC20Orbit: the coefficient arrays are shorter than the number of terms");
}

Vector3D NeptuneMoonsOrbit::HTC20Orbit::computePosition(double jd) {
    const double t = jd - 2451545 - 0.048101851851851854;
    const HTC20Angles& g = angles;
    const double a1 = g.nu1 * t + g.phi1, a2 = g.nu2 * t + g.phi2, a3 = g.nu3 * t + g.phi3;
    const double a4 = g.lambda * t + g.theta;
    double X = 0, Y = 0, Z = 0;
    for (int k = 0; k < nTerms; ++k) {
        const double* s = &args[5 * static_cast<size_t>(k)];
        const double* amp = &amplitudes[6 * static_cast<size_t>(k)];
        const double A = s[1] * a1 + s[2] * a2 + s[3] * a3 + s[4] * a4;
        // Any nonzero flag selects the sine, zero the cosine.
        const double f = s[0] != 0 ? std::sin(A) : std::cos(A);
        X += amp[0] * f;
        Y += amp[1] * f;
        Z += amp[2] * f;
    }
    const double au = AstroConstants::AUtoKilometers(1);  // the unit in single precision
    // The frame's pole (0, 0, 1) becomes (0, 1, 0); negating Y keeps the axes right-handed.
    return Vector3D(X, Z, -Y) * au;
}

}  // namespace Tarq::Astronomy::Planets::Orrery
