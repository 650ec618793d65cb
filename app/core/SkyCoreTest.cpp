// The main-scene controller over the application's registry and the packaged catalogue, offline:
// the selection and what it stores, the pass list and its upkeep as the clock moves, the
// visibility of a pass in progress and the start of a search for a satellite that is up.
#include "app/core/SkyCore.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <thread>

#include "app/core/MainScene.h"
#include "app/core/PassSummary.h"
#include "app/core/States.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/ZandrelSatelliteLoader.h"
#include "app/core/SkyObjectExtensions.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "app/glintor/CalibrationView.h"
#include "engine/platform/LocationSource.h"
#include "app/testdata/ReferencePasses.h"
#include "engine/core/Config.h"
#include "engine/platform/CloudServices.h"
#include "engine/platform/SettingsStore.h"
#include "framework/CloudServicesInitializer.h"
#include "engine/platform/Input.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/text/TimeZone.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "math/MathEx.h"
#include "ephemeris/IBodyMath.h"
#include "framework/Extensions.h"
#include "framework/TestSupport.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/ads/testing/ScriptedAdNetwork.h"
#include "menus/services/RemoteConfig.h"
#include "framework/ServiceInitializer.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteAppearance.h"
#include "services/LocationManager.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Zandrel {
namespace {

using namespace AppTest;
using Sky::Appearance;
using Sky::SkyObjectType;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC, hours after the packaged ISS's epoch

// The registry with its tables open to the test.
class TestObjects : public ZandrelObjects {
public:
    using ZandrelObjects::ZandrelObjects;
    using SimpleObjects::Table;
    using IObjects::SkyObject;
    // A lookup of this id throws (a broken registry entry).
    int throwFor = 0;
    Sky::SkyObjectPtr SkyObject(SkyObjectType type, int id) const override {
        if (id != 0 && id == throwFor) throw std::runtime_error("the registry is broken");
        return ZandrelObjects::SkyObject(type, id);
    }
};

class SkyCoreTest : public SkyCoreTestBase<TestObjects> {
protected:
    void SetUp() override {
        SkyCoreTestBase::SetUp();
        Sky::Satellite_Appearance::Install();
        SetClock(Noon, Noon);
        RegisterObjects();
    }
    void TearDown() override {
        Sky::SkyObjectCalculator::SatellitePasses = {};
        SkyCoreTestBase::TearDown();
    }
    // The clock stands at JD; the device's clock reads deviceJD.
    void SetClock(double JD, double deviceJD) {
        device = deviceJD;
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([this] { return device; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(JD);
    }
    // The controller created, frames run until the catalogue's replay has selected the ISS.
    void Start() {
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        core->NowMode = false;
        core->JDspeed = 0;
        core->Create();
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr && SkyCore::appearances.has_value(); }));
        Frames(1);  // the first frame's own steps
    }
    std::shared_ptr<Sky::Satellite> IssObject() const {
        return objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, AppTest::Iss);
    }

    double device = Noon;
    SkyCore* core = nullptr;
};

// A body model whose every position throws, as a propagator does with elements it cannot use.
class FailingBody : public Astronomy::IBodyMath {
public:
    bool HasRotation() const override { return false; }
    MathLib::QuaternionD GetSpin(double) override { return MathLib::QuaternionD::identity; }
    MathLib::QuaternionD GetEquatorOrientation(double) override { return MathLib::QuaternionD::identity; }
    MathLib::Vector3D GetPosition(double) override {
        ++calls;
        throw std::runtime_error("the elements cannot be propagated");
    }
    double OrbitPeriod(double) override { return 0.0625; }
    double OrbitSize(double) override { return 1.1; }
    double Curvature() const override { return 1; }
    bool Validate(double) const override { return true; }
    void SetCache(Astronomy::OrbitCache* c) override { cache = c; }
    Astronomy::OrbitCache* Cache() const override { return cache; }
    double RotationPeriod() const override { return 0; }
    double MaxValidDate() const override { return 1e7; }
    double MinValidDate() const override { return 0; }
    Astronomy::OrbitCache* cache = nullptr;
    int calls = 0;
};

size_t ErrorsStartingWith(const Tarq::Testing::LogCapture& log, const std::string& start) {
    return static_cast<size_t>(std::count_if(log.errors.begin(), log.errors.end(),
                                             [&](const std::string& e) { return e.rfind(start, 0) == 0; }));
}

// Propagations that throw end no frame: each failing satellite is logged once and skipped from
// then on; a tracked one leaves the scene for this run but stays in the tracked list (its elements
// may be renewed), and the selected one stays selected.
TEST_F(SkyCoreTest, AFailingPropagationIsLoggedOnceAndSkipped) {
    Start();
    std::shared_ptr<Sky::Satellite> other;
    for (const auto& [id, obj] : *objects->Table(SkyObjectType::Satellite))
        if (id != Iss && (other = std::dynamic_pointer_cast<Sky::Satellite>(obj))) break;
    ASSERT_TRUE(other);
    const int otherId = other->id();
    objects->Track(other);
    core->RefreshTrackedGameObjects();
    Frames(2);
    ASSERT_TRUE(core->IsSatelliteVisible(otherId));
    ASSERT_EQ(core->SatellitesGameObjects().count(otherId), 1u);

    Tarq::Testing::LogCapture log;
    auto failing = std::make_shared<FailingBody>();
    other->baseObject()->ChangeBody(failing);
    IssObject()->baseObject()->ChangeBody(std::make_shared<FailingBody>());
    // The clock moves: every frame asks for a new position.
    auto framesMoving = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Sky::TimeManager::Instance().SetJD(Sky::TimeManager::Instance().JD() + 1e-4);
            Frames(1);
        }
    };
    framesMoving(5);
    const int calls = failing->calls;
    framesMoving(5);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(failing->calls, calls) << "skipped once it failed";
    EXPECT_EQ(ErrorsStartingWith(log, "UpdatePositions: " + std::to_string(otherId) + ", jd: "), 1u);
    EXPECT_EQ(ErrorsStartingWith(log, "UpdatePositions: " + std::to_string(Iss) + ", jd: "), 1u);
    EXPECT_EQ(core->FailedSatellites(), (std::set<int>{Iss, otherId}));
    EXPECT_FALSE(core->IsSatelliteVisible(otherId));
    EXPECT_EQ(core->SatellitesGameObjects().count(otherId), 0u);
    core->RefreshTrackedGameObjects();
    EXPECT_EQ(core->SatellitesGameObjects().count(otherId), 0u) << "not made again this run";
    EXPECT_EQ(objects->TrackedIdentifiers().count(otherId), 1u) << "still tracked";
    EXPECT_EQ(core->satelliteID, Iss);
    EXPECT_EQ(core->Object(), IssObject().get());
}

