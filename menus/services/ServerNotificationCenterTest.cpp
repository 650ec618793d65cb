/*
 * Runs a notification centre against a loopback HTTP server and checks what it requests, stores,
 * shows and opens. A test first fills the server's map of documents, then calls Start, which
 * builds the centre and waits for a given number of requests, so the documents have to be in place
 * before it. Triggers then go through TryShowAlert into a recording handler, whose kept completion
 * the test calls to press a button. Destroying the centre and starting another plays a restart:
 * the cache files and the server's documents carry over, while the per-run state begins afresh.
 */
#include "menus/services/ServerNotificationCenter.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/platform/UrlOpener.h"
#include "framework/Paths.h"
#include "framework/testing/RecordingAnalytics.h"
#include "services/AppIds.h"
#include "services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Center = Tarq::Service::ServerNotificationCenter;
using Json = nlohmann::ordered_json;
using Tarq::Service::Apps::AppIds;

// A message document; the OK link and the triggers vary.
std::string Message(const std::string& id, const std::vector<std::string>& after, const std::string& link = "https://site.example/" ) {
    // The null text has to reach the alert as an empty string, which the first test checks. The
    // triggers go in unparsed: splitting "launch_3" is left to the centre.
    return Json{{"_id", id},
                {"title", "T-" + id},
                {"text", nullptr},
                {"appear_after", after},
                {"ok_button", {{"title", "Open"}, {"action", link}}},
                {"cancel_button", {{"title", "Later"}}}}
        .dump();
}

// What the alert handler was given, and its answer.
struct Shown {
    std::string identifier, title, text, okTitle, cancelTitle;
};

// Gives a test two known apps, one of them installed, and a server that answers from `documents`.
// The centre stays null until the test creates it, so cache files and settings that its
// constructor reads can be prepared first.
class ServerNotificationCenterTest : public Tarq::Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Tarq::Paths::TemporaryCachePath.clear();
        Engine::UrlOpener::ResetForTesting();
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        AppIds::ResetForTesting();
        Tarq::Service::Apps::AppInfo::ResetForTesting();
        // This is the bundle id of the second app below, so "sun" counts as installed and "moon"
        // does not. The link test relies on the difference.
        Engine::Config::Set("InstalledPackages", "com.tarq.sun");
        AppIds::Instance().LoadAppsInfo(Json::parse(R"([
            {"bundleId":"com.tarq.moon","name":"moon","title":"Moon App","platform":"android","marketId":"m.moon"},
            {"bundleId":"com.tarq.sun","name":"sun","title":"Sun App","platform":"android","marketId":"m.sun"}])"),
                                        false);
        server.server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // httplib hands over the decoded path, so a document is filed under "/a b" although
            // the request carried "/a%20b".
            auto it = documents.find(req.path);
            if (it == documents.end()) {
                res.status = 404;
                return;
            }
            // The tag is a hash of the body, so the same text gives the same tag to a restarted
            // centre, and replacing a document needs no separate tag change.
            const std::string etag = "\"" + std::to_string(std::hash<std::string>{}(it->second)) + "\"";
            if (req.get_header_value("If-None-Match") == etag) {
                res.status = 304;
                return;
            }
            res.set_header("Etag", etag);
            res.set_content(it->second, "application/json");
        });
        server.Start();
    }
    void TearDown() override {
        // The centre goes before the server and the settings, so that it does not outlive what it
        // was started with.
        center.reset();
        server.Stop();
        AppIds::ResetForTesting();
        Tarq::Service::Apps::AppInfo::ResetForTesting();
        Engine::Config::Reset();
        ServicesTest::TearDown();
    }
    void Serve(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex);
        documents[path] = body;
    }
    // The path ends in the application id "app1", which has to match the one passed in Start.
    void Index(const std::vector<std::string>& ids) { Serve("/active-message-app1", Json{{"current_ids", ids}}.dump()); }
    static std::string Cache(const std::string& name) { return Engine::Application::temporaryCachePath() + "/" + name; }
    // Reads the file and not the centre's memory, so a check through here also proves that the
    // change was saved. The parse throws when the file is missing.
    static Json Stored() {
        std::ifstream in(Cache(Center::notificationsFileName));
        return Json::parse(in);
    }
    // A centre started against the server, once it has handled the answers to n requests.
    void Start(size_t requests) {
        // Requests of an earlier centre in the same test are dropped first, so the count waited
        // for belongs to the new one.
        server.ClearRequests();
        center = std::make_unique<Center>("app1", server.Url());
        // The wait ends at n or more requests; a test that needs the exact number compares the
        // list itself. A failed assertion here leaves Start but not the calling test.
        ASSERT_TRUE(FramesUntil([&] { return server.Requests().size() >= requests; }));
        Frames(3);  // the last completion reaches the centre
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
    paths.reserve(8);
        for (auto& r : server.Requests()) paths.push_back(r.target);
        return paths;
    }
    // A handler that records and answers `open`; the completion is kept for the test to press.
    Center::NotificationAction Handler(bool open = true) {
        return [this, open](const std::string& id, const std::string& title, const std::string& text, const std::string& ok,
                            const std::string& cancel, Center::Completion completion) {
            // A refused alert is recorded too, so the size of `shown` counts offers and not opened
            // alerts. A refusal leaves the earlier completion in `press`.
            shown.push_back({id, title, text, ok, cancel});
            if (open) press = std::move(completion);
            return open;
        };
    }
    // Looks at the message's first trigger, which is enough as the messages here have one each.
    // The result -1 tells a message that is not stored from one whose count is still 0.
    int CurrentCount(const std::string& id) {
        const Json stored = Stored();
        for (auto& n : stored["notifications"])
            if (n["_id"] == id) return n["actions"][0]["currentLaunchCount"].get<int>();
        return -1;
    }

    Engine::Testing::LoopbackServer server;
    // Guards `documents`, which the server's handler reads on its own thread while the test may be
    // writing.
    std::mutex mutex;
    std::map<std::string, std::string> documents;
    std::unique_ptr<Center> center;
    std::vector<Shown> shown;
    // Empty until a handler has answered true; calling it before that throws
    // std::bad_function_call.
    Center::Completion press;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
};

