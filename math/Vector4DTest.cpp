/*
 * Checks that the operations of Vector4D take the fourth component into account, with values small
 * enough to follow by hand.
 */
#include "math/Vector4D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Tarq::MathLib {
namespace {

TEST(Vector4DTest, EqualityOnFourComponents) {
    // The squared distance is 1e-12 here and 1e-10 in the next case, and the threshold separates
    // the two.
    EXPECT_TRUE(Vector4D(0, 0, 0, 0) == Vector4D(0, 0, 0, 1e-6));
    EXPECT_FALSE(Vector4D(0, 0, 0, 0) == Vector4D(0, 0, 0, 1e-5));
    EXPECT_TRUE(Vector4D(0, 0, 0, 0) != Vector4D(0, 0, 0, 1e-5));
    Vector4D n(0, 0, 0, std::nan(""));
    EXPECT_FALSE(n == n);
    EXPECT_FALSE(n != n);
}

TEST(Vector4DTest, AngleAndSegmentInFourDimensions) {
    EXPECT_DOUBLE_EQ(Vector4D::Angle({0, 0, 0, 1}, {0, 0, 1, 0}), std::numbers::pi / 2);
    // Takes the chord branch; the cosine of this angle rounds to 1, whose arc cosine is 0.
    EXPECT_DOUBLE_EQ(Vector4D::Angle({0, 0, 0, 1}, {0, 0, 1e-9, 1}), 1e-9);
    EXPECT_EQ(Vector4D::Angle({0, 0, 0, 0}, {0, 0, 1, 0}), 0);
    // c = 50 and l = 100, so the nearest point is (5, 0, 0, 0), 2 away along w.
    EXPECT_DOUBLE_EQ(Vector4D::DistanceToSegment({5, 0, 0, 2}, {0, 0, 0, 0}, {10, 0, 0, 0}), 2);
    // A segment without length has c = l = 0 and returns before 1/l is computed.
    EXPECT_DOUBLE_EQ(Vector4D::DistanceToSegment({0, 0, 0, 2}, {1, 0, 0, 0}, {1, 0, 0, 0}), std::sqrt(5.0));
}

TEST(Vector4DTest, ConversionsAndTextForms) {
    Vector4D v = Vector3D(1, 2, 3);
    EXPECT_EQ(v.w, 0);
    Vector4D vw(Vector3D(1, 2, 3), 4);
    EXPECT_EQ(static_cast<Vector3D>(vw).z, 3);
    EXPECT_EQ(static_cast<Engine::Vector3>(vw).y, 2.0f);
    Vector4D f2 = Engine::Vector2(5, 6);
    EXPECT_EQ(f2.y, 6);
    EXPECT_EQ(f2.z, 0);
    EXPECT_EQ(vw.ToString(), "(1.0000, 2.0000, 3.0000, 4.0000)");
    EXPECT_EQ(vw.ToString("F0"), "(1, 2, 3, 4)");
    EXPECT_EQ(Vector4D::Normalize({0, 0, 0, 0}).magnitude(), 0);
    EXPECT_DOUBLE_EQ(Vector4D(1, 1, 1, 1).normalized().w, 0.5);
    EXPECT_EQ(Vector4D(1, 0, 0, 1).GetHashCode(), 0);
}

}  // namespace
}  // namespace Tarq::MathLib
