// The rating rules: their files across restarts, the conditions and day numbers, the cached
// answer, and the native review's rule.
#include "menus/alerts/RateNotificationCenter.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/DeviceInfo.h"
#include "framework/Device.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"
#include "framework/Versions.h"
#include "menus/alerts/testing/AlertsTestSupport.h"

namespace Tarq::Service {
namespace {

using Json = nlohmann::ordered_json;
using Center = RateNotificationCenter;

// Every test works on its own day, a fake configuration and at most one centre. A restart is
// simply a second Launch over the files that the first one left.
class RateNotificationCenterTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Versions::ResetForTesting();
        Engine::DeviceInfo::Reset();
        Device::ResetForTesting();
        // The clock reads today at every call, so a test moves it with a plain ++today. The seven
        // hours must not show: 739767 days and 7 hours still give day number 739767.
        Center::UtcNow = [this] { return Engine::DateTime(today * Engine::TimeSpan::TicksPerDay + 7 * Engine::TimeSpan::TicksPerHour); };
        config = std::make_shared<Interface::Alerts::Testing::FakeConfig>();
    }
    void TearDown() override {
        center.reset();
        // UtcNow is static and outlives the fixture, and the test clock holds a pointer to the
        // fixture, so it has to be replaced before the fixture goes.
        Center::UtcNow = [] { return Engine::DateTime::UtcNow(); };
        Versions::ResetForTesting();
        Engine::DeviceInfo::Reset();
        EngineTest::TearDown();
    }
    // A launch: the process starts again (the version check runs afresh) and makes the centre.
    Center& Launch(std::optional<Json> rules = std::nullopt) {
        // The old centre is destroyed before the next one is made, so two never exist at once over
        // the same files.
        center.reset();
        Versions::ResetForTesting();
        // Without an argument the configuration stays as it was, so a later Launch() runs under
        // the same rules.
        if (rules) config->rateConfig = rules;
        center = std::make_unique<Center>(config);
        return *center;
    }
    // Reads the file and not the centre's memory, so a check through it also proves the write. A
    // missing or broken file makes the parse throw, which fails the test.
    static Json State() {
        std::ifstream in(Center::StatePath());
        return Json::parse(in);
    }
    // A rule for the Update state, in which a fresh centre starts, with "launch" as its only
    // place.
    static Json UpdateRule(const Json& conditions) {
        return Json{{"Update", {{"whereToShow", {"launch"}}, {"conditions", conditions}}}};
    }

    int64_t today = 739767;  // 2026-06-01
    std::shared_ptr<Interface::Alerts::Testing::FakeConfig> config;
    std::unique_ptr<Center> center;
};

// The time of day is cut off, not rounded: one second before midnight on the second day is still
// day 1.
TEST_F(RateNotificationCenterTest, DaysCountFromTheFirstDayOfTheCalendarInUtc) {
    EXPECT_EQ(Center::DayNumber(Engine::DateTime(1, 1, 1)), 0);
    EXPECT_EQ(Center::DayNumber(Engine::DateTime(1, 1, 2, 23, 59, 59)), 1);
    EXPECT_EQ(Center::DayNumber(Engine::DateTime(2026, 6, 1)), 739767);
}