// Without a compass service the device has no compass: asked once per run, "No compass" logged
// once; a probe the compass service installs answers for the next run.
TEST_F(SkyCoreTest, TheCompassIsAvailableOnlyWhenItsServiceSaysSo) {
    Tarq::Testing::LogCapture log;
    EXPECT_FALSE(SkyCore::IsCompassAvailable());
    EXPECT_FALSE(SkyCore::IsCompassAvailable());
    EXPECT_EQ(std::count(log.infos.begin(), log.infos.end(), "No compass"), 1);
    int asked = 0;
    SkyCore::CompassProbe = [&] { return ++asked, true; };
    EXPECT_FALSE(SkyCore::IsCompassAvailable()) << "answered once per run";
    SkyCore::isCompassAvailable.reset();
    EXPECT_TRUE(SkyCore::IsCompassAvailable());
    EXPECT_TRUE(SkyCore::IsCompassAvailable());
    EXPECT_EQ(asked, 1);
    SkyCore::ResetForTesting();
    SkyCore::CompassProbe = [] () -> bool { throw std::runtime_error("sensor service gone"); };
    EXPECT_FALSE(SkyCore::IsCompassAvailable());
    EXPECT_TRUE(log.HasError("SkyCore.IsCompassAvailable: sensor service gone"));
}

// The stored satellite is not in the registry yet: the ISS is shown, the store keeps the choice.
TEST_F(SkyCoreTest, AStoredSatelliteNotYetKnownShowsTheIssAndStaysStored) {
    States::selectedSatelliteId = 99999;
    States::Save();
    Start();
    EXPECT_EQ(core->satelliteID, Iss);
    EXPECT_EQ(core->Object(), IssObject().get());
    EXPECT_EQ(States::selectedSatelliteId, 99999);
    States::Load();
    EXPECT_EQ(States::selectedSatelliteId, 99999);
    EXPECT_TRUE(core->IsSatelliteVisible(Iss));
    // An id the registry does not hold changes nothing.
    EXPECT_FALSE(core->SetSatellite(123456));
    EXPECT_EQ(core->satelliteID, Iss);
    EXPECT_EQ(States::selectedSatelliteId, 99999);
    // Chosen by the user, the ISS is stored.
    EXPECT_TRUE(core->SetSatellite(Iss));
    EXPECT_EQ(States::selectedSatelliteId, Iss);
}

// The registry's satellites outlive the controller: the selected one, asked whether it is a point
// after the controller has gone, must not reach into it (a second controller over the same registry
// draws it in the meantime).
TEST_F(SkyCoreTest, TheSelectedSatelliteAsksNothingOfAControllerThatHasGone) {
    Start();
    auto iss = IssObject();
    ASSERT_TRUE(iss && iss->IsPointCustom);
    core->SetViewerModeAtStart(SkyCore::Mode::Big);
    Engine::GameObject::DestroyImmediate(&core->gameObject());
    core = nullptr;
    EXPECT_TRUE(iss->IsPointCustom());
}

TEST_F(SkyCoreTest, TheObserverStandsAtTheDefaultPlaceWithoutAStoredOne) {
    Start();
    const auto& place = SkyCore::navigator->Observer().CurrentLocation();
    EXPECT_DOUBLE_EQ(place.Latitude(), 55);
    EXPECT_DOUBLE_EQ(place.Longitude(), 83);
    EXPECT_DOUBLE_EQ(place.Altitude(), 150);
}

// The location manager's fixes move the observer while it follows the device, and only then; its
// errors are logged.
TEST_F(SkyCoreTest, TheLocationManagersFixesMoveTheObserverOnlyWhileItFollowsTheDevice) {
    Start();
    Tarq::Testing::LogCapture log;
    auto& manager = *LocationManager::Instance();
    const auto& observer = SkyCore::navigator->Observer();
    States::isHere = false;
    Extensions::Raise(manager.OnLocationUpdated(), std::make_shared<const LocationService::Location>(10, 20, 30));
    EXPECT_DOUBLE_EQ(observer.CurrentLocation().Latitude(), 55);
    States::isHere = true;
    Extensions::Raise(manager.OnLocationUpdated(), std::make_shared<const LocationService::Location>(-33.9, 18.4, 12));
    EXPECT_DOUBLE_EQ(observer.CurrentLocation().Latitude(), -33.9);
    EXPECT_DOUBLE_EQ(observer.CurrentLocation().Longitude(), 18.4);
    EXPECT_DOUBLE_EQ(observer.CurrentLocation().Altitude(), 12);
    Extensions::Raise(manager.OnError(), LocationError::TimeOut);
    EXPECT_TRUE(log.HasInfo("LocationError 3"));
    EXPECT_TRUE(log.errors.empty());
}

