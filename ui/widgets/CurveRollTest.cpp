#include "ui/widgets/CurveRoll.h"

#include <gtest/gtest.h>

#include "ui/core/UiTestSupport.h"
#include "ui/widgets/testdata/ArcRoll.h"

namespace Tarq::Interface {
namespace {

using Testing::ArcRoll;

class CurveRollTest : public Testing::UiTest {
protected:
    ArcRoll& MakeRoll() {
        ArcRoll& r = MakeAt<ArcRoll>("roll", {0, 0}, {300, 160});
        Frame();
        Frame();
        return r;
    }
    // The curve point at t in screen pixels from the bottom-left corner (the roll is centred).
    static Engine::Vector2 Point(ArcRoll& r, float t) {
        return r.CurveOffset(t) - Engine::Vector2(150, 80) + Engine::Vector2(ScreenWidth / 2.0f, ScreenHeight / 2.0f);
    }
    static bool Whole(float x) { return std::abs(x - std::round(x)) < 1e-4f; }
};

TEST_F(CurveRollTest, ItemsSitOnTheArc) {
    ArcRoll& r = MakeRoll();
    EXPECT_EQ(r.made, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int k = 0; k < 5; ++k) {
        Control* item = r.GetItem(k);
        ASSERT_NE(item, nullptr);
        const float progress = (k + 0.5f) / 5;
        Engine::Vector2 centre = item->position() + Engine::Vector2(ScreenWidth / 2.0f, ScreenHeight / 2.0f);
        Engine::Vector2 expected = Point(r, progress);
        EXPECT_NEAR(centre.x, expected.x, 0.01) << k;
        EXPECT_NEAR(centre.y, expected.y, 0.01) << k;
        EXPECT_NEAR(item->size().x, 40, 1e-3);
    }
    // Half an item on: item 5 comes into view, item 0 is still there; a whole item more, it goes.
    r.scrollPosition = 0.5f;
    Frame();
    EXPECT_NE(r.GetItem(5), nullptr);
    EXPECT_NE(r.GetItem(0), nullptr);
    r.scrollPosition = 1.6f;
    Frame();
    EXPECT_EQ(r.GetItem(0), nullptr);
    EXPECT_EQ(r.handedBack, std::vector<int>{0});
}

TEST_F(CurveRollTest, NearestProgressAndHits) {
    ArcRoll& r = MakeRoll();
    for (float t : {0.0f, 0.1234f, 0.5f, 0.87f, 1.0f}) EXPECT_NEAR(r.NearestProgress(Point(r, t)), t, 2e-3) << t;
    const Engine::Vector2 onArc = Point(r, 0.3f);
    EXPECT_TRUE(r.HitTest(onArc));
    // The centre of the circle is 140 points from the curve: no hit.
    EXPECT_FALSE(r.HitTest(Point(r, 0) + Engine::Vector2(140, 0)));
    r.OnClick(Point(r, 0.7f) + Engine::Vector2(3, -2));
    EXPECT_EQ(r.clicked, std::vector<int>{3});
}

TEST_F(CurveRollTest, AReleaseComesToRestOnAnItemAndStopRoundsHalvesUp) {
    ArcRoll& r = MakeRoll();
    // A drag of a tenth of the arc moves half an item (5 items along it), the finger's way.
    Engine::Vector2 from = Point(r, 0.5f), to = Point(r, 0.4f);
    r.OnMove(to, to - from);
    EXPECT_NEAR(r.scrollPosition, 0.5f, 0.02f);
    for (float speed : {0.3f, 2.0f, -7.5f, 13.0f}) {
        r.scrollSpeed = speed;
        r.OnSlide(to, {}, 0);  // no travel in the release step: the current speed counts
        const float target = r.TargetPos();
        int frames = 0;
        while (r.scrollTime >= 0 && frames < 1000) {
            Frame();
            ++frames;
        }
        EXPECT_LT(frames, 1000);
        EXPECT_TRUE(Whole(r.scrollPosition)) << speed << " " << r.scrollPosition;
        EXPECT_NEAR(r.scrollPosition, target, 1e-4) << speed;
    }
    r.scrollPosition = 2.5f;
    r.StopScrolling();
    EXPECT_EQ(r.scrollPosition, 3);
    r.scrollPosition = 2.49f;
    r.StopScrolling();
    EXPECT_EQ(r.scrollPosition, 2);
    r.ScrollToItem(7, false);
    EXPECT_EQ(r.scrollPosition, 7);
    r.ScrollToItem(4, true);
    for (int i = 0; i < 1000 && r.scrollTime >= 0; ++i) Frame();
    EXPECT_NEAR(r.scrollPosition, 4, 1e-4);
}

}  // namespace
}  // namespace Tarq::Interface
