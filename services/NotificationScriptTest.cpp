/*
 * Checks the notification service from outside: what it sends to the platform, what its store file
 * holds, which ids it gives out and which opened notifications reach subscribers. A test usually
 * schedules or opens something through the service, then compares the call counts and list of
 * NotificationCenter, the store text and the service's own list. Several tests simulate a new run
 * in the same process, by dropping the service and its statics while files and platform
 * notifications stay. Two others fork a child that shares the disk but not the memory, so the
 * parent can inspect what a failed write or a kill left behind. Settings such as the permission,
 * the clock or a stored id counter are put in place before the service is first created, because
 * creation may already register and read them.
 */
#include "services/NotificationScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "engine/core/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/PushService.h"
#include "framework/AppIdentifier.h"
#include "framework/PlayerPrefsEx.h"
#include "framework/Utils.h"
#include "services/ServicesTestSupport.h"

namespace Tarq {
namespace {

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::NotificationCenter;
using LN = NotificationScript::LocalNotification;
using Permission = NotificationCenter::PermissionStatus;

// The expected ids and call counts are absolute numbers, so each test depends on the resets here:
// with a counter left over from another test, the first notification would not get id 1.
class NotificationScriptTest : public Testing::ServicesTest {
protected:
    // The platform, the push service and the service's statics are process-wide and outlive a
    // test, so they are cleared after the base set-up and before a test body can create the
    // service.
    void SetUp() override {
        ServicesTest::SetUp();
        NotificationCenter::Reset();
        Engine::PushService::Reset();
        NotificationScript::ResetStaticsForTesting();
        AppIdentifier::ResetForTesting();
    }
    void TearDown() override {
        NotificationCenter::Reset();
        ServicesTest::TearDown();
    }
    // Builds a notification for noon UTC on the given day of January 2100, so the day must be 1 to
    // 31. The far date keeps it from falling due while a test runs on the real clock. The id stays
    // 0 until scheduling assigns one, and equal arguments give equal identities, which the tests
    // use to offer "the same" notification as a new object.
    static NotificationScript::LocalNotificationPtr Make(int day, std::string body, std::string title = "Pass",
                                                          LN::UserInfoMap info = {{"sat", "25544"}}) {
        return std::make_shared<LN>(DateTime(2100, 1, day, 12, 0, 0, DateTimeKind::Utc), std::move(body),
                                    std::move(title), std::move(info));
    }
    static std::string StoreText() { return Utils::ReadAllTextSafe(NotificationScript::CombineLocalNotificationsPath()).value_or("<none>"); }
    // A new run: the service and its statics are gone, the files and the platform's list stay.
    void Restart() {
        // Pointers to the service taken before this call must not be used afterwards; callers
        // fetch Instance() again, which builds a new service that loads from disk. Forgetting the
        // settings makes the next read come from what was really saved, so values set but not
        // saved are lost here as they would be in a real restart.
        Engine::FrameLoop::Reset();
        ResetSingletonsForTesting();
        NotificationScript::ResetStaticsForTesting();
        NotificationCenter::ForgetRunForTesting();
        Engine::SettingsStore::ForgetAll();
        Dispatcher::Instance()->Ensure();
    }
};

// Matching goes by values, not by object or position: the second list holds new objects in reverse
// order and still gets ids 2 and 1 back.
TEST_F(NotificationScriptTest, SchedulingTheSameListTwiceSendsAndWritesNothing) {
    auto* s = NotificationScript::Instance();
    s->ScheduleLocalNotifications({Make(1, "a"), Make(2, "b")});
    EXPECT_EQ(NotificationCenter::ScheduleCalls(), 2);
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 2u);
    // With the file removed, its absence after the next call proves that nothing was written;
    // comparing contents could not tell a rewrite of the same text from no write.
    fs::remove(NotificationScript::CombineLocalNotificationsPath());

