/*
 * Tests the picker on real drums inside a LocationPickView, from index arithmetic and drum texts
 * to the confirm button. The fixture builds and wires the whole tree for each test; Latitude and
 * Longitude then place four drums at a time, and Rest lets a scrolling drum come to a stop before
 * its index is checked.
 */
#include "app_interface/pickers/DrumLocationPicker.h"

#include <gtest/gtest.h>

#include "app_interface/pickers/LocationPickView.h"
#include "engine/text/TextResources.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/alerts/testing/DrumTestSupport.h"

namespace Tarq::Interface {
namespace {

using LocationService::Location;

class DrumLocationPickerTest : public Alerts::Testing::DrumsTest {
protected:
    void SetUp() override {
        DrumsTest::SetUp();
        // The hemisphere drums take their letters from this table, so the expected N, S, E and W
        // depend on it.
        Engine::TextResources::Register("Localization/en_common",
                                        "\"COMMON_NORTH_LETTER\" = \"N\";\n\"COMMON_SOUTH_LETTER\" = \"S\";\n"
                                        "\"COMMON_EAST_LETTER\" = \"E\";\n\"COMMON_WEST_LETTER\" = \"W\";\n");
        auto& node = Engine::GameObject::Create("LocationPickView", &root->gameObject());
        // The tree stays inactive until the drums, the button and the picker are wired, because
        // the picker's Awake sets texts and callbacks on whichever drums it finds then.
        node.SetActive(false);
        view = &node.AddComponent<LocationPickView>();
        view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto& pickerNode = Engine::GameObject::Create("Picker", &node);
        picker = &pickerNode.AddComponent<DrumLocationPicker>();
        picker->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        float left = 0;
        for (auto [drum, name] : {std::pair{&picker->LatDeg, "LatDeg"}, {&picker->LatMin, "LatMin"}, {&picker->LatSec, "LatSec"},
                                  {&picker->LatNS, "LatNS"}, {&picker->LongDeg, "LongDeg"}, {&picker->LongMin, "LongMin"},
                                  {&picker->LongSec, "LongSec"}, {&picker->LongWE, "LongWE"}}) {
            *drum = &MakeDrum(name, *picker, left, {40, 200});
            left += 40;
        }
        // A hemisphere drum has two entries and does not repeat like the number drums.
        picker->LatNS->MinIndex = picker->LongWE->MinIndex = 0;
        picker->LatNS->MaxIndex = picker->LongWE->MaxIndex = 1;
        auto& buttonNode = Engine::GameObject::Create("Confirm", &node);
        view->confirmButton = &buttonNode.AddComponent<Button>();
        view->locationPicker = picker;
        node.SetActive(true);
        Frame();
    }
    void TearDown() override {
        // Removed again so that the letters do not carry over into other tests.
        Engine::TextResources::Unregister("Localization/en_common");
        DrumsTest::TearDown();
    }
    // Drum indices: degrees, minutes, seconds, hemisphere.
    void Latitude(int d, int m, int s, int ns) { Set({picker->LatDeg, picker->LatMin, picker->LatSec, picker->LatNS}, {d, m, s, ns}); }
    // For the side, 0 is west and 1 is east.
    void Longitude(int d, int m, int s, int we) { Set({picker->LongDeg, picker->LongMin, picker->LongSec, picker->LongWE}, {d, m, s, we}); }
    // Indices set this way are not reported, so CheckBadLocation does not run; a test that needs
    // it has to scroll a drum.
    static void Set(std::array<Alerts::TextDrum*, 4> drums, std::array<int, 4> values) {
        for (size_t i = 0; i < 4; ++i) drums[i]->SetCurrentIndex(values[i]);
    }
    LocationPickView* view = nullptr;
    DrumLocationPicker* picker = nullptr;
};

// Zero degrees cannot carry a sign, so 0 degrees 30' south must still give -0.5 and 0 degrees 15'
// west -0.25.
TEST_F(DrumLocationPickerTest, TheHemisphereDrumAloneGivesTheSign) {
    Latitude(0, 30, 0, 1);
    Longitude(0, 15, 0, 0);
    const Location l = picker->CurrentLocation();
    EXPECT_DOUBLE_EQ(l.Latitude(), -0.5);
    EXPECT_DOUBLE_EQ(l.Longitude(), -0.25);
    EXPECT_EQ(l.type(), Location::Type::User);
    EXPECT_EQ(l.id(), -1);
    EXPECT_FALSE(l.Name());
    EXPECT_EQ(l.Altitude(), 0);
    // Degree drums repeat their ranges: index 95 of the latitude is 5 degrees, 190 of the longitude 9.
    Latitude(95, 0, 0, 0);
    Longitude(190, 0, 0, 1);
    EXPECT_DOUBLE_EQ(picker->CurrentLocation().Latitude(), 5);
    EXPECT_DOUBLE_EQ(picker->CurrentLocation().Longitude(), 9);
}

TEST_F(DrumLocationPickerTest, At180DegreesMinutesAndSecondsDoNotCountAndTurnToZero) {
    Longitude(179, 40, 10, 1);
    // Scrolled rather than set, so that the index change is reported and the minutes and seconds
    // start turning.
    picker->LongDeg->ScrollToIndex(180);
    Rest(*picker->LongDeg);
    // Read before those two drums have come to rest: their 40 and 10 must already be ignored.
    EXPECT_DOUBLE_EQ(picker->CurrentLocation().Longitude(), 180);
    Rest(*picker->LongMin);
    Rest(*picker->LongSec);
    EXPECT_EQ(picker->LongMin->CurrentIndex(), 60);  // on to the next full degree, showing 00
    EXPECT_EQ(picker->LongSec->CurrentIndex(), 0);   // back to 00
    EXPECT_EQ(picker->LongMin->Text(60), "00");
}

TEST_F(DrumLocationPickerTest, APlaceSetIntoTheDrumsShowsItsDegreesMinutesSecondsAndSide) {
    // 0.7558 degrees is 45.348 minutes, and 0.348 minutes is 20.88 seconds; the fraction is cut
    // off, not rounded, which leaves 20.
    picker->SetCurrentLocation(Location(55.7558, 190, 0));
    EXPECT_EQ(picker->LatDeg->CurrentIndex(), 55);
    EXPECT_EQ(picker->LatMin->CurrentIndex(), 45);
    EXPECT_EQ(picker->LatSec->CurrentIndex(), 20);
    EXPECT_EQ(picker->LatNS->Text(picker->LatNS->CurrentIndex()), "N");
    EXPECT_EQ(picker->LongDeg->CurrentIndex(), 170);
    EXPECT_EQ(picker->LongWE->Text(picker->LongWE->CurrentIndex()), "W");  // 190 folds to 170 W
    picker->SetCurrentLocation(Location(-33.5, -190, 0));
    EXPECT_EQ(picker->LatNS->Text(picker->LatNS->CurrentIndex()), "S");
    EXPECT_EQ(picker->LongWE->Text(picker->LongWE->CurrentIndex()), "E");  // -190 is 170 E
    // Reading the drums back gives the folded value, -190 + 360, not the one that was set.
    EXPECT_DOUBLE_EQ(picker->CurrentLocation().Longitude(), 170);
}

TEST_F(DrumLocationPickerTest, TheDrumTextsArePaddedToTheirWidth) {
    EXPECT_EQ(picker->LatDeg->Text(5), "  5");
    EXPECT_EQ(picker->LatDeg->Text(45), "45");
    EXPECT_EQ(picker->LongDeg->Text(7), "    7");
    EXPECT_EQ(picker->LongDeg->Text(42), "  42");
    EXPECT_EQ(picker->LongDeg->Text(170), "170");
    // Minutes and seconds are padded with a zero instead of spaces, and 67 wraps to 7.
    EXPECT_EQ(picker->LatSec->Text(67), "07");
    // An index past the two letters shows nothing.
    EXPECT_EQ(picker->LatNS->Text(2), "");
}

TEST_F(DrumLocationPickerTest, ConfirmingHandsThePickedPlaceOnAndLogsIt) {
    // Installed before the click, so that the event it causes is recorded.
    auto analytics = Tarq::Testing::RecordingAnalytics::Install();
    // Stays empty unless the callback runs, which tells a missing call from a wrong place.
    std::optional<Location> got;
    view->SettingLocation = [&](const Location& l) { got = l; };
    Latitude(48, 51, 0, 0);
    Longitude(2, 21, 0, 1);
    // Raises the click event directly, with no touch or layout involved.
    Button::Raise(view->confirmButton->OnButtonClick, view->confirmButton);
    ASSERT_TRUE(got);
    // 48 + 51/60 is 48.85 and 2 + 21/60 is 2.35; both are compared with a tolerance because of the
    // division.
    EXPECT_NEAR(got->Latitude(), 48.85, 1e-9);
    EXPECT_NEAR(got->Longitude(), 2.35, 1e-9);
    ASSERT_EQ(analytics->Of("MenuItem").size(), 1u);
    EXPECT_EQ(analytics->Of("MenuItem")[0].action, "SelectLocation");
    // The label must describe the same place the callback received.
    EXPECT_EQ(analytics->Of("MenuItem")[0].label, got->ToString(true));
}

}  // namespace
}  // namespace Tarq::Interface
