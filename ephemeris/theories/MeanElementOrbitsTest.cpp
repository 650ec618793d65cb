// The 1900-epoch mean-element theories against ERFA: the planets' heliocentric J2000 positions of
// eraPlan94 (Simon et al. 1994) and the Earth's of eraEpv00, turned into the ecliptic and equinox
// of date by eraEcm06. The bounds are the low-precision theories' own errors, measured over
// 1900-2050 (the years eraPlan94 is good for): worst angle and worst relative distance.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "ephemeris/theories/EarthOrbit.h"
#include "ephemeris/theories/JupiterOrbit.h"
#include "ephemeris/theories/MarsOrbit.h"
#include "ephemeris/theories/MercuryOrbit.h"
#include "ephemeris/theories/NeptuneOrbit.h"
#include "ephemeris/theories/PlutoOrbit.h"
#include "ephemeris/theories/SaturnOrbit.h"
#include "ephemeris/theories/SunOrbit.h"
#include "ephemeris/theories/UranusOrbit.h"
#include "ephemeris/theories/VenusOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;
constexpr double kKmPerAu = 149597870.7;

// ERFA's heliocentric position (AU, ICRS axes) of planet np (1 Mercury ... 8 Neptune; 3 the
// Earth from eraEpv00) in the ecliptic of date, right-handed.
void ReferenceOfDate(int np, double jd, double out[3]) {
    double p[3];
    if (np == 3) {
        double pvh[2][3], pvb[2][3];
        eraEpv00(jd, 0, pvh, pvb);
        eraCp(pvh[0], p);
    } else {
        double pv[2][3];
        eraPlan94(jd, 0, np, pv);
        eraCp(pv[0], p);
    }
    double rm[3][3];
    eraEcm06(jd, 0, rm);
    eraRxp(rm, p, out);
}

struct Case {
    const char* name;
    int np;
    double maxAngleArcsec;
    double maxRelativeDistance;
};

std::unique_ptr<CachingOrbit> Make(int np) {
    switch (np) {
        case 1: return std::make_unique<MercuryOrbit>();
        case 2: return std::make_unique<VenusOrbit>();
        case 3: return std::make_unique<EarthOrbit>();
        case 4: return std::make_unique<MarsOrbit>();
        case 5: return std::make_unique<JupiterOrbit>();
        case 6: return std::make_unique<SaturnOrbit>();
        case 7: return std::make_unique<UranusOrbit>();
        default: return std::make_unique<NeptuneOrbit>();
    }
}

class MeanElementOrbitsTest : public ::testing::TestWithParam<Case> {};

TEST_P(MeanElementOrbitsTest, AgreesWithErfaInTheEclipticOfDate) {
    const Case& c = GetParam();
    auto orbit = Make(c.np);
    double worstAngle = 0, worstDistance = 0;
    for (double jd = 2415020.5; jd < 2469807.5; jd += 97.3) {  // 1900-2050
        Vector3D v = orbit->positionAtTime(jd);
        double mine[3] = {v.x / kKmPerAu, -v.z / kKmPerAu, v.y / kKmPerAu};
        double ref[3];
        ReferenceOfDate(c.np, jd, ref);
        double angle = eraSepp(mine, ref) * 180 / std::numbers::pi * 3600;
        double relative = std::fabs(eraPm(mine) / eraPm(ref) - 1);
        worstAngle = std::max(worstAngle, angle);
        worstDistance = std::max(worstDistance, relative);
    }
    RecordProperty("worstAngleArcsec", std::to_string(worstAngle));
    RecordProperty("worstRelativeDistance", std::to_string(worstDistance));
    EXPECT_LT(worstAngle, c.maxAngleArcsec);
    EXPECT_LT(worstDistance, c.maxRelativeDistance);
}