    NotificationScript::NotificationList again{Make(2, "b"), Make(1, "a")};
    s->ScheduleLocalNotifications(again);
    EXPECT_EQ(NotificationCenter::ScheduleCalls(), 2);
    EXPECT_FALSE(fs::exists(NotificationScript::CombineLocalNotificationsPath()));
    EXPECT_EQ(again[0]->Id, 2);  // the stored ids come back
    EXPECT_EQ(again[1]->Id, 1);

    // Equal values twice in one list schedule one; a changed body is sent.
    s->ScheduleLocalNotifications({Make(3, "c"), Make(3, "c"), Make(1, "a2")});
    // Two sends came from the first list, and this one adds "c" once and "a2" once, which makes 4.
    // The list also holds 4, since scheduling does not cancel what is left out: "a" and "b" remain
    // beside "c" and "a2", even though "a" and "a2" share a fire time.
    EXPECT_EQ(NotificationCenter::ScheduleCalls(), 4);
    EXPECT_EQ(s->ScheduledLocalNotifications().size(), 4u);
}

TEST_F(NotificationScriptTest, CancellingByIdAndKeepingWhatIsScheduledAgain) {
    auto* s = NotificationScript::Instance();
    auto a = Make(1, "a"), b = Make(2, "b");
    s->ScheduleLocalNotifications({a, b});

    // Id 77 was never assigned, so the cancel must not reach the platform.
    s->CancelLocalNotifications({std::make_shared<LN>(77, DateTime(2100, 1, 1, DateTimeKind::Utc), "x", "y", std::nullopt)});
    EXPECT_EQ(NotificationCenter::CancelCalls(), 0);  // not stored: nothing

    // Only the id matches: the stored one goes.
    s->CancelLocalNotifications({std::make_shared<LN>(b->Id, DateTime(2100, 5, 5, DateTimeKind::Utc), "other", "other", std::nullopt)});
    EXPECT_EQ(NotificationCenter::CancelCalls(), 1);
    EXPECT_EQ(s->GetScheduledLocalNotification(b->Id), nullptr);

    // Cancel and schedule the same values in one call: the platform notification stays.
    auto sameAsA = Make(1, "a");
    // The cancel list names the stored object and the schedule list an equal new one. The pair
    // cancels out, so the counts stay at 1 cancel and 2 schedules and the new object takes the
    // stored id.
    NotificationScript::NotificationList cancel{a}, schedule{sameAsA};
    s->CancelAndScheduleLocalNotifications(&cancel, &schedule, false);
    EXPECT_EQ(NotificationCenter::CancelCalls(), 1);
    EXPECT_EQ(NotificationCenter::ScheduleCalls(), 2);
    EXPECT_EQ(sameAsA->Id, a->Id);

    // Forced, the same values are cancelled and scheduled anew.
    auto forced = Make(1, "a");
    // Force switches off the matching by values. The stored notification is really cancelled,
    // bringing the count to 2, and the new object is sent as the third schedule under a fresh id.
    NotificationScript::NotificationList f{forced};
    s->CancelAndScheduleLocalNotifications(&cancel, &f, true);
    EXPECT_EQ(NotificationCenter::CancelCalls(), 2);
    EXPECT_EQ(NotificationCenter::ScheduleCalls(), 3);
    EXPECT_NE(forced->Id, a->Id);
}

// Fixes the exact bytes of the store, because a change of key order, escaping or tick unit would
// make lists saved earlier read back differently.
TEST_F(NotificationScriptTest, StoreFileIsCompactAsciiWithTicks) {
    auto* s = NotificationScript::Instance();
    // The strings cover the escaping cases: short escapes, a slash left alone, two- and three-byte
    // characters, a four-byte one that becomes the surrogate pair d83d de00, and the controls 7F
    // and 01. The ticks are 100 ns units since year 1: 766,644 days times 864,000,000,000 gives
    // 662380416000000000. The user info comes out with "a" before "k" since the map sorts its
    // keys, and it is JSON text inside a JSON string, so its inner quotes are escaped twice.
    auto n = std::make_shared<LN>(DateTime(2100, 1, 1, DateTimeKind::Utc), "b\b\f\r",
                                  "Pass \"ISS\"\n\t\\ /\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x98\x80 \x7F\x01",
                                  LN::UserInfoMap{{"k", "v\xC3\xA9"}, {"a", "\"q\""}});
    s->ScheduleLocalNotifications({n});
    EXPECT_EQ(StoreText(),
              "[{\"id\":1,\"fireDateTicks\":662380416000000000,\"alertBody\":\"b\\b\\f\\r\","
              "\"title\":\"Pass \\\"ISS\\\"\\n\\t\\\\ /\\u00e9 \\u2603 \\ud83d\\ude00 \\u007f\\u0001\","
              "\"userInfoJson\":\"{\\\"a\\\":\\\"\\\\\\\"q\\\\\\\"\\\",\\\"k\\\":\\\"v\\u00e9\\\"}\"}]");

    // Read back in a new run: the same values, so nothing is sent again.
    Restart();
    auto* again = NotificationScript::Instance();
    ASSERT_EQ(again->ScheduledLocalNotifications().size(), 1u);
    auto stored = again->GetScheduledLocalNotification(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Title, n->Title);
    EXPECT_EQ(stored->AlertBody, n->AlertBody);
    EXPECT_EQ(stored->UserInfo, n->UserInfo);
    EXPECT_EQ(stored->FireDate.Ticks(), n->FireDate.Ticks());
    // The copy's id is cleared so that only its values can match. Getting id 1 back without a send
    // shows that the values survived the trip through the file exactly.
    auto copy = std::make_shared<LN>(*n);
    copy->Id = 0;
    again->ScheduleLocalNotifications({copy});
    EXPECT_EQ(NotificationCenter::ScheduleCalls(), 0);
    EXPECT_EQ(copy->Id, 1);
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 1u);  // the platform kept its own across the restart
}

