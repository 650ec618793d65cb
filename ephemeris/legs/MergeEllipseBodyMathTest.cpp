/*
 * Checks the leg that carries a body from one orbit into another around the same planet by
 * comparing it with the two legs it joins, at the ends of its window and just inside or outside
 * them. Two circles and a nearly circular satellite exercise the mode in which E is 0, and a
 * highly eccentric satellite the mode that keeps the target's eccentricity. In the satellite tests
 * the window is dated from the satellite's own epoch, and the satellite is wrapped into the scene
 * before the merge is built.
 */
#include "ephemeris/legs/MergeEllipseBodyMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ephemeris/SatelliteBodyMath.h"
#include "ephemeris/testdata/LegScene.h"
#include "sgp4/Tle.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;
using Testing::LegScene;
using Testing::Velocity;

std::shared_ptr<SatelliteBodyMath> Satellite(const char* line1, const char* line2) {
    return std::make_shared<SatelliteBodyMath>(std::make_shared<Sgp4::Orbit>(Sgp4::Tle::Parse("sat", line1, line2)),
                                               SatelliteBodyMath::ShortValidPeriod);
}

// Molniya 2-14 (eccentricity 0.688) and the ISS (0.0002), from the propagator's verification set
// and a public snapshot.
const char* kMolniya1 = "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813";
// Element lines are read by column, so their blanks matter. The eccentricity has an implied
// decimal point: 6877146 means 0.6877146.
const char* kMolniya2 = "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656";
const char* kIss1 = "1 25544U 98067A   25201.26732422  .00007301  00000+0  13592-3 0  9991";
const char* kIss2 = "2 25544  51.6337 143.1027 0002198  97.0892 263.0347 15.49967702520293";

TEST(MergeEllipseBodyMathTest, CircularModeJoinsTwoOrbits) {
    const double J = 100.25;
    LegScene scene(J);
    auto from = scene.Circle(1.1, 0.064), next = scene.Circle(1.8, 0.14, 1.0);
    MergeEllipseBodyMath merge(scene.planet, from, next, J, J + 0.3);
    EXPECT_EQ(merge.E, 0);
    // Outside the window the merge must give the neighbouring leg's own position, hence the
    // rounding-level tolerance.
    EXPECT_LT(Vector3D::Distance(merge.GetPosition(J - 0.01), from->GetPosition(J - 0.01)), 1e-12);
    EXPECT_LT(Vector3D::Distance(merge.GetPosition(J + 0.3), next->GetPosition(J + 0.3)), 1e-12);
    EXPECT_LT(Vector3D::Distance(merge.GetPosition(J + 0.31), next->GetPosition(J + 0.31)), 1e-12);
    // Continuous at both joints, and the radius stays between the smaller end radius and 1.5
    // times the larger less half the smaller.
    EXPECT_LT(Vector3D::Distance(merge.GetPosition(J + 1e-7), from->GetPosition(J)), 1e-4);
    // 1e-7 day is about 9 ms, so 1e-4 leaves room for the motion in that time but not for a jump.
    EXPECT_LT(Vector3D::Distance(merge.GetPosition(J + 0.3 - 1e-7), next->GetPosition(J + 0.3)), 1e-4);
    for (double t = 0; t < 0.3; t += 0.001) {
        const double r = merge.GetPosition(J + t).magnitude();
        EXPECT_GE(r, 1.1 - 1e-12);
        // 1.5 * 1.8 - 0.5 * 1.1 = 2.15, which is the larger radius plus half the difference of
        // 0.7.
        EXPECT_LE(r, 1.8 + 0.35 + 1e-12);
    }
    EXPECT_EQ(merge.MinValidDate(), J);
    EXPECT_EQ(merge.MaxValidDate(), J + 0.3);
    EXPECT_EQ(merge.OrbitPeriod(J), from->OrbitPeriod(J));
    // Exact equality: this close to the end the period must be the next leg's own, not a mixture.
    EXPECT_EQ(merge.OrbitPeriod(J + 0.2999), next->OrbitPeriod(J));
    EXPECT_TRUE(std::isfinite(merge.OrbitPeriod(J + 0.15)));
}

TEST(MergeEllipseBodyMathTest, NearlyCircularSatelliteUsesTheCircularMode) {
    auto iss = Satellite(kIss1, kIss2);
    const double J = iss->Orbit(0).Epoch() + 0.2;
    LegScene scene(J);
    scene.Wrap(iss, scene.planet.get());
    auto from = scene.Circle(1.02, 0.06);
    MergeEllipseBodyMath merge(scene.planet, from, iss, J, J + 0.1);
    EXPECT_EQ(merge.E, 0);
    EXPECT_LT(Vector3D::Distance(merge.GetPosition(J + 0.1 - 1e-7), iss->GetPosition(J + 0.1)), 1e-4);
}

TEST(MergeEllipseBodyMathTest, EllipticSatelliteIsApproachedAlongItsEllipse) {
    auto molniya = Satellite(kMolniya1, kMolniya2);
    const double J = molniya->Orbit(0).Epoch() + 0.3;
    LegScene scene(J);
    scene.Wrap(molniya, scene.planet.get());
    auto from = scene.Circle(1.03, 0.06, 1.1);
    MergeEllipseBodyMath merge(scene.planet, from, molniya, J, J + 0.4);
    EXPECT_NEAR(merge.E, molniya->Eccentricity(), 1e-12);
    EXPECT_GT(merge.E, 0.6);
    EXPECT_LT(Vector3D::Distance(merge.GetPosition(J - 1e-3), from->GetPosition(J - 1e-3)), 1e-12);
    const Vector3D end = molniya->GetPosition(J + 0.4);
    const double speed = Velocity(*molniya, J + 0.4, 1e-5).magnitude();
    // In the last 1e-6 day the satellite moves about speed * 1e-6; the bound allows twice that
    // plus a small constant.
    EXPECT_LT(Vector3D::Distance(merge.GetPosition(J + 0.4 - 1e-6), end), 2 * speed * 1e-6 + 1e-6);
    for (double t = 0; t < 0.4; t += 0.002) {
        const Vector3D p = merge.GetPosition(J + t);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << t;
    }
    // Asked at the start of the window, the size is already that of the target orbit at the end
    // date.
    EXPECT_EQ(merge.OrbitSize(J), molniya->OrbitSize(J + 0.4));
}

}  // namespace
}  // namespace Tarq::Astronomy