TEST_F(ServerNotificationCenterTest, AppearAfterCountsTriggersAndShowsOnTheThird) {
    Index({"m1", "m2", "m3"});
    Serve("/m1", Message("m1", {"launch_3"}));
    Serve("/m2", Message("m2", {"open_settings_x"}));
    Serve("/m3", Message("m3", {"menu"}));
    // One request for the index and one for each of the three messages.
    Start(4);
    ASSERT_EQ(center->Notifications().size(), 3u);
    const auto& actions = center->Notifications()[1].actions;
    ASSERT_EQ(actions.size(), 1u);
    // What follows the last underscore is no number, so the whole string is expected as the
    // trigger's name and 0 as its count.
    EXPECT_EQ(actions[0].name, "open_settings_x");
    EXPECT_EQ(actions[0].attemptCount, 0);
    EXPECT_EQ(center->Notifications()[2].actions[0].name, "menu");
    EXPECT_EQ(center->Notifications()[2].actions[0].attemptCount, 0);

    // m1 needs three launches: the counts saved after the first two are 1 and 2, and the third
    // call opens the alert.
    EXPECT_FALSE(center->TryShowAlert("launch", Handler()));
    EXPECT_EQ(CurrentCount("m1"), 1);
    EXPECT_FALSE(center->TryShowAlert("launch", Handler()));
    EXPECT_EQ(CurrentCount("m1"), 2);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(center->TryShowAlert("launch", Handler()));
    ASSERT_EQ(shown.size(), 1u);
    // The handler gets the trigger's name here, not the message id m1.
    EXPECT_EQ(shown[0].identifier, "launch");
    EXPECT_EQ(shown[0].title, "T-m1");
    EXPECT_EQ(shown[0].text, "");
    EXPECT_EQ(shown[0].okTitle, "Open");
    EXPECT_EQ(shown[0].cancelTitle, "Later");
    EXPECT_EQ(center->AlreadySeenNotifications(), std::vector<std::string>{"m1"});

    // At most one message per run, even one due at once.
    EXPECT_FALSE(center->TryShowAlert("open_settings_x", Handler()));
    // The blocked call above did not replace the kept completion, so this still presses m1's
    // button.
    press("ButtonOk");
    EXPECT_EQ(Engine::UrlOpener::Opened(), std::vector<std::string>{"https://site.example/"});
    EXPECT_EQ(recorder->Of("ServerNotification").size(), 1u);
    EXPECT_EQ(center->Notifications().size(), 2u);
    EXPECT_FALSE(center->TryShowAlert("open_settings_x", Handler()));

    // After a restart the next one shows, and the shown one is neither downloaded nor kept.
    center.reset();
    Start(1);  // the index only: the others are stored, m1 is seen
    EXPECT_EQ(center->AlreadySeenNotifications(), std::vector<std::string>{"m1"});
    ASSERT_EQ(center->Notifications().size(), 2u);
    // The new centre has shown nothing yet, so m2, blocked before the restart, is due at once.
    EXPECT_TRUE(center->TryShowAlert("open_settings_x", Handler()));
    EXPECT_EQ(shown.back().title, "T-m2");
}