// "local_notifications.json" is replaced whole: a child process that may write files of at most
// 4 KB replaces the stored list with four large notifications; its write fails, and the file on
// disk is still the old list, whole (a write in place would leave its first 4 KB).
TEST_F(NotificationScriptTest, AFailedWriteLeavesTheStoreWhole) {
    // The generation number in front of the body makes the two lists differ in values, so the
    // second cannot be matched to the first and has to be sent and stored.
    auto list = [](int generation, size_t size) {
        NotificationScript::NotificationList l;
        for (int day = 1; day <= 4; ++day)
            l.push_back(Make(day, std::to_string(generation) + ":" + std::string(size, 'x')));
        return l;
    };
    NotificationScript::Instance()->ScheduleLocalNotifications(list(0, 10));
    const std::string before = StoreText();
    // Guards the comparison at the end: two reads of an absent file would be equal as well.
    ASSERT_EQ(nlohmann::json::parse(before).size(), 4u);
    // The child starts with a copy of the service and its loaded list, while the files are shared
    // with the parent. Its limits and memory changes therefore end with it, and only its effect on
    // disk remains to be seen.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Four bodies of 300,000 characters need about 1.2 MB, far above this limit of 4096 bytes.
        // SIGXFSZ has to be ignored first, as its default action would end the child at the
        // oversized write instead of letting the write return an error.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto* script = NotificationScript::Instance();
        NotificationScript::NotificationList previous = script->ScheduledLocalNotifications(), next = list(1, 300000);
        script->CancelAndScheduleLocalNotifications(&previous, &next, false);
        // _exit leaves without running exit handlers or static destructors, so the child does not
        // continue into the test framework copied from the parent.
        _exit(script->ScheduledLocalNotifications().size() == 4 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not replace its list";
    // The texts are compared inside EXPECT_TRUE so that a failure reports a size rather than
    // printing both store texts.
    EXPECT_TRUE(StoreText() == before) << "the failed write left " << StoreText().size() << " bytes";
}

// A child process schedules and cancels notifications over and over (the same twenty in turn) and
// is killed at some moment; in the next run the service's list holds every notification the
// platform will deliver (a kill between the platform's schedule and the list's save would make
// the next run schedule it again), and the platform holds none twice.
// The writes the killed child has left before it dies (its own copy after the fork).
static int writesLeft = 0;

// Rounds build on each other: the files are not cleared in between, so each child starts from
// whatever the previous kill left, as loaded by the parent after its restart.
TEST_F(NotificationScriptTest, AKilledWriterLeavesTheListAndThePlatformAgreeing) {
    // The fixed seed gives the same kill points on every execution, so a failing round can be
    // repeated.
    std::mt19937 random(68);
    for (int round = 0; round < 40; ++round) {
        // The kill falls at a random one of the child's first sixty writes, just before the new
        // text replaces the old: the point between two writes that a crash can leave.
        const int killAt = 1 + static_cast<int>(random() % 60);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set after the fork, so the countdown and the hook below exist only in the child and
            // the parent's own writes are not counted. With killAt 1 the child dies at its very
            // first replacement.
            writesLeft = killAt;
            Engine::AtomicFile::beforeReplaceForTesting = [] {
                // SIGKILL cannot be caught, so no destructor or handler gets a chance to tidy up,
                // and the new text has been prepared but not yet put in place.
                if (--writesLeft == 0) ::raise(SIGKILL);
            };
            auto* script = NotificationScript::Instance();
            for (int k = 0;; ++k) {
                // The values depend only on k modulo 20, so turn 20 offers the same notification
                // as turn 0. That makes a repeated schedule recognisable as a duplicate, and the
                // days stay within 1 to 20.
                auto n = Make(1 + k % 20, "pass " + std::to_string(k % 20));
                script->ScheduleLocalNotifications({n});
                // The cancels at k = 0, 3, 6 and so on keep the list changing. Without them all
                // twenty would soon be held, later turns would have nothing to send or save, and a
                // late kill point might never come. The list cannot be empty here, because n has
                // just been scheduled, and the braces copy the pointer before the cancel alters
                // the list it came from.
                if (k % 3 == 0) script->CancelLocalNotifications({script->ScheduledLocalNotifications().front()});
            }
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Any other ending, such as a crash of the child, would leave a state that says nothing
        // about the kill, so the test stops here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child did not die at its write " << killAt;
        // The parent still holds the list from before the fork; only after forgetting it does the
        // service load what the child left on disk.
        Restart();
        auto* script = NotificationScript::Instance();
        std::set<int32_t> listed;
        for (const auto& n : script->ScheduledLocalNotifications()) listed.insert(n->Id);
        std::set<std::string> bodies;
        std::set<int32_t> held;
        for (const auto& p : NotificationCenter::Scheduled()) {
            held.insert(p.id);
            EXPECT_TRUE(listed.count(p.id)) << "round " << round << ": the platform's " << p.id << " is not listed";
            // Each of the twenty values has its own body, so a body seen a second time means that
            // one notification is held under two ids. The insert reports this by returning false.
            EXPECT_TRUE(bodies.insert(p.text).second) << "round " << round << ": " << p.text << " is held twice";
        }
        // Nor is a cancel killed on its way left in the list, where it would never fire.
        for (int32_t id : listed) EXPECT_TRUE(held.count(id)) << "round " << round << ": " << id << " is listed, never to fire";
    }
}

TEST_F(NotificationScriptTest, ReadingSkipsBadElements) {
    fs::create_directories(Engine::Application::persistentDataPath());
    // The file has to be in place before the service first loads its list. The folder is created
    // beforehand because nothing has yet needed it in this test.
    fs::copy_file("testdata/local_notifications_mixed.json", NotificationScript::CombineLocalNotificationsPath());
    auto* s = NotificationScript::Instance();
    std::vector<int32_t> ids;
    for (const auto& n : s->ScheduledLocalNotifications()) ids.push_back(n->Id);
    EXPECT_THAT(ids, ::testing::ElementsAre(1, 8, 9, 10));
    auto first = s->GetScheduledLocalNotification(1);
    EXPECT_EQ(first->UserInfo.at("k"), "v");
    // User info values are strings in memory, so values of other JSON types come back as their
    // compact JSON text: the object as {"a":[1,2]} and the number 5 as "5".
    EXPECT_EQ(first->UserInfo.at("nested"), "{\"a\":[1,2]}");
    EXPECT_EQ(first->UserInfo.at("n"), "5");
    EXPECT_EQ(first->FireDate.Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(s->GetScheduledLocalNotification(8)->Title.has_value());
    // When an id occurs twice in the file, the later element wins and the list keeps a single
    // entry for it.
    EXPECT_EQ(s->GetScheduledLocalNotification(9)->AlertBody, "second replaces first");
    EXPECT_FALSE(s->GetScheduledLocalNotification(9)->Title.has_value());  // not a string
    EXPECT_TRUE(log.HasError("NotificationScript.LocalNotification.FireDateFromJd: ConvertJDToUTC is null"));
    bool tickError = false;
    // 3,652,059 days times 864,000,000,000 ticks is 3155378976000000000, the first instant of year
    // 10000 and one tick past the end of 9999. Such a value is reported and yields no date. Only
    // the start of the message is compared, so its remaining text may vary.
    for (const auto& e : log.errors) tickError |= e.starts_with("NotificationScript.UtcDateTimeFromTicks: error: 3155378976000000000 ");
    EXPECT_TRUE(tickError);
}

// An absent title is written as an empty string, so after a restart the stored notification has
// the title "" while a newly built one has none. Identity tells these apart, and the new one is
// sent under id 2 instead of taking id 1.
TEST_F(NotificationScriptTest, NullTitleComesBackEmptyAndFiredOnesLeaveTheFile) {
    auto* s = NotificationScript::Instance();
    auto noTitle = std::make_shared<LN>(DateTime(2100, 1, 1, DateTimeKind::Utc), "b", std::nullopt, std::nullopt);
    s->ScheduleLocalNotifications({noTitle});
    Restart();
    auto* again = NotificationScript::Instance();
    EXPECT_EQ(again->GetScheduledLocalNotification(1)->Title, "");
    auto newNoTitle = std::make_shared<LN>(DateTime(2100, 1, 1, DateTimeKind::Utc), "b", std::nullopt, std::nullopt);
    again->ScheduleLocalNotifications({newNoTitle});
    EXPECT_EQ(NotificationCenter::ScheduleCalls(), 1);  // no longer the same identity
    EXPECT_EQ(newNoTitle->Id, 2);

    // Fired notifications stay listed until the next effective change, whose save drops them.
    auto past = std::make_shared<LN>(DateTime(2000, 1, 1, DateTimeKind::Utc), "old", "t", std::nullopt);
    // Both stored notifications are cancelled and one dated 2000 is scheduled in the same call.
    // The save leaves out what has already fired, so the file ends as "[]" and the list is empty
    // too.
    NotificationScript::NotificationList cancel{again->GetScheduledLocalNotification(1), newNoTitle};
    NotificationScript::NotificationList schedule{past};
    again->CancelAndScheduleLocalNotifications(&cancel, &schedule, false);
    EXPECT_EQ(StoreText(), "[]");
    EXPECT_TRUE(again->ScheduledLocalNotifications().empty());
}

TEST_F(NotificationScriptTest, IdsWrapFrom999999999ToZeroAndStayUnique) {
    // The stored number is the last id given out, so the next is 999999999 and the one after that
    // wraps to 0. It must be set before the service draws its first id.
    PlayerPrefsEx::SetInt(NotificationScript::LocalNotificationIdKey, 999999998);
    PlayerPrefsEx::Save();
    auto* s = NotificationScript::Instance();
    auto a = Make(1, "a"), b = Make(2, "b"), c = Make(3, "c");
    s->ScheduleLocalNotifications({a, b});
    EXPECT_EQ(a->Id, 999999999);
    EXPECT_EQ(b->Id, 0);
    s->ScheduleLocalNotifications({c});
    EXPECT_EQ(c->Id, 1);
    // Dropping the settings held in memory forces the next read to come from disk, so a counter
    // that was only set and not saved would show up here.
    Engine::SettingsStore::ForgetAll();
    EXPECT_EQ(Engine::SettingsStore::Default().GetInt(NotificationScript::LocalNotificationIdKey), 1);  // saved at once

    // After the wrap, a new notification whose drawn id 0 is still held gets the next free one.
    Restart();
    // This follows the restart because the restart drops the counter held in memory. The next draw
    // is 0, which b still holds, then 1, which c holds, so d gets 2. Reusing a held id would make
    // two notifications indistinguishable to a cancel.
    PlayerPrefsEx::SetInt(NotificationScript::LocalNotificationIdKey, 999999999);
    PlayerPrefsEx::Save();
    auto* again = NotificationScript::Instance();
    auto d = Make(4, "d");
    again->ScheduleLocalNotifications({d});
    EXPECT_EQ(d->Id, 2);
    EXPECT_EQ(again->ScheduledLocalNotifications().size(), 4u);
}

TEST_F(NotificationScriptTest, ChannelsBySound) {
    auto* s = NotificationScript::Instance();
    auto main = s->NotificationChannel(nullptr);
    EXPECT_EQ(main.id, AppIdentifier::ApplicationIdentifier() + "-main_channel");
    EXPECT_EQ(main.name, "General");
    EXPECT_EQ(main.description, "General");
    EXPECT_EQ(main.importance, 4);
    EXPECT_FALSE(main.soundName.has_value());
    // The sound is given as a path; folder and extension are dropped, so "sounds/beep.wav" becomes
    // "beep" both in the channel id and as the sound name. The visible name comes from
    // channel_name, in place of the default "General".
    LN::UserInfoMap info{{"sound_name", "sounds/beep.wav"}, {"channel_name", "Passes"}};
    auto beep = s->NotificationChannel(&info);
    EXPECT_EQ(beep.id, AppIdentifier::ApplicationIdentifier() + "-beep");
    EXPECT_EQ(beep.soundName, "beep");
    EXPECT_EQ(beep.name, "Passes");
    s->NotificationChannel(&info);
    EXPECT_EQ(NotificationCenter::Channels().size(), 2u);  // once per key
}

// A stand-in for the desktop's notifier that records its arguments, one per line.
class FakeProgram {
public:
    // Puts a small shell script of the given name in its own folder at the front of PATH, so a
    // lookup finds it before an installed program. The script appends to its output file, so
    // repeated calls accumulate, and the quoted "$@" keeps an argument with spaces on one line.
    FakeProgram(const std::string& folder, const std::string& name) : _out(folder + "/" + name + ".out") {
        fs::create_directories(folder + "/bin");
        std::string path = folder + "/bin/" + name;
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << _out << "'\n";
        // The script needs the execute bit to be started by name. The stream above is a temporary,
        // so the file is already closed at this point.
        fs::permissions(path, fs::perms::owner_all);
        _oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (folder + "/bin:" + _oldPath).c_str(), 1);
    }
    // PATH belongs to the whole process, so it is put back for the tests that follow.
    ~FakeProgram() { setenv("PATH", _oldPath.c_str(), 1); }
    std::string Output() const { return Utils::ReadAllTextSafe(_out).value_or(""); }

private:
    std::string _out, _oldPath;
};

TEST_F(NotificationScriptTest, DueNotificationReachesDesktopAndATapReachesTheApplication) {
    std::string folder = Testing::ScratchFolder("notify");
    FakeProgram notifier(folder, "notify-send");
    DateTime now(2100, 1, 1, 11, 0, 0, DateTimeKind::Utc);
    // The clock reads the local variable by reference, so assigning to it later moves the
    // platform's time from 11:00 to 12:00, exactly the fire time, without any waiting.
    NotificationCenter::SetClock([&] { return now; });
    NotificationCenter::SetPermission(Permission::Allowed);
    auto* s = NotificationScript::Instance();  // registers at creation: the permission is there
    std::vector<NotificationEventArgs> received;
    auto sub = s->OnLocalNotificationReceived([&](NotificationScript*, const NotificationEventArgs& a) { received.push_back(a); });
    // The body would create a file named "pwned" if a shell expanded it, and the title has a
    // semicolon and quotes. Both must arrive at the notifier character for character, as separate
    // arguments.
    auto n = Make(1, "$(touch pwned) rises", "ISS; \"bright\"", {{"sat", "25544"}});
    s->ScheduleLocalNotifications({n});

    Frames(3);
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 1u);  // not yet due
    now = DateTime(2100, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    Frames(1);
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
    // The recorded output is complete only once the notifier has finished.
    NotificationCenter::WaitForDesktop();
    EXPECT_EQ(notifier.Output(), "--app-name=Zandrel\nISS; \"bright\"\n$(touch pwned) rises\n");
    EXPECT_FALSE(fs::exists("pwned"));

    // The user taps it within the seven seconds of watching.
    Frames(5);
    // Showing a notification is not an event for subscribers; only the tap is, so nothing may have
    // arrived yet.
    ASSERT_TRUE(received.empty());
    ASSERT_TRUE(NotificationCenter::Tap(n->Id));
    Frames(2);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Json, "{\"sat\":\"25544\"}");
    ASSERT_TRUE(received[0].dict.has_value());
    EXPECT_EQ((*received[0].dict)["sat"], "25544");
    Frames(3);
    EXPECT_EQ(received.size(), 1u);  // the same tap once
}

