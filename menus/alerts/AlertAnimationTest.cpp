/*
 * Checks the staged alert animation from outside, through the box size and opacities it writes to
 * real controls. The fixture builds an animation already initialised for a 300 x 200 box, and each
 * test then drives it or initialises it again.
 */
#include "menus/alerts/AlertAnimation.h"

#include <gtest/gtest.h>

#include "ui/core/UiTestSupport.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface::Alerts {
namespace {

using S = AlertAnimation::AnimationState;

class AlertAnimationTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        animation = &root->gameObject().AddComponent<AlertAnimation>();
        animation->_box = &Make<Control>("Box");
        animation->_background = {&Make<Control>("Backdrop")};
        animation->_boxAlertContent = {&Make<Control>("Text"), &Make<Control>("Button")};
        // No box background is set yet, so the start size stays 10 x 10. The controls are assigned
        // first, though Init itself reads only the background.
        animation->Init({300, 200});
    }
    AlertAnimation* animation = nullptr;
};

// Takes a sample inside each stage, plus the end and a negative progress. The fractions follow
// from the lines: 0.05 * 1.5 = 0.075 for the box, and 0.8 * 2.5 - 1.5 = 0.5 for the contents.
TEST_F(AlertAnimationTest, EachProgressHasItsStageSizeAndAlphas) {
    struct Case {
        float progress;
        S state;
        Engine::Vector2 size;
        float boxAlpha, contentAlpha;
    } cases[] = {
        {0.0005f, S::Hide, {300, 200}, 0, 0},
        {0.05f, S::BlurFade, {10, 10}, 0.075f, 0},
        {0.2f, S::BoxWidth, {155, 10}, 1, 0},   // the width halfway between 10 and 300
        {0.45f, S::BoxHeigh, {300, 105}, 1, 0},  // the height halfway between 10 and 200
        {0.8f, S::TimePickFade, {300, 200}, 1, 0.5f},
        {1.0f, S::Complete, {300, 200}, 1, 1},
        {-0.1f, S::Hide, {300, 200}, 0, 0},  // an undershooting close hides instead of flashing
    };
    for (const auto& c : cases) {
        // One animation serves all the cases in turn, so this also shows that a result doesn't
        // depend on the progress before it.
        animation->UpdateAnimationState(c.progress);
        EXPECT_EQ(animation->CurrentAnimationState(), c.state) << c.progress;
        EXPECT_NEAR(animation->_box->DesignSize.x, c.size.x, 1e-3) << c.progress;
        EXPECT_NEAR(animation->_box->DesignSize.y, c.size.y, 1e-3) << c.progress;
        EXPECT_NEAR(animation->_box->alpha, c.boxAlpha, 1e-5) << c.progress;
        EXPECT_NEAR(animation->_background[0]->alpha, c.boxAlpha, 1e-5) << c.progress;
        for (Control* content : animation->_boxAlertContent) EXPECT_NEAR(content->alpha, c.contentAlpha, 1e-5) << c.progress;
    }
}

TEST_F(AlertAnimationTest, ANineSliceBackgroundGivesTheStartSize) {
    Sprite9& nine = Make<Sprite9>("Background");
    nine.BorderLeft = nine.BorderRight = 12;
    nine.BorderTop = nine.BorderBottom = 3;
    animation->_boxBackground = &nine;
    animation->Init({300, 200});
    // The side borders add up to 24 and are used as they are; top and bottom make 6, which is
    // raised to the minimum of 10.
    EXPECT_EQ(animation->StartSize(), Engine::Vector2(24, 10));
    EXPECT_TRUE(animation->IsInitComplete());
}

}  // namespace
}  // namespace Tarq::Interface::Alerts
