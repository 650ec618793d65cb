/*
 * Checks which sides of a zone take an inset, using a different inset for each side so that a
 * mix-up would show. The zone sits in a parent that fills the screen or stops short of its top
 * edge, and the borders are read after a frame or straight after a setter.
 */
#include "ui/core/SafeZoneControl.h"

#include <gtest/gtest.h>

#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;

class SafeZoneControlTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // In the order left, right, top, bottom. BorderMin therefore expects (40, 10) and
        // BorderMax (30, 20) when all sides are on.
        SafeZones::CustomInsets = [] { return std::optional<Insets>(Insets{40, 30, 20, 10}); };
        SafeZones::CustomDesignInsetsFactor = [] { return std::optional<Insets>(Insets{1, 1, 1, 1}); };
    }
    void TearDown() override {
        // The overrides are shared by the whole program and would otherwise reach the tests that
        // run later.
        SafeZones::ResetForTesting();
        UiTest::TearDown();
    }
    SafeZoneControl& Zone(Control& parent) {
        SafeZoneControl& zone = Make<SafeZoneControl>("zone", &parent);
        zone.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        zone.SetAutomatic(true);
        return zone;
    }
};

TEST_F(SafeZoneControlTest, AStretchedZoneInAFullScreenParentTakesAllFourInsets) {
    Control& screen = Make("screen");
    screen.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    SafeZoneControl& zone = Zone(screen);
    Frame();
    EXPECT_EQ(zone.BorderMin, Vector2(40, 10));
    EXPECT_EQ(zone.BorderMax, Vector2(30, 20));
    // The screen is 1000 by 800; the insets take 40 + 30 from the width and 20 + 10 from the
    // height.
    EXPECT_EQ(zone.size(), Vector2(1000 - 70, 800 - 30));
}

TEST_F(SafeZoneControlTest, OnlyTheSidesWhereTheParentTouchesTheScreenEdgeGetInsets) {
    Control& below = Make("below");
    below.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    below.BorderMax = {0, 10};  // 10 px away from the top edge
    SafeZoneControl& zone = Zone(below);
    Frame();
    EXPECT_EQ(zone.BorderMin, Vector2(40, 10));
    EXPECT_EQ(zone.BorderMax, Vector2(30, 0));

    // A side attached the other way never takes the inset.
    zone.Anchor = {Control::MAX_SIDE, Control::MIN_SIDE};
    // Changing Anchor decides nothing by itself, and SetAutomatic ignores an unchanged value, so
    // switching off and on forces a new decision without a frame.
    zone.SetAutomatic(false);
    zone.SetAutomatic(true);
    EXPECT_EQ(zone.BorderMin, Vector2(0, 10));
    EXPECT_EQ(zone.BorderMax, Vector2(30, 0));
}

TEST_F(SafeZoneControlTest, ForcedSidesOverrideTheAutomaticDecision) {
    Control& below = Make("below");
    below.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    below.BorderMax = {0, 10};
    SafeZoneControl& zone = Zone(below);
    Frame();
    // Forced states reach the borders at once: left drops from 40 to 0, and top takes its 20
    // although the parent ends 10 below the edge.
    zone.SetForcedLeftSafeZone(SafeZoneControl::ForcedDisabled);
    zone.SetForcedTopSafeZone(SafeZoneControl::ForcedEnabled);
    EXPECT_EQ(zone.BorderMin, Vector2(0, 10));
    EXPECT_EQ(zone.BorderMax, Vector2(30, 20));
    // Borders set by hand stay until the parent or the screen changes.
    zone.BorderMin = {1, 1};
    Frame();
    EXPECT_EQ(zone.BorderMin, Vector2(1, 1));
    // The new width makes the next layout rewrite the borders, which replaces the (1, 1); the left
    // side is still forced off.
    Engine::Screen::SetSize(1200, 800);
    Frame();
    EXPECT_EQ(zone.BorderMin, Vector2(0, 10));
}

}  // namespace
}  // namespace Tarq::Interface
