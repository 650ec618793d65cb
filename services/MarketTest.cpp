/*
 * Checks which address a market request turns into and how the settings facade falls back to
 * defaults. The fixture replaces the URL opener's history, the analytics and the app list with
 * known state, so the expected addresses depend only on the one app it loads. The settings are
 * written partly through the store and partly through the facade, to cover both damaged and
 * well-formed values.
 */
#include "services/Market.h"

#include "engine/platform/SettingsStore.h"
#include "engine/platform/UrlOpener.h"
#include "framework/TestSupport.h"
#include "framework/Versions.h"
#include "framework/testing/RecordingAnalytics.h"
#include "services/AppIds.h"

namespace {

using Tarq::Market;

class MarketTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::UrlOpener::ResetForTesting();
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        Tarq::Service::Apps::AppIds::ResetForTesting();
        auto& ids = Tarq::Service::Apps::AppIds::Instance();
        // One app, registered under the running bundle's own identifier, so %BUNDLE_ID% and the
        // name "self" both lead to store.self.
        ids.LoadAppsInfo(Tarq::Service::Apps::Json::parse(R"([{"bundleId":")" + Tarq::Versions::BundleId() +
                                                          R"(","name":"self","platform":"android","marketId":"store.self"}])"),
                         false);
    }
    void TearDown() override {
        // The app list is a singleton and would carry the test app into later tests.
        Tarq::Service::Apps::AppIds::ResetForTesting();
        EngineTest::TearDown();
    }
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
};

TEST_F(MarketTest, Addresses) {
    struct Case {
        std::string path, source, campaign, url;
    } cases[] = {
        {"%TARQ_APPS%", "", "", "market://search?q=pub:Brevantis"},
        {"%BUNDLE_ID%", "menu", "spring", "market://details?id=store.self&referrer=utm_source%3Dmenu%26utm_campaign%3Dspring"},
        {"%BUNDLE_ID%", "menu", "", "market://details?id=store.self"},
        {"self", "", "", "market://details?id=store.self"},
        {"https://site.example/a", "", "", "https://site.example/a"},
        {"Somebody", "", "", "market://search?q=pub:Somebody"},
    };
    for (auto& c : cases) EXPECT_EQ(Market::OpenMarket(c.path, true, c.source, c.campaign, true), c.url) << c.path;
    // One opening per case: the fixture cleared the opener's history, so earlier tests do not
    // count.
    EXPECT_EQ(Engine::UrlOpener::Opened().size(), std::size(cases));
    EXPECT_EQ(recorder->Of("Market").at(0), (Tarq::Testing::RecordingAnalytics::Event{"Market", "OpenURL", "market://search?q=pub:Brevantis"}));
}

TEST_F(MarketTest, CloudManagerReadsFallBackToTheDefault) {
    auto& cloud = Tarq::CloudManager::Instance();
    auto& store = Engine::SettingsStore::Default();
    store.SetString("d.empty", "");
    store.SetString("d.bad", "abc");
    EXPECT_EQ(cloud.ReadLocalKeyDoubleValue("d.empty", 2.5), 2.5);
    EXPECT_EQ(cloud.ReadLocalKeyDoubleValue("d.bad", 2.5), 2.5);
    EXPECT_EQ(cloud.ReadCloudKeyDoubleValue("d.empty", 3.5), 3.5);
    // 0.1 has no exact binary form, so this also checks that the default survives its trip through
    // text.
    EXPECT_EQ(cloud.ReadLocalKeyDoubleValue("d.missing", 0.1), 0.1);
    cloud.WriteDoubleValue("d.x", 1.25);
    EXPECT_EQ(store.GetString("d.x"), "1.25");
    EXPECT_EQ(cloud.ReadLocalKeyDoubleValue("d.x", 0), 1.25);
    cloud.WriteIntegerValue("i", 7);
    EXPECT_EQ(cloud.ReadLocalKeyIntegerValue("i", 0), 7);
    // The cloud integer read ignores the 7 just stored and gives back its default.
    EXPECT_EQ(cloud.ReadCloudKeyIntegerValue("i", 3), 3);
    std::string changed;
    cloud.OnValueChanged = [&](const std::string& key) { changed = key; };
    cloud.UpdateValueForKey("k");
    EXPECT_EQ(changed, "k");
    // The manager outlives the test and the handler refers to a local variable, so it must be
    // removed before returning.
    cloud.OnValueChanged = nullptr;
}

}  // namespace
