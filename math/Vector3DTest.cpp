/*
 * Fixes the observable behaviour of the double vector, including cases where it departs from
 * ordinary value semantics: tolerant equality, NaN comparisons and hashes that differ for equal
 * vectors. Most numeric checks compare single components or lengths, because the vector's own ==
 * would hide errors of several millionths. Rotation is exercised together with QuaternionD.
 */
#include "math/Vector3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "math/QuaternionD.h"

namespace Tarq::MathLib {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(Vector3DTest, EqualityIsToleranceOnSquaredDistance) {
    // The squared distance is 1e-12, well under the threshold of about 1e-10.
    EXPECT_TRUE(Vector3D(0, 0, 0) == Vector3D(1e-6, 0, 0));
    EXPECT_FALSE(Vector3D(0, 0, 0) != Vector3D(1e-6, 0, 0));
    // 1e-10 is not below the float threshold widened to double.
    EXPECT_FALSE(Vector3D(0, 0, 0) == Vector3D(1e-5, 0, 0));
    EXPECT_TRUE(Vector3D(0, 0, 0) != Vector3D(1e-5, 0, 0));
    // Here the squared distance is about 2.5e-11, so Equals shares the tolerance of ==.
    EXPECT_TRUE(Vector3D(1, 2, 3).Equals(Vector3D(1, 2, 3 + 5e-6)));
}

TEST(Vector3DTest, NaNMakesBothEqualityAndInequalityFalse) {
    Vector3D a(std::nan(""), 0, 0);
    // The squared distance is NaN, and both < and >= are false for NaN, so != is not the negation
    // of ==.
    EXPECT_FALSE(a == a);
    EXPECT_FALSE(a != a);
}

TEST(Vector3DTest, EqualityIsNotTransitiveAndEqualVectorsMayHashApart) {
    // Neighbours lie 7e-6 apart, or 4.9e-11 squared, which is under the threshold; a and c lie
    // 1.4e-5 apart, or 1.96e-10 squared, which is over it.
    Vector3D a(0, 0, 0), b(7e-6, 0, 0), c(1.4e-5, 0, 0);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == c);
    EXPECT_FALSE(a == c);
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
}

TEST(Vector3DTest, HashFoldsBitPatternsAndTreatsZerosAndNaNAlike) {
    EXPECT_EQ(Vector3D(0, 0, 0).GetHashCode(), 0);
    EXPECT_EQ(Vector3D(-0.0, 0, -0.0).GetHashCode(), 0);
    // 1.0 is 0x3FF0000000000000: the high half alone survives the fold.
    EXPECT_EQ(Vector3D(1, 0, 0).GetHashCode(), 0x3FF00000);
    // Component hashes are combined by XOR, so two equal components cancel.
    EXPECT_EQ(Vector3D(1, 1, 0).GetHashCode(), 0);
    double nan1 = std::numeric_limits<double>::quiet_NaN();
    // Differs from nan1 in sign and payload, both of which the hash must ignore.
    double nan2 = -std::numeric_limits<double>::signaling_NaN();
    EXPECT_EQ(Vector3D(nan1, 0, 0).GetHashCode(), 0x7FF00000);
    EXPECT_EQ(Vector3D(nan2, 0, 0).GetHashCode(), 0x7FF00000);
}

TEST(Vector3DTest, AngleUsesChordForSmallAnglesAndAcosOtherwise) {
    // The cosine here is 1 - 5e-19, which rounds to 1 in double, so acos alone would return 0.
    EXPECT_DOUBLE_EQ(Vector3D::Angle({1, 0, 0}, {1, 1e-9, 0}), 1e-9);
    EXPECT_EQ(Vector3D::Angle({1, 0, 0}, {-1, 0, 0}), kPi);
    EXPECT_DOUBLE_EQ(Vector3D::Angle({1, 0, 0}, {0, 1, 0}), kPi / 2);
    EXPECT_EQ(Vector3D::Angle({0, 0, 0}, {0, 1, 0}), 0);
    EXPECT_EQ(Vector3D::Angle({1, 2, 3}, {0, 0, 0}), 0);
    // Lengths do not matter.
    EXPECT_DOUBLE_EQ(Vector3D::Angle({5, 0, 0}, {0.1, 0.1, 0}), kPi / 4);
}

TEST(Vector3DTest, SignedAngleTakesTheSignOfTheAxis) {
    // Cross of x and y is +z, so its dot product with the axis is 1 here and -1 for the flipped
    // axis below.
    EXPECT_DOUBLE_EQ(Vector3D::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), kPi / 2);
    EXPECT_DOUBLE_EQ(Vector3D::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -kPi / 2);
    // An axis in the plane gives s = 0, which counts as positive.
    EXPECT_DOUBLE_EQ(Vector3D::SignedAngle({1, 0, 0}, {0, 1, 0}, {1, 0, 0}), kPi / 2);
    // A NaN axis makes s >= 0 false, so the negative branch is taken.
    EXPECT_DOUBLE_EQ(Vector3D::SignedAngle({1, 0, 0}, {0, 1, 0}, {std::nan(""), 0, 0}), -kPi / 2);
}

TEST(Vector3DTest, DistanceToSegment) {
    Vector3D a(0, 0, 0), b(10, 0, 0);
    EXPECT_DOUBLE_EQ(Vector3D::DistanceToSegment({5, 3, 0}, a, b), 3);
    // The projection falls before a, so the distance is measured to a itself: offsets 3 and 4 give
    // 5. The next case does the same beyond b.
    EXPECT_DOUBLE_EQ(Vector3D::DistanceToSegment({-3, 4, 0}, a, b), 5);
    EXPECT_DOUBLE_EQ(Vector3D::DistanceToSegment({13, 0, 4}, a, b), 5);
    // A degenerate segment is a point.
    EXPECT_DOUBLE_EQ(Vector3D::DistanceToSegment({1, 2, 2}, {1, 0, 0}, {1, 0, 0}), std::sqrt(8.0));
}

