// The stored settings: a fresh installation's defaults, the lead time in minutes and as a
// reminder choice, and the stored place (by coordinates, also at 0°, 0°, or by the places table).
#include "app/core/States.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "framework/TestSupport.h"
#include "sky/LocationObserver.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Zandrel {
namespace {

using LocationService::Location;

class StatesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        States::ResetForTesting();
    }
    void TearDown() override {
        States::ResetForTesting();
        EngineTest::TearDown();
    }
    // A later run: the store read back from its file, the statics at their defaults.
    void Relaunch() {
        Engine::SettingsStore::ForgetAll();
        States::ResetForTesting();
    }
    Engine::SettingsStore& Store() { return Engine::SettingsStore::Default(); }
    Sky::LocationObserver observer{nullptr, Location()};
};

TEST_F(StatesTest, AFreshInstallationLoadsTheDefaults) {
    int changes = 0;
    auto c = observer.LocationChanged.Subscribe([&] { ++changes; });
    States::Load(&observer);
    EXPECT_TRUE(States::isHere && States::isSounds && States::isMusic && States::shouldShowGreeting);
    EXPECT_FALSE(States::agreePolicy);
    EXPECT_EQ(States::doNotDisturbEveningHour, -0.5f);
    EXPECT_EQ(States::doNotDisturbMorningHour, 6.5f);
    EXPECT_EQ(States::selectedSatelliteId, 25544);
    EXPECT_TRUE(States::isSatelliteNotificationsOn && States::isSilentModeNotificationsOn);
    EXPECT_EQ(States::ShortTimeDelay(), 0);
    EXPECT_EQ(changes, 0);  // the observer keeps its default place
    EXPECT_TRUE(log.HasInfo("States.Load: load states"));
    EXPECT_EQ(States::StatesProvider()->GetAdUnitIds(), (std::vector<std::string>{"menu", "launch", "search", "unlock"}));
}

TEST_F(StatesTest, TheLeadTimeReadsInMinutesAndAsAReminderChoice) {
    Store().SetFloat("ShortTimeDelay", 0.25f);
    States::Load();
    EXPECT_EQ(States::ShortTimeDelay(), 15);
    EXPECT_EQ(States::ChosenReminder(), 2);
    Store().SetFloat("ShortTimeDelay", 10.0f / 60);
    States::Load();
    EXPECT_EQ(States::ShortTimeDelay(), 10);
    EXPECT_EQ(States::ChosenReminder(), 0);  // not in the list
}

TEST_F(StatesTest, SettingTheLeadTimeSavesAndAnnouncesOnlyAChange) {
    std::vector<std::pair<float, float>> raised;
    auto c = States::ShortTimeDelayUpdated().Subscribe([&](float o, float n) { raised.emplace_back(o, n); });
    States::SetShortTimeDelay(0);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(log.HasInfo("States.Save: save states"));
    States::SetChosenReminder(3);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FLOAT_EQ(raised[0].first, 0);
    EXPECT_FLOAT_EQ(raised[0].second, 30);
    Relaunch();
    States::Load();
    EXPECT_EQ(States::ShortTimeDelay(), 30);
}

TEST_F(StatesTest, StoredQuietHoursAreFilteredOnLoad) {
    Store().SetFloat("DoNotDisturbEveningHour", -5);
    Store().SetFloat("DoNotDisturbMorningHour", 7.3f);
    States::Load();
    EXPECT_EQ(States::doNotDisturbEveningHour, -2);
    EXPECT_EQ(States::doNotDisturbMorningHour, 7.5f);
}

// Every stored value is checked against its range when read: one out of range is logged and
// gives its default, the rest keep what was stored; the quiet-hour bounds are clamped.
TEST_F(StatesTest, AStoredValueOutOfItsRangeGivesItsDefaultAndTheRestAreKept) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* key;
        bool isFloat;
        float value;
    };
    for (const Case c : {Case{"ShortTimeDelay", true, 1e30f}, Case{"ShortTimeDelay", true, -0.25f},
                         Case{"ShortTimeDelay", true, nan}, Case{"ShortTimeDelay", true, 3}, Case{"SelectedSatelliteId", false, -7},
                         Case{"SelectedSatelliteId", false, 0}, Case{"Sounds", false, 7}, Case{"SatelliteNotificationsOn", false, -1},
                         Case{"LocationLatitude", true, 1e30f}, Case{"LocationLatitude", true, -91},
                         Case{"LocationLongitude", true, 183}, Case{"LocationLongitude", true, inf},
                         Case{"LocationId", false, -5}, Case{"DoNotDisturbEveningHour", true, nan}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        Relaunch();
        // A valid store around the bad value.
        Store().SetFloat("ShortTimeDelay", 0.5f);
        Store().SetInt("SelectedSatelliteId", 20580);
        Store().SetInt("Sounds", 0);
        Store().SetInt("SatelliteNotificationsOn", 0);
        Store().SetFloat("LocationLatitude", 48.5f);
        Store().SetFloat("LocationLongitude", 2.25f);
        Store().SetInt("LocationId", -1);
        Store().SetFloat("DoNotDisturbEveningHour", -1);
        if (c.isFloat)
            Store().SetFloat(c.key, c.value);
        else
            Store().SetInt(c.key, static_cast<int>(c.value));
        Testing::LogCapture capture;
        Sky::LocationObserver next(nullptr, Location());
        States::Load(&next);
        const std::string key = c.key;
        EXPECT_EQ(States::ShortTimeDelay(), key == "ShortTimeDelay" ? 0 : 30);
        EXPECT_EQ(States::selectedSatelliteId, key == "SelectedSatelliteId" ? 25544 : 20580);
        EXPECT_EQ(States::isSounds, key == "Sounds");
        EXPECT_EQ(States::isSatelliteNotificationsOn, key == "SatelliteNotificationsOn");
        EXPECT_EQ(States::doNotDisturbEveningHour, key == "DoNotDisturbEveningHour" ? -0.5f : -1);
        const bool place = key.rfind("Location", 0) == 0 && key != "LocationId";
        // Half a place is no place: the observer keeps its default one.
        EXPECT_EQ(next.CurrentLocation().Latitude(), place ? Location().Latitude() : 48.5);
        EXPECT_EQ(next.CurrentLocation().Longitude(), place ? Location().Longitude() : 2.25);
        size_t warned = 0;
        for (const auto& line : capture.infos)
            warned += line.rfind(std::string("States.Load: the stored ") + c.key + " ", 0) == 0;
        EXPECT_EQ(warned, 1u);
    }
    // The quiet-hour bounds are clamped as before, not replaced.
    Relaunch();
    Store().SetFloat("DoNotDisturbEveningHour", -1e30f);
    Store().SetFloat("DoNotDisturbMorningHour", inf);
    States::Load();
    EXPECT_EQ(States::doNotDisturbEveningHour, -2);
    EXPECT_EQ(States::doNotDisturbMorningHour, 10);
}

