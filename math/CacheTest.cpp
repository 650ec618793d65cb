/*
 * Checks the single-result memo: what counts as a hit, how IsNew and Invalidate change the
 * remembered pair, and what a throwing computation leaves behind. Call counters and captured
 * variables reveal whether the computation really ran.
 */
#include "math/Cache.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "math/Vector3D.h"

namespace Tarq::MathLib {
namespace {

struct Observer {
    double shift = 0;
};

TEST(CacheTest, RemembersOneResultByParameter) {
    int calls = 0;
    Observer o1{1}, o2{2};
    Cache<const Observer*, double, Vector3D> cache([&](const Observer* o, double jd) {
        ++calls;
        return Vector3D(jd + o->shift, 0, 0);
    });
    EXPECT_EQ(cache.CachedData(&o1, 2451545.0).x, 2451546.0);
    EXPECT_EQ(calls, 1);
    // Any object: the parameter alone is the key.
    EXPECT_EQ(cache.CachedData(&o2, 2451545.0).x, 2451546.0);
    EXPECT_EQ(calls, 1);
    cache.CachedData(&o1, 2451545.1);
    EXPECT_EQ(calls, 2);
    cache.Invalidate();
    // Invalidate put the parameter back to 0.0, which differs from 2451545.1, so the same date is
    // computed again.
    cache.CachedData(&o1, 2451545.1);
    EXPECT_EQ(calls, 3);
    // Data bypasses the memory: 1.0 + 2 is computed and counted, yet the pair for 2451545.1
    // survives and answers the next CachedData.
    EXPECT_EQ(cache.Data(&o2, 1.0).x, 3.0);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(cache.CachedData(&o1, 2451545.1).x, 2451546.1);
    EXPECT_EQ(calls, 4);
}

TEST(CacheTest, ZeroParameterReturnsTheZeroResultOfANewCache) {
    int calls = 0;
    Cache<int, int, float> cache([&](int, int) {
        ++calls;
        return 5.0f;
    });
    EXPECT_EQ(cache.CachedData(0, 0), 0.0f);
    EXPECT_EQ(calls, 0);
}

TEST(CacheTest, IsNewStoresTheResultThatCachedDataThenReturns) {
    float scale = 2;
    Cache<int, int, float> cache([&](int, int) { return scale; });
    // The new result 2 differs from the initial 0. IsNew leaves the parameter at zero, so
    // CachedData(0, 0) below is a hit and returns what IsNew stored.
    EXPECT_TRUE(cache.IsNew(0, 0));
    EXPECT_FALSE(cache.IsNew(0, 0));
    EXPECT_EQ(cache.CachedData(0, 0), 2.0f);
    scale = 3;
    EXPECT_TRUE(cache.IsNew(0, 0));
    EXPECT_EQ(cache.CachedData(0, 0), 3.0f);
}

TEST(CacheTest, VectorResultsCompareWithTolerance) {
    Vector3D value(1, 0, 0);
    Cache<int, int, Vector3D> cache([&](int, int) { return value; });
    EXPECT_TRUE(cache.IsNew(0, 1));
    // A shift of 1e-7 lies within the tolerance of Vector3D's ==, so the vector counts as
    // unchanged.
    value.x += 1e-7;
    EXPECT_FALSE(cache.IsNew(0, 1));
}

TEST(CacheTest, AThrowingComputationKeepsTheOldResult) {
    bool fail = false;
    Cache<int, int, int> cache([&](int, int p) {
        if (fail) throw std::runtime_error("no");
        return p * 10;
    });
    EXPECT_EQ(cache.CachedData(0, 1), 10);
    fail = true;
    EXPECT_THROW(cache.CachedData(0, 2), std::runtime_error);
    fail = false;
    // The failed call had already stored 2 as the parameter, so this is a hit and returns the 10
    // computed for 1, not 20.
    EXPECT_EQ(cache.CachedData(0, 2), 10);
}

}  // namespace
}  // namespace Tarq::MathLib
