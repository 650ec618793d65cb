/*
 * Pins down the integer vector at its edges: wrapping, exact equality, hashing, text and
 * conversion from and to floats.
 */
#include "math/Vector2I.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tarq::MathLib {
namespace {

TEST(Vector2ITest, ArithmeticWrapsModulo2To32) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    EXPECT_EQ((Vector2I(max, 0) + Vector2I::one).x, min);
    EXPECT_EQ((Vector2I(min, 0) - Vector2I::one).x, max);
    // Negating min wraps back to min, since 2^31 has no positive int32 form.
    EXPECT_EQ((-Vector2I(min, 3)).x, min);
    // 2^30 * 4 is 2^32, whose low 32 bits are zero.
    EXPECT_EQ((Vector2I(0x40000000, 3) * 4).x, 0);
    EXPECT_EQ(Vector2I::Scale({2, 3}, {4, -5}), Vector2I(8, -15));
}

TEST(Vector2ITest, ExactEqualityHashAndText) {
    EXPECT_EQ(Vector2I(3, 4), Vector2I(3, 4));
    EXPECT_NE(Vector2I(3, 4), Vector2I(4, 3));
    EXPECT_EQ(Vector2I(3, 5).GetHashCode(), 6);
    EXPECT_EQ(Vector2I(3, 4).ToString(), "(3, 4)");
    // D3 pads the digits to three and does not count the minus sign.
    EXPECT_EQ(Vector2I(3, -4).ToString("D3"), "(003, -004)");
}

TEST(Vector2ITest, ConversionsTruncateTowardZero) {
    EXPECT_EQ(Vector2I(Engine::Vector2(2.9f, -2.9f)), Vector2I(2, -2));
    // Truncation takes -0.5 to 0, where flooring would give -1; z is dropped.
    EXPECT_EQ(Vector2I(Engine::Vector3(-0.5f, 7.99f, 100)), Vector2I(0, 7));
    EXPECT_EQ(Vector2I(Engine::Vector2(std::nanf(""), 3e10f)), Vector2I(0, std::numeric_limits<int32_t>::max()));
    Engine::Vector2 f = Vector2I(-3, 9);
    EXPECT_EQ(f.x, -3.0f);
    EXPECT_EQ(f.y, 9.0f);
}

}  // namespace
}  // namespace Tarq::MathLib
