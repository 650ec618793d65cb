// The text drum: its cells, its motions and events, the tap angle, a finger's fling, and what it
// draws.
#include "menus/alerts/TextDrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "menus/alerts/testing/DrumTestSupport.h"

namespace Tarq::Interface::Alerts {
namespace {

class TextDrumTest : public Testing::DrumsTest {
protected:
    TextDrum& Drum() {
        TextDrum& d = MakeDrum("drum", *root, 150, {60, 200});
        d.OnIndexChanged = [this](int index, int previous) { changes.emplace_back(index, previous); };
        Frame();
        return d;
    }
    std::vector<std::pair<int, int>> changes;
};

TEST_F(TextDrumTest, TheCellCountIsTheNearestWholeNumberOfItemsRoundTheRimAndAtLeastOne) {
    TextDrum& d = Drum();
    d.drumRadius = 60;
    d.itemHeight = 20;
    EXPECT_EQ(d.ItemCount(), 19);  // 2 pi 60 / 20 = 18.85 ... rounds to 19
    EXPECT_FLOAT_EQ(d.ItemSpan(), 360.0f / 19);
    d.drumRadius = 1;  // no whole item fits: one cell, said once
    EXPECT_EQ(d.ItemCount(), 1);
    EXPECT_EQ(d.ItemCount(), 1);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.rfind("TextDrum.ItemCount: ", 0) == 0; }),
              1);
    EXPECT_FLOAT_EQ(d.ItemSpan(), 360);
}

TEST_F(TextDrumTest, ARadiusOf100WithItemsOf20HasThirtyOneCells) {
    TextDrum& d = Drum();
    d.drumRadius = 100;
    d.itemHeight = 20;
    EXPECT_EQ(d.ItemCount(), 31);
    EXPECT_NEAR(d.ItemSpan(), 11.6129, 1e-3);
    // A finger turning the drum by 23.2 degrees: 23.2 pi 100 / 180 pixels.
    d.OnBegin({0, 0});
    d.OnMove({0, 0}, {0, static_cast<float>(23.2 * M_PI * 100 / 180)});
    EXPECT_NEAR(d.ScrollPosition(), 23.2, 1e-3);
    EXPECT_EQ(d.CurrentIndex(), 2);
    d.OnMove({0, 0}, {0, static_cast<float>(-5.9 * M_PI * 100 / 180)});  // 17.3: below half an item past 1
    EXPECT_EQ(d.CurrentIndex(), 1);
    // Defaults: the item height is the font size, the radius half the design height.
    d.drumRadius = 0;
    d.itemHeight = 0;
    EXPECT_EQ(d.ItemCount(), static_cast<int>(std::floor(2 * M_PI * 100 / 20 + 0.5)));
}

TEST_F(TextDrumTest, AScrollSettlesOnItsItemAndReportsOnce) {
    TextDrum& d = Drum();
    d.ScrollToIndex(5);
    EXPECT_TRUE(d.IsScrolling());
    Frame();
    const float part = d.ScrollPosition();
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 5 * d.ItemSpan());
    Rest(d);
    EXPECT_FALSE(d.IsScrolling());
    EXPECT_FLOAT_EQ(d.ScrollPosition(), 5 * d.ItemSpan());
    EXPECT_EQ(d.CurrentIndex(), 5);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{5, 0}}));
    // Setting the index is at once and silent; the range holds.
    d.MinIndex = 0;
    d.MaxIndex = 10;
    d.SetCurrentIndex(40);
    EXPECT_EQ(d.CurrentIndex(), 10);
    d.ScrollToIndex(-3);
    Rest(d);
    EXPECT_EQ(d.CurrentIndex(), 0);
    EXPECT_EQ(changes.back(), std::make_pair(0, 10));
}

