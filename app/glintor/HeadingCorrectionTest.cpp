// The heading offset filter: the snap phase, its capped frame time and the filtered pull after it.
#include "app/glintor/HeadingCorrection.h"

#include <gtest/gtest.h>

namespace Tarq::Glintor::Sensors {
namespace {

using MathLib::QuaternionD;

TEST(HeadingCorrectionTest, AtTwentyFramesASecondTheSnapPhaseLastsTwelveAndAHalfSeconds) {
    HeadingCorrection h;
    h.UpdateTargetCorr(Engine::Vector2(30, 0), QuaternionD::identity);
    int frames = 0;
    while (!h.ReadyAndNotInAwake()) {
        h.UpdateHeadingCorr(0.05f);
        ++frames;
        ASSERT_LT(frames, 1000);
    }
    // Each 0.05 s frame counts 0.02 s: the capped time passes 5 s on the 251st frame, 12.55 s of
    // real time.
    EXPECT_EQ(frames, 251);
    EXPECT_NEAR(frames * 0.05, 12.55, 1e-9);
    EXPECT_FALSE(h.ReadyToReleaseCompass());
}

TEST(HeadingCorrectionTest, SnapsFirstThenFollowsSlowly) {
    HeadingCorrection h;
    h.UpdateHeadingCorr(0.02f);  // no target: nothing
    EXPECT_FALSE(h.Ready());
    EXPECT_EQ(h.startingAwake, 0);
    h.UpdateTargetCorr(Engine::Vector2(170, 0), QuaternionD::EulerDeg(0, -20, 0));
    ASSERT_TRUE(h.targetCorr);
    EXPECT_NEAR(*h.targetCorr, -170, 1e-9);  // 170 − (−20) = 190, wrapped
    h.UpdateHeadingCorr(0.02f);
    EXPECT_NEAR(h.Output(), -170, 1e-9);  // the first value is the target
    // After the snap phase a jump of 10° is followed at dt × 0.2 a frame.
    for (int i = 0; i < 260; ++i) h.UpdateHeadingCorr(0.02f);
    h.UpdateTargetCorr(Engine::Vector2(180, 0), QuaternionD::EulerDeg(0, -20, 0));
    EXPECT_NEAR(*h.targetCorr, -160, 1e-9);
    h.UpdateHeadingCorr(0.02f);
    EXPECT_NEAR(h.Output(), -170 + 10 * 0.004, 1e-9);
    h.Reset();
    EXPECT_FALSE(h.Ready());
    EXPECT_FALSE(h.targetCorr);
    EXPECT_FALSE(h.hasGoodHeading);
}

}  // namespace
}  // namespace Tarq::Glintor::Sensors