TEST_F(ServerNotificationCenterTest, TwoDueMessagesShowTheFirstAndCountTheSecond) {
    Index({"a", "b"});
    Serve("/a", Message("a", {"launch"}));
    Serve("/b", Message("b", {"launch_2"}));
    Start(3);
    ASSERT_EQ(center->Notifications().size(), 2u);
    // "launch" alone needs no count: a is due at once; b is counted too (1 of 2).
    EXPECT_TRUE(center->TryShowAlert("launch", Handler()));
    EXPECT_EQ(shown.back().title, "T-a");
    EXPECT_EQ(CurrentCount("b"), 1);
    EXPECT_FALSE(center->TryShowAlert("launch", Handler()));
    EXPECT_EQ(CurrentCount("b"), 1) << "nothing is counted once a message was shown";
    press("ButtonCancel");
    EXPECT_TRUE(Engine::UrlOpener::Opened().empty());

    center.reset();
    Start(1);  // the index again (304); b is stored, a is seen
    ASSERT_EQ(center->Notifications().size(), 1u);
    // b comes back with its stored count of 1, so this launch makes 2 of 2 and it is due.
    EXPECT_TRUE(center->TryShowAlert("launch", Handler()));
    EXPECT_EQ(shown.back().title, "T-b");
}

TEST_F(ServerNotificationCenterTest, ARefusedAlertLeavesTheMessageUnseenForTheNextTrigger) {
    Index({"m1"});
    Serve("/m1", Message("m1", {"launch_1"}));
    Start(2);
    // With "launch_1" the first trigger already makes 1 of 1, so the message is due and the
    // handler is asked.
    EXPECT_FALSE(center->TryShowAlert("launch", Handler(false)));  // another alert was open
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(center->AlreadySeenNotifications().empty());
    EXPECT_EQ(CurrentCount("m1"), 1);
    // The refusal has not used up the run's one message, so the same centre may offer it again.
    EXPECT_TRUE(center->TryShowAlert("launch", Handler()));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(center->AlreadySeenNotifications(), std::vector<std::string>{"m1"});
    std::ifstream in(Cache(Center::alreadySeenNotificationsFileName));
    EXPECT_EQ(Json::parse(in), Json::array({"m1"}));
}

TEST_F(ServerNotificationCenterTest, IdsThatAreNoPlainFileNamesAreNeitherDownloadedNorStored) {
    // The constructor loads the seen list, so the file has to exist before Start, and the folder
    // before the file.
    fs::create_directories(Engine::Application::temporaryCachePath());
    std::ofstream(Cache(Center::alreadySeenNotificationsFileName)) << R"(["seen1"])";
    // Nine ids are refused and "seen1" is skipped as seen, which leaves "a b". The explicit length
    // 3 keeps the zero byte inside the string; built from the bare literal it would end after "a".
    Index({"", ".", "..", "/", "\\", "a/../../x", "a\\b", std::string("a\0b", 3), "x\ny", "seen1", "a b"});
    Serve("/a b", Message("a b", {"launch"}));
    Serve("/seen1", Message("seen1", {"launch"}));
    Start(2);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/active-message-app1", "/a%20b"}));
    ASSERT_EQ(center->Notifications().size(), 1u);
    EXPECT_EQ(center->Notifications()[0].identifier, "a b");
    // A set, because directory_iterator gives its entries in no fixed order.
    std::set<std::string> actionFiles;
    for (auto& entry : fs::directory_iterator(Engine::Application::temporaryCachePath()))
        if (entry.path().filename().string().rfind("action-", 0) == 0) actionFiles.insert(entry.path().filename().string());
    EXPECT_EQ(actionFiles, (std::set<std::string>{"action-a b", "action-a b.etag"}));
    // Put after the "action-" prefix, "a/../../x" would climb out of the cache folder:
    // "action-a/.." is the folder itself, the next ".." its parent, and x would land there.
    EXPECT_FALSE(fs::exists(fs::path(Engine::Application::temporaryCachePath()).parent_path() / "x"));
    EXPECT_TRUE(log.HasError("ServerNotificationCenter: refused notification id .."));
    EXPECT_TRUE(log.HasError("ServerNotificationCenter: refused notification id x\\ny"));
    // A document whose own id is hostile is refused too.
    Index({"ok"});
    // The index id "ok" passes, so the document is fetched; it is the "_id" inside that gets
    // refused.
    Serve("/ok", Message("../evil", {"launch"}));
    center.reset();
    Start(2);
    EXPECT_TRUE(log.HasError("ServerNotificationCenter: refused notification id ../evil"));
    // The one left is "a b" from the stored file, kept although the new index does not name it.
    EXPECT_EQ(center->Notifications().size(), 1u);
}

