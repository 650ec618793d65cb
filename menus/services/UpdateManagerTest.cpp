/*
 * Drives the manager with a hand-moved wall clock and real time, and counts handler calls. A test
 * creates the manager, which reads the clock at once, subscribes counters, moves the clocks and
 * runs frames, since the calls come at the end of a frame. Absences are played through the
 * application's pause, and network reports by calling the connectivity checker's actions directly.
 */
#include "menus/services/UpdateManager.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/ServiceInitializer.h"
#include "framework/TestSupport.h"
#include "menus/services/MenusServices.h"
#include "services/IConfigDataProvider.h"
#include "services/RemoteFile.h"

namespace {

using namespace Tarq;
using namespace Tarq::Service;
using Engine::DateTime;
using Engine::TimeSpan;

// The manager on a clock of the test's own: the wall clock and real time move together unless a
// test moves one alone.
class UpdateManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Gives an empty action list before a manager adds itself to it; the network test counts
        // on exactly one entry.
        InternetChecker::ResetForTesting();
        UpdateManager::Clock() = {[this] { return now; }, [this] { return realtime; }};
    }
    void TearDown() override {
        // The two clock functions point into this fixture, so they are replaced before it goes
        // away.
        UpdateManager::ResetClockForTesting();
        EngineTest::TearDown();
        InternetChecker::ResetForTesting();
    }
    UpdateManager& Create() {
        return Engine::GameObject::Create("UpdateManager").AddComponent<UpdateManager>();
    }
    // Both clocks forward, then one frame.
    void Pass(TimeSpan span) {
        now = now + span;
        realtime += span.TotalSeconds();
        Frames(1);
    }
    // A handler that counts its calls.
    RequestUpdateEventHandler Counter(int& calls) {
        // Two calls give two separate handlers even for the same counter, so a test that removes a
        // handler or adds it twice keeps the returned object. The counter is held by reference and
        // has to outlive the calls.
        return MakeRequestUpdateEventHandler([&calls] { ++calls; });
    }

    // Half an hour before midnight, so the first day event and the first hour event fall 30
    // minutes apart.
    DateTime now{2025, 3, 10, 23, 30, 0, Engine::DateTimeKind::Local};
    double realtime = 1000;
};

TEST_F(UpdateManagerTest, MidnightAndTheHourAfterStart) {
    auto& manager = Create();
    int day = 0, hour = 0;
    manager.DayPassed().Add(Counter(day));
    manager.HourPassed().Add(Counter(hour));
    // The clock now reads 23:59:59.
    Pass(TimeSpan(0, 29, 59));
    EXPECT_EQ(day, 0);
    Pass(TimeSpan(0, 0, 2));  // past local midnight
    EXPECT_EQ(day, 1);
    EXPECT_EQ(hour, 0);
    // The steps so far add up to 59 minutes 59 seconds, one second short of the hour.
    Pass(TimeSpan(0, 29, 58));  // an hour after start, not on the clock hour
    EXPECT_EQ(hour, 0);
    Pass(TimeSpan(0, 0, 1));
    EXPECT_EQ(hour, 1);
    Pass(TimeSpan(1, 0, 0));
    EXPECT_EQ(hour, 2);
    // From 01:30 to 00:30 of the next day, which crosses one more midnight.
    Pass(TimeSpan(23, 0, 0));
    EXPECT_EQ(day, 2);
}

TEST_F(UpdateManagerTest, AHandlerOfSeveralEventsFiringInOneFrameRunsOnce) {
    // Set before Create, because the constructor takes its marks from the clock. From 23:00 the
    // first hour ends exactly at midnight.
    now = DateTime(2025, 3, 10, 23, 0, 0, Engine::DateTimeKind::Local);
    auto& manager = Create();
    int both = 0, twice = 0;
    auto handler = Counter(both);
    manager.HourPassed().Add(handler);
    manager.DayPassed().Add(handler);
    auto again = Counter(twice);
    manager.DayPassed().Add(again);
    manager.DayPassed().Add(again);
    Pass(TimeSpan(1, 0, 1));  // the hour and midnight in the same frame
    EXPECT_EQ(both, 1);
    EXPECT_EQ(twice, 1);
    // The handler was added twice, so it is removed twice; its single call above came from the
    // dispatch and not from the subscription.
    manager.DayPassed().Remove(again);
    manager.DayPassed().Remove(again);
    Pass(TimeSpan(24, 0, 0));  // again the hour and the next midnight in one frame
    EXPECT_EQ(twice, 1);
    EXPECT_EQ(both, 2);
}