TEST_F(RateNotificationCenterTest, TheFirstLaunchWritesTheStartStateAndARestartReadsItBack) {
    Launch();
    EXPECT_TRUE((log.HasInfo("RateNotificationCenter.LoadState error: File doesn't exist") || log.HasError("RateNotificationCenter.LoadState error: File doesn't exist")));
    const Json first = State();
    // The dumped texts are compared, so the order of the keys counts as well as their values. Both
    // launch counters start at 1 because the first launch counts itself.
    EXPECT_EQ(first.dump(), Json::parse(R"({"ruleType":"Update","state":{"TimeAfterUpdate":739767,"TimeAfterLastShow":739767,
        "LaunchAfterUpdateCount":1,"LaunchAfterLastShow":1,"OpenContentCount":0,"IsNewVersion":1}})").dump());
    center->ShowContent();
    center->ChangeState(UserActionType::Ignore);
    ++today;
    Launch();
    EXPECT_EQ(center->ActiveRuleType(), RuleType::Ignore);
    const Json second = State();
    EXPECT_EQ(second["ruleType"], "Ignore");
    EXPECT_EQ(second["state"]["TimeAfterUpdate"], 739767);
    // This stays at the day of the answer although the second launch runs on day 739768, since
    // elapsed days are measured from it.
    EXPECT_EQ(second["state"]["TimeAfterLastShow"], 739767);
    EXPECT_EQ(second["state"]["LaunchAfterUpdateCount"], 2);
    // The answer restarts this counter and the second launch makes it 1; without the restart it
    // would be 2, like the count since the update.
    EXPECT_EQ(second["state"]["LaunchAfterLastShow"], 1);
    EXPECT_EQ(second["state"]["OpenContentCount"], 0);
    EXPECT_EQ(second["state"]["IsNewVersion"], 0);
}