TEST_F(TextDrumTest, AFlingUpwardsRunsOnToHigherItemsAndRestsOnOne) {
    TextDrum& d = Drum();
    const Engine::Vector2 centre = Screen(d.position());
    Drag(centre, centre + Engine::Vector2(0, 120), 4);
    EXPECT_FALSE(d.IsMoving());
    Rest(d);
    const int index = d.CurrentIndex();
    EXPECT_GT(index, 2);
    EXPECT_FLOAT_EQ(d.ScrollPosition(), static_cast<float>(index) * d.ItemSpan());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), std::make_pair(index, 0));
    // Down again, beyond the lower end: it rests on the end.
    d.MinIndex = 0;
    Drag(centre, centre - Engine::Vector2(0, 300), 4);
    Rest(d);
    EXPECT_EQ(d.CurrentIndex(), 0);
}

TEST_F(TextDrumTest, ATapOnAStillDrumBringsTheTappedItemToTheCentre) {
    TextDrum& d = Drum();
    const Engine::Vector2 centre = Screen(d.position());
    // The interface camera looks straight at the drum: a tap one item above the centre line.
    const float up = static_cast<float>(d.Radius() * std::sin(d.ItemSpan() * M_PI / 180));
    Tap(centre + Engine::Vector2(0, up));
    Rest(d);
    EXPECT_EQ(d.CurrentIndex(), -1);
    // From there, two items below the centre line.
    Tap(centre - Engine::Vector2(0, 2 * up));
    Rest(d);
    EXPECT_EQ(d.CurrentIndex(), 1);
}

TEST_F(TextDrumTest, TheTapAngleIsNeverNaN) {
    for (double d : {0.0, 50.0, 99.999999, 100.0, 150.0, 1000.0})
        for (double t : {-1e12, -1e8, -3.0, -1.0, -0.3, -1e-9, 0.0, 1e-9, 0.3, 1.0, 3.0, 1e8, 1e12}) {
            const double a = TextDrum::TapAngle(t, 100, d);
            EXPECT_TRUE(std::isfinite(a)) << t << " " << d;
            EXPECT_LE(std::abs(a), 180) << t << " " << d;
        }
    // A sight line through the axis hits the rim's near point: no turn.
    EXPECT_NEAR(TextDrum::TapAngle(0, 100, 500), 0, 1e-9);
}

TEST_F(TextDrumTest, ItDrawsAQuarterTurnEitherWayAndOnlyWithinItsRange) {
    TextDrum& d = Drum();
    d.drumRadius = 100;
    d.itemHeight = 20;  // 31 cells: 7 either way, and one more
    Frame();
    std::vector<int> expected;
    for (int i = -8; i <= 8; ++i) expected.push_back(i);
    EXPECT_EQ(d.ShownIndices(), expected);
    EXPECT_GT(d.DrumMesh().vertexCount(), 0);
    d.MinIndex = 0;
    d.Invalidate();
    Frame();
    EXPECT_EQ(d.ShownIndices().front(), 0);
    EXPECT_EQ(d.ShownIndices().size(), 9u);
    d.GetString = [](int i) { return "#" + std::to_string(i); };
    d.Invalidate();
    EXPECT_EQ(d.Text(3), "#3");
}

TEST_F(TextDrumTest, TheCentredItemIsDrawnBrightestOnTheCentreLine) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    TextDrum& d = Drum();
    d.GetString = [](int i) { return "88" + std::to_string(i); };
    d.Invalidate();
    d.SetCurrentIndex(3);
    Frames(2);
    const auto& screen = Draw("drum");
    const Engine::Vector2 c = Screen(d.position());
    auto brightest = [&](float y) {
        float best = 0;
        for (int x = static_cast<int>(c.x - 30); x < static_cast<int>(c.x + 30); ++x)
            best = std::max(best, Engine::Testing::BrightestNear(screen, x, static_cast<int>(y), 2));
        return best;
    };
    const float item = static_cast<float>(d.Radius() * std::sin(d.ItemSpan() * M_PI / 180));
    EXPECT_GT(brightest(c.y), 0.8f);
    const float next = brightest(c.y + item);
    EXPECT_GT(next, 0.2f);  // the neighbours show, faded
    EXPECT_LT(next, 0.6f);
    EXPECT_LT(brightest(c.y + 130), 0.05f);  // nothing beyond the rim
}

}  // namespace
}  // namespace Tarq::Interface::Alerts