// The desktop's configured place (--location) is the device's position: from the first frame the
// location manager holds it as its fix (the menu's "Current location" row shows it, instead of a
// position still missing) and the observer, following the device, stands there.
TEST_F(SkyCoreTest, TheConfiguredPlaceIsTheLocationManagersFixFromTheFirstFrame) {
    Engine::LocationSource::SetFixed(52.52, 13.40, 34);
    Start();
    Engine::LocationSource::Clear();
    ASSERT_TRUE(States::isHere);
    const auto fix = LocationManager::Instance()->CurrentLocation();
    ASSERT_NE(fix, nullptr);
    EXPECT_NEAR(fix->Latitude(), 52.52, 1e-4);
    EXPECT_NEAR(fix->Longitude(), 13.40, 1e-4);
    EXPECT_EQ(fix->type(), LocationService::Location::Type::GPS);
    const auto& place = SkyCore::navigator->Observer().CurrentLocation();
    EXPECT_NEAR(place.Latitude(), 52.52, 1e-4);
    EXPECT_NEAR(place.Longitude(), 13.40, 1e-4);
}

TEST_F(SkyCoreTest, ThePassListHoldsPassesOfTheNextWeekInOrderAndTheSummaryTellsThem) {
    Start();
    const auto& list = *SkyCore::appearances;
    ASSERT_GE(list.size(), 10u);
    EXPECT_LE(list.size(), 31u);
    EXPECT_EQ(SkyCore::appearanceIndex, 0);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_GT(list[i].set, Noon);
        EXPECT_LT(list[i].rise, list[i].set);
        EXPECT_LT(list[i].rise, Noon + 7.1);
        if (i > 0) {
            EXPECT_GT(list[i].rise, list[i - 1].set);
        }
        // Its highest point reaches the filter.
        EXPECT_GE(SkyCore::ElevationDegrees(*IssObject(), list[i].max), 9.9) << i;
    }
    const auto lines = PassSummary::Lines(*core);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "zandrel: tracking ISS (ZARYA) (25544), elements of 2026-11-28 00:58 UTC; next passes from 55.00° N, "
              "83.00° E, 150 m:");
    EXPECT_NE(lines[1].find("rise " + PassSummary::UtcText(list[0].rise)), std::string::npos) << lines[1];
}

// When the clock passes the current pass's set, the index moves on in that frame, the change is
// announced and one more pass is appended at the end.
TEST_F(SkyCoreTest, APassEndingMovesTheIndexAndAppendsOneMore) {
    Start();
    const auto before = *SkyCore::appearances;
    int raised = 0;
    auto connection = SkyCore::AppearanceChanged().Subscribe([&] { ++raised; });
    Sky::TimeManager::Instance().SetJD(before[0].set + 60 * SkyCore::Second);
    Frames(1);
    EXPECT_EQ(raised, 1);
    const auto& after = *SkyCore::appearances;
    EXPECT_EQ(SkyCore::appearanceIndex, 1);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_GT(after.back().rise, before.back().set);
    // Less than 0.05 day later, with no pass ended, nothing changes.
    Sky::TimeManager::Instance().SetJD(before[0].set + 120 * SkyCore::Second);
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(SkyCore::appearances->size(), after.size());
}

// A pass in progress at the list's front: the backward search answers nothing, and the pass is
// kept as it is, not replaced by zeros; nor is the search repeated every frame.
TEST_F(SkyCoreTest, AFruitlessBackwardSearchKeepsThePassAndIsNotRepeatedEveryFrame) {
    Start();
    auto original = Sky::SkyObjectCalculator::SatellitePasses.GetNextAppearance;
    int searches = 0;
    Sky::SkyObjectCalculator::SatellitePasses.GetNextAppearance = [&](Sky::SkyObject& obj, const Sky::INavigator& nav,
                                                                      double from, double to, double filter, double min) {
        ++searches;
        return original(obj, nav, from, to, filter, min);
    };
    const double JD = Sky::TimeManager::Instance().JD();
    const Appearance inProgress(0, JD + 0.003, JD + 0.001);
    SkyCore::appearances = std::vector<Appearance>{inProgress, Appearance(JD + 0.06, JD + 0.067, JD + 0.063)};
    core->appearancesMeta.z = JD - 1;  // due
    Frames(1);
    ASSERT_EQ(SkyCore::appearances->size(), 2u);
    EXPECT_EQ(SkyCore::appearances->front().set, inProgress.set);
    EXPECT_NE(SkyCore::appearances->front().set, 0);
    const int first = searches;
    EXPECT_GE(first, 1);
    Frames(5);
    EXPECT_EQ(searches, first);
    // A moment later, before another 0.05 day has gone by: still no new search.
    Sky::TimeManager::Instance().SetJD(JD + 0.0005);
    Frames(1);
    EXPECT_EQ(searches, first);
}

// A pass without a rise is judged on the clock's day, not the device's (two days on here).
TEST_F(SkyCoreTest, APassInProgressIsJudgedOnTheClocksDay) {
    Start();
    const double morning = 2461372.75;  // 06:00 UTC, 11:32 local solar time at 83° E: daylight
    SetClock(morning, Noon + 2);
    const Appearance inProgress(0, morning + 0.004, morning + 0.001);
    EXPECT_FALSE(core->IsAppearanceVisible(*IssObject(), inProgress));
    const Appearance sun = core->TodaySunAppearance(morning);
    EXPECT_TRUE(SkyCore::IsDayTime(Appearance(morning, morning + 0.004, morning + 0.001), sun));
}

