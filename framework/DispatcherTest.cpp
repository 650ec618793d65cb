/*
 * Tests the main-thread queue, the singleton lookup beneath it, and two work queues that come back
 * to the main thread through the dispatcher. Posted actions run only when Frames steps the frame
 * loop, so the tests post, step and then compare what ran. Work on other threads is joined or
 * waited for before its effects are checked. Logged messages are part of the expected behaviour
 * and are checked along with the results.
 */
#include "framework/Dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Application.h"
#include "framework/AsyncWorkQueue.h"
#include "framework/BackgroundWorkQueue.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

// Repeats the text that Dispatcher logs when it does not exist yet; the two must change together.
const std::string notCreated =
    "Instance of Dispatcher hasn't been created. Call Dispatcher.Instance.Ensure() in main thread to use Add method";

// Does not create the dispatcher, so that a test can also look at the time before it exists.
class DispatcherTest : public Testing::EngineTest {};

TEST_F(DispatcherTest, BatchWithAFailingMiddleActionRunsTheOthersOnceAndEmptiesTheQueue) {
    Dispatcher::Instance()->Ensure();
    std::vector<int> ran;
    Dispatcher::Add([&] { ran.push_back(1); });
    Dispatcher::Add([&] {
        ran.push_back(2);
        throw std::runtime_error("middle failed");
    });
    Dispatcher::Add([&] { ran.push_back(3); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.HasError("Dispatcher: action failed: middle failed"));
    // A second frame shows that the batch left the queue before it ran: the throwing action did
    // not keep it there to run again.
    Frames(1);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(DispatcherTest, AnActionPostedByAnActionRunsInTheNextFrame) {
    Dispatcher::Instance()->Ensure();
    std::vector<long> frames;
    Dispatcher::Add([&] {
        frames.push_back(Engine::FrameLoop::frameCount());
        // The running batch has already been moved out and the lock released, so this post neither
        // blocks nor joins the batch. It waits for frame 2.
        Dispatcher::Add([&] { frames.push_back(Engine::FrameLoop::frameCount()); });
    });
    Frames(2);
    EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

TEST_F(DispatcherTest, AddFromAWorkerBeforeEnsureIsLostLaterPostsArrive) {
    std::atomic<int> ran{0};
    // Joined at once, so the post has surely been tried before the dispatcher is created. It would
    // add 1 and the later one adds 10, so a final 10 proves that the first was lost.
    std::thread([&] { Dispatcher::Add([&] { ++ran; }); }).join();
    EXPECT_TRUE(log.HasError(notCreated));
    EXPECT_FALSE(Dispatcher::CurrentThreadId().has_value());
    Dispatcher::Instance()->Ensure();
    EXPECT_EQ(Dispatcher::CurrentThreadId(), std::this_thread::get_id());
    std::thread([&] { Dispatcher::Add([&] { ran += 10; }); }).join();
    Frames(1);
    EXPECT_EQ(ran, 10);
}

TEST_F(DispatcherTest, AfterQuitTheDispatcherIsGoneForGoodAndPostsAreDroppedSilently) {
    auto* dispatcher = Dispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->gameObject().name(), "(singleton) Tarq::Dispatcher");
    int ran = 0;
    // Still queued when the application quits, and so never run, just like the post made
    // afterwards.
    Dispatcher::Add([&] { ++ran; });
    Engine::Application::Quit();
    // Leaves the log empty, so that an error found below can come only from the post after
    // quitting.
    log.errors.clear();
    Dispatcher::Add([&] { ++ran; });
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(Dispatcher::Instance(), nullptr);
    EXPECT_TRUE(log.HasInfo("[Singleton] Instance 'Tarq::Dispatcher' already destroyed on application quit. "
                            "Won't create again - returning null."));
    EXPECT_FALSE(Dispatcher::HasInstance());
    EXPECT_TRUE(Dispatcher::IsDestroyed());
    Frames(1);
    EXPECT_EQ(ran, 0);
}

// A singleton with no behaviour of its own, to test the lookup alone.
class Lonely : public Singleton<Lonely> {};

TEST_F(DispatcherTest, SingletonFoundInTheSceneOrComplainsAboutTwo) {
    auto& holder = Engine::GameObject::Create("holder");
    // The component is placed by hand on a child object. Instance() must find it there instead of
    // creating one, and the logged path names the parent too.
    Engine::GameObject::Create("inner", &holder).AddComponent<Lonely>();
    auto* found = Lonely::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(log.HasInfo("[Singleton] Using instance already created: holder/inner/"));
    EXPECT_EQ(Lonely::Instance(), found);

    Engine::FrameLoop::Reset();
    // The remembered instance has to go as well as the scene, so that the next lookup meets the
    // two new components.
    ResetSingletonsForTesting();
    auto& a = Engine::GameObject::Create("a").AddComponent<Lonely>();
    auto& b = Engine::GameObject::Create("b").AddComponent<Lonely>();
    auto* one = Lonely::Instance();
    // Which of the two is returned is left open; the test asks only for one of them and for the
    // error.
    EXPECT_TRUE(one == &a || one == &b);
    EXPECT_TRUE(log.HasError("[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
}

TEST_F(DispatcherTest, RoutinePostedFromAnyThreadRunsAsATaskOfTheDispatcher) {
    Dispatcher::Instance()->Ensure();
    std::vector<long> frames;
    struct Local {
        // A coroutine copies its parameters into its own frame, while a lambda's captures live in
        // the lambda object. A plain function taking a pointer therefore stays valid after the
        // posted callable is gone.
        static Engine::Routine Run(std::vector<long>* frames) {
            frames->push_back(Engine::FrameLoop::frameCount());
            co_yield Engine::NextFrame{};
            frames->push_back(Engine::FrameLoop::frameCount());
        }
    };
    // The explicit std::function type picks the routine overload. A bare lambda would fit both
    // overloads, since std::function<void()> accepts a callable with any return type.
    std::thread([&] { Dispatcher::Add(std::function<Engine::Routine()>([&] { return Local::Run(&frames); })); }).join();
    // Frame 1 starts the routine and runs it to its yield, frame 2 finishes it, and frame 3 shows
    // that nothing more happens.
    Frames(3);
    EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

class AsyncWorkQueueTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        // Finished works are reported through the dispatcher, and posts made before it exists are
        // dropped, so a queue would stop after its first work.
        Dispatcher::Instance()->Ensure();
    }
};

TEST_F(AsyncWorkQueueTest, WorksRunOneAfterAnotherCancelledSkippedThrowingLoggedDoubleDoneHarmless) {
    auto queue = AsyncWorkQueue::Create();
    std::vector<std::string> events;
    std::vector<AsyncWork::Done> dones;
    auto work = [&](std::string name) {
        // Keeps the done callback instead of calling it, so the test decides when each work ends.
        // The name is captured by value because it is a parameter that is gone when the work runs.
        return [&, name](AsyncWork::Done done) {
            events.push_back("start " + name);
            dones.push_back(done);
        };
    };
    queue->EnqueueWork(work("1"));
    queue->EnqueueWork(work("2"))->Cancel();
    queue->EnqueueWork([&](AsyncWork::Done) {
        events.push_back("start 3");
        throw std::runtime_error("three broke");
    });
    queue->EnqueueWork(work("4"));
    // The first work starts inside EnqueueWork, without waiting for a frame; the others wait for
    // its done.
    EXPECT_EQ(events, (std::vector<std::string>{"start 1"}));
    EXPECT_TRUE(queue->IsProcessing());
    dones[0]();
    dones[0]();  // twice: the next work still starts once
    EXPECT_EQ(events.size(), 1u);  // done only posts; the next work starts on the main thread
    Frames(1);
    // One frame skips the cancelled work, runs the throwing one, which counts as finished, and
    // starts work 4. That one then holds the queue until its done is called.
    EXPECT_EQ(events, (std::vector<std::string>{"start 1", "start 3", "start 4"}));
    EXPECT_TRUE(log.HasInfo("AsyncWorkQueue.ProcessNextWork: action crash: three broke\n"));
    Frames(1);
    EXPECT_EQ(events.size(), 3u);
    // Index 1 belongs to work 4, because works 2 and 3 stored no callback. Calling it from another
    // thread shows that done is not tied to the main thread.
    std::thread([&] { dones[1](); }).join();
    Frames(1);
    EXPECT_FALSE(queue->IsProcessing());
    EXPECT_EQ(queue->EnqueueWork(nullptr), nullptr);
}

TEST_F(AsyncWorkQueueTest, WorkIdWrapsAtOneBillion) {
    auto queue = AsyncWorkQueue::Create();
    // One step below the limit: the next attempt makes 1000000000, which wraps to 0.
    queue->SetWorkIdForTesting(999999999);
    queue->EnqueueWork(nullptr);  // an attempt on an empty queue still counts
    EXPECT_EQ(queue->WorkId(), 0);
}

TEST_F(AsyncWorkQueueTest, BackgroundWorksRunInOrderOffTheMainThreadAndLaterOnesStartAfterThePost) {
    BackgroundWorkQueue queue;
    std::mutex m;
    std::vector<int> order;
    std::atomic<bool> offMain{true};
    std::atomic<bool> release{false};
    auto mainId = std::this_thread::get_id();
    // Spins until released, so the works below are surely queued while this one is still
    // unfinished.
    queue.EnqueueWork([&] {
        while (!release) std::this_thread::yield();
        std::lock_guard l(m);
        order.push_back(1);
        if (std::this_thread::get_id() == mainId) offMain = false;
    });
    // Collected while the first runs: they wait for the pool item's end and the dispatcher's post.
    queue.EnqueueWork([&] {
        std::lock_guard l(m);
        order.push_back(2);
    });
    // Its exception is logged, and the work after it must still run.
    queue.EnqueueWork([&] { throw std::runtime_error("bad work"); });
    queue.EnqueueWork([&] {
        std::lock_guard l(m);
        order.push_back(3);
    });
    EXPECT_TRUE(queue.IsProcessing());
    release = true;
    // Each round needs both steps: the pool finishes its item, then a frame runs the post that
    // starts the waiting works. The works refer to local variables, so the queue must be drained
    // before the test returns. The limit of 200 turns a hang into a failure.
    for (int i = 0; i < 200 && queue.IsProcessing(); ++i) {
        Engine::ThreadPool::Shared().WaitIdle();
        Frames(1);
    }
    EXPECT_FALSE(queue.IsProcessing());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(offMain);
    EXPECT_TRUE(log.HasError("BackgroundWorkQueue: Exception in work: bad work IN "));
}

TEST_F(AsyncWorkQueueTest, BackgroundClearDropsWaitingWorksAndTheRestAfterTheRunningOne) {
    BackgroundWorkQueue queue;
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    queue.EnqueueWork([&] {
        while (!release) std::this_thread::yield();
        ++ran;
    });
    // Adds 100 so that a dropped work which ran after all would show as 101 instead of 1.
    queue.EnqueueWork([&] { ran += 100; });
    queue.Clear();
    release = true;
    // Runs all 50 rounds with no early exit, giving a work that should have been dropped time to
    // show itself.
    for (int i = 0; i < 50; ++i) {
        Engine::ThreadPool::Shared().WaitIdle();
        Frames(1);
    }
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(queue.IsProcessing());
}

}  // namespace
}  // namespace Tarq
