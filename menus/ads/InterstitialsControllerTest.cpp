#include "menus/ads/InterstitialsController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "framework/TestSupport.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/ads/testing/ScriptedAdNetwork.h"
#include "menus/services/RemoteConfig.h"
#include "services/ApplicationExtensions.h"

namespace {

using namespace Tarq;
using namespace Tarq::Service;
using namespace Tarq::Service::Ads;
using J = nlohmann::ordered_json;
using Event = Tarq::Testing::RecordingAnalytics::Event;

// An empty component that serves as the Caller on which the show task runs.
class Runner : public Engine::Component {};

// Replaces the process-wide services around each test and puts them back afterwards. Tests hold
// their controllers in locals, so these are gone before TearDown takes the clock and networks
// away.
class InterstitialsControllerTest : public Tarq::Testing::EngineTest {
protected:
    // The networks must be installed before Make, because a source takes its network from
    // AdNetworks in its constructor and keeps it.
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        ApplicationExtensions::ResetForTesting();
        provider = std::make_shared<Service::Ads::Testing::ScriptedConfigProvider>();
        RemoteConfig::Instance()->Init(provider);
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        network = std::make_shared<Service::Ads::Testing::ScriptedAdNetwork>();
        // One object stands behind both kinds, so loads and shows list the calls of Unity and
        // Facebook units together in a single order.
        AdNetworks::SetNetwork(AdNetworkKind::EngineAds, network);
        AdNetworks::SetNetwork(AdNetworkKind::SocialSdk, network);
        // The clock reads the member at each call, so a test moves time by assigning now.
        AdCenter::Clock = [this] { return now; };
        // A fixed seed makes random draws repeat from run to run.
        Engine::Random::InitState(7);
    }
    void TearDown() override {
        // The test clock captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        AdCenter::Clock = [] { return Engine::Application::realtimeSinceStartup(); };
        AdNetworks::ResetForTesting();
        Engine::DeviceInfo::SetSdkLevel(std::nullopt);
        ApplicationExtensions::ResetForTesting();
        EngineTest::TearDown();
    }
    // Publishes the rules as the ads_config_json option and raises the fetch signal, so a
    // controller that already exists reacts before this returns.
    void Rules(const J& rules) { provider->AnswerOptions({{"ads_config_json", rules}}); }
    static J Unit(const std::string& type, const std::string& value, const std::string& name) {
        return {{"type", type}, {"value", value}, {"unitID", name}};
    }
    std::vector<Event> Ad() const { return recorder->Of("Ad"); }
    std::unique_ptr<InterstitialsController> Make(InterstitialsController::Settings settings = OnSettings()) {
        return std::make_unique<InterstitialsController>(std::move(settings));
    }
    static InterstitialsController::Settings OnSettings() {
        return InterstitialsController::Settings([] { return true; });
    }

    std::shared_ptr<Service::Ads::Testing::ScriptedConfigProvider> provider;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
    std::shared_ptr<Service::Ads::Testing::ScriptedAdNetwork> network;
    double now = 100;
};

// Follows one advert from load to close in a waterfall of two units, where only the second one
// gets an advert.
TEST_F(InterstitialsControllerTest, MainIsNotLoadedThenShownWithItsUnitsNameAndIndex) {
    Rules(J::array({{{"adID", "Main"},
                     {"adUnits", J::array({Unit("UNITY", "u-1", "unity first"), Unit("facebook", "f-1", "social second")})}}}));
    auto controller = Make();
    // Both units are requested at once, in the order of the rules; the second does not wait for
    // the first to fail. The type "UNITY" also shows that case does not matter.
    EXPECT_EQ(network->loads, (std::vector<std::string>{"u-1", "f-1"}));
    EXPECT_FALSE(controller->CanShowAd("Main"));
    EXPECT_EQ(Ad(), (std::vector<Event>{{"Ad", "Try", "Main"}, {"Ad", "NotLoaded", "Main"}}));
    network->Answer("f-1", true);
    recorder->events.clear();
    controller->TryToShowInterstitial("Main");
    EXPECT_EQ(recorder->events, (std::vector<Event>{{"Ad", "Try", "Main"}, {"Ad", "Show", "Main"},
                                                    {"AdsWaterfall", "Show", "social second"}}));
    // The index counts from zero: "social second" is the second unit of Main, so it is logged as
    // 1.
    EXPECT_TRUE(log.HasInfo("AdsWaterfall social second 1"));
    EXPECT_EQ(network->shows, (std::vector<std::string>{"f-1"}));
    int opened = 0, closed = 0;
    auto c1 = controller->OnAdOpening().Subscribe([&] { ++opened; });
    auto c2 = controller->OnAdClosed().Subscribe([&] { ++closed; });
    // For a Facebook unit the click is what raises the opening event, so the test clicks and never
    // calls Open.
    network->Click("f-1");
    EXPECT_TRUE(controller->AdInProgress());
    network->Close("f-1");
    EXPECT_FALSE(controller->AdInProgress());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    // The used source is rebuilt and loads again.
    EXPECT_EQ(network->loads, (std::vector<std::string>{"u-1", "f-1", "f-1"}));
}