TEST(Vector3DTest, NormalisingKeepsZeroAndOrthogonalIsPerpendicular) {
    // Checks the component directly, since == against zero would also accept a tiny non-zero
    // result.
    EXPECT_EQ(Vector3D(0, 0, 0).normalized().x, 0);
    EXPECT_EQ(Vector3D::Normalize({0, 0, 0}).magnitude(), 0);
    EXPECT_DOUBLE_EQ(Vector3D(3, 4, 12).normalized().magnitude(), 1);
    EXPECT_DOUBLE_EQ(Vector3D::Normalize({3, 4, 12}).z, 12.0 / 13);
    Vector3D v(0.3, -2, 5);
    // The orthogonal vector is (3, 4.7, 1.7), and 0.9 - 9.4 + 8.5 cancels only up to rounding,
    // hence the tolerance.
    EXPECT_NEAR(Vector3D::Dot(v, v.orthogonal()), 0, 1e-15);
    EXPECT_EQ(Vector3D(2, -2, 2).orthogonal().sqrMagnitude(), 0);
}

TEST(Vector3DTest, ArithmeticAndCross) {
    Vector3D a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ((a + b).z, 9);
    EXPECT_EQ((a - b).x, -3);
    EXPECT_EQ((-a).y, -2);
    EXPECT_EQ((2.0 * a).z, 6);
    // The reciprocal 0.5 is exact in binary, so this quotient can be compared exactly.
    EXPECT_EQ((b / 2.0).y, 2.5);
    EXPECT_EQ(Vector3D::Dot(a, b), 32);
    Vector3D c = Vector3D::Cross(Vector3D::right, Vector3D::up);
    EXPECT_EQ(c.z, 1);
    EXPECT_EQ(Vector3D::Scale(a, b).y, 10);
    EXPECT_EQ(Vector3D::Distance({1, 1, 1}, {4, 5, 1}), 5);
    EXPECT_EQ(Vector3D::SqrDistance({1, 1, 1}, {4, 5, 1}), 25);
}

TEST(Vector3DTest, RotationByQuaternionIsTheSameInBothOrders) {
    // The axis is not of unit length, its squared length being 0.98, yet the rotation must still
    // preserve the length of v.
    QuaternionD q = QuaternionD::AngleAxis(1.1, {0.3, -0.5, 0.8});
    Vector3D v(1.5, -2, 0.25);
    Vector3D a = q * v, b = v * q;
    // Both orders must agree to the last bit, not merely within the tolerance of ==.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_NEAR(a.magnitude(), v.magnitude(), 1e-12);
    // A quarter turn about y takes +z to +x.
    Vector3D r = QuaternionD::YRotation(kPi / 2) * Vector3D(0, 0, 1);
    EXPECT_NEAR(r.x, 1, 1e-15);
    EXPECT_NEAR(r.z, 0, 1e-15);
    // A non-unit quaternion also scales by its squared norm.
    Vector3D s = (QuaternionD::identity * 2.0) * v;
    // Doubling the identity gives a squared norm of 4, so 1.5 becomes 6.
    EXPECT_DOUBLE_EQ(s.x, 4 * v.x);
}

TEST(Vector3DTest, TextForms) {
    EXPECT_EQ(Vector3D(1, 2.5, -3).ToString(), "(1.0000, 2.5000, -3.0000)");
    EXPECT_EQ(Vector3D(1, 2.5, -3).ToString("F1"), "(1.0, 2.5, -3.0)");
    // N groups thousands with commas, which makes the component separator differ only by its
    // following space.
    EXPECT_EQ(Vector3D(1234.5, 0, 0).ToString("N1"), "(1,234.5, 0.0, 0.0)");
    // E2 writes a signed exponent of at least three digits, also for zero.
    EXPECT_EQ(Vector3D(1500, 0.25, 0).ToString("E2"), "(1.50E+003, 2.50E-001, 0.00E+000)");
}

TEST(Vector3DTest, ConversionsToAndFromSinglePrecision) {
    Vector3D v(0.1, 0.2, 0.3);
    Engine::Vector3 f = static_cast<Engine::Vector3>(v);
    EXPECT_EQ(f.x, 0.1f);
    EXPECT_EQ(f.z, 0.3f);
    Vector3D back = f;
    // Widening keeps the float's rounding error: the result is about 1.5e-9 above the double 0.1.
    EXPECT_EQ(back.x, static_cast<double>(0.1f));
    Engine::Vector2 f2 = static_cast<Engine::Vector2>(v);
    EXPECT_EQ(f2.y, 0.2f);
    Vector3D from2 = Engine::Vector2(1, 2);
    EXPECT_EQ(from2.z, 0);
}

TEST(Vector3DTest, NamedConstants) {
    // Checks the negative directions by the one component that sets each apart from its opposite.
    EXPECT_EQ(Vector3D::left.x, -1);
    EXPECT_EQ(Vector3D::down.y, -1);
    EXPECT_EQ(Vector3D::back.z, -1);
    EXPECT_EQ(Vector3D::one.sqrMagnitude(), 3);
    EXPECT_EQ(Vector3D::zero.sqrMagnitude(), 0);
}

}  // namespace
}  // namespace Tarq::MathLib