TEST_F(ServerNotificationCenterTest, ABrokenDocumentIsLoggedAndTheRestStaysAcrossARestart) {
    Index({"bad", "good"});
    // The closing brace of the object is missing, so the parse fails.
    Serve("/bad", "{\"_id\": \"bad\", \"appear_after\": [\"launch\"]");
    Serve("/good", Message("good", {"launch_5"}));
    Start(3);
    ASSERT_EQ(center->Notifications().size(), 1u);
    bool logged = false;
    for (auto& e : log.errors) logged |= e.rfind("ServerNotificationCenter: can't parse notifications json\n", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(center->TryShowAlert("launch", Handler()));

    // The restart asks with the stored ETags: 304 for all, and the counts are those stored.
    center.reset();
    // The index and "bad" are asked for again; "good" is already stored and needs no request.
    Start(2);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].Header("If-None-Match").empty());
    ASSERT_EQ(center->Notifications().size(), 1u);
    EXPECT_EQ(center->Notifications()[0].actions[0].currentAttemptCount, 1);
    EXPECT_EQ(center->Notifications()[0].actions[0].attemptCount, 5);
    EXPECT_TRUE(center->AlreadySeenNotifications().empty());
}

TEST_F(ServerNotificationCenterTest, OkLinksAreCheckedAndStoreLinksOfTheMakersAppsGoToTheStore) {
    Index({"file", "moon", "sun"});
    Serve("/file", Message("file", {"a"}, "file:///etc/passwd"));
    Serve("/moon", Message("moon", {"b"}, "https://play.google.com/store/apps/details?id=m.moon"));
    Serve("/sun", Message("sun", {"c"}, "https://play.google.com/store/apps/details?id=m.sun"));
    Start(4);
    ASSERT_EQ(center->Notifications().size(), 2u) << "the installed app's store link is dropped";
    // The title comes from the app list, found through the market id m.moon in the link; the
    // message itself does not carry it.
    EXPECT_EQ(center->Notifications()[1].appTitle, "Moon App");

    ASSERT_TRUE(center->TryShowAlert("a", Handler()));
    // The alert opened in spite of its link; the check comes with the button press.
    press("ButtonOk");
    EXPECT_TRUE(Engine::UrlOpener::Opened().empty());
    EXPECT_TRUE(log.HasError("ExternalLink.Open: refused a link from ServerNotificationCenter: file:///etc/passwd"));

    center.reset();
    // A fresh centre is needed, as the first has shown its message. The two requests are the index
    // and sun's document, which was dropped and so not stored.
    Start(2);
    ASSERT_TRUE(center->TryShowAlert("b", Handler()));
    press("ButtonOk");
    ASSERT_EQ(Engine::UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(Engine::UrlOpener::Opened()[0].rfind("market://details?id=m.moon", 0), 0u) << Engine::UrlOpener::Opened()[0];
}

TEST_F(ServerNotificationCenterTest, WithoutSettingsNothingIsRequested) {
    Index({"m1"});
    // One empty setting is enough to switch the requests off. Both are set before the centre is
    // built, since its default constructor reads them.
    Engine::Config::Set(Center::ServerUrlSetting, "");
    Engine::Config::Set(Center::ApplicationIdSetting, "app1");
    center = std::make_unique<Center>();
    Frames(3);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(log.HasInfo("ServerNotificationCenter: no notification server configured (settings \"ServerNotificationsURL\", "
                            "\"ServerNotificationsAppId\"); nothing is requested"));
    EXPECT_FALSE(center->TryShowAlert("launch", Handler()));
}

}  // namespace
