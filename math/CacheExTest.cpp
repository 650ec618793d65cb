/*
 * Checks the per-object memo with a counter inside the computation, which tells a remembered
 * result from a new one, and with a captured value that changes between IsNew calls.
 */
#include "math/CacheEx.h"

#include <gtest/gtest.h>

#include "math/Vector3D.h"

namespace Tarq::MathLib {
namespace {

struct Viewer {
    double x;
};

TEST(CacheExTest, OneResultPerObjectForOneFrame) {
    int calls = 0;
    Viewer a{1}, b{2};
    CacheEx<const Viewer*, int, Vector3D> cache([&](const Viewer* v, int frame) {
        ++calls;
        return Vector3D(v->x, frame, 0);
    });
    EXPECT_EQ(cache.CachedData(&a, 7).x, 1);
    EXPECT_EQ(cache.CachedData(&b, 7).x, 2);
    EXPECT_EQ(calls, 2);
    // The lookup for b did not push out a's result: both live side by side under frame 7.
    EXPECT_EQ(cache.CachedData(&a, 7).y, 7);
    EXPECT_EQ(calls, 2);
    // The next frame forgets both.
    EXPECT_EQ(cache.CachedData(&a, 8).y, 8);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(cache.CachedData(&b, 8).y, 8);
    EXPECT_EQ(calls, 4);
    cache.Invalidate();
    // Frame 8 is still the parameter, but its results are gone, so this computes again.
    cache.CachedData(&b, 8);
    EXPECT_EQ(calls, 5);
}

TEST(CacheExTest, IsNewReplacesADifferentResult) {
    Viewer a{1};
    double value = 5;
    CacheEx<const Viewer*, int, double> cache([&](const Viewer*, int) { return value; });
    // Nothing is stored for a yet, so the first call reports new whatever the value is.
    EXPECT_TRUE(cache.IsNew(&a, 3));
    EXPECT_FALSE(cache.IsNew(&a, 3));
    value = 6;
    EXPECT_TRUE(cache.IsNew(&a, 3));
    EXPECT_FALSE(cache.IsNew(&a, 3));
    // IsNew did not move the parameter: frame 0 (the zero value) still holds the stored result.
    EXPECT_EQ(cache.CachedData(&a, 0), 6);
}

}  // namespace
}  // namespace Tarq::MathLib
