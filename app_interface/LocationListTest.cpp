/*
 * Drives the list of places through typing, taps, scrolling and position changes, and reads the
 * result back as row contents or as row objects. Without typed text two fixed rows come first, so
 * the city at index n stands at row n + 2; with text the matches start at row 0. Some effects are
 * there at once, while others, such as a tapped city reaching the observer, need a Frame() first,
 * and the tests check both sides of that line. The observer, States::isHere and the city database
 * live outside the list, so a test sets them up before it relies on them.
 */
#include "app_interface/LocationList.h"

#include <gtest/gtest.h>

#include "app_interface/testdata/LocationListFixture.h"
#include "framework/testing/RecordingAnalytics.h"
#include "ui/core/ListItem.h"

namespace Tarq::Zandrel {
namespace {

using namespace Testing;
using Names = std::vector<std::string>;

TEST_F(LocationListTest, ACityShowsWhileItsSearchWordsOrNameHaveAWordStartingWithTheText) {
    LocationList& list = MakeList();
    list.Set();
    const struct {
        const char* typed;
        // Matches are expected in the list's own order, not by closeness: "york" gives New York
        // first and the exact name York last.
        Names shown;
    } cases[] = {
        {"york", {"New York", "Yorkton", "York"}},
        {"NEW", {"New York", "Newark"}},
        {"yOrK", {"New York", "Yorkton", "York"}},
        {"ork", {}},
        {"new york", {"New York"}},
        {"germany", {"Berlin", "München"}},  // the search words, not only the name
        {"MÜNCHEN", {"München"}},
        {"st.", {"St. Louis"}},  // a point is a point
        {"marx", {}},            // a hyphen starts no word
        {"[at]", {"Wien [AT]"}},
        {"(", {}},
    };
    // One list takes the texts in turn without being cleared between them. A text must search all
    // the cities and not the previous matches: "NEW" right after "york" still has to find Newark.
    for (const auto& c : cases) {
        list.OnTextChanged(nullptr, c.typed);
        EXPECT_EQ(ShownNames(list), c.shown) << c.typed;
        // The fixed rows are gone: row 0 is the first match.
        EXPECT_EQ(list.IndexShift(), 0) << c.typed;
        EXPECT_EQ(list.ItemCount(0), static_cast<int>(c.shown.size())) << c.typed;
        if (!c.shown.empty()) {
            EXPECT_EQ(list.ContentOf(0).title, c.shown.front()) << c.typed;
        }
    }
    EXPECT_EQ(db->loads, 1);  // loaded once, searched in memory
}

TEST_F(LocationListTest, ClearingTheTextBringsBackTheFixedRowsAndScrollsToTheObserversCity) {
    // Twelve rows in a window of two leave ten rows of travel, so row 7 can stand at the top
    // without the end of the list stopping the scroll.
    LocationList& list = MakeList(112);  // two rows high
    Frame();
    States::isHere = false;
    Observer().SetCurrentLocation(Location(Location::Type::User, *SampleCities()[5]));  // Berlin, city 6
    list.Set();
    EXPECT_EQ(list.ItemCount(0), 12);
    // FindLocationIndex takes a city's id and gives its index among the cities, without the fixed
    // rows: id 6 is index 5, and 5 + 2 makes row 7, the row scrolled to and marked below.
    EXPECT_EQ(list.FindLocationIndex(6), 5);
    EXPECT_FLOAT_EQ(list.scrollPosition, 7 * LocationList::ItemSpace);
    for (int row = 0; row < list.ItemCount(0); ++row) EXPECT_EQ(list.ContentOf(row).marked, row == 7) << row;

    list.OnTextChanged(nullptr, "york");
    EXPECT_EQ(list.scrollPosition, 0);
    // Berlin is not among the matches for "york", so it has no index while that text stands,
    // though it is still the observer's city.
    EXPECT_EQ(list.FindLocationIndex(6), -1);
    list.OnTextChanged(nullptr, "");
    EXPECT_EQ(list.IndexShift(), 2);
    EXPECT_EQ(list.ItemCount(0), 12);
    EXPECT_FLOAT_EQ(list.scrollPosition, 7 * LocationList::ItemSpace);
    EXPECT_EQ(list.ContentOf(0).title, "Current location");
    EXPECT_EQ(list.ContentOf(1).title, "By coordinates");
}

TEST_F(LocationListTest, TheRowsFollowTheTableOfRows) {
    LocationList& list = MakeList();
    list.Set();
    // No device position yet: the error text unless the manager is updating.
    EXPECT_EQ(list.ContentOf(0).comment, "No position");
    // No Frame() comes between these changes and the checks: ContentOf works from the present
    // state, so the text turns as soon as the manager's flag does.
    LocationManager::Instance()->SetIsUpdating(true);
    EXPECT_EQ(list.ContentOf(0).comment, "Waiting");
    EXPECT_FALSE(list.ContentOf(0).marked);
    // A device fix: its coordinates, marked while the observer follows the device.
    const auto fix = std::make_shared<Location>(48.5, 2.25, 0, Location::Type::GPS);
    service->SetCurrentLocation(fix);
    EXPECT_EQ(list.ContentOf(0).comment, fix->ToString(true));
    EXPECT_TRUE(list.ContentOf(0).marked);
    // The coordinates row: the observer's place, marked for a place of coordinates not followed.
    EXPECT_EQ(list.ContentOf(1).comment, Observer().CurrentLocation().ToString(true));
    EXPECT_FALSE(list.ContentOf(1).marked);
    // This flag alone moves the mark from the device row to the coordinates row; the observer's
    // place stays the same.
    States::isHere = false;
    EXPECT_TRUE(list.ContentOf(1).marked);
    EXPECT_FALSE(list.ContentOf(0).marked);
    // Cities: name, country by the "iso" table.
    EXPECT_EQ(list.ContentOf(2).title, "New York");
    EXPECT_EQ(list.ContentOf(2).comment, "United States");
    // Row 7 is Berlin, index 5 after the two fixed rows.
    EXPECT_EQ(list.ContentOf(7).comment, "Germany");
    EXPECT_FALSE(list.ContentOf(2).marked);
    // The made rows carry the same texts and mark.
    Frame();
    // Row objects, unlike contents, are made by the list as it is laid out, hence the frame before
    // this. The cast gives null for a missing row or another kind of control, so it is checked
    // before use.
    const auto* row = dynamic_cast<Interface::ListItem*>(list.GetItem(0, 2));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title(), "New York");
    EXPECT_EQ(row->Comment(), "United States");
    ASSERT_NE(row->Right(), nullptr);
    EXPECT_FALSE(row->Right()->gameObject().activeSelf());
    EXPECT_TRUE(list.GetItem(0, 1)->gameObject().activeSelf());
}

TEST_F(LocationListTest, TappingACityGivesItToTheObserverAtTheEndOfTheFrameAsAPlaceOfTheUser) {
    auto analytics = Tarq::Testing::RecordingAnalytics::Install();
    LocationList& list = MakeList();
    list.Set();
    int selected = 0;
    auto c = list.OnLocationSelected.Subscribe([&] { ++selected; });
    list.OnTextChanged(nullptr, "york");
    // Rows count within the matches here: New York, Yorkton, York, so row 2 is York. In the full
    // list row 2 would be New York.
    list.OnItemClick(0, 2);  // York
    // The tap stops following the device at once, but the place and the event wait for the frame;
    // until then the observer keeps its old latitude of 10.
    EXPECT_FALSE(States::isHere);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(Observer().CurrentLocation().Latitude(), 10);
    Frame();
    EXPECT_EQ(selected, 1);
    const Location& place = Observer().CurrentLocation();
    EXPECT_EQ(place.id(), 8);
    EXPECT_EQ(place.type(), Location::Type::User);
    EXPECT_DOUBLE_EQ(place.Latitude(), 53.96);
    // The text "york" still stands, so row 2 is still York.
    EXPECT_TRUE(list.ContentOf(2).marked);
    EXPECT_FALSE(list.ContentOf(0).marked);
    const auto events = analytics->Of("MenuItem");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "SelectLocation");
    EXPECT_EQ(events[0].label, "York");
}