// Of the six entries under Main only "u-1" survives. A bad entry is logged and skipped without
// ending the reading of the rest.
TEST_F(InterstitialsControllerTest, UnitsAreReadWithTheirProblemsLogged) {
    // From level 26 on, a unit whose name contains "chartboost" in any case is left out; the next
    // test covers 25.
    Engine::DeviceInfo::SetSdkLevel(26);
    Rules(J::array({{{"adID", "Main"},
                     {"adUnits", J::array({Unit("Unity", "u-1", "a"), Unit("yandex", "y-1", "b"), J{{"value", "x"}},
                                           J{{"type", "unity"}}, Unit("unity", "c-1", "ChartBoost mediation"), 5})}},
                    {{"adUnits", J::array()}},
                    {{"adID", "Other"}}}));
    auto controller = Make();
    ASSERT_EQ(controller->adInfos.size(), 1u);
    const auto& units = controller->adInfos.at("Main").adUnits;
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].Type, InterstitialsController::AdUnit::Types::UNITY);
    for (const char* line : {"Unknown ad type: yandex", "Main: ad unit has no type", "Main: ad unit has no id", "No Ad ID set",
                             "Ad Other has no adUnits tag"})
        EXPECT_TRUE(log.HasError(line)) << line;
    EXPECT_TRUE(log.HasInfo("ADS: Skipping chartboost adUnit"));
    // These problems go to the log only, and no analytics event is sent for them.
    EXPECT_TRUE(Ad().empty());
}

TEST_F(InterstitialsControllerTest, BelowApiLevelTwentySixAChartboostUnitStays) {
    Engine::DeviceInfo::SetSdkLevel(25);
    Rules(J::array({{{"adID", "Main"}, {"adUnits", J::array({Unit("unity", "c-1", "chartboost")})}}}));
    auto controller = Make();
    EXPECT_EQ(controller->adInfos.at("Main").adUnits.size(), 1u);
}

// Covers three answers in a row: a duplicate ID, an unchanged set and an empty set. The infos read
// first survive all of them.
TEST_F(InterstitialsControllerTest, ARepeatedAdIdStopsTheReadingAndTheSameInfosChangeNothing) {
    const J main = {{"adID", "Main"}, {"adUnits", J::array({Unit("unity", "u-1", "a")})}};
    Rules(J::array({main, main, {{"adID", "Later"}, {"adUnits", J::array()}}}));
    auto controller = Make();
    // The second Main ends the reading with one Error event. The first Main is kept and Later is
    // never reached, which leaves one info.
    ASSERT_EQ(Ad().size(), 1u);
    EXPECT_EQ(Ad()[0].action, "Error");
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(Ad()[0].label.rfind("Exception: ", 0), 0u);
    EXPECT_EQ(controller->adInfos.size(), 1u);
    size_t loads = network->loads.size();
    // The same units again (a new name alone is no change): nothing is rebuilt.
    J renamed = main;
    renamed["adUnits"][0]["unitID"] = "renamed";
    Rules(J::array({renamed}));
    EXPECT_TRUE(log.HasInfo("Ads: Interstital controller [Same AdInfos were found]"));
    EXPECT_EQ(network->loads.size(), loads);
    recorder->events.clear();
    // An empty list is reported as an error and does not clear the infos already in use.
    Rules(J::array());
    EXPECT_EQ(Ad(), (std::vector<Event>{{"Ad", "Error", "No infos"}}));
    EXPECT_EQ(controller->adInfos.size(), 1u);
}

