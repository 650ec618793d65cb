/*
 * Checks the heights that the spacer gives the three backgrounds, and what the pull does to their
 * alpha, size and visibility.
 */
#include "content/newsfeed/DetailBackrounds.h"

#include <gtest/gtest.h>

#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface::NewsFeed {
namespace {

// The backgrounds fill the screen and mid is 40 points high, so top and bot share the other 760.
class DetailBackroundsTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        b = &Make<DetailBackrounds>("backgrounds");
        b->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        b->top = &Make<Sprite>("top", b);
        b->mid = &Make<Sprite9>("mid", b);
        b->mid->DesignSize.y = 40;
        b->mid->material = std::make_shared<Engine::Material>("Sprites/Default");
        b->bot = &Make<Sprite>("bot", b);
        // The heights are computed from the control's own size, so a frame lays it out first.
        Frame();
    }
    DetailBackrounds* b = nullptr;
};

// On the 1000 x 800 test screen: the spacer ends 202.5 points from the top.
TEST_F(DetailBackroundsTest, TheThreePartsShareTheHeightAroundTheSpacer) {
    b->SetFakeItemSpace(202.5f);
    EXPECT_EQ(b->top->DesignSize.y, 163);  // whole pixels of 162.5
    EXPECT_EQ(b->mid->BorderMax.y, 163);
    EXPECT_EQ(b->bot->DesignSize.y, 800 - 163 - 40);
    b->SetFakeItemSpace(100);
    // 100 - 40 = 60 for top, which leaves 800 - 60 - 40 = 700 for bot.
    EXPECT_EQ(b->top->DesignSize.y, 60);
    EXPECT_EQ(b->bot->DesignSize.y, 700);
    EXPECT_EQ(b->topmidsize, 100);
}

TEST_F(DetailBackroundsTest, ThePullFadesTheTopInAndHidesMidWhenComplete) {
    b->SetFakeItemSpace(202.5f);
    b->SetOffset(0.25f);
    EXPECT_EQ(b->top->alpha, 0.25f);
    EXPECT_EQ(b->mid->material->GetFloat("_Full"), 0.25f);
    EXPECT_TRUE(b->mid->gameObject().activeSelf());
    EXPECT_EQ(b->top->DesignSize.y, 163);
    b->SetOffset(1);
    EXPECT_FALSE(b->mid->gameObject().activeSelf());
    // The whole 202.5 points, rounded to 203, without taking off mid's 40.
    EXPECT_EQ(b->top->DesignSize.y, 203);  // top covers top and mid
    EXPECT_TRUE(b->top->gameObject().activeSelf());
    b->SetFakeItemSpace(20);  // the spacer shorter than mid: top has no height left
    // Top's height is now 20 - 40 = -20. SetOffset is what turns this into visibility, hiding top
    // and bringing mid back.
    b->SetOffset(0.5f);
    EXPECT_TRUE(b->mid->gameObject().activeSelf());
    EXPECT_FALSE(b->top->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tarq::Interface::NewsFeed
