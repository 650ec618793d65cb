/*
 * Drives animations with chosen frame times and checks the value, the progress and the moment the
 * finish is reported. Steps such as 0.25 of 0.5 seconds are exact in binary, so the linear runs
 * are compared without a tolerance. Zero and negative durations, an idle object, an early stop and
 * a restart from the callback come first, then the curve formulas and the vector and quaternion
 * types.
 */
#include "math/AnimatedEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Tarq::MathLib {
namespace {

TEST(AnimatedEntityTest, LinearRunReturnsTargetThenReportsTheFinishNextUpdate) {
    AnimatedFloat a;
    int finished = 0;
    a.OnFinish = [&] { ++finished; };
    a.StartAnimation(1, 0, Curve::Linear, 0.5f);
    EXPECT_EQ(a.Update(0.25f), 0.5f);
    EXPECT_EQ(a.Progress(), 0.5f);
    EXPECT_EQ(a.PartLeft(), 0.5f);
    EXPECT_EQ(a.PartElapsed(), 0.5f);
    // Only 0.25 s is left, so 0.3 s overshoots: the part left is clamped to 0 and the value is set
    // to the target, while processing stays true until the next Update.
    EXPECT_EQ(a.Update(0.3f), 1.0f);
    EXPECT_TRUE(a.Processing());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(a.Update(0), 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a.Processing());
    a.Update(1);
    EXPECT_EQ(finished, 1);
}

TEST(AnimatedEntityTest, ZeroDurationFinishesBeforeStartReturns) {
    AnimatedDouble a;
    // Starts true so that a callback that is not called fails the test too; StopAnimation clears
    // the flag before it calls OnFinish.
    bool processingInCallback = true;
    a.OnFinish = [&] { processingInCallback = a.Processing(); };
    a.StartAnimation(7, 3, Curve::NonLinear, 0);
    EXPECT_FALSE(processingInCallback);
    EXPECT_EQ(a.Current(), 7);
    EXPECT_FALSE(a.Processing());
    EXPECT_EQ(a.Progress(), 1);
}

TEST(AnimatedEntityTest, IdleValueFollowsItsTarget) {
    AnimatedFloat a;
    EXPECT_EQ(a.Update(0.1f), 0);
    EXPECT_EQ(a.Progress(), 0);
    a.target = 4;
    a.src = 4;
    EXPECT_EQ(a.Update(0), 4);
    EXPECT_EQ(a.wholeTime, 1);
    EXPECT_EQ(a.curve, Curve::NonLinear);
}

TEST(AnimatedEntityTest, NegativeDurationJumpsThenReports) {
    AnimatedFloat a;
    int finished = 0;
    a.OnFinish = [&] { ++finished; };
    a.StartAnimation(2, 0, Curve::Linear, -1);
    // A duration below zero fails the wholeTime > 0 test, so the first Update arrives without
    // dividing by it.
    EXPECT_EQ(a.Update(0.01f), 2);
    EXPECT_EQ(finished, 0);
    a.Update(0.01f);
    EXPECT_EQ(finished, 1);
}

TEST(AnimatedEntityTest, StopReportsOnceAndTheValueStillArrives) {
    AnimatedFloat a;
    int finished = 0;
    a.OnFinish = [&] { ++finished; };
    a.StopAnimation();
    EXPECT_EQ(finished, 0);
    a.StartAnimation(10, 0, Curve::Linear, 1);
    a.Update(0.5f);
    a.StopAnimation();
    a.StopAnimation();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a.Processing());
    // Stopping leaves the remaining time at 0.5; this step takes it to 0.25, so the value is 10 *
    // 0.75.
    EXPECT_EQ(a.Update(0.25f), 7.5f);
    EXPECT_EQ(a.Update(0.5f), 10);
    a.Update(0);
    EXPECT_EQ(finished, 1);
}

