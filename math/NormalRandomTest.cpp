#include "math/NormalRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarq::MathLib {
namespace {

TEST(NormalRandomTest, MeanAndVariance) {
    NormalRandom random(17);
    constexpr int n = 200000;
    double sum = 0, sumSq = 0;
    int beyond2Sigma = 0;
    for (int i = 0; i < n; ++i) {
        double v = random.Next(4);
        sum += v;
        sumSq += v * v;
        beyond2Sigma += std::abs(v) > 4;
    }
    EXPECT_NEAR(sum / n, 0, 0.02);
    EXPECT_NEAR(sumSq / n, 4, 0.05);
    EXPECT_NEAR(beyond2Sigma / double(n), 0.0455, 0.003);
}

TEST(NormalRandomTest, TwoCallsShareOnePairOfDraws) {
    NormalRandom a(5), b(5);
    double c = a.Next(1), s = a.Next(1);
    // The spare is the sine of the same angle and radius, at the variance of its own call.
    EXPECT_DOUBLE_EQ(b.Next(4), 2 * c);
    EXPECT_DOUBLE_EQ(b.Next(9), 3 * s);
    // Both then draw the next pair alike.
    EXPECT_DOUBLE_EQ(a.Next(1), b.Next(1));
    NormalRandom other(6);
    EXPECT_NE(other.Next(1), NormalRandom(5).Next(1));
}

}  // namespace
}  // namespace Tarq::MathLib
