#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
    Quaternion q = Quaternion::Euler(30, 50, 70);
    Quaternion composed = Quaternion::AngleAxis(50, {0, 1, 0}) * Quaternion::AngleAxis(30, {1, 0, 0}) *
                          Quaternion::AngleAxis(70, {0, 0, 1});
    EXPECT_NEAR(std::abs(Quaternion::Dot(q, composed)), 1, 1e-6f);
    // Roll of 90 takes x to y; then yaw of 90 takes y... stays y (y is the yaw axis).
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3(1, 0, 0), {0, 1, 0});
    // Pitch 90 about x takes z to -y; yaw applied after it does not move -y.
    ExpectNear(Quaternion::Euler(90, 45, 0) * Vector3(0, 0, 1), {0, -1, 0});
}

TEST(QuaternionTest, EulerAnglesComeBackInAFullTurn) {
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-10, 270, -30).eulerAngles(), {350, 270, 330}, 1e-3f);
    ExpectNear(Quaternion::identity().eulerAngles(), {0, 0, 0}, 0);
    Vector3 r = Quaternion::ToEulerRad(Quaternion::Euler(0, 270, 0));
    EXPECT_NEAR(r.y, -1.5707964f, 1e-5f);
    Quaternion set;
    set.SetEulerAngles({5, 6, 7});
    EXPECT_EQ(set, Quaternion::Euler(5, 6, 7));
}

TEST(QuaternionTest, SlerpInverseAndRotation) {
    Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, {0, 1, 0});
    Quaternion half = Quaternion::Slerp(a, b, 0.5f);
    EXPECT_NEAR(std::abs(Quaternion::Dot(half, Quaternion::AngleAxis(45, {0, 1, 0}))), 1, 1e-6f);
    // t is clamped; the unclamped form goes on.
    EXPECT_EQ(Quaternion::Slerp(a, b, 2), Quaternion::Slerp(a, b, 1));
    EXPECT_NEAR(std::abs(Quaternion::Dot(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, {0, 1, 0}))),
                1, 1e-5f);
    // Shorter arc: -b is the same rotation.
    Quaternion minus(-b.x, -b.y, -b.z, -b.w);
    EXPECT_NEAR(std::abs(Quaternion::Dot(Quaternion::Slerp(a, minus, 0.5f), half)), 1, 1e-6f);
    Quaternion q(1, 2, 3, 4);
    Quaternion p = q * Quaternion::Inverse(q);
    EXPECT_NEAR(p.w, 1, 1e-6f);
    EXPECT_NEAR(p.x, 0, 1e-6f);
    ExpectNear(b * Vector3(0, 0, 1), {1, 0, 0});
}

}  // namespace
}  // namespace Engine