TEST(AnimatedEntityTest, AnimationStartedFromTheFinishCallbackAdvancesInTheSameUpdate) {
    AnimatedFloat a;
    bool again = true;
    a.OnFinish = [&] {
        if (again) {
            again = false;
            a.StartAnimation(0, 1, Curve::Linear, 1);
        }
    };
    a.StartAnimation(1, 0, Curve::Linear, 0.5f);
    a.Update(0.5f);
    // This Update first reports the old finish, the callback sets the time back to 1, and the same
    // call then spends 0.25 s of the new run from 1 down to 0.
    EXPECT_EQ(a.Update(0.25f), 0.75f);
    EXPECT_TRUE(a.Processing());
}

TEST(AnimatedEntityTest, Curves) {
    EXPECT_NEAR(ProgressCurveValue(0.5f, Curve::NonLinear), 0.5f, 1e-7f);
    EXPECT_NEAR(ProgressCurveValue(0.25f, Curve::NonLinear), 0.1464466f, 1e-6f);
    for (Curve c : {Curve::InOutQuad, Curve::InOutCubic}) {
        EXPECT_FLOAT_EQ(ProgressCurveValue(0.5f, c), 0.5f);
        // The largest float below 0.5 takes the first branch, so a jump between the two halves
        // would show here.
        EXPECT_NEAR(ProgressCurveValue(std::nextafter(0.5f, 0.0f), c), 0.5f, 1e-6f);
    }
    for (int i = 0; i <= 7; ++i) {
        Curve c = static_cast<Curve>(i);
        EXPECT_NEAR(ProgressCurveValue(0, c), 0, 1e-7f) << i;
        EXPECT_NEAR(ProgressCurveValue(1, c), 1, 1e-7f) << i;
    }
    EXPECT_FLOAT_EQ(ProgressCurveValue(0.3f, Curve::InCubic), 0.027f);
    EXPECT_FLOAT_EQ(ProgressCurveValue(0.3f, Curve::OutQuad), 0.51f);
    EXPECT_FLOAT_EQ(ProgressCurveValue(0.3f, static_cast<Curve>(42)), 0.3f);
    // The animated value at a quarter of the time with the default curve.
    AnimatedFloat a;
    a.StartAnimation(1, 0, Curve::NonLinear, 2);
    EXPECT_NEAR(a.Update(0.5f), 0.1464466f, 1e-6f);
}

TEST(AnimatedEntityTest, VectorsInterpolatePerComponent) {
    AnimatedVector3D v;
    v.StartAnimation({10, 20, -30}, {0, 0, 0}, Curve::Linear, 1);
    Vector3D m = v.Update(0.25f);
    EXPECT_DOUBLE_EQ(m.y, 5);
    EXPECT_DOUBLE_EQ(m.z, -7.5);
    AnimatedVector2 v2;
    v2.StartAnimation({2, 4}, {0, 0}, Curve::Linear, 1);
    EXPECT_FLOAT_EQ(v2.Update(0.5f).y, 2);
    AnimatedVector4D v4;
    v4.StartAnimation({0, 0, 0, 8}, {0, 0, 0, 0}, Curve::InQuad, 1);
    // InQuad turns half the time into a weight of 0.25, and 8 * 0.25 = 2.
    EXPECT_DOUBLE_EQ(v4.Update(0.5f).w, 2);
}

TEST(AnimatedEntityTest, QuaternionsFollowTheGreatArc) {
    AnimatedQuaternionD q;
    q.StartAnimation(QuaternionD::YRotation(std::numbers::pi / 2), QuaternionD::identity, Curve::NonLinear, 1);
    QuaternionD half = q.Update(0.5f);
    EXPECT_NEAR(q.Progress(), 0.5f, 1e-6f);
    QuaternionD want = QuaternionD::YRotation(std::numbers::pi / 4);
    EXPECT_NEAR(half.y, want.y, 1e-6);
    EXPECT_NEAR(half.w, want.w, 1e-6);
    AnimatedQuaternion f;
    f.StartAnimation(Engine::Quaternion::AngleAxis(90, {0, 1, 0}), Engine::Quaternion::identity(), Curve::Linear, 1);
    Engine::Quaternion h = f.Update(0.5f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(Engine::Quaternion::Dot(h, Engine::Quaternion::AngleAxis(45, {0, 1, 0}))), 1, 1e-6f);
}

}  // namespace
}  // namespace Tarq::MathLib
