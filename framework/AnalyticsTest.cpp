/*
 * Checks the analytics front end, the service key lookup and the launch counters from end to end.
 * The tests log through the public calls, then read back the JSON lines recorded for the SDK or
 * the captured log. Two small filters cover reshaping and skipping. The AppAnalytics tests run on
 * a clock held in the fixture and imitate restarts through Launch.
 */
#include "framework/Analytics.h"

#include <gtest/gtest.h>

#include "engine/platform/CloudServices.h"
#include "engine/core/Config.h"
#include "framework/AppAnalytics.h"
#include "framework/AppIdentifier.h"
#include "framework/ConfigurationConstants.h"
#include "framework/ServiceAnalyticsComponent.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"
#include "framework/Versions.h"

namespace Tarq {
namespace {

// The kind of filter the network code adds: request failures become "Domain" / "ErrorCode" events.
class NetworkFilter : public IAnalyticsFilter {
public:
    bool ShouldSkipEvent(AnalyticsComponentType, const std::string&, const std::string&) override { return false; }
    std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType, const std::string& category,
                                                      const std::string& action,
                                                      const std::optional<std::string>& label,
                                                      std::string& newCategory) override {
        // Declining leaves the event to later filters or to the plain form.
        if (category != "RequestError") return std::nullopt;
        newCategory = category;
        // RequestError, api.host.test, 404 becomes Domain=api.host.test and ErrorCode=404; a
        // missing label gives an empty ErrorCode.
        return AnalyticsParameters{{"Domain", action}, {"ErrorCode", label.value_or("")}};
    }
    void Destroy() override { ++destroyed; }
    int destroyed = 0;
};

// Skips the SDK back end only. For other back ends it writes a category yet returns nothing, which
// shows that the category of a declining filter is not used.
class SkipService : public IAnalyticsFilter {
public:
    bool ShouldSkipEvent(AnalyticsComponentType type, const std::string&, const std::string&) override {
        return type == AnalyticsComponentType::Service;
    }
    std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType, const std::string&, const std::string&,
                                                      const std::optional<std::string>&, std::string& c) override {
        c = "ignored";
        return std::nullopt;
    }
    void Destroy() override {}
};

class AnalyticsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        Versions::ResetForTesting();
    }
    // The SDK's logged events as "name {parameters}".
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (auto& line : JsonLines(Engine::CloudServices::AnalyticsEventsPath())) {
            // Other records, such as the start record, share the file and would upset the exact
            // comparisons.
            if (line["call"] != "logEvent") continue;
            std::string text = line["name"];
            if (line.contains("parameters")) text += " " + line["parameters"].dump();
            sent.push_back(text);
        }
        return sent;
    }
};

// The order of calls matters: the two events before LogScreen carry no Screen parameter, and every
// later one carries Sky.
TEST_F(AnalyticsTest, PlainEventsReachTheSdkWithTheExactLabels) {
    Analytics::LogEvent("A", "B", "C");
    Analytics::LogEvent("A", "B");
    Analytics::LogScreen("Sky");
    Analytics::LogEvent("A", "B", "C");
    // With an empty label the expected record has neither Label nor Value; the next call, labelled
    // gold, records both.
    Analytics::LogEventWithValue("Buy", "Item", "", 5);
    Analytics::LogEventWithValue("Buy", "Item", "gold", 5);
    Analytics::LogError("broken", true);
    Analytics::LogEvent("Params", AnalyticsParameters{{"k", "v"}});
    // Parameter names are expected in byte order, upper case first, which is why Screen comes
    // before k.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          R"(A - B {"Label":"C"})",
                          "A - B",
                          R"(A - B {"Label":"C","Screen":"Sky"})",
                          R"(Buy - Item {"Screen":"Sky"})",
                          R"(Buy - Item {"Label":"gold","Screen":"Sky","Value":"5"})",
                          R"(Error {"IsFatal":"True","Message":"broken","Screen":"Sky"})",
                          R"(Params {"Screen":"Sky","k":"v"})",
                      }));
    // The first two records come from the start of the SDK, before any event: one with the key,
    // the next with the version.
    auto lines = JsonLines(Engine::CloudServices::AnalyticsEventsPath());
    EXPECT_EQ(lines[0]["call"], "start");
    EXPECT_EQ(lines[0]["apiKey"], "defaultApiKey");
    EXPECT_EQ(lines[1]["version"], Versions::Version().ToString());  // the packaged versions.json
}

