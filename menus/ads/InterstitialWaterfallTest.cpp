/*
 * Drives waterfalls of one or two real source objects against a scripted network that records
 * loads and shows by ad-unit identifier. A test asks the waterfall to load, plays the network's
 * part with Answer, Open, Click, Close or FailShow, and then checks what the waterfall reports or
 * forwards. Nothing is answered until the test says so, which lets it check the state between
 * request and answer.
 */
#include "menus/ads/InterstitialWaterfall.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "menus/ads/NetworkInterstitialAd.h"
#include "menus/ads/testing/ScriptedAdNetwork.h"

namespace {

using namespace Tarq;
using namespace Tarq::Service::Ads;

class InterstitialWaterfallTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        network = std::make_shared<Service::Ads::Testing::ScriptedAdNetwork>();
        // Both kinds get the same scripted network, so a test that mixes them finds its loads and
        // shows in one place.
        AdNetworks::SetNetwork(AdNetworkKind::EngineAds, network);
        AdNetworks::SetNetwork(AdNetworkKind::SocialSdk, network);
        a = std::make_shared<SocialSdkInterstitialAd>("a");
        b = std::make_shared<SocialSdkInterstitialAd>("b");
    }
    void TearDown() override {
        // The registration is static and outlives the fixture, so it is taken back before the base
        // class tears down.
        AdNetworks::ResetForTesting();
        EngineTest::TearDown();
    }
    std::shared_ptr<Service::Ads::Testing::ScriptedAdNetwork> network;
    std::shared_ptr<IInterstitialAd> a, b;
};

// An empty waterfall still counts as requested, because IsRequested is constant, and LoadAd still
// logs its count of zero.
TEST_F(InterstitialWaterfallTest, WithoutSourcesNothingIsLoadedAndShowDoesNothing) {
    InterstitialWaterfall waterfall({});
    EXPECT_FALSE(waterfall.IsLoaded());
    EXPECT_FALSE(waterfall.IsPerforming());
    EXPECT_TRUE(waterfall.IsRequested());
    EXPECT_EQ(waterfall.AdUnit(), std::nullopt);
    EXPECT_FALSE(waterfall.Show(std::nullopt));
    waterfall.LoadAd();
    EXPECT_TRUE(log.HasInfo("ADS: loading 0 ads"));
}