INSTANTIATE_TEST_SUITE_P(Planets, MeanElementOrbitsTest,
                         // measured: 11.5", 5.8", 12.5", 14.5", 64", 224", 63", 22"
                         ::testing::Values(Case{"Mercury", 1, 15, 5e-5}, Case{"Venus", 2, 8, 3e-5},
                                           Case{"Earth", 3, 16, 3e-5}, Case{"Mars", 4, 19, 9e-5},
                                           Case{"Jupiter", 5, 80, 1.4e-4}, Case{"Saturn", 6, 280, 7e-4},
                                           Case{"Uranus", 7, 80, 2.2e-4}, Case{"Neptune", 8, 30, 5e-5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Meeus, Astronomical Algorithms, example 37.a: Pluto on 1992 October 13.0 TD, heliocentric
// l = 232.74071 deg, b = 14.58782 deg, R = 29.711111 AU (J2000 ecliptic). The unperturbed mean
// ellipse is good to a fraction of a degree there.
TEST(PlutoOrbitTest, MeanEllipseNearThePublishedPosition) {
    const double jd = 2448908.5;
    const double d2r = std::numbers::pi / 180;
    double l = 232.74071 * d2r, b = 14.58782 * d2r, R = 29.711111;
    double j2000[3] = {R * std::cos(b) * std::cos(l), R * std::cos(b) * std::sin(l), R * std::sin(b)};
    double rm0[3][3], rm[3][3], icrs[3], ofDate[3];
    eraEcm06(2451545.0, 0, rm0);
    eraTrxp(rm0, j2000, icrs);
    eraEcm06(jd, 0, rm);
    eraRxp(rm, icrs, ofDate);
    PlutoOrbit pluto;
    Vector3D v = pluto.positionAtTime(jd);
    double mine[3] = {v.x / kKmPerAu, -v.z / kKmPerAu, v.y / kKmPerAu};
    EXPECT_LT(eraSepp(mine, ofDate) / d2r, 0.5);
    EXPECT_NEAR(eraPm(mine), R, 0.1);
}

TEST(SunOrbitTest, StaysAtTheOriginAtAnyDate) {
    SunOrbit sun;
    for (double jd : {-1e7, 0.0, 2451545.0, 1e8}) EXPECT_EQ(sun.positionAtTime(jd), Vector3D::zero);
    EXPECT_EQ(sun.getPeriod(), 0);
    EXPECT_EQ(sun.getBoundingRadius(), 0);
}

TEST(EarthOrbitTest, StaysInTheEclipticOfDate) {
    EarthOrbit earth;
    for (double jd = 2415020.0; jd < 2488070.0; jd += 1234.5) EXPECT_EQ(earth.positionAtTime(jd).y, 0);
}

TEST(PlanetElementsTest, MeanLongitudesAtTheEpochAndConstantDailyMotion) {
    Orbit::computePlanetElements(0, {0, 1, 2, 3, 4, 5, 6, 7});
    auto atZero = Orbit::gPlanetElements;
    Orbit::computePlanetElements(2.5, {0, 1, 2, 3, 4, 5, 6, 7});
    for (int p = 0; p < 8; ++p) {
        EXPECT_DOUBLE_EQ(atZero[p][0], Orbit::gElements[p][0]) << p;
        EXPECT_DOUBLE_EQ(atZero[p][1], Orbit::gPlanetElements[p][1]) << p;
        EXPECT_GE(Orbit::gPlanetElements[p][0], 0);
        EXPECT_LT(Orbit::gPlanetElements[p][0], 360);
    }
    // Mercury's 415.2 revolutions per century make about 4.09 degrees a day.
    EXPECT_NEAR(atZero[0][1], 4.0923, 1e-3);
}

TEST(PlanetElementsTest, AnomalySolvesKeplersEquation) {
    double nu, E;
    Orbit::anomaly(7.0, 0, nu, E);  // more than a whole turn
    EXPECT_NEAR(E, 7.0, 1e-12);
    EXPECT_NEAR(nu, 7.0 - 2 * std::numbers::pi, 1e-12);
    Orbit::anomaly(1.0, 0.2, nu, E);
    EXPECT_NEAR(E - 0.2 * std::sin(E), 1.0, 1e-8);
    EXPECT_NEAR(std::tan(nu / 2), std::sqrt(1.2 / 0.8) * std::tan(E / 2), 1e-12);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
