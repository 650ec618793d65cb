// The plane rotations set from geometric vectors, the ellipse centre and the construction log.
// (Positions from the classical elements are covered beside the osculating continuations.)
#include "ephemeris/theories/EllipticalOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;

// The body models show a theory's (X, Z, -Y) in the left-handed world as (-X, Z, -Y).
Vector3D World(const Vector3D& v) { return {-v.x, v.y, v.z}; }

// Each component is checked on its own, so tol bounds the error per axis, not the distance.
void ExpectNear(const Vector3D& a, const Vector3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Mean anomaly and epoch are 0 and the period is 1, so t = 0 is periapsis and t = 0.5 apoapsis.
// Both lie on the tilt axis, so the three tilts must give the same points.
TEST(EllipticalOrbitPlaneTest, AxisAndTiltPutPeriapsisAlongTheWorldAxis) {
    const Vector3D axes[] = {Vector3D(0, 0, 1), Vector3D(0.6, 0, -0.8), Vector3D(0.48, 0.6, 0.64),
                             Vector3D(0, -1, 0)};
    for (const Vector3D& axis : axes) {
        for (double tilt : {0.0, 0.7, -2.0}) {
            EllipticalOrbit orbit(7000, 0.4, 0, 0, 0, 0, 1, 0);
            orbit.SetPlaneRotation(axis, tilt);
            ExpectNear(World(orbit.positionAtTime(0)), axis * 7000, 1e-6);
            // The apoapsis lies opposite.
            ExpectNear(World(orbit.positionAtTime(0.5)), axis * (-7000 * 1.4 / 0.6), 1e-6);
        }
    }
}

TEST(EllipticalOrbitPlaneTest, TiltTurnsThePlaneAboutThePeriapsisAxis) {
    const Vector3D axis(0, 0, 1);
    EllipticalOrbit a(7000, 0, 0, 0, 0, 0, 1, 0), b = a;
    a.SetPlaneRotation(axis, 0);
    b.SetPlaneRotation(axis, 0.5);
    // A quarter of the way round a circular orbit the body stands at right angles to the axis, so
    // the tilt shows up in full as the angle between the two positions.
    Vector3D qa = World(a.positionAtTime(0.25)), qb = World(b.positionAtTime(0.25));
    EXPECT_NEAR(qa.z, 0, 1e-6);
    EXPECT_NEAR(qb.z, 0, 1e-6);
    EXPECT_NEAR(Vector3D::Angle(qa, qb), 0.5, 1e-12);
}

TEST(EllipticalOrbitPlaneTest, AxisAndUpPutTheOrbitInThePlanePerpendicularToUp) {
    // In each case up is perpendicular to axis. The periapsis check needs this, as turning the
    // pole would otherwise drag periapsis off the axis.
    struct Case {
        Vector3D axis, up;
    };
    // (An axis along world +x is the one direction the half-turn FromToRotation cannot build.)
    const Case cases[] = {{Vector3D(0, 0, -1), Vector3D(0.6, 0.8, 0)},
                          {Vector3D(0.8, 0, 0.6), Vector3D(0, 1, 0)}};
    for (const Case& c : cases) {
        EllipticalOrbit orbit(7000, 0.2, 0, 0, 0, 0, 10, 0);
        orbit.SetPlaneRotation(c.axis, c.up);
        ExpectNear(World(orbit.positionAtTime(0)), c.axis * 7000, 1e-6);
        for (double t : {1.3, 2.5, 6.1}) EXPECT_NEAR(Vector3D::Dot(World(orbit.positionAtTime(t)), c.up), 0, 1e-6);
    }
}

TEST(EllipticalOrbitPlaneTest, RefreshReplacesAVectorSetRotationButACopyKeepsIt) {
    EllipticalOrbit orbit(7000, 0.1, 20, 30, 40, 0, 5, 0);
    const Vector3D fromAngles = orbit.positionAtTime(0);
    orbit.SetPlaneRotation(Vector3D(0, 1, 0), 0.0);
    // Taken between the vector setting and the refresh, so the copy must carry the stored
    // quaternion and not rebuild it from 20, 30 and 40.
    EllipticalOrbit copy(orbit);
    ExpectNear(World(copy.positionAtTime(0)), Vector3D(0, 7000, 0), 1e-6);
    EXPECT_EQ(orbit.inclination, 20);  // the angles are untouched
    orbit.RefreshPlaneRotation();
    ExpectNear(orbit.positionAtTime(0), fromAngles, 1e-6);
}

TEST(EllipticalOrbitPlaneTest, CentreIsHalfwayBetweenPeriapsisAndApoapsis) {
    EllipticalOrbit orbit(3000, 0.6, 35, 120, 250, 0, 8, 100);
    // t = 104 is half the period of 8 after epoch 100. The distances are 3000 and 12000 on
    // opposite sides, so the midpoint lies 4500 from the focus.
    Vector3D peri = orbit.positionAtTime(100), apo = orbit.positionAtTime(104);
    ExpectNear(orbit.ellipseCenter(), (peri + apo) / 2, 1e-6);
    // With e = 0 the centre coincides with the focus at the origin.
    EllipticalOrbit circle(3000, 0, 35, 120, 250, 0, 8, 100);
    ExpectNear(circle.ellipseCenter(), Vector3D::zero, 1e-12);
}

TEST(EllipticalOrbitPlaneTest, ConstructionLogsTheElementsOnlyWhenAsked) {
    Engine::Log::SetEcho(false);
    std::string last;
    int lines = 0;
    // The lambda captures last and lines by reference; they are declared before connection and so
    // outlive it.
    auto connection = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel, const std::string& text) {
        last = text;
        ++lines;
    });
    EllipticalOrbit quiet(1, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(lines, 0);
    EllipticalOrbit logged(7000.5, 0.25, 10, 20, 30, 40, 90, 2451545, true);
    ASSERT_EQ(lines, 1);
    // The stream's default six significant digits turn 2451545 into 2.45154e+06.
    EXPECT_EQ(last,
              "EllipticalOrbit\nPericenter 7000.5\nEcc 0.25\nInc 10\nAsc 20\nArgOfP 30\nMA 40\nPeriod 90\nEpoch 2.45154e+06");
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