TEST_F(SkyCoreTest, ASearchForASatelliteUpForMoreThanAnHourStartsAnHourBefore) {
    Start();
    Sky::SolarObject& sun = *objects->Sun();
    const double day = 2461372.75, night = 2461373.25;
    EXPECT_NEAR(SkyCore::PastFromJd(sun, day), day - 1.0 / 24, 1e-8);
    EXPECT_NEAR(SkyCore::PastFromJd(sun, night), night - 0.004166666666666667, 1e-8);
}

TEST(PassSummaryTest, ReadsUtcTimesAndRefusesMalformedOnes) {
    EXPECT_NEAR(*PassSummary::ParseUtc("2026-11-28T12:00Z"), Noon, 1e-9);
    EXPECT_NEAR(*PassSummary::ParseUtc("2026-11-28 12:00:30"), Noon + 30.0 / 86400, 1e-9);
    EXPECT_NEAR(*PassSummary::ParseUtc("2026-11-28"), Noon - 0.5, 1e-9);
    EXPECT_NEAR(*PassSummary::ParseUtc("2026-11-28Z"), Noon - 0.5, 1e-9);
    for (const char* bad : {"", "2026-11-28T25:00", "2026-02-30", "2026-11-28T12", "28.11.2026", "2026-11-28T12:00+01",
                            "2026-13-01", "99999-01-01", "2026-11-28ZZ", "2026-11-28T"})
        EXPECT_FALSE(PassSummary::ParseUtc(bad)) << bad;
    EXPECT_EQ(PassSummary::UtcText(Noon), "2026-11-28 12:00 UTC");
    EXPECT_EQ(PassSummary::PlaceText(-33.5, -70.25, 500), "33.50° S, 70.25° W, 500 m");
}

// Each switch of the view mode by its key offers the interstitial "Main". With this platform's
// stand-in network every load fails, so the decision ends in "NotLoaded" and nothing is shown;
// with the setting "InterstitialsEnabled" off nothing is even tried.
TEST_F(SkyCoreTest, AViewModeKeyTriesTheMainInterstitialWhichTheStandInNetworkNeverLoads) {
    using Event = Tarq::Testing::RecordingAnalytics::Event;
    using J = nlohmann::ordered_json;
    auto config = std::make_shared<Service::Ads::Testing::ScriptedConfigProvider>();
    Service::RemoteConfig::Instance()->Init(config);
    config->AnswerOptions({{"ads_config_json",
                            J::array({{{"adID", "Main"},
                                       {"adUnits", J::array({{{"type", "unity"}, {"value", "placement-1"}, {"unitID", "main"}}})}}})}});
    Tarq::Testing::LogCapture log;
    Start();
    ASSERT_TRUE(core->interstitialsController);
    EXPECT_EQ(ErrorsStartingWith(log, "EngineAdsInterstitialAd: placement placement-1 failed to load: "
                                      "no ad network on this platform"),
              1u);
    struct Case {
        const char* setting;
        Engine::KeyCode key;
        SkyCore::Mode mode;
        std::vector<Event> events;
    };
    const std::vector<Case> cases = {
        // The reload that "NotLoaded" starts fails as well.
        {"true",
         Engine::KeyCode::Alpha2,
         SkyCore::Mode::Big,
         {{"Ad", "Try", "Main"}, {"Ad", "NotLoaded", "Main"}, {"Ad", "FailedToLoad", ""}}},
        {"false", Engine::KeyCode::Alpha1, SkyCore::Mode::Map, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Engine::Config::Set("InterstitialsEnabled", c.setting);
        auto recorder = Tarq::Testing::RecordingAnalytics::Install();
        Engine::InputFrame key;
        key.keysPressed = {c.key};
        key.keysReleased = {c.key};
        Engine::Input::Apply(key);
        Frames(3);  // the key's frame, then the answers of the loads it started
        EXPECT_EQ(core->ViewerMode(), c.mode);
        EXPECT_EQ(recorder->Of("Ad"), c.events);
        EXPECT_FALSE(core->interstitialsController->AdInProgress());
        EXPECT_EQ(core->interstitialsController->LoadedAdUnit("Main"), std::nullopt);
    }
}

// Every pass of the list is "visible" exactly when the independent reference says so
// (testdata/reference-passes.json: the Sun below its rise/set altitude at the place for the whole
// pass, the ISS sunlit for some of it), 0, 12 and 30 days after the elements' epoch and in June, at
// five places, with the device's zone UTC and one 9 to 12 hours from the place's. A pass in the
// reference's doubt (within 20 s or 0.1 degree of changing its answer) is not held to it.
TEST_F(SkyCoreTest, EveryListedPassIsVisibleExactlyWhenTheReferenceSaysInAnyZone) {
    Start();
    auto iss = IssObject();
    const auto reference = AppTest::Reference::Read("testdata/reference-passes.json");
    const std::map<std::string, std::string> far = {{"Novosibirsk", "America/New_York"}, {"Tokyo", "America/Los_Angeles"},
                                                    {"Sydney", "Europe/London"}, {"Berlin", "Asia/Tokyo"},
                                                    {"LosAngeles", "Australia/Sydney"}};
    int compared = 0;
    for (const auto& c : reference.cases) {
        const std::string place = c.name.substr(0, c.name.find('-'));
        for (const std::string& zone : {std::string("UTC"), far.at(place)}) {
            SCOPED_TRACE(c.name + " in " + zone);
            Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById(zone));
            AstronomyTimeZoneInfo::ClearCachedData();
            SetClock(c.jd, Noon);
            SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(c.lat, c.lon, c.alt));
            core->ResetAppearanceCache();
            core->SetAppearances(core->Object());
            ASSERT_TRUE(SkyCore::appearances.has_value());
            int wrong = 0, shown = 0;
            std::string detail;
            for (const auto& a : *SkyCore::appearances) {
                if (a.rise == 0 || a.set <= c.jd) continue;
                const auto* r = c.BySet(a.set, 60.0 / 86400);
                ASSERT_NE(r, nullptr) << "a listed pass rising at JD " << a.rise << " is the reference's";
                ++shown;
                if (r->ambiguous) continue;
                ++compared;
                if (core->IsAppearanceVisible(*iss, a) != r->visible) {
                    ++wrong;
                    detail += "\n  JD " + std::to_string(a.rise) + ": the reference says " +
                              (r->visible ? "visible" : "not visible") + " (Sun up to " +
                              std::to_string(r->sunHighest) + " deg)";
                }
            }
            EXPECT_GT(shown, 20);
            EXPECT_EQ(wrong, 0) << wrong << " of " << shown << " passes disagree:" << detail;
        }
    }
    Engine::TimeZone::SetLocal(nullptr);
    AstronomyTimeZoneInfo::ClearCachedData();
    EXPECT_GT(compared, 500);
    RecordProperty("passesCompared", std::to_string(compared));
}

