// The older lunar series against libnova's ELP 2000-82B: a truncated series of the 1900 epoch
// (50 longitude, 45 latitude and 30 parallax terms) is good to tens of arcseconds and of km.
#include "ephemeris/theories/LunarOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/ReferenceFrame.h"
#include "ephemeris/testdata/LibnovaMoon.h"
#include "math/QuaternionD.h"

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;

// libnova's position turned from the J2000 ecliptic into the J2000 equator (the frame's rotation
// takes ecliptic coordinates into equatorial ones, both in the (X, Z, -Y) layout).
Vector3D LibnovaEquatorial(double jd) {
    return J2000EquatorFrame::J2000EquatorFrameRotation() * Testing::LibnovaMoon(jd);
}

TEST(LunarOrbitTest, OlderSeriesAgreesWithElp82From1900To2100) {
    double worstAngle = 0, worstDistance = 0;
    LunarOrbit moon;
    // libnova's series take milliseconds a date: a thousand dates, 73.31 days apart, span the two
    // centuries and fall each time at another phase of the month, of the anomaly and of the node.
    for (double jd = 2415020.5; jd < 2488069.5; jd += 73.31) {
        const Vector3D p = moon.positionAtTime(jd), q = LibnovaEquatorial(jd);
        worstAngle = std::max(worstAngle, Vector3D::Angle(p, q));
        worstDistance = std::max(worstDistance, std::fabs(p.magnitude() - q.magnitude()));
    }
    // Measured: 19.7" and 40.1 km at worst (44.4 km with a date every 3.77 days).
    EXPECT_LT(worstAngle * 180 / std::numbers::pi * 3600, 30);
    EXPECT_LT(worstDistance, 60);
}

TEST(LunarOrbitTest, PeriodAndBoundingRadius) {
    LunarOrbit moon;
    EXPECT_EQ(moon.getPeriod(), 27.321661);
    EXPECT_EQ(moon.getBoundingRadius(), 486604.8);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