TEST_F(LocationListTest, TheCoordinatesRowHandsOverAndTheDeviceRowAsksForAPosition) {
    LocationList& list = MakeList();
    list.Set();
    int custom = 0, selected = 0;
    auto c1 = list.OnCustomLocationClick.Subscribe([&] { ++custom; });
    auto c2 = list.OnLocationSelected.Subscribe([&] { ++selected; });
    // The coordinates row only raises its event, and does so within the click, with no frame
    // needed.
    list.OnItemClick(0, 1);
    EXPECT_EQ(custom, 1);
    States::isHere = false;
    // Following the device is switched on within the click, while the start of the service is
    // checked after a frame. OnLocationSelected stays silent until there is a position to hand
    // over.
    list.OnItemClick(0, 0);
    EXPECT_TRUE(States::isHere);
    Frame();
    EXPECT_EQ(service->starts, 1);
    EXPECT_EQ(selected, 0);  // no position to give yet
    // The locate button's index with a fix: the observer takes it.
    service->SetCurrentLocation(std::make_shared<Location>(-33.9, 18.4, 0, Location::Type::GPS));
    list.OnItemClick(0, -2);
    Frame();
    EXPECT_EQ(selected, 1);
    EXPECT_DOUBLE_EQ(Observer().CurrentLocation().Latitude(), -33.9);
}