// Selecting a satellite sets the crash report's key "SelectedSatellite"; a selection that throws is
// reported, and the ISS is selected, stored and shown in its place.
TEST_F(SkyCoreTest, ASelectionThatThrowsIsReportedAndTheIssTakesItsPlace) {
    Start();
    CloudServicesInitializer::Instance()->Ensure();
    Frames(2);
    ASSERT_TRUE(CloudServicesInitializer::IsDependenciesResolved());
    std::shared_ptr<Sky::Satellite> other;
    for (const auto& [id, obj] : *objects->Table(SkyObjectType::Satellite))
        if (id != Iss && (other = std::dynamic_pointer_cast<Sky::Satellite>(obj))) break;
    ASSERT_TRUE(other);
    auto sent = [] {
        std::vector<std::string> lines;
        for (auto& line : Tarq::Testing::EngineTest::JsonLines(Engine::CloudServices::CrashReportsPath())) {
            const std::string call = line["call"];
            if (call == "setCustomKey")
                lines.push_back(line["key"].get<std::string>() + "=" + line["value"].get<std::string>());
            else if (call != "log")
                lines.push_back("exception: " + line["message"].get<std::string>());
        }
        return lines;
    };
    auto has = [](const std::vector<std::string>& lines, const std::string& what) {
        return std::find(lines.begin(), lines.end(), what) != lines.end();
    };
    ASSERT_TRUE(core->SetSatellite(other->id()));
    Frames(2);
    EXPECT_TRUE(has(sent(), "SelectedSatellite=" + std::to_string(other->id())));
    EXPECT_EQ(States::selectedSatelliteId, other->id());

    Tarq::Testing::LogCapture log;
    objects->throwFor = other->id();
    EXPECT_TRUE(core->SetSatellite(other->id()));
    Frames(2);
    EXPECT_TRUE(has(sent(), "exception: the registry is broken"));
    EXPECT_EQ(core->satelliteID, Iss);
    EXPECT_EQ(States::selectedSatelliteId, Iss);
    EXPECT_EQ(Engine::SettingsStore::Default().GetInt("SelectedSatelliteId", 0), Iss) << "saved";
    EXPECT_EQ(core->Object(), IssObject().get());
    EXPECT_TRUE(SkyCore::appearances.has_value());
    EXPECT_EQ(ErrorsStartingWith(log, "SkyCore.SetSatellite: " + std::to_string(other->id())), 1u);
}

// Glintor holds the compass as one observer among others: leaving it lets go of its own hold
// only, so the calibration panel, open across the mode change (keys 3, then 1), keeps the compass.
TEST_F(SkyCoreTest, LeavingGlintorLeavesTheCompassToTheCalibrationPanel) {
    Start();
    auto press = [&](Engine::KeyCode code) {
        Engine::InputFrame key;
        key.keysPressed = {code};
        key.keysReleased = {code};
        Engine::Input::Apply(key);
        Frames(2);
    };
    press(Engine::KeyCode::Alpha3);
    ASSERT_EQ(core->ViewerMode(), SkyCore::Mode::Glintor);
    EXPECT_TRUE(Engine::LocationSource::CompassEnabled());
    press(Engine::KeyCode::Alpha1);
    EXPECT_FALSE(Engine::LocationSource::CompassEnabled()) << "nobody holds it";

    auto& panel = Engine::GameObject::Create("CalibrationView").AddComponent<CalibrationView>();
    panel.Open();
    Frames(20);
    ASSERT_TRUE(Engine::LocationSource::CompassEnabled());
    press(Engine::KeyCode::Alpha3);
    press(Engine::KeyCode::Alpha1);
    ASSERT_EQ(core->ViewerMode(), SkyCore::Mode::Map);
    EXPECT_TRUE(Engine::LocationSource::CompassEnabled()) << "the open panel still holds it";
    EXPECT_TRUE(LocationManager::Instance()->HasCompassObservers());
    panel.Close();
    Frames(20);
    EXPECT_FALSE(Engine::LocationSource::CompassEnabled());
}