// Nobody listens when the push is opened, so it is pooled and arrives during the subscribing call
// itself, with no frame in between. The second opening carries the same id and must not become a
// second event.
TEST_F(NotificationScriptTest, PooledPushReachesALateSubscriberOnce) {
    NotificationCenter::SetPermission(Permission::Allowed);
    auto* s = NotificationScript::Instance();
    ASSERT_EQ(Engine::PushService::InitializedWith(), PushServiceIdentifier::AppID());
    EXPECT_EQ(Engine::PushService::LocationShared(), false);
    Engine::PushService::Open("push-1", {{"news", "42"}});
    Engine::PushService::Open("push-1", {{"news", "42"}});  // the service repeats itself
    Frames(1);
    std::vector<NotificationEventArgs> got;
    auto sub = s->OnRemoteNotificationReceived([&](NotificationScript* sender, const NotificationEventArgs& a) {
        EXPECT_EQ(sender, s);
        got.push_back(a);
    });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Json, "{\"news\":\"42\"}");
    Frames(2);
    EXPECT_EQ(got.size(), 1u);
}

// The pool is static, so it accepts text before the service has been created. Each subscription
// takes one entry: the first handler gets {"n":1}, and "not json" waits for the next one. Text
// that is not a JSON object is still delivered, only without dict.
TEST_F(NotificationScriptTest, PoolsDeliverOldestFirstOnePerResend) {
    NotificationScript::OnLocalPushAccepted("{\"n\":1}");  // before the service exists
    NotificationScript::OnLocalPushAccepted("not json");
    auto* s = NotificationScript::Instance();
    std::vector<std::string> got;
    auto first = s->OnLocalNotificationReceived([&](NotificationScript*, const NotificationEventArgs& a) { got.push_back(a.Json); });
    EXPECT_EQ(got, std::vector<std::string>{"{\"n\":1}"});
    // Removes the first handler, so the second entry can only reach the new one.
    first.reset();
    std::optional<NotificationEventArgs> second;
    auto sub = s->OnLocalNotificationReceived([&](NotificationScript*, const NotificationEventArgs& a) { second = a; });
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->Json, "not json");
    EXPECT_FALSE(second->dict.has_value());
}

