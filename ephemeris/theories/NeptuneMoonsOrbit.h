#pragma once
// Triton on a circular orbit whose plane precesses about Neptune's pole, and the HTC20 series of
// Saturn's co-orbital moons Helene, Telesto and Calypso (Oberti & Vienne; each term a trigonometric
// function of four frequencies). Kilometres in the (X, Z, -Y) layout.
//
// The HTC20 coefficient arrays themselves (Helene 24 terms, Telesto 12, Calypso 24) are published
// data that the project does not hold: the series is evaluated over whatever arrays its owner
// gives, and the three sets' frequencies and phases are kept here.
#include <vector>

#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

// The frequencies (rad/day) and phases (rad) of one HTC20 set.
struct HTC20Angles {
    double nu1, nu2, nu3, lambda, phi1, phi2, phi3, theta;
};

class NeptuneMoonsOrbit {
public:
    static const HTC20Angles HeleneAngles, TelestoAngles, CalypsoAngles;

    class TritonOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 5.877; }
        double getBoundingRadius() override { return 425760; }
    };

    class HTC20Orbit : public CachingOrbit {
    public:
        // args: five numbers per term (sine flag, then the multiples of the four angles);
        // amplitudes: six per term, of which the first three (x, y, z in AU) are read. Fewer
        // numbers than nTerms needs is refused with std::invalid_argument. The bounding radius is
        // not kept (every set answers the same).
        HTC20Orbit(int nTerms, std::vector<double> args, std::vector<double> amplitudes, const HTC20Angles& angles,
                   double period, double boundingRadius);

        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return period; }
        double getBoundingRadius() override { return 425760; }

    private:
        int nTerms;
        std::vector<double> args;
        std::vector<double> amplitudes;
        HTC20Angles angles;
        double period;
    };
};

}  // namespace Tarq::Astronomy::Planets::Orrery