TEST_F(InterstitialsControllerTest, TwoAdIdsShareTheSourceOfOneUnit) {
    Rules(J::array({{{"adID", "Main"}, {"adUnits", J::array({Unit("facebook", "f-1", "a")})}},
                    {{"adID", "Second"}, {"adUnits", J::array({Unit("facebook", "f-1", "b")})}}}));
    auto controller = Make();
    EXPECT_EQ(controller->adUnitToAd.size(), 1u);
    // Compares the sources themselves: both waterfalls must hold the same one, or the unit "f-1"
    // would be loaded twice.
    EXPECT_EQ(controller->interstitials.at("Main")->ads()[0], controller->interstitials.at("Second")->ads()[0]);
}

// Uses Facebook units because a Unity source never counts as performing and so could not hold back
// the quit.
TEST_F(InterstitialsControllerTest, QuittingIsAllowedAfterAConfigurationChangeOnceTheLoadsHaveEnded) {
    Rules(J::array({{{"adID", "Main"}, {"adUnits", J::array({Unit("facebook", "f-1", "a")})}}}));
    auto controller = Make();
    EXPECT_EQ(ApplicationExtensions::CheckCount(), 1u);
    // The load of "f-1" is still unanswered, so its source is performing and the controller must
    // not be destroyed yet.
    EXPECT_FALSE(controller->CanBeDestroyed());
    Rules(J::array({{{"adID", "Main"}, {"adUnits", J::array({Unit("facebook", "f-1", "a"), Unit("facebook", "f-2", "b")})}}}));
    EXPECT_FALSE(controller->CanBeDestroyed());
    network->Answer("f-1", true);
    // A failed load ends the wait just as a successful one does.
    network->Answer("f-2", false);
    EXPECT_TRUE(controller->CanBeDestroyed());
    // A close after the change arrives once.
    int closed = 0;
    auto c = controller->OnAdClosed().Subscribe([&] { ++closed; });
    // The final true makes the show immediate, so the network has it without any frames passing.
    controller->ShowInterstitialForced("Main", std::nullopt, true);
    network->Close("f-1");
    EXPECT_EQ(closed, 1);
    controller->Destroy();
    EXPECT_EQ(ApplicationExtensions::CheckCount(), 0u);
}

// The switch is a callback, so the test can turn adverts on and off under a living controller.
TEST_F(InterstitialsControllerTest, AdvertsOffSendNothingAndDestroyStoresTheSessionLength) {
    Rules(J::array({{{"adID", "Main"}, {"adUnits", J::array({Unit("unity", "u-1", "a")})}}}));
    bool on = false;
    auto off = Make(InterstitialsController::Settings([&] { return on; }));
    // Turning adverts on later does not revive a controller made while they were off: it has
    // loaded nothing and still refuses without an event.
    on = true;
    EXPECT_FALSE(off->CanShowAd("Main"));
    EXPECT_TRUE(Ad().empty());
    EXPECT_TRUE(network->loads.empty());
    auto controller = Make(InterstitialsController::Settings([&] { return on; }));
    EXPECT_EQ(network->loads.size(), 1u);
    on = false;
    EXPECT_FALSE(controller->CanShowAd("Main"));
    EXPECT_TRUE(Ad().empty());
    // The whole clock value counts as the session, not the 20 passed since the controller was
    // made: (300 + 120) / 6 is 70.
    now = 120;
    controller->Destroy();
    // (60 × 5 + 120) / 6
    EXPECT_FLOAT_EQ(Engine::SettingsStore::Default().GetFloat("MediumSession", 0), 70);
}

// Each refusal is a Try followed by its reason, and a refusal for delay or probability leaves the
// network alone.
TEST_F(InterstitialsControllerTest, DelayAndIgnoreAreReportedAndDoNotReload) {
    Rules(J::array({{{"adID", "Main"}, {"adDelayInPercents", 0.5}, {"adUnits", J::array({Unit("unity", "u-1", "a")})}},
                    {{"adID", "Never"}, {"adProbability", 0}, {"adUnits", J::array({Unit("unity", "u-2", "b")})}}}));
    auto controller = Make();
    size_t loads = network->loads.size();
    // Early enough for Main's delay to hold; at the fixture's usual 100 the clock would be much
    // further on.
    now = 29;
    EXPECT_FALSE(controller->CanShowAd("Main"));
    EXPECT_FALSE(controller->CanShowAd("Never"));
    EXPECT_EQ(Ad(), (std::vector<Event>{{"Ad", "Try", "Main"}, {"Ad", "Delay", "Main"}, {"Ad", "Try", "Never"},
                                        {"Ad", "Ignore", "Never"}}));
    EXPECT_EQ(network->loads.size(), loads);
    // An ID absent from the rules is refused without even a Try, so the count stays at four.
    EXPECT_FALSE(controller->CanShowAd("Unknown"));
    EXPECT_EQ(Ad().size(), 4u);
}