TEST_F(InterstitialWaterfallTest, TheFirstLoadedSourceInOrderIsShownAndMarked) {
    InterstitialWaterfall waterfall({a, b});
    std::vector<std::string> shown;
    // The connection is kept in a variable because the subscription ends with it.
    auto connection = waterfall.OnShowAd().Subscribe([&](const std::string& unit) { shown.push_back(unit); });
    waterfall.LoadAd();
    EXPECT_EQ(network->loads, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(waterfall.IsPerforming());
    // Requested but not loaded: not asked again.
    waterfall.LoadAd();
    EXPECT_EQ(network->loads.size(), 2u);
    // The second source answers first and is offered until the first one loads too. Configuration
    // order decides, not the order of arrival.
    network->Answer("b", true);
    EXPECT_EQ(waterfall.AdUnit(), "b");
    network->Answer("a", true);
    EXPECT_EQ(waterfall.AdUnit(), "a");
    EXPECT_TRUE(waterfall.Show(std::nullopt));
    EXPECT_EQ(network->shows, (std::vector<std::string>{"a"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(waterfall.Failed(a.get()));
    EXPECT_FALSE(waterfall.Failed(b.get()));
    // Only the marked source is rebuilt, so the advert already loaded by the other one survives
    // the refresh.
    waterfall.Refresh();
    EXPECT_FALSE(waterfall.Failed(a.get()));
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_TRUE(b->IsLoaded());
}

TEST_F(InterstitialWaterfallTest, ShowWithAUnitThatIsNotLoadedDoesNothing) {
    InterstitialWaterfall waterfall({a, b});
    waterfall.LoadAd();
    network->Answer("a", true);
    // The other unit is loaded but does not stand in for the requested one. The refusal leaves it
    // loaded, so the next call can still show it.
    EXPECT_FALSE(waterfall.Show(std::string("b")));
    EXPECT_TRUE(network->shows.empty());
    EXPECT_TRUE(waterfall.Show(std::string("a")));
    EXPECT_EQ(network->shows, (std::vector<std::string>{"a"}));
}

TEST_F(InterstitialWaterfallTest, AFailedLoadIsReportedOnceWhenEverySourceHasFailed) {
    InterstitialWaterfall waterfall({a, b});
    std::vector<std::string> failures;
    auto connection = waterfall.OnAdFailedToLoad().Subscribe(
        [&](IInterstitialAd* sender, const InterstitialAdFailedToLoadEventArgs& args) {
            // The combined failure names the waterfall as sender, unlike the forwarded events,
            // which name the source.
            EXPECT_EQ(sender, &waterfall);
            failures.push_back(args.Message);
        });
    waterfall.LoadAd();
    network->Answer("a", false, "no fill a");
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(waterfall.Failed(a.get()));
    network->Answer("b", false, "no fill b");
    // The report carries the arguments of the failure that completed the set, here the second one.
    EXPECT_EQ(failures, (std::vector<std::string>{"no fill b"}));
    // Failed sources stay out of loading until a refresh.
    waterfall.LoadAd();
    EXPECT_EQ(network->loads.size(), 2u);
    waterfall.Refresh();
    waterfall.LoadAd();
    // Two loads from the first round and two after the refresh make 4. Without the refresh the
    // count stayed at 2.
    EXPECT_EQ(network->loads.size(), 4u);
    network->Answer("a", false);
    network->Answer("b", false);
    // Refresh also reopened the reporting, so the second full round of failures adds one more
    // report.
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(InterstitialWaterfallTest, ADestroyedWaterfallNoLongerForwardsItsSourcesEvents) {
    auto old = std::make_unique<InterstitialWaterfall>(std::vector<std::shared_ptr<IInterstitialAd>>{a});
    int oldCloses = 0, closes = 0;
    auto c1 = old->OnAdClosed().Subscribe([&](IInterstitialAd*) { ++oldCloses; });
    old->LoadAd();
    // The old waterfall stays alive to the end of the test, so its zero count comes from the
    // dropped subscriptions and not from a deleted object.
    old->Destroy();
    // The destroyed source is neither requested nor performing, and loads again when asked.
    EXPECT_FALSE(a->IsRequested());
    EXPECT_FALSE(a->IsPerforming());
    network->Answer("a", true);  // the answer of the dropped load
    EXPECT_FALSE(a->IsLoaded());
    InterstitialWaterfall fresh({a});
    auto c2 = fresh.OnAdClosed().Subscribe([&](IInterstitialAd*) { ++closes; });
    fresh.LoadAd();
    network->Answer("a", true);
    EXPECT_TRUE(fresh.Show(std::nullopt));
    network->Open("a");
    network->Close("a");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(oldCloses, 0);
}

TEST_F(InterstitialWaterfallTest, TheSourcesMapTheNetworksEvents) {
    auto engine = std::make_shared<EngineAdsInterstitialAd>("e");
    InterstitialWaterfall waterfall({engine, a});
    int openings = 0;
    std::vector<std::string> showFailures;
    auto c1 = waterfall.OnAdOpening().Subscribe([&](IInterstitialAd*) { ++openings; });
    auto c2 = waterfall.OnAdFailedToShow().Subscribe(
        [&](IInterstitialAd*, const std::string& message) { showFailures.push_back(message); });
    waterfall.LoadAd();
    // The engine maker's source never performs and forgets its request on a failure.
    EXPECT_FALSE(engine->IsPerforming());
    // One failure of two sources marks this one only. The later Show therefore passes over it and
    // picks the social source, although it comes second.
    network->Answer("e", false, "7 no fill");
    EXPECT_FALSE(engine->IsRequested());
    network->Answer("a", true);
    waterfall.Show(std::nullopt);
    // The social source opens on the click, not on the network's opening.
    network->Open("a");
    EXPECT_EQ(openings, 0);
    network->Click("a");
    EXPECT_EQ(openings, 1);
    network->FailShow("a", "expired");
    EXPECT_EQ(showFailures, (std::vector<std::string>{"expired"}));
}

}  // namespace