// Thresholds must be exceeded, not just reached. A launch count of 1 is not due on launch 1 but is
// on launch 2, and a delay of 3 days is due only from day d + 4.
TEST_F(RateNotificationCenterTest, ConditionsHoldOnTheLaunchesAndDaysTheyName) {
    struct Case {
        const char* name;
        Json condition;
        int launch;       // 1: the new version's launch
        int daysLater;    // after the update's day
        bool due;
    };
    // The odd values guard the number handling. A fraction of 0.5 cut to 0 would be met by launch
    // 1, and UINT64_MAX turned into a signed -1 would be met at once. Adding INT64_MAX to day
    // 739767 would overflow, while the last row sums to INT64_MAX - 10, which fits and lies far in
    // the future.
    const Case cases[] = {
        {"launch count 0 on the update's launch", {{"LaunchAfterUpdateCount", 0}}, 1, 0, true},
        {"launch count 1 on the update's launch", {{"LaunchAfterUpdateCount", 1}}, 1, 0, false},
        {"launch count 1 on the next launch", {{"LaunchAfterUpdateCount", 1}}, 2, 0, true},
        {"three days, on day d + 3", {{"TimeAfterUpdate", 3}}, 2, 3, false},
        {"three days, on day d + 4", {{"TimeAfterUpdate", 3}}, 2, 4, true},
        {"both fields must hold", {{"TimeAfterUpdate", 3}, {"LaunchAfterUpdateCount", 5}}, 2, 10, false},
        {"a new version", {{"IsNewVersion", 1}}, 1, 0, true},
        {"a fraction is no value", {{"LaunchAfterUpdateCount", 0.5}}, 1, 0, false},
        {"a delay whose sum is beyond the range is not yet", {{"TimeAfterUpdate", INT64_MAX}}, 2, 4, false},
        {"a delay above the signed range is not yet", {{"TimeAfterUpdate", UINT64_MAX}}, 2, 4, false},
        {"the largest delay that sums is not yet", {{"TimeAfterUpdate", INT64_MAX - 739767 - 10}}, 2, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files and settings are both dropped so that each case begins with a first launch;
        // counters left by the case before would shift the launch numbers of the table.
        std::filesystem::remove_all(Engine::Application::persistentDataPath());
        Engine::SettingsStore::ForgetAll();
        const int64_t updateDay = 739767;
        today = updateDay;
        Launch(UpdateRule(Json::array({c.condition})));
        if (c.launch == 2) {
            today = updateDay + c.daysLater;
            Launch();
        }
        EXPECT_EQ(center->AvailableToShow("launch"), c.due);
    }
}

// The entries of the conditions array are alternatives, while the fields inside one entry must all
// hold.
TEST_F(RateNotificationCenterTest, EitherConditionOfARuleMeetsIt) {
    const Json rules = {{"Ignore", {{"whereToShow", {"launch", "Settings"}},
                                    {"conditions", {{{"TimeAfterLastShow", 30}}, {{"LaunchAfterLastShow", 10}}}}}}};
    Launch(rules).ChangeState(UserActionType::Ignore);
    // The answer restarted the counter, so these launches bring it to exactly 10, and 10 is not
    // above 10. The eleventh launch below meets the rule, all on the same day, so the 30-day
    // condition plays no part.
    for (int i = 0; i < 10; ++i) Launch();
    EXPECT_FALSE(center->AvailableToShow());  // ten launches since: not more than ten
    Launch();
    EXPECT_TRUE(center->AvailableToShow("Settings"));
    // The conditions are met here, but the place is not in the rule's list.
    EXPECT_FALSE(center->AvailableToShow("News"));
    center->ChangeState(UserActionType::Ignore);
    // After the new answer a single launch leaves the launch counter far below 10, so only the
    // days can meet the rule: 31 is above 30.
    today += 31;
    Launch();
    EXPECT_TRUE(center->AvailableToShow("launch"));
}

// Both states carry the same rule, so the refusal after the answer comes from the cleared flag and
// not from a state without a rule. Starting the same version again does not set the flag.
TEST_F(RateNotificationCenterTest, IsNewVersionHoldsOnlyUntilTheNextAnswer) {
    const Json rules = {{"Update", {{"whereToShow", {"launch"}}, {"conditions", {{{"IsNewVersion", 1}}}}}},
                        {"Ignore", {{"whereToShow", {"launch"}}, {"conditions", {{{"IsNewVersion", 1}}}}}}};
    EXPECT_TRUE(Launch(rules).AvailableToShow("launch"));
    center->ChangeState(UserActionType::Ignore);
    EXPECT_FALSE(center->AvailableToShow("launch"));
    EXPECT_FALSE(Launch().AvailableToShow("launch"));
}

TEST_F(RateNotificationCenterTest, RulesArrivingDuringARunAreKeptButTheRunsAnswerStays) {
    Launch();
    EXPECT_TRUE((log.HasInfo("RateNotificationCenter.ParseRules(): json is NULL") || log.HasError("RateNotificationCenter.ParseRules(): json is NULL")));
    // This question fixes the answer for the run, before the rules arrive.
    EXPECT_FALSE(center->AvailableToShow("launch"));
    config->rateConfig = UpdateRule(Json::array({{{"LaunchAfterUpdateCount", 0}}}));
    config->fetched.Raise("rateConfig");
    EXPECT_TRUE(center->Rules().count(RuleType::Update));
    EXPECT_EQ(Json::parse(Utils::ReadAllText(Center::RulesPath())), *config->rateConfig);
    // The new rule would be due, as launch count 1 is above 0; the kept answer is what still says
    // no.
    EXPECT_FALSE(center->AvailableToShow("launch"));
    // The next start reads the kept file, with no configuration yet.
    config->rateConfig.reset();
    EXPECT_TRUE(Launch().AvailableToShow("launch"));
}

// One rule of four survives: "like" differs in case, None is no rule, and Feedback names no place.
// The text "false" is accepted for filtering just as a boolean is.
TEST_F(RateNotificationCenterTest, OnlyExactRuleNamesMakeRulesAndFilteringIsRead) {
    const Json rules = Json::parse(R"({"like": {"whereToShow": ["launch"], "conditions": [{"IsNewVersion": 1}]},
        "None": {"whereToShow": ["launch"], "conditions": [{"IsNewVersion": 1}]},
        "Feedback": {"conditions": [{"IsNewVersion": 1}]},
        "NoFeedback": {"whereToShow": ["launch"], "conditions": [{"IsNew": 1}, {"LaunchAfterLastShow": 2}]},
        "filtering": "false"})");
    Launch(rules);
    EXPECT_EQ(center->Rules().size(), 1u);
    ASSERT_TRUE(center->Rules().count(RuleType::NoFeedback));
    EXPECT_EQ(center->Rules().at(RuleType::NoFeedback).conditions.size(), 1u);  // {"IsNew": 1} is dropped
    EXPECT_TRUE((log.HasInfo("RateNotificationCenter.ParseRule: Can't find whereToShow tag") || log.HasError("RateNotificationCenter.ParseRule: Can't find whereToShow tag")));
    EXPECT_EQ(center->filteringEnabled(), std::optional<bool>(false));
}