TEST_F(InterstitialsControllerTest, AForcedShowOfAnUnknownUnitIsAnErrorAndThePanelOpensOnlyWhenNotImmediate) {
    J unit = Unit("unity", "u-1", "a");
    unit["usePanel"] = true;
    Rules(J::array({{{"adID", "Main"}, {"adUnits", J::array({unit})}}}));
    std::vector<std::string> panels;
    auto settings = OnSettings();
    settings.OpenAdPanel = [&](InterstitialsController&, const std::string& id, const std::string& adUnit) {
        panels.push_back(id + "/" + adUnit);
    };
    auto controller = Make(settings);
    // The Show event is sent although the unit is unknown, so Show counts the request and not an
    // advert on screen.
    controller->ShowInterstitialForced("Main", std::string("nope"), false);
    EXPECT_TRUE(log.HasError("InterstitialsController: unknown ad info or ad unit passed!"));
    EXPECT_EQ(Ad(), (std::vector<Event>{{"Ad", "Show", "Main"}}));
    network->Answer("u-1", true);
    EXPECT_EQ(controller->LoadedAdUnit("Main"), "u-1");
    // With usePanel set and the show not immediate, the panel callback receives the ad and its
    // loaded unit, and the network is not asked to show.
    controller->ShowInterstitialForced("Main", std::nullopt, false);
    EXPECT_EQ(panels, (std::vector<std::string>{"Main/u-1"}));
    EXPECT_TRUE(network->shows.empty());
    // An immediate show goes past the panel straight to the network.
    controller->ShowInterstitialForced("Main", std::string("u-1"), true);
    EXPECT_EQ(network->shows, (std::vector<std::string>{"u-1"}));
}

// OnAfterAdShow must run once per show however it ends: by a refusal of the network, by having
// nothing loaded, or by a close. Otherwise the caller would stay in its waiting state.
TEST_F(InterstitialsControllerTest, TheShowTaskEndsWhenTheShowFails) {
    Rules(J::array({{{"adID", "Main"}, {"adUnits", J::array({Unit("unity", "u-1", "a")})}}}));
    auto& runner = Engine::GameObject::Create("runner").AddComponent<Runner>();
    int before = 0, after = 0;
    auto settings = OnSettings();
    settings.Caller = &runner;
    settings.OnBeforeAdShow = [&] { ++before; };
    settings.OnAfterAdShow = [&] { ++after; };
    auto controller = Make(settings);
    network->Answer("u-1", true);
    controller->TryToShowInterstitial("Main");
    // The callback before the advert runs at once, ahead of the pause that the frames below step
    // through.
    EXPECT_EQ(before, 1);
    Frames(12);  // past the second before the advert
    EXPECT_EQ(network->shows, (std::vector<std::string>{"u-1"}));
    // The advert is now on screen, and the task waits until the network reports its end.
    EXPECT_EQ(after, 0);
    network->FailShow("u-1", "gone");
    Frames(2);
    EXPECT_EQ(after, 1);

    // With nothing loaded the task does not wait either.
    controller->ShowInterstitialForced("Main", std::nullopt, false);
    Frames(14);
    EXPECT_EQ(after, 2);
    // And a closed advert ends it as well.
    network->Answer("u-1", true);
    controller->ShowInterstitialForced("Main", std::nullopt, false);
    Frames(12);
    network->Close("u-1");
    Frames(2);
    EXPECT_EQ(after, 3);
}

TEST_F(InterstitialsControllerTest, OnThisPlatformEveryDecisionEndsInNotLoaded) {
    // Drops the scripted networks from SetUp, so the sources made below use the platform's own.
    AdNetworks::ResetForTesting();
    Rules(J::array({{{"adID", "Main"}, {"adUnits", J::array({Unit("unity", "u-1", "a")})}}}));
    auto controller = Make();
    // The failure arrives within these frames, not during Make.
    Frames(2);
    EXPECT_EQ(recorder->Of("Ad").back(), (Event{"Ad", "FailedToLoad", ""}));
    EXPECT_EQ(recorder->Of("Ad").size(), 1u);
    EXPECT_FALSE(controller->CanShowAd("Main"));
    EXPECT_EQ(recorder->Of("Ad").back(), (Event{"Ad", "NotLoaded", "Main"}));
    // A failed load must not keep the application from quitting.
    EXPECT_TRUE(controller->CanBeDestroyed());
}

}  // namespace