TEST_F(AnalyticsTest, FiltersReshapeOrSkipPerBackEndAndOnLogEventFollowsEachEvent) {
    // Creating the instance already registers the SDK back end through Awake, so the debug one
    // added below is the second.
    auto* analytics = Analytics::Instance();
    auto network = std::make_shared<NetworkFilter>();
    analytics->AddFilter(std::make_shared<SkipService>());
    analytics->AddAnalytics(std::make_shared<DebugAnalyticsComponent>());
    int events = 0;
    auto c = analytics->OnLogEvent().Subscribe([&] { ++events; });
    Analytics::LogEvent("Menu", "Open", "Settings");
    EXPECT_TRUE(Sent().empty());  // skipped for the SDK back end only
    EXPECT_TRUE(log.HasInfo("Analytics.event: category: Menu action: Open label: Settings"));

    // The second half needs a front end without SkipService. After the reset the old pointer and
    // subscription belong to the former instance, so both are taken anew.
    Engine::FrameLoop::Reset();
    ResetSingletonsForTesting();
    analytics = Analytics::Instance();
    analytics->AddFilter(network);
    analytics->AddAnalytics(std::make_shared<DebugAnalyticsComponent>());
    c = analytics->OnLogEvent().Subscribe([&] { ++events; });
    Analytics::LogScreen("Map");
    Analytics::LogEvent("RequestError", "api.host.test", "404");
    EXPECT_EQ(Sent().back(), R"(RequestError {"Domain":"api.host.test","ErrorCode":"404","Screen":"Map"})");
    EXPECT_TRUE(log.HasInfo("Analytics.event: category: RequestError params: \n[Domain : api.host.test] [ErrorCode : 404] "));
    EXPECT_TRUE(log.HasInfo("Analytics.screen: Map"));
    // One event from each half: Menu counts although the SDK back end skipped it, RequestError
    // counts once for two back ends, and LogScreen adds nothing.
    EXPECT_EQ(events, 2);
    // Quitting destroys the singleton, which calls Destroy on its filter once. The later event
    // finds no live instance, so the number of records stays the same.
    Engine::Application::Quit();
    EXPECT_EQ(network->destroyed, 1);
    size_t before = Sent().size();
    Analytics::LogEvent("After", "Quit");
    EXPECT_EQ(Sent().size(), before);
}

TEST_F(AnalyticsTest, EmptyServiceKeySettingFallsBackToTheDefaultKey) {
    Engine::Config::Set("AnalyticsServiceKey.apiKey", "");
    ConfigurationConstants::SetConstant("AnalyticsServiceKey", "apiKey", "");
    // The key is cached after its first lookup, so the cache has to be cleared after the settings
    // change for them to be seen.
    AnalyticsServiceIdentifier::ResetForTesting();
    EXPECT_EQ(AnalyticsServiceIdentifier::ApiKey(), "defaultApiKey");
    // Constructing the component is enough to write the start record that is read next.
    ServiceAnalyticsComponent component;
    EXPECT_EQ(JsonLines(Engine::CloudServices::AnalyticsEventsPath()).front()["apiKey"], "defaultApiKey");
    // Reached even if a check above fails, since EXPECT does not leave the test, so the changed
    // constant does not leak into later tests.
    ConfigurationConstants::ResetForTesting();
}