TEST_F(LocationListTest, ARefusedPermissionTurnsBackToTheStoredPlaceAndShowsTheErrorOnTheDeviceRow) {
    LocationList& list = MakeList();
    list.Set();
    States::isHere = false;
    list.OnItemClick(0, 0);
    Frame();
    EXPECT_TRUE(States::isHere);
    EXPECT_EQ(list.ContentOf(0).comment, "Waiting");
    // The refusal undoes the switch made by the tap, and does so inside the error call, before any
    // frame.
    service->Error(LocationError::PermissionDenied);
    EXPECT_FALSE(States::isHere);
    service->Stop();
    // The frame brings the row object up to date; ContentOf and the drawn row must then agree on
    // the text.
    Frame();
    EXPECT_EQ(list.ContentOf(0).comment, "No position");
    EXPECT_EQ(dynamic_cast<Interface::ListItem*>(list.GetItem(0, 0))->Comment(), "No position");
}

TEST_F(LocationListTest, RowsLeavingTheVisibleBandAreKeptForReuseUpToFive) {
    std::vector<LocationPtr> many;
    for (int i = 0; i < 300; ++i) many.push_back(City(100 + i, "Town " + std::to_string(i), "Town", "US", 0, 0));
    // The database is replaced before the list is made, so that the list loads these 300 towns
    // instead of the samples.
    Sky::ObjectsDB::SetDatabase(std::make_unique<CitiesDB>(many));
    LocationList& list = MakeList(560);  // ten rows
    list.Set();
    Frame();
    // Counts how often the row template was asked for. A reused row adds nothing, so the growth of
    // this number is the number of new rows.
    const auto made = [&] { return std::count(builder.paths.begin(), builder.paths.end(), LocationList::RowPath); };
    const auto first = made();
    EXPECT_GE(first, 10);
    for (int step = 1; step <= 40; ++step) {
        // Steps of 3.5 rows stop at half a row every other time, where the window of ten touches
        // eleven rows. The last step ends at row 140.
        list.ScrollToPos(step * 3.5f * LocationList::ItemSpace, false, false);
        Frame();
        EXPECT_LE(list.CachedRows(), LocationList::MaxCachedRows);
    }
    // Scrolling 140 rows made only a few rows beyond the first screen.
    EXPECT_LE(made() - first, 5);
    // Rows 140 to 149 are in view now, so row 145 exists; less the two fixed rows it is town 143.
    // A reused row still carrying its former text would fail here.
    const auto* row = dynamic_cast<Interface::ListItem*>(list.GetItem(0, 145));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title(), "Town 143");
}

TEST_F(LocationListTest, TheNearestCityIsTheFirstOfTheSmallestDistance) {
    LocationList& list = MakeList();
    EXPECT_EQ(list.ItemCount(0), 0);  // nothing before the list is loaded
    // Set is not called in this test: the search for the nearest city works on a list that has no
    // rows yet.
    EXPECT_EQ(list.NearestCity(Location(52.4, 13.1, 0))->id(), 6);
    EXPECT_EQ(list.NearestCity(Location(40.72, -74.05, 0))->id(), 1);
    Sky::ObjectsDB::SetDatabase(std::make_unique<CitiesDB>(std::vector<LocationPtr>{}));
    // Without this reset the cities loaded earlier could still answer. With no city at all the
    // result is null, which callers have to expect.
    LocationList::ResetForTesting();
    LocationList& empty = MakeList();
    EXPECT_EQ(empty.NearestCity(Location(0, 0, 0)), nullptr);
}

}  // namespace
}  // namespace Tarq::Zandrel