namespace Tarq::Interface::Alerts {
namespace {

// A drum of twelve cells of 30 degrees (radius 100, items of 2 pi 100 / 12), on a pinned clock.
class TextDrumMotionTest : public Testing::DrumsTest {
protected:
    TextDrum& Drum() {
        TextDrum& d = MakeDrum("drum", *root, 150, {60, 200});
        d.itemHeight = static_cast<float>(2 * M_PI * 100 / 12);
        Frame();
        EXPECT_EQ(d.ItemCount(), 12);
        return d;
    }
    static Engine::Vector2 Pixels(double degrees) { return {0, static_cast<float>(degrees * M_PI * 100 / 180)}; }
};

TEST_F(TextDrumMotionTest, ASmallSettleEndsInOneFrameAndALargeOneApproachesThenRuns) {
    TextDrum& d = Drum();
    d.OnBegin({0, 0});
    d.OnMove({0, 0}, Pixels(2));
    d.OnEnd();  // back 2 degrees to item 0
    Frame(0.01);
    EXPECT_FALSE(d.IsScrolling());
    EXPECT_FLOAT_EQ(d.ScrollPosition(), 0);
    // 30 degrees: exponential for ln 3 / 4 s until 10 remain, then 40 degrees a second.
    d.ScrollToIndex(1);
    double t = 0;
    auto runTo = [&](double until) {
        while (t + 0.005 < until) {
            Frame(0.01);
            t += 0.01;
        }
    };
    runTo(std::log(3.0) / 4);
    EXPECT_NEAR(30 - d.ScrollPosition(), 10, 0.3);
    runTo(std::log(3.0) / 4 + 0.125);
    EXPECT_NEAR(30 - d.ScrollPosition(), 5, 0.5);
    EXPECT_TRUE(d.IsScrolling());
    runTo(std::log(3.0) / 4 + 0.26);
    EXPECT_FALSE(d.IsScrolling());
    EXPECT_FLOAT_EQ(d.ScrollPosition(), 30);
}

TEST_F(TextDrumMotionTest, PastItsEndTheDrumFollowsEverSlowerAndComesBack) {
    TextDrum& d = Drum();
    d.MinIndex = d.MaxIndex = 0;
    d.OnBegin({0, 0});
    for (int i = 0; i < 200; ++i) d.OnMove({0, 0}, Pixels(0.1));  // the finger 20 degrees past
    EXPECT_NEAR(d.ScrollPosition(), 15 * (1 - std::exp(-20.0 / 30)), 0.1);  // about 7 degrees
    EXPECT_NEAR(d.ScrollPosition(), 7.3, 0.2);
    d.OnEnd();
    Rest(d);
    EXPECT_FLOAT_EQ(d.ScrollPosition(), 0);
}

TEST_F(TextDrumMotionTest, AFlingGoesOnToTheNextItemOnlyWhenItAimsClearlyPastOne) {
    TextDrum& d = Drum();
    struct Case {
        double aimedCells;  // where the fling's projected position lies, in cells
        int item;
    } cases[] = {{1.05, 1}, {1.3, 2}, {-1.3, -2}, {0.95, 1}};
    for (const auto& c : cases) {
        d.SetCurrentIndex(0);
        d.OnBegin({0, 0});
        // The projected position is the position plus half a second of the speed.
        const double speed = c.aimedCells * 30 / 0.5;
        d.OnSlide({0, 0}, Pixels(speed * 0.01), 0.01f);
        EXPECT_FLOAT_EQ(d.TargetPosition(), c.item * 30.0f) << c.aimedCells;
        d.OnEnd();
        Rest(d);
        EXPECT_EQ(d.CurrentIndex(), c.item) << c.aimedCells;
    }
}

}  // namespace
}  // namespace Tarq::Interface::Alerts
