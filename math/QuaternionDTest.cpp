/*
 * Checks the rotation type against results that can be worked out by hand: products,
 * interpolation, axis and angle, Euler angles, mirroring and text. The ExpectNear overloads
 * compare component by component, so q and -q count as different; where the sign is free, a test
 * compares the absolute dot product with 1 instead. Tolerances follow the path taken: about 1e-12
 * for pure double arithmetic, 1e-3 to 1e-6 where the engine's floats are involved, and 0 where the
 * result must be exact.
 */
#include "math/QuaternionD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Tarq::MathLib {
namespace {

constexpr double kPi = std::numbers::pi;

void ExpectNear(const QuaternionD& a, const QuaternionD& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
    EXPECT_NEAR(a.w, b.w, tol);
}

void ExpectNear(const Vector3D& a, const Vector3D& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuaternionDTest, ProductAppliesTheRightOperandFirst) {
    QuaternionD a = QuaternionD::XRotation(kPi / 2), b = QuaternionD::YRotation(kPi / 2);
    // z tells the two orders apart: with a first it would go to -y, which b leaves alone.
    Vector3D v(0, 0, 1);
    ExpectNear((a * b) * v, a * (b * v));
    // b takes z to x, a leaves x alone.
    ExpectNear((a * b) * v, {1, 0, 0});
}

TEST(QuaternionDTest, SlerpTakesTheShorterArcAndDoesNotClamp) {
    QuaternionD q = QuaternionD::AngleAxis(0.7, {1, 2, 3});
    QuaternionD minus = q * -1.0;
    // The dot product is -1, so Slerp negates the target back to q and both ends coincide at each
    // t.
    for (double t : {0.0, 0.3, 1.0}) ExpectNear(QuaternionD::Slerp(q, minus, t), q);
    QuaternionD half = QuaternionD::Slerp(QuaternionD::identity, QuaternionD::YRotation(kPi / 2), 0.5);
    ExpectNear(half, QuaternionD::YRotation(kPi / 4));
    // t = 2 goes on past the target.
    QuaternionD twice = QuaternionD::Slerp(QuaternionD::identity, QuaternionD::ZRotation(0.4), 2);
    // With theta = 0.2 the weights are -1 and 2 cos(0.2), which gives z = sin(0.4) and w =
    // cos(0.4).
    ExpectNear(twice, QuaternionD::ZRotation(0.8));
}

TEST(QuaternionDTest, SlerpAbsInterpolatesTheRelativeRotation) {
    QuaternionD a = QuaternionD::XRotation(0.3);
    QuaternionD b = a * QuaternionD::YRotation(1.2);
    // A quarter of the relative turn of 1.2 is 0.3, still applied before a.
    ExpectNear(QuaternionD::SlerpAbs(a, b, 0.25), a * QuaternionD::YRotation(0.3));
    // Equal ends leave no vector part, so the fallback axis with angle 0 is used.
    ExpectNear(QuaternionD::SlerpAbs(a, a, 0.5), a);
}

TEST(QuaternionDTest, LookRotation) {
    ExpectNear(QuaternionD::LookRotation({0, 0, 1}, {0, 1, 0}), QuaternionD::identity);
    // Up along forward: no special case, the matrix rows degenerate and the norm is not 1.
    QuaternionD parallel = QuaternionD::LookRotation({0, 1, 0}, {0, 1, 0});
    // Both cross products vanish, so the trace is 0 and the x branch runs with s = 1 and k = 0.5:
    // x = 1/2 and w = (0 - 1) * 0.5.
    EXPECT_EQ(parallel.x, 0.5);
    EXPECT_EQ(parallel.y, 0);
    EXPECT_EQ(parallel.z, 0);
    EXPECT_EQ(parallel.w, -0.5);
    // Every branch of the trace test gives z along forward and y in the plane of forward and up.
    for (Vector3D f : {Vector3D(0, 0, -1), Vector3D(1, 0, 0), Vector3D(-1, 0, 0), Vector3D(0.6, 0, -0.8),
                       Vector3D(0, -0.6, -0.8)}) {
        // Not perpendicular to the forward vectors, so y cannot simply equal up.
        Vector3D up(0.1, 1, 0.2);
        QuaternionD q = QuaternionD::LookRotation(f, up);
        ExpectNear(q * Vector3D(0, 0, 1), f);
        Vector3D y = q * Vector3D(0, 1, 0);
        // The cross product is the normal of the plane of f and up, so a zero dot product puts y
        // in that plane; the next check picks the right one of its two directions.
        EXPECT_NEAR(Vector3D::Dot(y, Vector3D::Cross(f, up)), 0, 1e-12);
        EXPECT_GT(Vector3D::Dot(y, up), 0);
    }
    ExpectNear(QuaternionD::LookRotation({1, 0, 0}), QuaternionD::LookRotation({1, 0, 0}, {0, 1, 0}));
}

TEST(QuaternionDTest, FromToRotation) {
    // Equal vectors give c = 0 and e = 2, hence w = 2 / 2 = 1.
    ExpectNear(QuaternionD::FromToRotation({0, 1, 0}, {0, 1, 0}), QuaternionD::identity);
    // Opposite vectors give c = 0 and e = 0, so there is no length to divide by.
    ExpectNear(QuaternionD::FromToRotation({1, 0, 0}, {-1, 0, 0}), QuaternionD::identity);
    Vector3D u = Vector3D(1, 2, -1).normalized(), v = Vector3D(-3, 0.5, 2).normalized();
    ExpectNear(QuaternionD::FromToRotation(u, v) * u, v);
}

TEST(QuaternionDTest, AxisAndAngle) {
    Vector3D axis;
    double angle;
    QuaternionD::ZRotation(3 * kPi / 2).GetAxisAngle(axis, angle);
    ExpectNear(axis, {0, 0, 1});
    // Three quarters of a turn forward is reported as a quarter turn back about the same axis.
    EXPECT_NEAR(angle, -kPi / 2, 1e-12);
    QuaternionD::ZRotation(3 * kPi / 2).GetAxisAngleAbs(axis, angle);
    // The same rotation again, with axis and angle both negated.
    ExpectNear(axis, {0, 0, -1});
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    QuaternionD::identity.GetAxisAngle(axis, angle);
    ExpectNear(axis, {0, 0, 1});
    EXPECT_EQ(angle, 0);
    QuaternionD::AngleAxis(0.5, {0, 3, 0}).GetAxisAngle(axis, angle);
    // The axis length of 3 is lost: the axis comes back as a unit vector.
    ExpectNear(axis, {0, 1, 0});
    EXPECT_NEAR(angle, 0.5, 1e-12);
}

TEST(QuaternionDTest, AngleAxisWithoutAxisIsIdentity) {
    ExpectNear(QuaternionD::AngleAxis(kPi, {0, 0, 0}), QuaternionD::identity, 0);
    // A NaN magnitude fails m > 0 and takes the same way out as a zero one.
    ExpectNear(QuaternionD::AngleAxis(kPi, {std::nan(""), 0, 0}), QuaternionD::identity, 0);
    EXPECT_NEAR(QuaternionD::Angle(QuaternionD::identity, QuaternionD::XRotation(0.6)), 0.6, 1e-12);
    // q and -q are the same rotation, so the angle between them is 0.
    EXPECT_EQ(QuaternionD::Angle(QuaternionD::XRotation(0.6), QuaternionD::XRotation(0.6) * -1.0), 0);
}

TEST(QuaternionDTest, EulerAnglesInDoublePrecision) {
    ExpectNear(QuaternionD::EulerDeg(10, 20, 30).eulerAnglesD(), {10, 20, 30}, 1e-10);
    // atan2 returns at most half a turn either way, so 270 reads back as -90.
    EXPECT_NEAR(QuaternionD::EulerDeg(0, 270, 0).eulerAnglesD().y, -90, 1e-10);
    // Roll first, then pitch, then yaw.
    QuaternionD e = QuaternionD::EulerRad(0.2, 0.5, -0.7);
    ExpectNear(e, QuaternionD::YRotation(0.5) * QuaternionD::XRotation(0.2) * QuaternionD::ZRotation(-0.7));
    QuaternionD set;
    // These angles lie within the ranges of eulerAnglesD, so they come back unchanged; a yaw
    // beyond 90 needs atan2 to find the quadrant.
    set.SetEulerAnglesD({-40, 100, 15});
    ExpectNear(set.eulerAnglesD(), {-40, 100, 15}, 1e-10);
}

TEST(QuaternionDTest, EulerAnglesThroughTheEngineWrapToAFullTurn) {
    Vector3D e = QuaternionD::EulerDeg(0, 270, 0).eulerAngles();
    EXPECT_NEAR(e.y, 270, 1e-3);
    Vector3D all = QuaternionD::EulerDeg(-10, -20, -30).eulerAngles();
    // The engine's range starts at 0, so -10 reads as 360 - 10 = 350.
    ExpectNear(all, {350, 340, 330}, 1e-3);
    QuaternionD set;
    set.SetEulerAngles({10, 20, 30});
    ExpectNear(set, QuaternionD::EulerDeg(10, 20, 30), 1e-6);
}

TEST(QuaternionDTest, InverseOfANonUnitQuaternion) {
    QuaternionD q(1, 2, 3, 4);
    QuaternionD byValue = q.Inverse();
    // The squared norm is 1 + 4 + 9 + 16 = 30, and the member Inverse divides by it.
    ExpectNear(q * byValue, QuaternionD::identity);
    // The static overload only conjugates; its product with q would have w = 30.
    ExpectNear(QuaternionD::Inverse(q), {-1, -2, -3, 4}, 0);
    ExpectNear(QuaternionD::Conjugate(q), {-1, -2, -3, 4}, 0);
    QuaternionD n = QuaternionD(0, 0, 0, 0).normalized();
    // The reciprocal of the zero norm is infinite, and 0 times infinity is NaN.
    EXPECT_TRUE(std::isnan(n.w));
}

TEST(QuaternionDTest, MirrorsBetweenHandedFrames) {
    QuaternionD q = QuaternionD::EulerDeg(25, 40, -15);
    QuaternionD m2 = QuaternionD::Rh2Lh2(q);
    ExpectNear(m2, {q.x, -q.y, -q.z, q.w}, 0);
    // The mirror through Euler angles is the same rotation up to sign and float rounding.
    QuaternionD m = QuaternionD::Rh2Lh(q);
    EXPECT_NEAR(std::abs(QuaternionD::Dot(m, m2)), 1, 1e-6);
    Vector3D v(0.3, 0.4, 0.5);
    // Mirroring x turns a rotation of v into the mirrored rotation of the mirrored v.
    Vector3D r = q * v, rm = m2 * Vector3D(-v.x, v.y, v.z);
    // Mirroring before the mirrored rotation must equal mirroring after the plain one.
    ExpectNear(rm, {-r.x, r.y, r.z});
}

TEST(QuaternionDTest, SetVerticalKeepsForwardAndRightensUp) {
    QuaternionD q = QuaternionD::EulerDeg(20, 30, 40);
    QuaternionD v = QuaternionD::SetVertical(q, {0, 1, 0});
    ExpectNear(v * Vector3D(0, 0, 1), q * Vector3D(0, 0, 1));
    Vector3D f = q * Vector3D(0, 0, 1);
    // f * f.y is the part of (0, 1, 0) along f, because their dot product is just f.y.
    Vector3D p = (Vector3D(0, 1, 0) - f * f.y).normalized();
    ExpectNear(v * Vector3D(0, 1, 0), p);
    // Upside down: y goes to -p, the nearer side.
    QuaternionD flipped = q * QuaternionD::ZRotation(kPi);
    ExpectNear(QuaternionD::SetVertical(flipped, {0, 1, 0}) * Vector3D(0, 1, 0), -p);
    // UP along forward leaves no perpendicular part: nothing changes.
    QuaternionD turned = QuaternionD::ZRotation(0.4);
    // With p = 0, FromToRotation sees c = 0 and e = 1 and returns the identity.
    ExpectNear(QuaternionD::SetVertical(QuaternionD::identity, {0, 0, 2}), QuaternionD::identity, 0);
    // UP is across the z axis here, so the turn of 0.4 is undone completely.
    EXPECT_NEAR(std::abs(QuaternionD::Dot(QuaternionD::SetVertical(turned, {0, 1, 0}), QuaternionD::identity)), 1,
                1e-12);
    QuaternionD up = QuaternionD::SetUp(q, {0, 1, 0});
    ExpectNear(up * Vector3D(0, 1, 0), p);
}

TEST(QuaternionDTest, ConversionsAndText) {
    QuaternionD q(0.1, 0.2, 0.3, 0.9);
    Engine::Quaternion f = static_cast<Engine::Quaternion>(q);
    EXPECT_EQ(f.x, 0.1f);
    QuaternionD back = f;
    // Narrowing rounds 0.9 to the nearest float, and widening keeps that value rather than
    // restoring 0.9.
    EXPECT_EQ(back.w, static_cast<double>(0.9f));
    EXPECT_EQ(q.ToString(), "(0.1000, 0.2000, 0.3000, 0.9000)");
    EXPECT_EQ(q.ToString("F2"), "(0.10, 0.20, 0.30, 0.90)");
    Vector3D r = QuaternionD::YRotation(kPi / 2) * Engine::Vector3(0, 0, 1);
    EXPECT_NEAR(r.x, 1, 1e-15);
}

}  // namespace
}  // namespace Tarq::MathLib
