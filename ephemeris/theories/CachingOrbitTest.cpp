/*
 * Counts evaluations to check what CachingOrbit remembers, then checks two helpers of Orbit.
 * CountingOrbit moves linearly, so the expected positions and velocity are known in advance. Each
 * caching test builds a new orbit, and the order of its position and velocity calls decides the
 * expected count.
 */
#include "ephemeris/theories/CachingOrbit.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;

// Moves uniformly by (2, 1, -1) km per day and counts its evaluations.
class CountingOrbit : public CachingOrbit {
public:
    int calls = 0;
    Vector3D computePosition(double jd) override {
        ++calls;
        return {2 * jd, jd, -jd};
    }
    double getPeriod() override { return 1; }
    double getBoundingRadius() override { return 1; }
};

TEST(CachingOrbitTest, SameDateTwiceComputesOnce) {
    CountingOrbit orbit;
    Vector3D a = orbit.positionAtTime(10);
    Vector3D b = orbit.positionAtTime(10);
    EXPECT_EQ(orbit.calls, 1);
    EXPECT_DOUBLE_EQ(a.x, 20);
    EXPECT_DOUBLE_EQ(b.x, 20);
    orbit.positionAtTime(11);
    orbit.positionAtTime(10);
    EXPECT_EQ(orbit.calls, 3);  // alternating dates evaluate every time
}

TEST(CachingOrbitTest, FirstCallComputesEvenAtTheInitialDate) {
    CountingOrbit orbit;
    // This equals the initial lastTime, so the date comparison sees no change; the false
    // positionCacheValid is what forces the evaluation.
    Vector3D p = orbit.positionAtTime(-1e30);
    EXPECT_EQ(orbit.calls, 1);
    EXPECT_DOUBLE_EQ(p.y, -1e30);
}

TEST(CachingOrbitTest, VelocityIsTheOneMinuteDifferencePerDay) {
    CountingOrbit orbit;
    Vector3D v = orbit.velocityAtTime(100);
    // One evaluation at 100 and one a minute later; the repeat below adds none.
    EXPECT_EQ(orbit.calls, 2);
    EXPECT_NEAR(v.x, 2, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    EXPECT_NEAR(v.z, -1, 1e-6);
    orbit.velocityAtTime(100);
    EXPECT_EQ(orbit.calls, 2);
}

TEST(CachingOrbitTest, PositionAfterVelocityAtTheSameDateIsComputedAgain) {
    CountingOrbit orbit;
    orbit.velocityAtTime(100);
    Vector3D p = orbit.positionAtTime(100);
    // velocityAtTime cleared positionCacheValid, so this position costs a third evaluation; after
    // it both flags hold and the next two calls are free.
    EXPECT_EQ(orbit.calls, 3);
    EXPECT_DOUBLE_EQ(p.x, 200);
    orbit.positionAtTime(100);
    orbit.velocityAtTime(100);
    EXPECT_EQ(orbit.calls, 3);
}

TEST(CachingOrbitTest, VelocityAfterPositionReusesThePosition) {
    CountingOrbit orbit;
    orbit.positionAtTime(5);
    orbit.velocityAtTime(5);
    EXPECT_EQ(orbit.calls, 2);  // only the position one minute later
}

TEST(OrbitTest, PfmodIsNonNegative) {
    // A negative whole multiple of y is expected to give y, not 0; -725 leaves -5, which becomes
    // 355.
    constexpr double twoPi = 2 * std::numbers::pi;
    struct Case {
        double x, y, expected;
    } cases[] = {{-twoPi, twoPi, twoPi}, {twoPi, twoPi, 0}, {-1, 360, 359}, {725, 360, 5}, {-725, 360, 355}, {0, 360, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Orbit::Pfmod(c.x, c.y), c.expected) << c.x << " mod " << c.y;
}

TEST(OrbitTest, DefaultsArePeriodicWithAnEmptyValidRange) {
    CountingOrbit orbit;
    EXPECT_TRUE(orbit.isPeriodic());
    // Nonzero starts show that both ends are written.
    double begin = 5, end = 7;
    orbit.getValidRange(begin, end);
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(end, 0);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