// Gives AppAnalytics a clock that moves only when a test changes _now, and a scratch folder for
// the packaged version file.
class AppAnalyticsTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        _packaged = Testing::ScratchFolder("packaged");
        Engine::Application::SetStreamingAssetsPath(_packaged);
        AppAnalytics::Now = [this] { return _now; };
        AppAnalytics::UtcNow = [this] { return _now; };
    }
    void TearDown() override {
        // The replaced clocks capture this fixture, and the static functions outlive it, so the
        // real clocks must be put back before it goes away.
        AppAnalytics::Now = [] { return Engine::DateTime::Now(); };
        AppAnalytics::UtcNow = [] { return Engine::DateTime::UtcNow(); };
        AnalyticsTest::TearDown();
    }
    // Imitates a restart with the given packaged version. Cached version and settings are dropped
    // before the component is created, so its counters must come from what the previous launch
    // stored. Each call returns a new component, and tests should use only the latest one.
    AppAnalytics& Launch(const std::string& version) {
        Utils::WriteAllText(_packaged + "/versions.json", R"({"version":")" + version + R"("})");
        Versions::ResetForTesting();
        Engine::FrameLoop::Reset();
        Engine::SettingsStore::ForgetAll();
        return Engine::GameObject::Create("AppAnalytics").AddComponent<AppAnalytics>();
    }
    std::string _packaged;
    Engine::DateTime _now{2026, 12, 1, 10, 0, 0};
};

TEST_F(AppAnalyticsTest, LaunchCountersAndTheFirstLaunchAfterAnUpdate) {
    // There are 10000000 ticks in a second, so a day has 86400 times that, 864000000000.
    int day1 = static_cast<int>(_now.Ticks() / 864000000000LL);
    auto* app = &Launch("1.2.6");
    EXPECT_EQ(app->LaunchesAfterInstall(), 1);
    EXPECT_EQ(app->LaunchesAfterLastUpdate(), 1);
    EXPECT_EQ(app->DaysAfterLastUpdate(), 0);
    // Same version three days later: both counters go from 1 to 2, and the update day stays,
    // giving 3 days.
    _now = _now.AddTicks(3 * 864000000000LL);
    app = &Launch("1.2.6");
    EXPECT_EQ(app->LaunchesAfterInstall(), 2);
    EXPECT_EQ(app->LaunchesAfterLastUpdate(), 2);
    EXPECT_EQ(app->DaysAfterLastUpdate(), 3);
    // A new version restarts only the update counter and the update day; launches since install go
    // on to 3.
    app = &Launch("1.3");
    EXPECT_EQ(app->LaunchesAfterInstall(), 3);
    EXPECT_EQ(app->LaunchesAfterLastUpdate(), 1);
    EXPECT_EQ(app->DaysAfterLastUpdate(), 0);
    // Dropping the settings held in memory makes the next reads prove that the values were stored.
    Engine::SettingsStore::ForgetAll();
    EXPECT_EQ(Engine::SettingsStore::Default().GetInt("LastUpdateDay"), day1 + 3);
    EXPECT_EQ(Engine::SettingsStore::Default().GetInt("LaunchesAfterInstall"), 3);
}

TEST_F(AppAnalyticsTest, RefreshOnlyAfterMoreThanAnHourSinceThePreviousReturn) {
    auto& app = Launch("1.0.0");
    int refreshes = 0;
    auto c = app.NeedToRefreshData().Subscribe([&] { ++refreshes; });
    // Time moves while the application is paused, so the return sees the whole absence.
    auto away = [&](int seconds) {
        Engine::Application::Pause(true);
        _now = _now.AddTicks(seconds * 10000000LL);
        Engine::Application::Pause(false);
    };
    // Exactly 3600 seconds is not enough, as the limit must be exceeded.
    away(3600);
    EXPECT_EQ(refreshes, 0);
    away(3601);
    EXPECT_EQ(refreshes, 1);
    // Time in the foreground counts as well: 1800 seconds in use and 1801 away pass the limit
    // together, though neither would alone.
    _now = _now.AddTicks(1800 * 10000000LL);
    EXPECT_FLOAT_EQ(app.TimeSinceBackground(), 1800.f);
    away(1801);  // 3601 s since the previous return
    EXPECT_EQ(refreshes, 2);
}

}  // namespace
}  // namespace Tarq
