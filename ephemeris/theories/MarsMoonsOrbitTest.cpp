// No independent ephemeris of the Martian moons is at hand (ERFA and libnova carry none): the
// theory is checked on its printed ellipse rule and on the geometry its numbers must give.
#include "ephemeris/theories/MarsMoonsOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;
constexpr double kDeg = std::numbers::pi / 180;

TEST(MarsMoonsOrbitTest, CircularEllipsePositionIsTheCircle) {
    for (double M : {0.0, 0.3, 2.0, -1.2, 5.5}) {
        const Vector3D p = MarsMoonsOrbit::ellipsePosition(9380, 0, M);
        EXPECT_DOUBLE_EQ(p.x, 9380 * std::cos(M));
        EXPECT_EQ(p.y, 0);
        EXPECT_DOUBLE_EQ(p.z, -9380 * std::sin(M));
    }
    // Eccentric: the periapsis at M = 0 and the apoapsis at M = pi.
    EXPECT_DOUBLE_EQ(MarsMoonsOrbit::ellipsePosition(100, 0.1, 0).x, 90);
    EXPECT_NEAR(MarsMoonsOrbit::ellipsePosition(100, 0.1, std::numbers::pi).x, -110, 1e-9);
}

struct Case {
    const char* name;
    CachingOrbit* orbit;
    double a, e;
    double maxTiltDeg;  // inclination to the Laplace plane plus the Laplace plane's tilt to Mars's equator
};

TEST(MarsMoonsOrbitTest, MoonsCircleNearMarssEquatorAtTheirDistances) {
    MarsMoonsOrbit::PhobosOrbit phobos;
    MarsMoonsOrbit::DeimosOrbit deimos;
    // The Laplace planes lie 0.046 (Phobos) and 0.896 degrees (Deimos) from Mars's equator.
    const Case cases[] = {{"Phobos", &phobos, 9380, 0.0151, 1.075 + 0.05},
                          {"Deimos", &deimos, 23460, 0.0002, 1.793 + 0.9}};
    for (const Case& c : cases) {
        for (double jd = 2415020.5; jd < 2488070.5; jd += 701.7) {
            const Vector3D p = c.orbit->positionAtTime(jd);
            EXPECT_GE(p.magnitude(), c.a * (1 - c.e) * (1 - 1e-4)) << c.name;
            EXPECT_LE(p.magnitude(), c.a * (1 + c.e) * (1 + 1e-4)) << c.name;
            EXPECT_LT(p.magnitude(), c.orbit->getBoundingRadius());
            // The orbit's pole (from two positions a twelfth of a period apart) stays within the
            // tilts of the theory from the second axis: the theory answers in Mars's equatorial axes.
            const Vector3D q = c.orbit->computePosition(jd + c.orbit->getPeriod() / 12);
            const Vector3D n = Vector3D::Cross(p, q).normalized();
            EXPECT_LT(Vector3D::Angle(n, Vector3D::up) / kDeg, c.maxTiltDeg) << c.name << " JD " << jd;
            // And the moon is back near its place after its period (the apsides turn 0.9 and
            // 0.04 degrees a day).
            const Vector3D r = c.orbit->computePosition(jd + c.orbit->getPeriod());
            EXPECT_LT(Vector3D::Angle(p, r) / kDeg, 1.0) << c.name;
        }
    }
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