TEST_F(RateNotificationCenterTest, AStateFileOfNativeWithoutStateGivesTheStartState) {
    // An output stream creates a file but not its folder, so the folder has to be there first.
    std::filesystem::create_directories(Engine::Application::persistentDataPath());
    // The stream is a temporary and closes at the end of this statement, so the launch reads a
    // complete file.
    std::ofstream(Center::StatePath()) << R"({"ruleType": "Native"})";
    Launch();
    EXPECT_EQ(center->ActiveRuleType(), RuleType::Native);
    EXPECT_EQ(center->CurrentState().at(ConditionType::TimeAfterLastShow), today);
    EXPECT_EQ(center->CurrentState().at(ConditionType::LaunchAfterLastShow), 1);
    // Broken files are logged and change nothing.
    for (const char* text : {"", "[1, 2]", R"({"ruleType": "none"})"}) {
        std::ofstream(Center::StatePath()) << text;
        Launch();
        // The texts fail in different ways: the empty one is no JSON, the array is no object, and
        // "none" is no exact rule name.
        EXPECT_EQ(center->ActiveRuleType(), RuleType::Update) << text;
    }
    EXPECT_TRUE((log.HasInfo("RateNotificationCenter.LoadState: Can't load file") || log.HasError("RateNotificationCenter.LoadState: Can't load file")));
    EXPECT_TRUE((log.HasInfo("RateNotificationCenter.LoadState: Can't parce file") || log.HasError("RateNotificationCenter.LoadState: Can't parce file")));
}

TEST_F(RateNotificationCenterTest, TheNativeRuleNeedsAnApiLevelAboveTwentyAndItsPlace) {
    const Json rules = {{"Native", {{"whereToShow", {"launch"}}, {"conditions", {{{"LaunchAfterUpdateCount", 0}}}}}}};
    int requests = 0;
    auto request = [&] { ++requests; };
    EXPECT_FALSE(Launch(rules).TryShowNativeRate("launch", request));  // no API level on this platform
    // Each level gets a launch of its own, so nothing a centre has kept about the support carries
    // over.
    Engine::DeviceInfo::SetSdkLevel(20);
    EXPECT_FALSE(Launch().TryShowNativeRate("launch", request));
    Engine::DeviceInfo::SetSdkLevel(21);
    EXPECT_FALSE(Launch().TryShowNativeRate("Settings", request));
    EXPECT_TRUE(center->TryShowNativeRate("launch", request));
    // One request after four calls: the three refused ones did not run the action.
    EXPECT_EQ(requests, 1);
    // Only a review that really showed records Native.
    EXPECT_EQ(center->ActiveRuleType(), RuleType::Update);
    center->NativeRateShown();
    EXPECT_EQ(State()["ruleType"], "Native");
    // A failed one keeps the state, written, and asks no more in this run.
    Launch();
    // The recorded state is Native by now and the Native rule is due again, so an earlier success
    // does not block a later run.
    ASSERT_TRUE(center->TryShowNativeRate("launch", request));
    center->NativeRateFailed();
    // Native is the state of the earlier review that showed; the failure has only left it in
    // place.
    EXPECT_EQ(State()["ruleType"], "Native");
    EXPECT_FALSE(center->TryShowNativeRate("launch", request));
    EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace Tarq::Service
