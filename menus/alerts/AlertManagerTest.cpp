// The alert manager: one alert at a time, the show forms, custom alerts, the trigger points with
// their listeners, and server notifications.
#include "menus/alerts/AlertManager.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/net/testing/LoopbackServer.h"
#include "framework/Paths.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/alerts/testing/AlertsTestSupport.h"
#include "menus/services/ServerNotificationCenter.h"
#include "services/AppIds.h"

namespace Tarq::Interface::Alerts {
namespace {

using Json = nlohmann::ordered_json;

// Shared fixture. Delegates made by Record append to answers in the order they are called, and
// analytics keeps the raised events, so a test can check both what was answered and which alerts
// were counted as opened.
class AlertManagerTest : public Testing::AlertsTest {
protected:
    // The recorder goes in before any test calls MakeManager, so events raised while the manager
    // is being created are recorded too.
    void SetUp() override {
        AlertsTest::SetUp();
        analytics = Tarq::Testing::RecordingAnalytics::Install();
    }
    // The prefix keeps two alerts apart in the one answers list: Record("first:") called with
    // "ButtonBack" appends "first:ButtonBack". The delegate captures the fixture, so it must not
    // be called after the fixture has gone.
    AlertManager::OnAlertDelegate Record(const std::string& who = "") {
        return [this, who](const std::string& action) { answers.push_back(who + action); };
    }
    // An event's label carries the alert's type, not its title, so Opens("First") counts openings
    // of the alert titled "One".
    int Opens(const std::string& type) const {
        int n = 0;
        for (const auto& e : analytics->events)
            if (e.category == "Alert" && e.action == "Open" && e.label == type) ++n;
        return n;
    }
    std::vector<std::string> answers;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> analytics;
};

TEST_F(AlertManagerTest, OneAlertAtATime) {
    MakeManager();
    ASSERT_TRUE(manager->ShowAlertOk("First", "One", "Text", Record()));
    Settle();
    // Both forms are refused while "First" is open, even the two-button form, which has a panel of
    // its own. The title checked below would read "Two" if a refused call had still written to the
    // shared panel.
    EXPECT_FALSE(manager->ShowAlertOk("Second", "Two", "Text", Record()));
    EXPECT_FALSE(manager->ShowAlertOkCancel("Third", "Three", "Text", Record()));
    EXPECT_TRUE(manager->Ok()->IsOpened());
    EXPECT_EQ(manager->Ok()->Title(), "One");
    EXPECT_EQ(Opens("First"), 1);
    // A refused alert must leave no Open event behind, or the statistics would count alerts nobody
    // saw.
    EXPECT_EQ(Opens("Second"), 0);
    // ShowAlertOk was given no caption, so this is the default one.
    EXPECT_EQ(manager->Ok()->OkTitle(), "OK");
    TapOn(*manager->Ok()->buttonOk);
    Settle();
    // The call refused above now succeeds with the same arguments, because Settle let the first
    // alert finish closing.
    EXPECT_TRUE(manager->ShowAlertOk("Second", "Two", "Text", Record()));
}

TEST_F(AlertManagerTest, OnlyAnAbsentCancelCaptionSelectsTheOneButtonAlert) {
    MakeManager();
    // An empty caption is still a caption: "" gives the two-button alert, and only std::nullopt
    // below gives the one-button alert.
    ASSERT_TRUE(manager->ShowAlert("Test", "T", "M", "OK", "", Record()));
    EXPECT_TRUE(manager->OkCancel()->IsOpening());
    EXPECT_TRUE(manager->Ok()->IsClosed());
    // Closing without running frames frees the manager at once; otherwise the next ShowAlert would
    // be refused.
    manager->OkCancel()->CloseImmediately();
    ASSERT_TRUE(manager->ShowAlert("Test", "T", "M", "OK", std::nullopt, Record()));
    EXPECT_TRUE(manager->Ok()->IsOpening());
    EXPECT_TRUE(manager->OkCancel()->IsClosed());
}

TEST_F(AlertManagerTest, ASettingsAlertFirstAnswersTheOpenAlertAsByTheBackKey) {
    MakeManager();
    // The flag decides what the back key reports for the question: ButtonCancel when false,
    // ButtonBack when true.
    for (bool backReport : {false, true}) {
        SCOPED_TRACE(backReport);
        answers.clear();
        ASSERT_TRUE(manager->ShowAlert("Question", "Q", "M", "Yes", "No", backReport, Record("first:")));
        Settle();
        ASSERT_TRUE(manager->ShowSettingsAlert("Settings", "Location", "Allow it in the settings", Record("settings:")));
        // No frame has run since the call, so the question must have been answered inside
        // ShowSettingsAlert. The count also proves it was answered exactly once.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], backReport ? "first:ButtonBack" : "first:ButtonCancel");
        Settle();
        // The settings alert takes over the same two-button panel the question used, so its type
        // and captions must have been replaced.
        Alert& settings = *manager->OkCancel();
        EXPECT_TRUE(settings.IsOpened());
        EXPECT_EQ(settings.type, "Settings");
        EXPECT_EQ(settings.CancelTitle(), "Cancel");
        TapOn(*settings.buttonOk);
        EXPECT_EQ(answers.back(), "settings:ButtonOk");
        // The settings alert has to finish closing before the second round can open its question.
        Settle();
    }
}

TEST_F(AlertManagerTest, ACustomAlertIsDestroyedAfterItHasClosed) {
    MakeManager();
    Engine::GameObject* node = AlertTemplates::Ok()->Instantiate(managerNode);
    // The Ref tests false once the alert has been destroyed, which is checked at the end; a raw
    // pointer could not tell.
    Engine::Ref<Alert> custom(node->GetComponent<Alert>());
    ASSERT_EQ(manager->ShowAlert(custom.get(), Record()), custom.get());
    custom->SetTitle("Custom");
    Settle();
    EXPECT_TRUE(manager->IsAnyOpened());
    // Showing the alert that is already open is refused as well, with nullptr in place of the
    // alert.
    EXPECT_EQ(manager->ShowAlert(custom.get(), Record()), nullptr);
    TapOn(*custom->buttonOk);
    Settle();
    EXPECT_EQ(answers, std::vector<std::string>{"ButtonOk"});
    EXPECT_FALSE(custom);
    EXPECT_FALSE(manager->IsAnyOpened());
    EXPECT_EQ(manager->PanelList().size(), 3u);  // the three standard alerts
    // Nothing to load: no alert and nothing left open.
    EXPECT_EQ(manager->ShowCustomAlert("Custom", "Prefabs/Interface/NoSuchAlert", Record()), nullptr);
    EXPECT_EQ(manager->ShowCustomAlert("Custom", "", Record()), nullptr);
    EXPECT_FALSE(manager->IsAlertOpened());
}

TEST_F(AlertManagerTest, TriggerPointsAskTheListenersInOrderUntilOneShowsSomething) {
    auto& panelsNode = Engine::GameObject::Create("Panels", &root->gameObject());
    PanelManager& panels = panelsNode.AddComponent<PanelManager>();
    std::vector<std::string> asked;
    // Keeps the id AddListener returns, which RemoveListener needs further down.
    int second = 0;
    // The callback adds the listeners during creation, because "launch" is triggered there and
    // listeners added after MakeManager would miss it.
    MakeManager(true, &panels, [&](AlertManager& m) {
        m.AddListener([&](const std::string& id) {
            asked.push_back("first:" + id);
            return id == "Search";
        });
        second = m.AddListener([&](const std::string& id) {
            asked.push_back("second:" + id);
            return true;
        });
    });
    // At creation, "launch": the first says no, the second shows something.
    EXPECT_EQ(asked, (std::vector<std::string>{"first:launch", "second:launch"}));
    asked.clear();
    auto& panelNode = Engine::GameObject::Create("Search", &root->gameObject());
    Panel& search = panelNode.AddComponent<Panel>();
    search.panelTag = "Search";
    // A closing panel is a trigger point whose id is its panelTag. The first listener accepts
    // "Search", so the second is not asked.
    panels.OnPanelDidClose.Raise(&search);
    EXPECT_EQ(asked, std::vector<std::string>{"first:Search"});
    asked.clear();
    manager->RemoveListener(second);
    // With the second listener removed, only the first is asked. It accepts nothing but "Search",
    // so the call reports that nothing was shown.
    EXPECT_FALSE(manager->ShowServerAlert("News"));
    EXPECT_EQ(asked, std::vector<std::string>{"first:News"});
}

TEST_F(AlertManagerTest, AnIgnoredTriggerRunsNeitherRatingNorListeners) {
    // The rate prompt and the native review are both due at launch.
    config->rateConfig = Json::parse(R"({"Update": {"whereToShow": ["launch"], "conditions": [{"IsNewVersion": 1}]},
                                         "Native": {"whereToShow": ["launch"], "conditions": [{"IsNewVersion": 1}]}})");
    int listened = 0;
    MakeManager(true, nullptr, [&](AlertManager& m) {
        // Must be set inside the callback, since the launch trigger has already run when
        // MakeManager returns.
        m.IgnoreAlert = [](const std::string& id) { return id == "launch"; };
        m.AddListener([&](const std::string&) {
            ++listened;
            return true;
        });
    });
    Frames(3);
    EXPECT_EQ(listened, 0);
    EXPECT_FALSE(manager->IsAlertOpened());
    EXPECT_EQ(AlertManager::ReviewManager().Requests(), 0);
    // Not ignored, the rate prompt comes first (no native review on this platform).
    manager->IgnoreAlert = nullptr;
    // The same trigger id run by hand. The rate prompt takes it, so the listener, which would have
    // accepted, is still not asked.
    EXPECT_TRUE(manager->ShowServerAlert("launch"));
    EXPECT_EQ(listened, 0);
    EXPECT_TRUE(manager->IsAlertOpened());
    EXPECT_EQ(manager->OkCancel()->type, "Rate");
}

// A message of the notification server shown through the manager's handler.
class ServerAlertTest : public AlertManagerTest {
protected:
    // The server answers two paths: the index for "app1", which names "m1", and the message
    // itself. Every other path gets a 404.
    void SetUp() override {
        AlertManagerTest::SetUp();
        Tarq::Paths::TemporaryCachePath.clear();
        Service::Apps::AppIds::ResetForTesting();
        server.server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            // The server may run this handler on several threads at once, so requests are answered
            // one at a time.
            std::lock_guard lock(mutex);
            if (req.path == "/active-message-app1")
                res.set_content(Json{{"current_ids", {"m1"}}}.dump(), "application/json");
            else if (req.path == "/m1")
                res.set_content(Json{{"_id", "m1"},
                                     {"title", "News from us"},
                                     {"text", "A new satellite list"},
                                     {"appear_after", {"launch_1"}},
                                     {"ok_button", {{"title", "Open"}, {"action", "https://site.example/"}}},
                                     {"cancel_button", {{"title", "Later"}}}}
                                    .dump(),
                                "application/json");
            else
                res.status = 404;
        });
        server.Start();
    }
    void TearDown() override {
        // The notification centre goes first, while the server it was given still runs; the base
        // tear-down comes last.
        center.reset();
        server.Stop();
        Service::Apps::AppIds::ResetForTesting();
        AlertManagerTest::TearDown();
    }
    Engine::Testing::LoopbackServer server;
    std::mutex mutex;
    std::unique_ptr<Service::ServerNotificationCenter> center;
};