// New elements of a category rebuild the pass list at once, with no new selection: the catalogue
// server on 127.0.0.1 answers (late, as a slow network would) with the ISS half a revolution on.
class SkyCoreCatalogueTest : public SkyCoreTestBase<TestObjects> {
protected:
    void SetUp() override {
        SkyCoreTestBase::SetUp();
        Sky::Satellite_Appearance::Install();
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return Noon; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(Noon);
        // The service states keep naming the loopback server.
        objects = std::make_unique<TestObjects>(states);
        ServiceInitializer::RegisterInstance<Sky::IObjects>(objects.get());
    }
    void TearDown() override {
        release = true;
        Sky::SkyObjectCalculator::SatellitePasses = {};
        SkyCoreTestBase::TearDown();
    }
    // The line with its checksum (column 69) made anew.
    static std::string WithChecksum(std::string line) {
        int sum = 0;
        for (size_t i = 0; i < 68; ++i) sum += std::isdigit(static_cast<unsigned char>(line[i])) ? line[i] - '0' : line[i] == '-';
        line[68] = static_cast<char>('0' + sum % 10);
        return line;
    }
    std::shared_ptr<Sky::Satellite> IssObject() const {
        return objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, AppTest::Iss);
    }
    std::atomic<bool> release{false};
    SkyCore* core = nullptr;
};

TEST_F(SkyCoreCatalogueTest, NewElementsOfACategoryRebuildThePassList) {
    auto packaged = [](const char* start) {
        std::ifstream in("../data/tle/visual-2026-11-28.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(start, 0) == 0) return line;
        return std::string();
    };
    const std::string line1 = packaged("1 25544"), packaged2 = packaged("2 25544");
    ASSERT_FALSE(packaged2.empty());
    // The mean anomaly (columns 44-51) moved by 180 degrees.
    std::string line2 = packaged2;
    const double anomaly = std::stod(line2.substr(43, 8));
    char moved[16];
    std::snprintf(moved, sizeof moved, "%8.4f", std::fmod(anomaly + 180, 360));
    line2.replace(43, 8, moved, 8);
    line2 = WithChecksum(line2);
    server.Respond([this, line1, line2](const CatalogueClientTest::Asked& asked, httplib::Response& res) {
        for (int i = 0; i < 4000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Sgp4::Tle iss = Sgp4::Tle::Parse("ISS (ZARYA)", line1, line2);
        Json data;
        const std::string category = asked.variables.value("categoryId", "");
        if (category == ZandrelSatelliteLoader::BrightestCategoryIdentifier) {
            data["satelliteCategory"] = CategoryPage(category, "Brightest", 1, Nodes({iss}));
        } else {
            data["satelliteMasterCategories"] = Json::array();
            data["satelliteCategory"] = CategoryPage(ZandrelSatelliteLoader::MainCategoryIdentifier, "Main", 1, Nodes({iss}));
            data["satellites"] = Json::array({SatelliteNode(iss)});
        }
        res.set_content(Json{{"data", data}}.dump(), "application/json");
    });
    core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
    core->mainCamera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
    core->NowMode = false;
    core->JDspeed = 0;
    core->Create();
    // The held answers hold the pool: these frames do not wait for it.
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr && SkyCore::appearances.has_value(); }, false));
    ASSERT_TRUE(FramesUntil([&] { return core->Started(); }, false));
    SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(55, 83, 150));
    ASSERT_FALSE(SkyCore::appearances->empty());
    const Appearance before = SkyCore::appearances->at(static_cast<size_t>(SkyCore::appearanceIndex));
    int changes = 0;
    auto counted = SkyCore::AppearanceChanged().Subscribe([&] { ++changes; });
    release = true;
    ASSERT_TRUE(FramesUntil([&] { return IssObject()->Tle2 == line2 && changes > 0; }));
    // The list now holds the new elements' passes: half a revolution (some 46 minutes) away.
    const auto expected = Sky::Satellite_Appearance::GetAppearances(*IssObject(), *SkyCore::navigator, 3, Noon, Noon + 1, 10);
    ASSERT_FALSE(expected.empty());
    const Appearance now = SkyCore::appearances->at(static_cast<size_t>(SkyCore::appearanceIndex));
    EXPECT_NEAR(now.rise, expected.front().rise, 2.0 / 86400);
    EXPECT_GT(std::abs(now.rise - before.rise) * 1440, 10);
    EXPECT_EQ(core->satelliteID, Iss);
}