TEST_F(NotificationScriptTest, TappedNotificationWithoutDataDeliversAnEmptyObject) {
    Engine::NotificationCenter::Notification bare;
    bare.title = "t";
    bare.text = "x";
    // The date lies far in the past, so the notification is due at the first frame in any time
    // zone.
    bare.fireTime = DateTime(2000, 1, 1, DateTimeKind::Local);
    NotificationCenter::SendNotificationWithExplicitID(bare, "c", 5);
    Frames(1);  // due at once: delivered
    ASSERT_TRUE(NotificationCenter::Tap(5));
    // The tap happened before the service existed. With the permission allowed, creating the
    // service registers at once, finds that tap and pools it for the subscriber below.
    NotificationCenter::SetPermission(Permission::Allowed);
    auto* s = NotificationScript::Instance();  // registration looks at the last tapped one
    std::optional<NotificationEventArgs> got;
    auto sub = s->OnLocalNotificationReceived([&](NotificationScript*, const NotificationEventArgs& a) { got = a; });
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Json, "{}");
    ASSERT_TRUE(got->dict.has_value());
    EXPECT_TRUE(got->dict->empty());
    // The tap has already been handled, so asking again reports nothing new.
    EXPECT_FALSE(s->CheckLastRespondedLocalNotification());
}

