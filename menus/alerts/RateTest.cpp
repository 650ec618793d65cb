// The rate prompt's answers, the feedback mail, the star alert and the native review.
#include "menus/alerts/Rate.h"

#include <gtest/gtest.h>

#include "engine/platform/DeviceInfo.h"
#include "framework/Utils.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/alerts/testing/AlertsTestSupport.h"

namespace Tarq::Interface::Alerts {
namespace {

using Json = nlohmann::ordered_json;
using Service::RuleType;
using Service::UserActionType;

// Adds recorded analytics and a support address to the alert fixture. State() goes through the
// manager, so it may be called only after MakeManager.
class RateTest : public Testing::AlertsTest {
protected:
    void SetUp() override {
        AlertsTest::SetUp();
        // The recorder is in place before a test makes its manager, because making it already
        // passes the "launch" trigger point, where events can be logged.
        analytics = Tarq::Testing::RecordingAnalytics::Install();
        Engine::Config::Set("SupportEmailAddress", "support@example.org");
    }
    RuleType State() const { return manager->RateCenter()->ActiveRuleType(); }
    // The plugin's entries are paths of files that hold JSON. An index past the end gives null, so
    // a test can assert that a mail exists before reading its fields.
    static Json Mail(size_t i) {
        auto entries = Engine::SharePlugin::Entries();
        if (i >= entries.size()) return nullptr;
        return Json::parse(Utils::ReadAllText(entries[i]));
    }
    // True if at least one event matches all three texts; neither order nor number is checked. It
    // hides the fixture's one-argument Logged, which needs the AlertsTest:: prefix.
    bool Logged(const std::string& category, const std::string& action, const std::string& label) const {
        for (const auto& e : analytics->events)
            if (e.category == category && e.action == action && e.label == label) return true;
        return false;
    }
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> analytics;
};

TEST_F(RateTest, ALowRatingWithFilteringMailsTheSupportAndWaitsForTheMailsResult) {
    std::vector<RuleType> atResult;
    // Subscribed before the manager is made, so that it sees the state as it is before the manager
    // handles the result.
    auto early = Sharing::Instance()->onSharingFinished().Subscribe([&](SharingMode, SharingResult) {
        if (manager) atResult.push_back(State());
    });
    MakeManager();
    // No rules are configured here, and the low rating is still filtered: a mail goes out instead
    // of the store page.
    manager->RateResultWithValue(2, true);
    const Json mail = Mail(0);
    ASSERT_FALSE(mail.is_null());
    EXPECT_EQ(mail["method"], "shareEmail");
    EXPECT_NE(mail["subject"].get<std::string>().find("2/5"), std::string::npos) << mail.dump();
    // No placeholder may be left unfilled in the subject.
    EXPECT_EQ(mail["subject"].get<std::string>().find("%{"), std::string::npos) << mail.dump();
    // rfind from position 0 can match only at the very start, so this tests how the message
    // begins.
    EXPECT_EQ(mail["message"].get<std::string>().rfind("You rated the application 2/5.", 0), 0u) << mail.dump();
    EXPECT_EQ(mail["addressee"], "support@example.org");
    // The state was still the old one when the result arrived, and follows it.
    EXPECT_EQ(atResult, std::vector<RuleType>{RuleType::Update});
    EXPECT_EQ(State(), RuleType::Feedback);
    EXPECT_FALSE(manager->waitRateFeedback);
    EXPECT_TRUE(Engine::UrlOpener::Opened().empty());
}

TEST_F(RateTest, TheAnswersRecordTheirStatesAndOpenTheStorePage) {
    struct Case {
        const char* name;
        const char* rules;
        int rating;
        RuleType state;
        bool store;
        const char* click;
    };
    // Ratings 1 to 5 count as answers, and 0 and 6 both end as Ignore, though 6 is still logged as
    // an "Ok" click. With filtering off, two stars reach the store page but are recorded as
    // NoFeedback, not as Like.
    const Case cases[] = {
        {"no filtering in the rules", R"({"filtering": false})", 2, RuleType::NoFeedback, true, "Ok"},
        {"four stars", "{}", 4, RuleType::Like, true, "Ok"},
        {"five stars", "{}", 5, RuleType::Like, true, "Ok"},
        {"no stars", "{}", 0, RuleType::Ignore, false, "Cancel"},
        {"too many", "{}", 6, RuleType::Ignore, false, "Ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rules must be set before the manager is made, because nothing here raises the signal
        // for a later arrival.
        config->rateConfig = Json::parse(c.rules);
        // The records of opened pages, sharings and events outlive a manager, so each case empties
        // them before counting.
        Engine::UrlOpener::ResetForTesting();
        Engine::SharePlugin::Reset();
        analytics->events.clear();
        MakeManager();
        manager->RateResultWithValue(c.rating, true);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(Engine::UrlOpener::Opened().size(), c.store ? 1u : 0u);
        EXPECT_TRUE(Engine::SharePlugin::Entries().empty());
        EXPECT_TRUE(Logged("Rate", "Click", c.click));
        // Destroyed at once, so that the next case does not start beside the old manager; the
        // pointer is cleared because its node is gone.
        Engine::GameObject::DestroyImmediate(managerNode);
        managerNode = nullptr;
    }
}

// The flag is raised by hand in place of a mail under way. A Twitter result must not end that
// wait; a mail result does, and a cancelled mail is recorded as NoFeedback where a sent one gives
// Feedback.
TEST_F(RateTest, OtherSharingsLeaveAPendingFeedbackAlone) {
    MakeManager();
    manager->waitRateFeedback = true;
    Sharing::Instance()->SharingTwitterCallback(SharingResult::Success);
    EXPECT_TRUE(manager->waitRateFeedback);
    EXPECT_EQ(State(), RuleType::Update);
    Sharing::Instance()->SharingEmailCallback(SharingResult::UserCancelled);
    EXPECT_FALSE(manager->waitRateFeedback);
    EXPECT_EQ(State(), RuleType::NoFeedback);
}

TEST_F(RateTest, ThePromptAtATriggerPointLeadsToTheStoreOrIsIgnored) {
    // Unlike the counters, IsNewVersion is matched by equality: 1 holds on the first launch, and 0
    // holds once an answer has cleared the flag. So the Update rule opens the first prompt and the
    // Ignore rule the second.
    config->rateConfig = Json::parse(R"({"Update": {"whereToShow": ["launch"], "conditions": [{"IsNewVersion": 1}]},
                                         "Ignore": {"whereToShow": ["Settings"], "conditions": [{"IsNewVersion": 0}]}})");
    MakeManager();
    // The same alert object serves both prompts, so this reference is still good for the OK tap
    // further down.
    Alert& prompt = *manager->OkCancel();
    ASSERT_TRUE(prompt.IsOpening());
    EXPECT_EQ(prompt.type, "Rate");
    EXPECT_EQ(prompt.CancelTitle(), "No, thanks");
    // The prompt is still opening at this point, so it is given time to finish before the tap.
    Settle();
    TapOn(*prompt.buttonCancel);
    Settle();
    EXPECT_EQ(State(), RuleType::Ignore);
    EXPECT_TRUE(Logged("Rate", "Click", "Cancel"));
    EXPECT_TRUE(Engine::UrlOpener::Opened().empty());
    // The Ignore rule is due at "Settings" now; its OK goes to the store.
    ASSERT_TRUE(manager->ShowServerAlert("Settings"));
    Settle();
    TapOn(*prompt.buttonOk);
    Settle();
    EXPECT_EQ(State(), RuleType::Like);
    EXPECT_EQ(Engine::UrlOpener::Opened().size(), 1u);
}

TEST_F(RateTest, TheThirdOfFiveStarsAsksForFeedbackAndCountsThree) {
    MakeManager();
    std::vector<std::string> reported;
    // The callback type chooses what is reported: the kind of the answer here, the number of stars
    // in the second showing.
    ASSERT_TRUE(manager->ShowRate("Rate us", "How do you like it?", "Send", "Later",
                                  std::function<void(UserActionType)>([&](UserActionType a) {
                                      reported.push_back("action " + std::to_string(static_cast<int>(a)));
                                  })));
    auto& rate = *dynamic_cast<Rate*>(manager->RateView());
    rate.OnSubmitWithValue = [&](int n) { reported.push_back("stars " + std::to_string(n)); };
    Settle();
    ASSERT_EQ(rate.stars.size(), 5u);
    EXPECT_EQ(rate.StarsOn(), 5);
    // Index 2 is the third star: the tap leaves stars 0 to 2 on and turns 3 and 4 off.
    TapOn(*rate.stars[2]);
    EXPECT_EQ(rate.StarsOn(), 3);
    EXPECT_FALSE(rate.stars[3]->GetOn());
    TapOn(*rate.buttonOk);
    Settle();
    // Action 4 is Feedback, since three stars lie below the four that count as Like. The action is
    // reported before the number.
    EXPECT_EQ(reported, (std::vector<std::string>{"action 4", "stars 3"}));
    EXPECT_TRUE(rate.IsClosed());
    EXPECT_FALSE(manager->IsAlertOpened());
    // The next showing keeps the choice; the back key dismisses.
    reported.clear();
    ASSERT_TRUE(manager->ShowRate("Rate us", "Again", "Send", "Later",
                                  std::function<void(int)>([&](int n) { reported.push_back("stars " + std::to_string(n)); })));
    Settle();
    EXPECT_EQ(rate.StarsOn(), 3);
    EXPECT_TRUE(manager->OnBackButtonPressed());
    // Dismissing reports 0 and not the three stars still lit, and it reports just once.
    EXPECT_EQ(reported, std::vector<std::string>{"stars 0"});
}

class NativeReviewTest : public RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        // The level must be above 20 for the native review, and it is set before a test makes its
        // manager.
        Engine::DeviceInfo::SetSdkLevel(30);
        // A launch count of 0 is already exceeded on the first launch, so the review is due as
        // soon as the manager is made.
        config->rateConfig = Json::parse(R"({"Native": {"whereToShow": ["launch", "Settings"],
                                                        "conditions": [{"LaunchAfterUpdateCount": 0}]}})");
    }
    void TearDown() override {
        // The level is global, and a value left behind would turn on the native review in later
        // tests.
        Engine::DeviceInfo::SetSdkLevel(std::nullopt);
        RateTest::TearDown();
    }
    static Json StateFile() { return Json::parse(Utils::ReadAllText(Service::RateNotificationCenter::StatePath())); }
};