// A satellite whose elements cannot be propagated, selected, tracked, or both: its failure is
// logged once and skipped, the frames go on, a tracked one leaves the map (and stays tracked) and
// a selected one stays selected with the summary's warning.
TEST_F(SkyCoreTest, AFailingPropagationIsSkippedWhetherTheSatelliteIsSelectedTrackedOrBoth) {
    Start();
    struct Case {
        const char* what;
        bool selected, tracked;
    };
    std::vector<std::shared_ptr<Sky::Satellite>> others;
    for (const auto& [id, obj] : *objects->Table(SkyObjectType::Satellite))
        if (auto sat = std::dynamic_pointer_cast<Sky::Satellite>(obj); sat && id != Iss && others.size() < 3)
            others.push_back(sat);
    ASSERT_EQ(others.size(), 3u);
    const Case cases[] = {{"selected only", true, false}, {"tracked only", false, true}, {"selected and tracked", true, true}};
    for (size_t k = 0; k < 3; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        auto sat = others[k];
        const int id = sat->id();
        if (c.tracked) objects->Track(sat);
        ASSERT_TRUE(core->SetSatellite(c.selected ? id : Iss));
        core->RefreshTrackedGameObjects();
        Frames(2);
        Tarq::Testing::LogCapture log;
        auto failing = std::make_shared<FailingBody>();
        sat->baseObject()->ChangeBody(failing);
        for (int i = 0; i < 10; ++i) {
            Sky::TimeManager::Instance().SetJD(Sky::TimeManager::Instance().JD() + 1e-4);
            Frames(1);
        }
        EXPECT_GT(failing->calls, 0);
        EXPECT_EQ(ErrorsStartingWith(log, "UpdatePositions: " + std::to_string(id) + ", jd: "), 1u);
        EXPECT_TRUE(core->FailedSatellites().count(id));
        EXPECT_EQ(core->satelliteID, c.selected ? id : Iss);
        EXPECT_EQ(core->SatellitesGameObjects().count(id), c.selected ? 1u : 0u);
        if (c.tracked) {
            EXPECT_EQ(objects->TrackedIdentifiers().count(id), 1u) << "still tracked";
        }
        if (c.selected) {
            const auto lines = PassSummary::Lines(*core, 3);
            ASSERT_GE(lines.size(), 2u);
            EXPECT_NE(lines[1].find("no longer propagate"), std::string::npos) << lines[1];
        }
        // The ISS goes on being placed.
        const double jd = Sky::TimeManager::Instance().JD();
        Frames(1);
        EXPECT_GT(IssObject()->position.magnitude(), 1.0) << jd;
    }
}

}  // namespace
// The sky object's altitude of the packaged ISS agrees with the pass search's look angle at the
// rise, on the way up, at the culmination and at the set of its next passes, here and far south.
TEST_F(SkyCoreTest, TheIsssAltitudeInTheSkyIsThePassSearchs) {
    Start();
    auto iss = IssObject();
    for (const auto& place : {LocationService::Location(55, 83, 150), LocationService::Location(-33.5, -70.25, 500)}) {
        SkyCore::navigator->Observer().SetCurrentLocation(place);
        const auto passes = Sky::Satellite_Appearance::GetAppearances(*iss, *SkyCore::navigator, 3, Noon, Noon + 2, 0);
        ASSERT_EQ(passes.size(), 3u);
        double highest = -90;
        for (const auto& a : passes)
            for (double jd : {a.rise, (a.rise + a.max) / 2, a.max, a.set}) {
                const double pass = SkyCore::ElevationDegrees(*iss, jd);
                highest = std::max(highest, pass);
                EXPECT_NEAR(iss->GetAltitude(jd, *SkyCore::navigator), pass, 0.01) << place.Latitude() << " " << jd;
            }
        EXPECT_GT(highest, 10);
    }
}

// The nearest visible pass is the first pass of the full list, in the window, that can be seen by
// eye; from a start at night, by day and before the window holds none.
TEST_F(SkyCoreTest, TheNearestVisiblePassIsTheFirstVisibleOneOfTheWindow) {
    Start();
    auto iss = IssObject();
    const auto all = Sky::Satellite_Appearance::GetAppearances(*iss, *SkyCore::navigator, 1000, Noon - 1, Noon + 4, 0);
    int found = 0;
    for (const double from : {Noon, Noon + 0.3, Noon + 0.75, Noon + 1.5}) {
        const double to = from + 1.5;
        std::optional<Sky::Appearance> expected;
        for (const auto& a : all)
            if (a.rise != 0 && a.set > from && a.rise <= to && core->IsAppearanceVisible(*iss, a)) {
                expected = a;
                break;
            }
        const auto nearest = core->NearestVisibleAppearance(*iss, from, to);
        ASSERT_EQ(nearest.has_value(), expected.has_value()) << from;
        if (!nearest) continue;
        ++found;
        EXPECT_NEAR(nearest->rise, expected->rise, 2.0 / 86400) << from;
        EXPECT_TRUE(core->IsAppearanceVisible(*iss, *nearest)) << from;
    }
    EXPECT_GT(found, 0);
}

}  // namespace Tarq::Zandrel

