/*
 * The first test checks how the constructor lays out the tables, the second how Value behaves on
 * and between lattice points. The second does not seed the random source, so its limits are meant
 * to hold for whatever tables are drawn.
 */
#include "math/Noise3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

namespace Tarq::MathLib {
namespace {

TEST(Noise3Test, TablesAreFilledAndWrapped) {
    Engine::Random::InitState(9);
    Noise3 noise;
    EXPECT_TRUE(noise.noiseInitialized);
    ASSERT_EQ(noise.g.size(), 514u);
    ASSERT_EQ(noise.p.size(), 514u);
    // Sorting a copy of the first half must give 0 to 255, which proves that the shuffle lost and
    // repeated nothing.
    std::vector<int32_t> perm(noise.p.begin(), noise.p.begin() + 256);
    std::sort(perm.begin(), perm.end());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(perm[i], i);
    for (int i = 0; i < 258; ++i) {
        EXPECT_EQ(noise.p[256 + i], noise.p[i]);
        EXPECT_EQ(noise.g[256 + i], noise.g[i]);
    }
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(noise.g[i].magnitude(), 1, 1e-5f);
}

TEST(Noise3Test, ZeroOnTheLatticeSmoothAndBoundedBetween) {
    Noise3 noise;
    for (float x : {0.0f, 1.0f, -3.0f, 17.0f})
        for (float y : {0.0f, 2.0f, -1.0f}) EXPECT_EQ(noise.Value({x, y, 5}), 0);
    float maxAbs = 0;
    for (int i = 0; i < 1000; ++i) {
        // The unequal steps avoid a regular grid, and y starts at -20 to cover negative input.
        Engine::Vector3 at(i * 0.137f, i * 0.071f - 20, i * 0.053f);
        float v = noise.Value(at);
        maxAbs = std::max(maxAbs, std::abs(v));
        ASSERT_LE(std::abs(v), 1.5f);
        // Continuous: a tiny step changes little.
        EXPECT_NEAR(noise.Value(at + Engine::Vector3(1e-3f, 0, 0)), v, 0.01f);
    }
    // Rules out a function that passes the limits above by returning nearly 0 everywhere.
    EXPECT_GT(maxAbs, 0.1f);
}

}  // namespace
}  // namespace Tarq::MathLib