TEST_F(NativeReviewTest, AReviewThatShowedRecordsNative) {
    Service::ReviewClient::requestError = Service::ReviewClient::NoError;
    Service::ReviewClient::launchError = Service::ReviewClient::NoError;
    MakeManager();
    EXPECT_FALSE(manager->IsAlertOpened());  // no rate prompt where the native review runs
    EXPECT_EQ(State(), RuleType::Update);    // not before it has shown
    // The request is answered through the dispatcher on a later frame, so frames have to run
    // before the launch can happen.
    ASSERT_TRUE(FramesUntil([] { return AlertManager::ReviewManager().Launches() == 1; }));
    EXPECT_EQ(State(), RuleType::Native);
    EXPECT_EQ(StateFile()["ruleType"], "Native");
    EXPECT_TRUE(Logged("Rate", "Native", "launch"));
}

TEST_F(NativeReviewTest, AFailedReviewKeepsTheStateAndIsNotRequestedAgainInTheRun) {
    for (const bool requestFails : {true, false}) {
        SCOPED_TRACE(requestFails ? "request" : "launch");
        // Starts the request count again, so that each pass can expect exactly one.
        AlertManager::ResetForTesting();
        // Only one of the two steps fails in each pass, and the codes 3 and 5 differ so that the
        // log line shows which one was reported.
        Service::ReviewClient::requestError = requestFails ? 3 : Service::ReviewClient::NoError;
        Service::ReviewClient::launchError = requestFails ? Service::ReviewClient::NoError : 5;
        logLines.clear();
        MakeManager();
        ASSERT_TRUE(FramesUntil([] { return AlertManager::ReviewManager().Requests() == 1; }));
        // The request is counted when it is made but answered later, so a few more frames let the
        // failure arrive.
        Frames(3);
        EXPECT_TRUE(AlertsTest::Logged(requestFails ? "AlertManager.ShowNativeRate: review request error 3"
                                        : "AlertManager.ShowNativeRate: review launch error 5"));
        EXPECT_EQ(State(), RuleType::Update);
        EXPECT_EQ(StateFile()["ruleType"], "Update");
        // The rule names "Settings" too, so the refusal comes from the failure in this run and not
        // from the place.
        EXPECT_FALSE(manager->ShowServerAlert("Settings"));
        Frames(3);
        EXPECT_EQ(AlertManager::ReviewManager().Requests(), 1);
        Engine::GameObject::DestroyImmediate(managerNode);
        managerNode = nullptr;
    }
}

}  // namespace
}  // namespace Tarq::Interface::Alerts