namespace Tarq::Zandrel {
namespace {

using MathLib::QuaternionD;
using MathLib::Vector3D;

constexpr double Degree = 3.141592653589793 / 180;

// ERFA's celestial intermediate pole of date (the third row of the bias-precession-nutation
// matrix, in the GCRS) in world axes: the J2000 ecliptic, left-handed with y up.
Vector3D ErfaPoleInWorldAxes(double jd) {
    double rnpb[3][3];
    eraPnm06a(jd, 0, rnpb);
    const double eps = 0.4090928022894658;
    const double x = rnpb[2][0], y = rnpb[2][1], z = rnpb[2][2];
    const double X = x, Y = std::cos(eps) * y + std::sin(eps) * z, Z = -std::sin(eps) * y + std::cos(eps) * z;
    return Vector3D(-X, Z, -Y);
}

class SkyCoreFramingTest : public SkyCoreTest {
protected:
    // The clock moved to jd, and a frame run so that every position is of that date.
    void MoveTo(double jd) {
        Sky::TimeManager::Instance().SetJD(jd);
        Frames(1);
    }
    Vector3D Observer() const {
        const auto& place = SkyCore::navigator->Observer().CurrentLocation();
        return Mirosa::SkyObjectExtensions::GetLocalRotation(SkyCore::Objects->Earth(), Sky::TimeManager::Instance().JD()) *
               MathLib::MathEx::LonLatDegToDecart(place.Longitude(), place.Latitude());
    }
};

// The Earth's axis is ERFA's pole of date (within its nutation, which the Earth's model leaves out).
TEST_F(SkyCoreFramingTest, TheEarthsAxisIsErfasPoleOfDate) {
    Start();
    for (double jd : {Noon, Noon + 5.25}) {
        MoveTo(jd);
        EXPECT_LT(Vector3D::Angle(core->EarthAxis(), ErfaPoleInWorldAxes(jd)), 0.01 * Degree) << jd;
    }
}

// Map looks at the Earth from the satellite's side, tilted halfway toward its latitude, the
// Earth's axis up on the screen: the camera's forward lies in the satellite's meridian plane, half
// the satellite's latitude from the line to the centre, at two dates (the ISS north and south).
TEST_F(SkyCoreFramingTest, MapLooksFromTheSatellitesSideTiltedHalfwayToItsLatitude) {
    Start();
    int north = 0, south = 0;
    for (double jd : {Noon, Noon + 0.03, Noon + 0.06}) {
        MoveTo(jd);
        const QuaternionD R = core->SmallSatelliteRotation();
        const Vector3D forward = R * Vector3D(0, 0, 1), up = R * Vector3D(0, 1, 0);
        const Vector3D axis = ErfaPoleInWorldAxes(jd), d = -core->Object()->position.normalized();
        const double latitude = -std::asin(Vector3D::Dot(d, axis));
        (latitude > 0 ? north : south)++;
        EXPECT_NEAR(Vector3D::Angle(forward, d), std::abs(latitude) / 2, 0.02 * Degree) << jd;
        EXPECT_NEAR(Vector3D::Dot(forward, Vector3D::Cross(axis, d).normalized()), 0, 1e-3) << jd;
        EXPECT_GT(Vector3D::Dot(up, axis), std::cos(std::abs(latitude) / 2) - 1e-3) << jd;
        // Halfway: the satellite's latitude from the equator's side, half of it on the screen.
        EXPECT_NEAR(std::asin(Vector3D::Dot(-forward, axis)), latitude / 2, 0.02 * Degree) << jd;
    }
    EXPECT_GT(north, 0);
    EXPECT_GT(south, 0);
}

// Big looks along the track, tilted down by 0.16 of a quarter turn, while the satellite is far
// below the observer's horizon; while it is up, toward the observer, 0.08 of a quarter turn above
// them. The touch rotation composes with the framing.
TEST_F(SkyCoreFramingTest, BigLooksAlongTheTrackAndTowardTheObserverWhileTheSatelliteIsUp) {
    Start();
    const Appearance pass = (*SkyCore::appearances)[0];
    core->SetViewerMode(SkyCore::Mode::Big);

    MoveTo(pass.rise - 0.02);  // half an hour before the pass: the ISS far below the horizon
    ASSERT_LT(SkyCore::ElevationDegrees(*IssObject(), pass.rise - 0.02), -18);
    const double JD = Sky::TimeManager::Instance().JD();
    const Vector3D p = core->Object()->position, up = p.normalized();
    Vector3D track = IssObject()->baseObject()->GetEclipticPosition(JD + 0.001) - p;
    track = (track - up * Vector3D::Dot(track, up)).normalized();
    const QuaternionD F = core->TrackSatelliteRotation(QuaternionD::identity);
    const Vector3D forward = F * Vector3D(0, 0, 1);
    EXPECT_NEAR(Vector3D::Angle(forward, track), 0.16 * 90 * Degree, 1e-6);
    EXPECT_NEAR(Vector3D::Dot(forward, up), -std::sin(0.16 * 90 * Degree), 1e-6);
    EXPECT_GT(Vector3D::Dot(F * Vector3D(0, 1, 0), up), 0.9);
    // A touch turn about the camera's own up comes after the framing.
    const QuaternionD turn = QuaternionD::AngleAxis(0.3, Vector3D(0, 1, 0));
    const Vector3D turned = core->TrackSatelliteRotation(turn) * Vector3D(0, 0, 1);
    EXPECT_NEAR(Vector3D::Angle(turned, forward), 0.3, 0.05);

    MoveTo(pass.max);
    ASSERT_GT(SkyCore::ElevationDegrees(*IssObject(), pass.max), 10);
    const Vector3D toObserver = Observer() - core->Object()->position;
    const Vector3D looking = core->TrackSatelliteRotation(QuaternionD::identity) * Vector3D(0, 0, 1);
    const Vector3D above = core->Object()->position.normalized();
    EXPECT_NEAR(Vector3D::Angle(looking, toObserver), 0.08 * 90 * Degree, 1e-6);
    EXPECT_GT(Vector3D::Dot(looking, above), Vector3D::Dot(toObserver.normalized(), above));
}

// A selection in Map turns the Earth view to its framing over half a second (the viewer's frames
// advance it here); a mode change puts it there at once.
TEST_F(SkyCoreFramingTest, ANewSelectionTurnsTheEarthViewToItsFramingAModeChangeJumps) {
    Start();
    core->SetViewerMode(SkyCore::Mode::Big);
    core->SetViewerMode(SkyCore::Mode::Map);
    const QuaternionD target = core->SmallSatelliteRotation();
    EXPECT_LT(QuaternionD::Angle(core->viewer.Rotation(), target), 1e-6);
    core->viewer.Reset(QuaternionD::AngleAxis(1, Vector3D(0, 1, 0)) * target, std::nullopt, 1, false);
    core->RefreshScene("SetSatellite");
    EXPECT_NEAR(QuaternionD::Angle(core->viewer.Rotation(), target), 1, 1e-6);
    core->viewer.Update(0.1f);
    const double partWay = QuaternionD::Angle(core->viewer.Rotation(), target);
    EXPECT_GT(partWay, 1e-3);
    EXPECT_LT(partWay, 1 - 1e-3);
    for (int i = 0; i < 10; ++i) core->viewer.Update(0.1f);
    EXPECT_LT(QuaternionD::Angle(core->viewer.Rotation(), target), 1e-3);
}

}  // namespace
}  // namespace Tarq::Zandrel
