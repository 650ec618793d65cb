// The Galilean theory has no independent oracle here (neither ERFA nor libnova carries the moons
// of the planets): it is checked on its own printed constants and on what its numbers must obey,
// the Laplace resonance of Io, Europa and Ganymede, the mean distances and the periods.
#include "ephemeris/theories/JupiterMoonsOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;
constexpr double kPi = std::numbers::pi;

// The longitude in Jupiter's axes from the (X, Z, -Y) layout.
double Longitude(const Vector3D& p) { return std::atan2(-p.z, p.x); }

TEST(JupiterMoonsOrbitTest, ElementsAtTheEpochAreTheConstantTerms) {
    double l1, l2, l3, l4, p1, p2, p3, p4, w1, w2, w3, w4, gamma, phi, psi, G, Gp;
    JupiterMoonsOrbit::ComputeGalileanElements(0, l1, l2, l3, l4, p1, p2, p3, p4, w1, w2, w3, w4, gamma, phi, psi, G,
                                               Gp);
    EXPECT_EQ(l1, 1.8513962);
    EXPECT_EQ(l4, 1.473836);
    EXPECT_EQ(p2, 2.702927);
    EXPECT_EQ(w3, 2.080331);
    EXPECT_EQ(phi, 3.485014);
    EXPECT_EQ(psi, 5.524285);
    EXPECT_EQ(Gp, 0.5581306);
    const double expectedGamma = 0.0057653 * std::sin(2.85674) + 0.0006002 * std::sin(0.60189);
    EXPECT_DOUBLE_EQ(gamma, expectedGamma);
    EXPECT_DOUBLE_EQ(G, 0.527745 + expectedGamma);
}

struct Moon {
    const char* name;
    std::unique_ptr<CachingOrbit> (*make)();
    double meanDistanceKm;
};

const Moon kMoons[] = {
    {"Io", [] { return std::unique_ptr<CachingOrbit>(new JupiterMoonsOrbit::IoOrbit); }, 421654.45462},
    {"Europa", [] { return std::unique_ptr<CachingOrbit>(new JupiterMoonsOrbit::EuropaOrbit); }, 670896.30486},
    {"Ganymede", [] { return std::unique_ptr<CachingOrbit>(new JupiterMoonsOrbit::GanymedeOrbit); }, 1070136.07136},
    {"Callisto", [] { return std::unique_ptr<CachingOrbit>(new JupiterMoonsOrbit::CallistoOrbit); }, 1882246.19654},
};

TEST(JupiterMoonsOrbitTest, DistancesStayNearTheMeanDistanceAndInsideTheBound) {
    for (const Moon& m : kMoons) {
        auto orbit = m.make();
        for (double jd = 2415020.5; jd < 2488070.5; jd += 37.77) {
            const double r = orbit->positionAtTime(jd).magnitude();
            // The largest radius terms: Io 0.41 %, Europa 0.94 %, Ganymede 0.22 %, Callisto 0.74 %.
            EXPECT_NEAR(r / m.meanDistanceKm, 1, 0.011) << m.name << " JD " << jd;
            EXPECT_LT(r, orbit->getBoundingRadius()) << m.name;
        }
    }
}

TEST(JupiterMoonsOrbitTest, EachMoonReturnsAfterItsPeriod) {
    for (const Moon& m : kMoons) {
        auto orbit = m.make();
        for (double jd = 2433282.5; jd < 2470000; jd += 1013.3) {
            const double a = Longitude(orbit->positionAtTime(jd));
            const double b = Longitude(orbit->positionAtTime(jd + orbit->getPeriod()));
            const double d = std::remainder(b - a, 2 * kPi);
            // One period later the moon stands within its periodic terms (and a day's precession
            // of its perijove) of where it was: about half a degree for Europa at most.
            EXPECT_LT(std::fabs(d), 0.7 * kPi / 180) << m.name << " JD " << jd;
        }
    }
}

TEST(JupiterMoonsOrbitTest, IoEuropaAndGanymedeKeepTheLaplaceResonance) {
    // l1 - 3 l2 + 2 l3 = 180 degrees holds for the mean longitudes; the true longitudes swing
    // about it with the periodic terms. The precession and the node cancel in the combination.
    JupiterMoonsOrbit::IoOrbit io;
    JupiterMoonsOrbit::EuropaOrbit europa;
    JupiterMoonsOrbit::GanymedeOrbit ganymede;
    double worst = 0;
    for (double jd = 2415020.5; jd < 2488070.5; jd += 11.37) {
        const double c = Longitude(io.positionAtTime(jd)) - 3 * Longitude(europa.positionAtTime(jd)) +
                         2 * Longitude(ganymede.positionAtTime(jd));
        worst = std::max(worst, std::fabs(std::remainder(c - kPi, 2 * kPi)));
    }
    // The swing is bounded by the leading terms of the three longitudes: 0.47 + 3 x 1.06 + 2 x
    // (0.16 + 0.09) degrees and the small ones; measured 4.03 degrees over 1900-2100. A wrong rate
    // of any mean longitude drifts far past it within the two centuries.
    EXPECT_LT(worst * 180 / kPi, 4.5);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