TEST_F(UpdateManagerTest, ComingBackAfterAnAbsence) {
    auto& manager = Create();
    int background = 0, foreground = 0, afterDefault = 0, custom = 0;
    manager.BackgroundEntered().Add(Counter(background));
    manager.ForegroundEnteredDefault().Add(Counter(foreground));
    manager.ForegroundEnteredAfterDefaultDeltaTime().Add(Counter(afterDefault));
    auto h = Counter(custom);
    manager.SubscribeToForegroundEnteredAfterCustomDeltaTime(h, TimeSpan(0, 1, 0));
    manager.SubscribeToForegroundEnteredAfterCustomDeltaTime(h, TimeSpan(0, 10, 0));
    // No frame runs during the absence, so the background and foreground handlers are both called
    // in the one frame after the return.
    auto away = [&](TimeSpan span) {
        Engine::Application::Pause(true);
        now = now + span;
        realtime += span.TotalSeconds();
        Engine::Application::Pause(false);
        Frames(1);
    };
    struct Case {
        TimeSpan absence;
        int afterDefault, custom;
    };
    // Expected totals after each absence.
    const Case cases[] = {{TimeSpan(0, 4, 59), 0, 1},
                          {TimeSpan(0, 5, 0), 1, 2},
                          {TimeSpan(0, 12, 0), 2, 3},
                          {TimeSpan(0, 0, 30), 2, 3}};
    int n = 0;
    for (const Case& c : cases) {
        away(c.absence);
        ++n;
        EXPECT_EQ(background, n);
        EXPECT_EQ(foreground, n);
        EXPECT_EQ(afterDefault, c.afterDefault) << n;
        EXPECT_EQ(custom, c.custom) << n;
    }
    // Without the 10-minute pair the 1-minute one still calls after 3 minutes.
    manager.UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(h, TimeSpan(0, 10, 0));
    away(TimeSpan(0, 3, 0));
    EXPECT_EQ(custom, 4);
}

TEST_F(UpdateManagerTest, TheBoundariesMissedInTheBackgroundComeOnceOnReturn) {
    auto& manager = Create();
    int day = 0, hour = 0;
    manager.DayPassed().Add(Counter(day));
    manager.HourPassed().Add(Counter(hour));
    Engine::Application::Pause(true);
    // Thirty hours from 23:30 lead to 05:30 two days later, past two midnights, and still one
    // event of each kind is expected.
    for (int i = 0; i < 30; ++i) Pass(TimeSpan(1, 0, 0));  // the waits are stopped meanwhile
    EXPECT_EQ(day, 0);
    EXPECT_EQ(hour, 0);
    Engine::Application::Pause(false);
    // The overdue waits end after a frame of their own, so two frames are given.
    Frames(2);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(hour, 1);
}

TEST_F(UpdateManagerTest, AClockSetForwardIsSeenWhenTheRunningWaitEnds) {
    auto& manager = Create();
    int day = 0;
    manager.DayPassed().Add(Counter(day));
    now = now + TimeSpan(2, 0, 0, 0);  // the device clock jumps two days; real time does not
    Frames(3);
    EXPECT_EQ(day, 0);
    // The wait was computed at 23:30 as 1800 seconds, and one second more ends it. The two skipped
    // days come out as one event.
    realtime += 30 * 60 + 1;  // the wait computed at start (to midnight) ends
    Frames(1);
    EXPECT_EQ(day, 1);
}

TEST_F(UpdateManagerTest, NetworkEventsAreAtLeastTenMinutesApart) {
    auto& manager = Create();
    int network = 0;
    manager.NetworkAvailable().Add(Counter(network));
    // The list belongs to the checker, so the reference can still be read after the manager is
    // destroyed.
    auto& actions = InternetChecker::Instance()->InternetAvailableAction;
    ASSERT_EQ(actions.size(), 1u);
    auto probe = [&](TimeSpan after) {
        now = now + after;
        // Goes over a copy, so an action that changes the list would not upset the loop.
        for (auto& action : std::vector<std::function<void()>>(actions)) action();
        Frames(1);
    };
    probe(TimeSpan());  // the first probe always counts
    // Too early, and it does not restart the ten minutes: the next probe is measured from the
    // first one, 9 + 2 = 11.
    probe(TimeSpan(0, 9, 0));
    EXPECT_EQ(network, 1);
    probe(TimeSpan(0, 2, 0));  // 11 minutes after the first
    EXPECT_EQ(network, 2);
    // Destroying the object runs OnDestroy, which has to take the manager's action out of the
    // list.
    Engine::GameObject::DestroyImmediate(&manager.gameObject());
    EXPECT_TRUE(actions.empty());
}

TEST_F(UpdateManagerTest, AThrowingHandlerLeavesTheOthersOfItsFrame) {
    auto& manager = Create();
    int after = 0;
    // Added first, so it is number 0 in the frame's calls and in the log line below.
    manager.DayPassed().Add(MakeRequestUpdateEventHandler([] { throw std::runtime_error("broken"); }));
    manager.DayPassed().Add(Counter(after));
    Pass(TimeSpan(0, 30, 1));
    EXPECT_EQ(after, 1);
    // The escape is a Cyrillic letter that looks like a Latin c; the logged text has the same one,
    // and a typed c would not match.
    EXPECT_TRUE(log.HasError(
        "UpdateManager.CallMethodsSubscribedToEvents(): \u0441an't invoke delegate 0. Exception = broken"));
}

TEST_F(UpdateManagerTest, TheRegistryServesItAsTheUpdateManager) {
    ServiceInitializer::ResetForTesting();
    // The registration comes before Initialize, which is given the service by name.
    RegisterMenusServices();
    auto& root = Engine::GameObject::Create("services");
    ServiceInitializer::Initialize({"Tarq.Service.UpdateManager"}, root);
    auto* manager = ServiceInitializer::Instance<IUpdateManager>();
    ASSERT_NE(manager, nullptr);
    int day = 0;
    auto subscription = manager->DayPassed().Subscribe([&day] { ++day; });
    Pass(TimeSpan(0, 30, 1));
    EXPECT_EQ(day, 1);
    // Giving up the subscription object ends the subscription, so the midnight crossed next is not
    // counted.
    subscription.reset();
    Pass(TimeSpan(24, 0, 0));
    EXPECT_EQ(day, 1);
    ServiceInitializer::ResetForTesting();
    RemoteConfigHost::ResetForTesting();
}

}  // namespace
