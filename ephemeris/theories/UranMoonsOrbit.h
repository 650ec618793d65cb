#pragma once
// The five major moons of Uranus by GUST86 (Laskar & Jacobson 1987, Astron. Astrophys. 188,
// 212-224), truncated to the few terms kept here: the mean longitude with three periodic terms,
// the eccentricity vector z with five and the inclination vector zeta with two. Kilometres in the
// (X, Z, -Y) layout of Uranus's equator, which the catalogue pairs with the theory.
#include <array>
#include <memory>

#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class UranMoonsOrbit {
public:
    // Rows: 0 Miranda, 1 Ariel, 2 Umbriel, 3 Titania, 4 Oberon. n and L1 in rad/day, a in km, L0
    // in rad; each series row holds (amplitude k, frequency theta in rad/day, phase phi in rad).
    static const std::array<double, 5> uran_n, uran_a, uran_L0, uran_L1;
    static const std::array<std::array<double, 3>, 5> uran_L_k, uran_L_theta, uran_L_phi;
    static const std::array<std::array<double, 5>, 5> uran_z_k, uran_z_theta, uran_z_phi;
    static const std::array<std::array<double, 2>, 5> uran_zeta_k, uran_zeta_theta, uran_zeta_phi;

    class UranianSatelliteOrbit : public CachingOrbit {
    public:
        // The arrays are the rows of the static tables: they are shared, not copied, and must
        // hold at least as many terms as the counts say.
        UranianSatelliteOrbit(double a, double n, double L0, double L1, int LTerms, int zTerms, int zetaTerms,
                              const double* L_k, const double* L_theta, const double* L_phi, const double* z_k,
                              const double* z_theta, const double* z_phi, const double* zeta_k,
                              const double* zeta_theta, const double* zeta_phi);

        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override;
        double getBoundingRadius() override { return a * BoundingRadiusSlack; }

        double a, n, L0, L1;
        const double *L_k, *L_theta, *L_phi;
        int LTerms;
        const double *z_k, *z_theta, *z_phi;
        int zTerms;
        const double *zeta_k, *zeta_theta, *zeta_phi;
        int zetaTerms;
    };

    // Row n (0 ... 4) of every table, with 3, 5 and 2 terms; throws std::out_of_range for another n.
    static std::unique_ptr<UranianSatelliteOrbit> CreateUranianSatelliteOrbit(int n);
};

}  // namespace Tarq::Astronomy::Planets::Orrery
