/*
 * Drives coroutines through a component and the frame loop and checks when their parts run. The
 * tests start routines on a Host, step the loop by frames of 0.1 seconds and compare what was
 * written to the host's log. Many entries carry the frame number, so they show timing as well as
 * order. The fixture resets the loop around each test, since the frame count is shared state.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

struct Host : Component {
    std::vector<std::string> log;
    void Update() override { log.push_back("update" + std::to_string(FrameLoop::frameCount())); }
};

// The coroutine starts suspended, so calling this only makes the Routine; the body first runs when
// StartTask resumes it.
Routine Steps(Host* host) {
    host->log.push_back("begin");
    co_yield NextFrame{};
    host->log.push_back("frame" + std::to_string(FrameLoop::frameCount()));
    co_yield WaitForEndOfFrame{};
    host->log.push_back("end" + std::to_string(FrameLoop::frameCount()));
    co_yield WaitForSeconds{0.25};
    host->log.push_back("waited" + std::to_string(FrameLoop::frameCount()));
}

// The exception is kept in the promise, and Resume rethrows it to whoever resumed the routine;
// reached shows that the body got past its yield first.
Routine Failing(int* reached) {
    co_yield NextFrame{};
    *reached = 1;
    throw std::runtime_error("task failure");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }
};

TEST_F(RoutineTest, TaskRunsToFirstYieldAtOnceThenAfterUpdatesAndAtEndOfFrame) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartTask(Steps(&host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
    for (int i = 0; i < 5; ++i) FrameLoop::Step(0.1);
    // The wait began at the end of frame 1 (t = 0.1), so it is due once t >= 0.35: frame 4.
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "update1", "frame1", "end1", "update2", "update3",
                                                  "update4", "waited4", "update5"}));
}

TEST_F(RoutineTest, TaskEndsWithItsObjectAndAFailureIsContained) {
    auto& object = GameObject::Create("h");
    auto& host = object.AddComponent<Host>();
    int reached = 0;
    host.StartTask(Failing(&reached));
    FrameLoop::Step(0.1);
    EXPECT_EQ(reached, 1);
    FrameLoop::Step(0.1);  // nothing left to run, no crash

    // Deactivating the object must end its tasks, not pause them: Steps has logged begin and waits
    // for the next frame, and no entry starting with frame may appear even after the object is
    // active again.
    host.StartTask(Steps(&host));
    object.SetActive(false);
    FrameLoop::Step(0.1);
    object.SetActive(true);
    FrameLoop::Step(0.1);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "begin"), 1);
    EXPECT_EQ(std::count_if(host.log.begin(), host.log.end(), [](auto& s) { return s.rfind("frame", 0) == 0; }), 0);
}

TEST_F(RoutineTest, WaitUntilAsksOncePerFrame) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    int asked = 0;
    // A static function with parameters, because a coroutine copies its parameters into its frame,
    // while the captures of a lambda would stay in the lambda object and could be gone by the next
    // resume.
    struct Local {
        static Routine Wait(int* asked, Host* host) {
            // False in frames 1 and 2, true in frame 3; the fourth Step must not ask again, so
            // asked stays at 3.
            co_yield WaitUntil{[asked] { return ++*asked >= 3; }};
            host->log.push_back("ready" + std::to_string(FrameLoop::frameCount()));
        }
    };
    host.StartTask(Local::Wait(&asked, &host));
    for (int i = 0; i < 4; ++i) FrameLoop::Step(0.1);
    EXPECT_EQ(asked, 3);
    EXPECT_NE(std::find(host.log.begin(), host.log.end(), "ready3"), host.log.end());
}

// A resumed task that starts other tasks (the task list grows under it) goes on where it was.
TEST_F(RoutineTest, TaskStartingTasksWhileResumedGoesOn) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    struct Local {
        static Routine Child(Host* host, int n) {
            co_yield NextFrame{};
            host->log.push_back("child" + std::to_string(n));
        }
        static Routine Parent(Host* host) {
            co_yield NextFrame{};
            for (int n = 0; n < 40; ++n) host->StartTask(Child(host, n));
            co_yield NextFrame{};
            host->log.push_back("parent" + std::to_string(FrameLoop::frameCount()));
        }
    };
    host.StartTask(Local::Parent(&host));
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.1);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "parent2"), 1);
    for (int n = 0; n < 40; ++n)
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "child" + std::to_string(n)), 1) << n;
}

// A task may stop itself (or its owner all its tasks) while it runs: it ends at its next yield.
TEST_F(RoutineTest, TaskStoppingItselfEndsAtItsNextYield) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    struct Local {
        // Takes the address of the id, since StartTask returns it only after the first part of the
        // body has run; it is read after the first yield, when the caller has stored it.
        static Routine Self(Host* host, const uint64_t* id, bool all) {
            std::string marker(64, 'x');  // frame state that must still be there after the stop
            co_yield NextFrame{};
            if (all)
                host->StopAllTasks();
            else
                host->StopTask(*id);
            // Uses marker after the stop: 64 characters normally live on the heap, so a frame
            // destroyed too early would mean reading freed memory here.
            host->log.push_back("stopped " + marker.substr(0, 1));
            co_yield NextFrame{};
            host->log.push_back("after");
        }
    };
    for (bool all : {false, true}) {
        host.log.clear();
        uint64_t id = 0;
        id = host.StartTask(Local::Self(&host, &id, all));
        ASSERT_NE(id, 0u);
        for (int i = 0; i < 3; ++i) FrameLoop::Step(0.1);
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "stopped x"), 1) << all;
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "after"), 0) << all;
    }
}

}  // namespace
}  // namespace Engine