TEST_F(ServerAlertTest, AMessageRefusedWhileAnotherAlertIsOpenStaysUnseen) {
    MakeManager();
    center = std::make_unique<Service::ServerNotificationCenter>("app1", server.Url());
    // The message arrives over HTTP, so frames are run until it is there; offering it earlier
    // would fail for the wrong reason.
    ASSERT_TRUE(FramesUntil([&] { return center->Notifications().size() == 1; }));
    auto handler = [this](const std::string& id, const std::string& title, const std::string& text,
                          const std::string& ok, const std::string& cancel,
                          Service::ServerNotificationCenter::Completion done) {
        return manager->TryShowServerAlertHandler(id, title, text, ok, cancel, std::move(done));
    };
    ASSERT_TRUE(manager->ShowAlertOk("Busy", "Open", "Already", Record()));
    Settle();
    EXPECT_FALSE(center->TryShowAlert("launch", handler));
    // A refused message stays unseen and can be offered again. The successful call at the end
    // depends on this, as it offers the same "m1" a third time.
    EXPECT_TRUE(center->AlreadySeenNotifications().empty());
    TapOn(*manager->Ok()->buttonOk);
    Settle();
    // Refused by the manager's own test too.
    manager->ShouldShowServerAlert = [](const std::string&) { return false; };
    EXPECT_FALSE(center->TryShowAlert("launch", handler));
    EXPECT_TRUE(center->AlreadySeenNotifications().empty());
    manager->ShouldShowServerAlert = nullptr;
    EXPECT_TRUE(center->TryShowAlert("launch", handler));
    // The message counts as seen once it is shown, before any button is tapped.
    EXPECT_EQ(center->AlreadySeenNotifications(), std::vector<std::string>{"m1"});
    EXPECT_EQ(manager->OkCancel()->type, "ServerNotification");
    EXPECT_EQ(manager->OkCancel()->Title(), "News from us");
}

}  // namespace
}  // namespace Tarq::Interface::Alerts
