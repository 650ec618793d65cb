#include "ephemeris/legs/HaloBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/testdata/TestBodies.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;

TEST(HaloBodyMathTest, CirclesAboutAPointOnTheLineToTheSun) {
    // The Earth 23481 Earth radii from the Sun; a halo of radius 40 about L1 at 0.99 of that.
    auto earth = Testing::PointBody(Vector3D(-23481, 0, 0), 365.25);
    earth->SetMinValidDate(10);
    earth->SetMaxValidDate(1e7);
    HaloBodyMath halo(earth, 0, 0.99, 40, 180, 0.3);
    const Vector3D centre = Vector3D(-23481, 0, 0) * (0.99 - 1);
    for (double jd : {0.0, 45.0, 100.0, 179.0}) {
        const Vector3D offset = halo.GetPosition(jd) - centre;
        EXPECT_NEAR(offset.magnitude(), 40, 1e-9);
        EXPECT_NEAR(offset.x, 0, 1e-9);  // in the plane across the line
    }
    EXPECT_LT(Vector3D::Distance(halo.GetPosition(0), halo.GetPosition(180)), 1e-9);
    EXPECT_EQ(halo.MinValidDate(), 10);
    EXPECT_EQ(halo.MaxValidDate(), 1e7);
    EXPECT_EQ(halo.Curvature(), 10000);
    EXPECT_EQ(halo.OrbitSize(0), 40);
    // Hooks replace the radius and the centre.
    halo.GetRadius = [](double) { return 10.0; };
    halo.GetCenter = [](double) { return 1.01; };
    EXPECT_NEAR((halo.GetPosition(3) - Vector3D(-23481, 0, 0) * 0.01).magnitude(), 10, 1e-9);
}

TEST(HaloBodyMathTest, ANegativePeriodRunsTheOtherWay) {
    auto earth = Testing::PointBody(Vector3D(-23481, 0, 0));
    HaloBodyMath forward(earth, 0, 0.99, 40, 180, 0.3), backward(earth, 0, 0.99, 40, -180, 0.3);
    EXPECT_EQ(backward.OrbitPeriod(0), 180);
    EXPECT_LT(Vector3D::Distance(forward.GetPosition(0), backward.GetPosition(0)), 1e-9);
    // Mirror images about the starting phase.
    EXPECT_LT(Vector3D::Distance(forward.GetPosition(30), backward.GetPosition(-30)), 1e-9);
    EXPECT_GT(Vector3D::Distance(forward.GetPosition(30), backward.GetPosition(30)), 10);
}

}  // namespace
}  // namespace Tarq::Astronomy
