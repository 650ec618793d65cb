// No independent ephemeris of the Martian moons is at hand (ERFA and libnova carry none): the
// theory is checked on its printed ellipse rule, on the geometry its numbers must give, and on
// where a Keplerian ellipse of the moons' published osculating elements puts them along the orbit.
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

// Osculating elements of 2010 January 1.5 (JD 2455198) in Mars's mean equator, x along its
// ascending node on the J2000 equator, the elements the catalogue draws the moons with.
struct Published {
    double a, e, iDeg, nodeDeg, periapsisDeg, meanAnomalyDeg, periodDays;
};

// Longitude along Mars's equator (degrees) of the Keplerian place of the elements at jd.
double KeplerLongitude(const Published& p, double jd) {
    const double M = (p.meanAnomalyDeg + 360 * (jd - 2455198) / p.periodDays) * kDeg;
    double E = M;
    for (int k = 0; k < 8; ++k) E = M + p.e * std::sin(E);
    const double x = p.a * (std::cos(E) - p.e), y = p.a * std::sqrt(1 - p.e * p.e) * std::sin(E);
    // Right-handed: in the plane, tilted about the node line, turned to the node.
    const double w = p.periapsisDeg * kDeg, i = p.iDeg * kDeg, node = p.nodeDeg * kDeg;
    const double xp = x * std::cos(w) - y * std::sin(w), yp = x * std::sin(w) + y * std::cos(w);
    const double X = xp * std::cos(node) - yp * std::cos(i) * std::sin(node);
    const double Y = xp * std::sin(node) + yp * std::cos(i) * std::cos(node);
    return std::atan2(Y, X) / kDeg;
}

TEST(MarsMoonsOrbitTest, MoonsKeepToThePublishedElementsAlongTheirOrbitsForDecades) {
    MarsMoonsOrbit::PhobosOrbit phobos;
    MarsMoonsOrbit::DeimosOrbit deimos;
    struct MoonCase {
        const char* name;
        CachingOrbit* orbit;
        Published elements;
        double toleranceDeg;
    };
    // A fixed ellipse and the theory's turning one differ by up to twice the equation of the
    // centre (3.5 degrees for Phobos, whose apsides turn once a year), so the difference is taken
    // as a mean over three days. Measured: Phobos 1.7 to 3.9 degrees (the two mean motions part
    // by 0.04 degrees a year), Deimos 1.0 to 1.4; read from the reference axis instead of the
    // node, both stood 41 degrees behind.
    const MoonCase cases[] = {
        {"Phobos", &phobos, {9377.2, 0.0151, 1.082, 16.946, 157.116, 271.138, 0.31891023}, 5},
        {"Deimos", &deimos, {23463.2, 0.00033, 1.791, 318.37, 358.233, 158.554, 1.2624407}, 2},
    };
    // 1980, 2010 and 2040.
    for (double start : {2444239.5, 2455197.5, 2466154.5}) {
        for (const MoonCase& c : cases) {
            double sum = 0;
            int n = 0;
            for (double jd = start; jd < start + 3; jd += 0.01, ++n) {
                const Vector3D p = c.orbit->positionAtTime(jd);
                const double theory = std::atan2(-p.z, p.x) / kDeg;
                sum += std::remainder(theory - KeplerLongitude(c.elements, jd), 360);
            }
            EXPECT_LT(std::fabs(sum / n), c.toleranceDeg) << c.name << " JD " << start;
        }
    }
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
