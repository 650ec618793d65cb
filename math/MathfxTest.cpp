/*
 * These tests check the helpers against values worked out by hand and by round trips through
 * inverse operations. Angle cases sit on both sides of the zero crossing, where the shorter way
 * leaves the range of one turn. The segment cases cover crossing, touching, parallel and missing
 * pairs, and the smoothing cases follow a value through a step, a snap and the call after it.
 */
#include "math/Mathfx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/Time.h"
#include "math/Matrix4x4Extensions.h"

namespace Tarq::MathLib {
namespace {

constexpr float kTurn = 6.2831855f;

// q and -q describe the same rotation, so unit quaternions match when the absolute dot product is
// 1, whatever their signs.
float AbsDot(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    return std::abs(Engine::Quaternion::Dot(a, b));
}

TEST(MathfxTest, AnglesOnTheCircle) {
    // The direct gap is 6.1 but the way back through zero is only about 0.183, so 0.1 moves up one
    // turn to lie beside 6.2.
    EXPECT_FLOAT_EQ(Mathfx::CorrectFromAngle(0.1f, 6.2f), 0.1f + kTurn);
    EXPECT_NEAR(Mathfx::CorrectFromAngle(6.0f, 0.2f), 6.0f - kTurn, 1e-6f);
    // 6.2 - 0.1 = 6.1 exceeds half a turn, so one turn is taken off: 6.1 - 6.2831855 = -0.1831855.
    EXPECT_NEAR(Mathfx::CorrectFromAngle2(0.1f, 6.2f), -0.1831855f, 1e-5f);
    EXPECT_NEAR(Mathfx::CorrectFromAngle2(0.1f, 0.5f), 0.4f, 1e-6f);
    EXPECT_EQ(Mathfx::RotateDirection(0.1f, 6.2f), -1);
    EXPECT_EQ(Mathfx::RotateDirection(6.2f, 0.1f), 1);
    EXPECT_EQ(Mathfx::RotateDirection(1, 1), -1);
    EXPECT_FLOAT_EQ(Mathfx::FindNearestAngle(0.1f, 6.2f), 6.2f - kTurn);
    EXPECT_FLOAT_EQ(Mathfx::FindNearestAngle(6.2f, 0.1f), 0.1f + kTurn);
    // A gap within half a turn returns toAngle itself, which is why exact equality holds.
    EXPECT_EQ(Mathfx::FindNearestAngle(1, 2), 2);
}

TEST(MathfxTest, MeanAngleAcrossZero) {
    EXPECT_NEAR(Mathfx::RecalcMediumAngleInDegrees(350, 20, 0.5f), 5, 1e-3f);
    // Swapping the angles takes the other branch: 20 is raised to 380 first, and the mean with 350
    // is again 365, or 5.
    EXPECT_NEAR(Mathfx::RecalcMediumAngleInDegrees(20, 350, 0.5f), 5, 1e-3f);
    // 90 becomes 450 and 180 becomes 540; 0.75 * 450 + 0.25 * 540 = 472.5, which reduces to 112.5.
    EXPECT_NEAR(Mathfx::RecalcMediumAngleInDegrees(90, 180, 0.75f), 112.5f, 1e-3f);
    EXPECT_NEAR(Mathfx::RecalcMediumAngleInDegrees(10, 40, 1), 10, 1e-3f);
}

TEST(MathfxTest, SegmentIntersection) {
    using V = Engine::Vector2;
    EXPECT_TRUE(Mathfx::FasterLineSegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_FALSE(Mathfx::FasterLineSegmentIntersection({0, 0}, {2, 0}, {0, 1}, {2, 1}));
    // The segments share the stretch from x = 1 to 2, yet the determinant is 0, so they count as
    // parallel.
    EXPECT_FALSE(Mathfx::FasterLineSegmentIntersection({0, 0}, {2, 0}, {1, 0}, {3, 0}));  // collinear
    EXPECT_TRUE(Mathfx::FasterLineSegmentIntersection({0, 0}, {2, 0}, {2, 0}, {2, 5}));   // endpoints touch
    // The lines meet at (1.5, 1.5), beyond the end of both segments: alpha is 3 where f is 2.
    EXPECT_FALSE(Mathfx::FasterLineSegmentIntersection({0, 0}, {1, 1}, {3, 0}, {2, 1}));
    V at(-9, -9);
    EXPECT_TRUE(Mathfx::LineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, at));
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 1);
    // The odd starting value shows that a miss leaves the output argument alone.
    V untouched(-9, -9);
    EXPECT_FALSE(Mathfx::LineIntersection({0, 0}, {1, 1}, {5, 5}, {6, 4}, untouched));
    EXPECT_FALSE(Mathfx::LineIntersection({0, 0}, {2, 0}, {0, 1}, {2, 1}, untouched));
    EXPECT_EQ(untouched, V(-9, -9));
    // The second segment runs downwards in y, which exercises the reversed interval in the box
    // check.
    EXPECT_TRUE(Mathfx::LineIntersection({0, 0}, {4, 0}, {3, 2}, {3, -2}, at));
    EXPECT_FLOAT_EQ(at.x, 3);
}

TEST(MathfxTest, MirrorsAndMatrixRotation) {
    Engine::Quaternion q = Engine::Quaternion::Euler(25, 40, -15);
    EXPECT_EQ(Mathfx::Conjugate(q), Engine::Quaternion(-q.x, -q.y, -q.z, q.w));
    EXPECT_EQ(Mathfx::Rh2LhAndConjugate(q), Mathfx::Conjugate(Mathfx::Rh2Lh2(q)));
    EXPECT_NEAR(AbsDot(Mathfx::Rh2Lh(q), Mathfx::Rh2Lh2(q)), 1, 1e-5f);
    EXPECT_EQ(Mathfx::QuaternionFromMatrix(Engine::Matrix4x4::identity()), Engine::Quaternion(0, 0, 0, 1));
    // The last rotation is a half turn, where w is 0 and the diagonal alone must supply y.
    for (Engine::Vector3 e : {Engine::Vector3(25, 40, -15), Engine::Vector3(170, 10, 0), Engine::Vector3(0, 180, 0)}) {
        Engine::Quaternion r = Engine::Quaternion::Euler(e);
        Engine::Quaternion back = Mathfx::QuaternionFromMatrix(Matrix4x4Extensions::Rotation(r));
        EXPECT_NEAR(AbsDot(back, r), 1, 1e-5f) << e.x << " " << e.y;
    }
}

TEST(MathfxTest, TransformPointAndItsInverse) {
    Engine::Quaternion q = Engine::Quaternion::Euler(10, 70, 30);
    Engine::Vector3 pos(1, 2, 3), scale(2, 4, 0.5f), p(0.5f, -1, 2);
    Engine::Vector3 back = Mathfx::InverseTransformPoint(Mathfx::TransformPoint(p, pos, q, scale), pos, q, scale);
    EXPECT_NEAR(back.x, p.x, 1e-5f);
    EXPECT_NEAR(back.y, p.y, 1e-5f);
    EXPECT_NEAR(back.z, p.z, 1e-5f);
}

TEST(MathfxTest, ScalarHelpers) {
    EXPECT_DOUBLE_EQ(Mathfx::Lerp(10, 20, 0.25f), 12.5);
    EXPECT_DOUBLE_EQ(Mathfx::Lerp(10, 20, 1.5f), 25);
    EXPECT_EQ(Mathfx::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathfx::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathfx::remap_to_range(15, 0, 10, 0, 100), 150);
    std::mt19937 random(1);
    for (int i = 0; i < 1000; ++i) {
        float r = Mathfx::RandomNumber(random, 2, 3);
        ASSERT_GE(r, 2);
        ASSERT_LT(r, 3);
        // Floats between 2 and 3 lie about 2.4e-7 apart, which the factor 100000 magnifies to
        // 0.024, so the grid check needs this tolerance.
        ASSERT_NEAR(std::round((r - 2) * 100000), (r - 2) * 100000, 0.05f);
    }
}

TEST(MathfxTest, SmoothDampStepsAndSnaps) {
    // The step is static engine state, so it is fixed for a repeatable result and reset at the
    // end.
    Engine::Time::SetDeltaTime(1.0f / 30);
    float v = 10, speed = 0;
    EXPECT_FALSE(Mathfx::SmoothDamp(v, 20, speed, 1));
    EXPECT_GT(v, 10);
    EXPECT_LT(v, 20);
    EXPECT_GT(speed, 0);
    // Within 1% of the target: snaps.
    float close = 19.9f, s2 = 1;
    EXPECT_FALSE(Mathfx::SmoothDamp(close, 20, s2, 1));
    EXPECT_EQ(close, 20);
    EXPECT_TRUE(Mathfx::SmoothDamp(close, 20, s2, 1));
    EXPECT_EQ(s2, 0);
    // Toward 0 the gap measure is the value itself: a negative value snaps at once.
    float negative = -5, s3 = 0;
    Mathfx::SmoothDamp(negative, 0, s3, 1);
    EXPECT_EQ(negative, 0);
    float positive = 5;
    Mathfx::SmoothDamp(positive, 0, s3, 1);
    EXPECT_GT(positive, 0);
    EXPECT_LT(positive, 5);
    Engine::Time::Reset();
}

}  // namespace
}  // namespace Tarq::MathLib