TEST_F(StatesTest, EverySettingComesBack) {
    States::isSounds = false;
    States::agreePolicy = true;
    States::shouldShowGreeting = false;
    States::selectedSatelliteId = 20580;
    States::isSilentModeNotificationsOn = false;
    States::doNotDisturbMorningHour = 8;
    States::Save();
    Relaunch();
    States::Load();
    EXPECT_FALSE(States::isSounds);
    EXPECT_TRUE(States::agreePolicy);
    EXPECT_FALSE(States::shouldShowGreeting);
    EXPECT_EQ(States::selectedSatelliteId, 20580);
    EXPECT_FALSE(States::isSilentModeNotificationsOn);
    EXPECT_EQ(States::doNotDisturbMorningHour, 8);
}

TEST_F(StatesTest, APlaceByCoordinatesComesBackAlsoAtZeroZero) {
    for (auto [latitude, longitude] : {std::pair{52.5, 13.25}, std::pair{0.0, 0.0}}) {
        States::Load(&observer);
        States::isHere = false;
        observer.SetCurrentLocation(Location(latitude, longitude, 30, Location::Type::User));
        States::Save();
        Relaunch();
        Sky::LocationObserver next(nullptr, Location());
        int changes = 0;
        auto c = next.LocationChanged.Subscribe([&] { ++changes; });
        States::Load(&next);
        EXPECT_EQ(changes, 1) << latitude;
        EXPECT_EQ(next.CurrentLocation().type(), Location::Type::User);
        EXPECT_NEAR(next.CurrentLocation().Latitude(), latitude, 1e-5);
        EXPECT_NEAR(next.CurrentLocation().Longitude(), longitude, 1e-5);
        EXPECT_EQ(next.CurrentLocation().Altitude(), 100);
    }
}

TEST_F(StatesTest, AStoreWithoutTheMarkerReadsAsBefore) {
    // As an earlier version stored a place at 0°, 0°: no place.
    Store().SetFloat("LocationLatitude", 0);
    Store().SetFloat("LocationLongitude", 0);
    Store().SetInt("LocationId", -1);
    int changes = 0;
    auto c = observer.LocationChanged.Subscribe([&] { ++changes; });
    States::Load(&observer);
    EXPECT_EQ(changes, 0);
    // A device fix stored by its coordinates alone comes back as one.
    Store().SetFloat("LocationLatitude", 48);
    States::Load(&observer);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(observer.CurrentLocation().type(), Location::Type::GPS);  // "Here" is on
}

TEST_F(StatesTest, APlaceOfThePlacesTableIsStoredByItsIdAlone) {
    Sky::Testing::RegistryDatabase db(
        "INSERT INTO Location VALUES (4711, 'Graz', 'graz', 'Europe/Vienna', 'AT', 47.07, 15.44, 353);\n");
    auto place = Sky::ObjectsDB::GetLocation(4711, "en");
    ASSERT_TRUE(place);
    States::Load(&observer);
    observer.SetCurrentLocation(Location(Location::Type::User, *place));
    States::Save();
    EXPECT_EQ(Store().GetInt("LocationId"), place->id());
    EXPECT_EQ(Store().GetFloat("LocationLatitude", 1), 0);
    Relaunch();
    Sky::LocationObserver next(nullptr, Location());
    States::Load(&next);
    EXPECT_EQ(next.CurrentLocation().id(), 4711);
    EXPECT_NEAR(next.CurrentLocation().Latitude(), 47.07, 1e-9);
    EXPECT_EQ(next.CurrentLocation().type(), Location::Type::User);
}

}  // namespace
}  // namespace Tarq::Zandrel