TEST_F(NotificationScriptTest, RegistrationRunsOnceAndAsksThePermission) {
    // Sets what the user will answer when asked, not the current permission, so creating the
    // service does not register yet.
    NotificationCenter::SetPermissionAnswer(Permission::Denied);
    auto* s = NotificationScript::Instance();  // not allowed: no registration at creation
    EXPECT_FALSE(Engine::PushService::InitializedWith().has_value());
    EXPECT_FALSE(s->IsAskedForRegistration());
    int changes = 0;
    auto sub = s->OnRegisterNotificationStateChanged().Subscribe([&] { ++changes; });
    s->RegisterForNotifications();
    EXPECT_EQ(NotificationCenter::Permission(), Permission::Denied);
    // Being asked and being registered are separate: a refusal still records that the question was
    // put, in the settings as well, while IsRegisteredNotifications stays false.
    EXPECT_TRUE(s->IsAskedForRegistration());
    EXPECT_TRUE(PlayerPrefsEx::GetBool("IsAskedForRegistration"));
    EXPECT_TRUE(log.HasInfo("Register for notifications"));
    EXPECT_EQ(changes, 1);
    // A second call in the same run does nothing, so the state signal is not raised again.
    s->RegisterForNotifications();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(s->IsRegisteredNotifications());
}

// The test never calls RegisterForNotifications; the service has to notice by itself, on resuming,
// a permission given elsewhere, and it then also records the registration as asked for.
TEST_F(NotificationScriptTest, PermissionGrantedWhilePausedIsSeenOnResume) {
    auto* s = NotificationScript::Instance();
    EXPECT_FALSE(s->IsRegisteredNotifications());
    int changes = 0;
    auto sub = s->OnRegisterNotificationStateChanged().Subscribe([&] { ++changes; });
    Engine::Application::Pause(true);
    EXPECT_EQ(changes, 0);
    NotificationCenter::SetPermission(Permission::Allowed);  // granted in the system's settings
    Engine::Application::Pause(false);
    // The check after a resume is a routine that advances with the frames, so the new state is not
    // expected directly after Pause(false).
    Frames(25);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(s->IsRegisteredNotifications());
    EXPECT_TRUE(PlayerPrefsEx::GetBool("IsAskedForRegistration"));
    EXPECT_TRUE(log.HasInfo("WaitForResponse.UpdateRegisterNotifications"));
}

}  // namespace
}  // namespace Tarq
