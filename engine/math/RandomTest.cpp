/*
 * Checks that a seed fixes the sequence, that values spread evenly over the unit interval, and
 * that both Range forms keep to their bounds. Each test seeds the shared generator itself, so its
 * result does not depend on test order.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::value());
    Random::InitState(42);
    for (float v : first) EXPECT_EQ(Random::value(), v);
    Random::InitState(43);
    EXPECT_NE(Random::value(), first[0]);
}

TEST(RandomTest, ValuesAreUniformInTheClosedUnitInterval) {
    Random::InitState(1);
    int buckets[10] = {};
    constexpr int n = 100000;
    for (int i = 0; i < n; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // A value of exactly 1 would index bucket 10, so it goes into the last one.
        ++buckets[v >= 1.0f ? 9 : static_cast<int>(v * 10)];
    }
    for (int b : buckets) EXPECT_NEAR(b, n / 10, n / 100);
}

TEST(RandomTest, Ranges) {
    Random::InitState(5);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(3, 6);
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 6);
        sawMin |= r == 3;
        // The upper bound is excluded, so 5 is the largest draw.
        sawMax |= r == 5;
        float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
}  // namespace Engine
