/*
 * Computes positions of five moons of Uranus from the GUST86 series. The tables share one moon
 * index, 0 to 4, and the factory binds the matching rows to an orbit object. For a date, that
 * object sums the series into a mean longitude and two small vectors, z and zeta, which encode
 * eccentricity with pericentre and inclination with node. It then solves Kepler's equation and
 * turns the point from the orbital plane into the reference frame.
 */
#include "ephemeris/theories/UranMoonsOrbit.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "math/QuaternionD.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::QuaternionD;
using MathLib::Vector3D;

// GUST86 constants and series, as the theory's tables print them.
const std::array<double, 5> UranMoonsOrbit::uran_n = {4.44352267, 2.49254257, 1.5159549, 0.72166316, 0.46658054};
const std::array<double, 5> UranMoonsOrbit::uran_a = {129800, 191200, 266000, 435800, 583600};
const std::array<double, 5> UranMoonsOrbit::uran_L0 = {-0.23805158, 3.09804641, 2.28540169, 0.85635879, -0.9155918};
// Radians per day. Positions advance at these rates, while uran_n serves only getPeriod.
const std::array<double, 5> UranMoonsOrbit::uran_L1 = {4.44519055, 2.49295252, 1.51614811, 0.72171851, 0.46669212};

// Zeros pad the short rows. A zero amplitude adds nothing, so all moons can run the same number of
// terms.
const std::array<std::array<double, 3>, 5> UranMoonsOrbit::uran_L_k = {{
    {0.02547217, -0.00308831, -0.0003181},
    {-0.0018605, 0.00021999, 0},
    {0.00066057, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
}};
// Amplitude, rate and phase are matched by row and column, so the three tables must be edited
// together. The first row holds one slow argument of about 28,800 days with its double and triple.
const std::array<std::array<double, 3>, 5> UranMoonsOrbit::uran_L_theta = {{
    {-0.000218167, -0.000436336, -0.000654502},
    {-0.000218167, -0.000436336, 0},
    {-0.000218167, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
}};
const std::array<std::array<double, 3>, 5> UranMoonsOrbit::uran_L_phi = {{
    {1.32, 2.64, 3.97},
    {1.32, 2.64, 0},
    {1.32, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
}};

const std::array<std::array<double, 5>, 5> UranMoonsOrbit::uran_z_k = {{
    {0.00131238, -0.00012331, -0.0001941, 0, 0},
    {0.00118763, 0.00086159, 0, 0, 0},
    {-0.00022795, 0.00390496, 0.00030917, 0.00022192, 0.00054923},
    {0.00093281, 0.00112089, 0.00079343, 0, 0},
    {-0.00075868, 0.00139734, -0.00098726, 0, 0},
}};
const std::array<std::array<double, 5>, 5> UranMoonsOrbit::uran_z_theta = {{
    {0.00015273, 0.08606, 0.709, 0, 0},
    {4.727824e-5, 2.179316e-5, 0, 0, 0},
    {4.727824e-5, 2.179132e-5, 1.580524e-5, 2.9363068e-6, -0.01157},
    {1.580524e-5, 2.9363068e-6, -0.0069008, 0, 0},
    {1.580524e-5, 2.9363068e-6, -0.0069008, 0, 0},
}};
const std::array<std::array<double, 5>, 5> UranMoonsOrbit::uran_z_phi = {{
    {0.61, 0.15, 6.04, 0, 0},
    {2.41, 2.07, 0, 0, 0},
    {2.41, 2.07, 0.74, 0.43, 5.71},
    {0.74, 0.43, 1.82, 0, 0},
    {0.74, 0.43, 1.82, 0, 0},
}};

const std::array<std::array<double, 2>, 5> UranMoonsOrbit::uran_zeta_k = {{
    {0.03787171, 0},
    {0.00035825, 0.00029008},
    {0.00111336, 0.00035014},
    {0.00068572, 0.00037832},
    {-0.00059633, 0.00045169},
}};
const std::array<std::array<double, 2>, 5> UranMoonsOrbit::uran_zeta_theta = {{
    {-0.000154449, 0},
    {-4.782474e-5, -2.156628e-5},
    {-2.156628e-5, -1.401373e-5},
    {-1.401373e-5, -1.9713918e-6},
    {-1.401373e-5, -1.9713918e-6},
}};
const std::array<std::array<double, 2>, 5> UranMoonsOrbit::uran_zeta_phi = {{
    {5.7, 0},
    {0.4, 0.59},
    {0.59, 1.75},
    {1.75, 4.21},
    {1.75, 4.21},
}};

// Keeps the nine table pointers without copying the data, so the arrays must outlive the orbit and
// hold at least as many entries as the term counts say.
UranMoonsOrbit::UranianSatelliteOrbit::UranianSatelliteOrbit(double a_, double n_, double L0_, double L1_, int LTerms_,
                                                             int zTerms_, int zetaTerms_, const double* L_k_,
                                                             const double* L_theta_, const double* L_phi_,
                                                             const double* z_k_, const double* z_theta_,
                                                             const double* z_phi_, const double* zeta_k_,
                                                             const double* zeta_theta_, const double* zeta_phi_)
    : a(a_),
      n(n_),
      L0(L0_),
      L1(L1_),
      L_k(L_k_),
      L_theta(L_theta_),
      L_phi(L_phi_),
      LTerms(LTerms_),
      z_k(z_k_),
      z_theta(z_theta_),
      z_phi(z_phi_),
      zTerms(zTerms_),
      zeta_k(zeta_k_),
      zeta_theta(zeta_theta_),
      zeta_phi(zeta_phi_),
      zetaTerms(zetaTerms_) {}

double UranMoonsOrbit::UranianSatelliteOrbit::getPeriod() { return 2 * std::numbers::pi / n; }

Vector3D UranMoonsOrbit::UranianSatelliteOrbit::computePosition(double jd) {
    // Days from 1980 January 1, 0h, the epoch of the series.
    const double t = jd - 2444239.5;
    double lambda = L0 + L1 * t;
    for (int k = 0; k < LTerms; ++k) lambda += L_k[k] * std::sin(L_theta[k] * t + L_phi[k]);
    double zr = 0, zi = 0;
    for (int k = 0; k < zTerms; ++k) {
        const double u = z_theta[k] * t + z_phi[k];
        zr += z_k[k] * std::cos(u);
        zi += z_k[k] * std::sin(u);
    }
    double zetar = 0, zetai = 0;
    for (int k = 0; k < zetaTerms; ++k) {
        const double u = zeta_theta[k] * t + zeta_phi[k];
        zetar += zeta_k[k] * std::cos(u);
        zetai += zeta_k[k] * std::sin(u);
    }
    const double e = std::sqrt(zr * zr + zi * zi);
    // atan2 gives 0 when both parts are zero, so a circular orbit still yields a defined angle.
    const double varpi = std::atan2(zi, zr);
    const double Omega = std::atan2(zetai, zetar);
    // The length of zeta is sin(i / 2). For moon 0 it is 0.03787171, giving 4.34 degrees. The
    // amplitudes sum to far less than 1, so asin stays in its domain.
    const double i = 2 * std::asin(std::sqrt(zetar * zetar + zetai * zetai));
    const double M = lambda + 3.0541516580648773 - varpi;
    double E = M;
    // Each step shrinks the error by at least the factor e. The z amplitudes allow e up to 0.0052,
    // so four steps leave under 4e-12 radians, about a millimetre at that moon's distance. A much
    // larger e would need more steps.
    for (int k = 0; k < 4; ++k) E = M + e * std::sin(E);  // a fixed four steps
    // The orbital plane is y = 0 and the sine part goes to -z. At E = 0 the moon is at pericentre,
    // a * (1 - e) along +x.
    const Vector3D p(a * (std::cos(E) - e), 0, -a * std::sqrt(1 - e * e) * std::sin(E));
    // Applied from right to left: pericentre within the plane, then tilt, then node. varpi is
    // counted through the node, hence the subtraction.
    const QuaternionD q = QuaternionD::AngleAxis(Omega, Vector3D::up) * QuaternionD::AngleAxis(i, Vector3D::right) *
                          QuaternionD::AngleAxis(varpi - Omega, Vector3D::up);
    return q * p;
}

std::unique_ptr<UranMoonsOrbit::UranianSatelliteOrbit> UranMoonsOrbit::CreateUranianSatelliteOrbit(int n) {
    // Checked before any table is indexed, because operator[] on std::array does not check its
    // range.
    if (n < 0 || n >= 5)
        throw std::out_of_range("UranMoonsOrbit.CreateUranianSatelliteOrbit: no moon " + std::to_string(n));
    // The counts 3, 5 and 2 are the row widths of the L, z and zeta tables and must follow any
    // change there.
    return std::make_unique<UranianSatelliteOrbit>(
        uran_a[n], uran_n[n], uran_L0[n], uran_L1[n], 3, 5, 2, uran_L_k[n].data(), uran_L_theta[n].data(),
        uran_L_phi[n].data(), uran_z_k[n].data(), uran_z_theta[n].data(), uran_z_phi[n].data(), uran_zeta_k[n].data(),
        uran_zeta_theta[n].data(), uran_zeta_phi[n].data());
}

}  // namespace Tarq::Astronomy::Planets::Orrery
