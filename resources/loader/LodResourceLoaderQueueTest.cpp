// The load queue of the loader: queued loads run one after another, each starting on a
// main-thread turn after the previous one finished; cancelling frees the queue; failures of a
// load or of its callback do not stop it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/render/Mesh.h"
#include "framework/TestSupport.h"
#include "resources/loader/LodResourceLoader.h"

namespace Tarq {

using MeshHandlePtr = std::shared_ptr<LodResource<Engine::Mesh>>;
using MeshWork = LodResourceLoadWork<LodResource<Engine::Mesh>>;

// The tests reach EnqueueLoadResource only through here. It is declared in Tarq itself, since a
// type in the unnamed namespace below could not be named from another file, for instance by a
// friend declaration.
struct LodResourceLoaderTestAccess {
    static std::shared_ptr<MeshWork> Enqueue(LodResourceLoader& loader,
                                             std::function<std::shared_ptr<MeshWork>(std::function<void(MeshHandlePtr)>)> load,
                                             std::function<void(MeshHandlePtr)> callback) {
        return loader.EnqueueLoadResource<LodResource<Engine::Mesh>>(std::move(load), std::move(callback));
    }
};

namespace {

// A handle around a default-made mesh at level 0, which is enough here because the tests look only
// at its name and at pointer identity.
class MeshHandle : public LodResource<Engine::Mesh> {
public:
    explicit MeshHandle(std::string name) : LodResource(std::make_shared<Engine::Mesh>(), std::move(name), 0) {}
};

// A load that the test completes by hand, as a source answers on a later frame.
struct ManualLoad {
    // Made together with the ManualLoad and not when the load starts, so a test can inspect it at
    // any time. One ManualLoad therefore serves one load.
    std::shared_ptr<MeshWork> work = std::make_shared<MeshWork>();
    std::function<void(MeshHandlePtr)> callback;
    // Minus one until the load function runs, then the frame it ran in, so a test can compare the
    // start with the frame of an earlier delivery.
    long startedFrame = -1;
    bool started() const { return startedFrame >= 0; }
    // Follows the order of a real completion: the result is set before the work is marked
    // complete, so whoever sees IsCompleted also finds the resource, and the callback comes last.
    // A cancelled work stays untouched.
    void Deliver(MeshHandlePtr resource) {
        ILoadWorkInternal& w = *work;
        if (w.IsCanceled()) return;
        w.SetLoadedResource(resource);
        w.MarkCompleted();
        if (callback) callback(resource);
    }
    // The returned function points back at this object, so a ManualLoad must stay in place and
    // outlive the last call of its function.
    auto Function() {
        return [this](std::function<void(MeshHandlePtr)> cb) {
            callback = std::move(cb);
            startedFrame = Engine::FrameLoop::frameCount();
            return work;
        };
    }
};

class LodResourceLoaderQueueTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
    }
    // Each callback adds one line to heard: tag "1" with a mesh named "A" gives "1:A", and a load
    // without a result under tag "2" gives "2:none". Without a heard list the callback does
    // nothing.
    std::shared_ptr<MeshWork> Enqueue(ManualLoad& load, std::vector<std::string>* heard = nullptr,
                                      std::string tag = "") {
        return LodResourceLoaderTestAccess::Enqueue(loader, load.Function(), [heard, tag](MeshHandlePtr r) {
            if (heard) heard->push_back(tag + ":" + (r ? *r->Name() : std::string("none")));
        });
    }
    LodResourceLoader loader;
};

TEST_F(LodResourceLoaderQueueTest, LoadsAskedInOneFrameCompleteInOrderEachStartingAfterThePreviousFinished) {
    ManualLoad first, second;
    std::vector<std::string> heard;
    auto w1 = Enqueue(first, &heard, "1");
    auto w2 = Enqueue(second, &heard, "2");
    // On an idle queue the load function runs inside the Enqueue call itself, so no frame has to
    // pass for the first load.
    EXPECT_TRUE(first.started());
    EXPECT_FALSE(second.started());
    EXPECT_TRUE(loader.IsProcessingEnqueuedLoads());
    // Passing frames alone must not start the second load; only the end of the first one frees its
    // place.
    Frames(3);
    EXPECT_FALSE(second.started());

    first.Deliver(std::make_shared<MeshHandle>("A"));
    EXPECT_TRUE(w1->IsCompleted());
    EXPECT_EQ(heard, (std::vector<std::string>{"1:A"}));
    // Never inside the completion of the previous one: on a later main-thread turn.
    EXPECT_FALSE(second.started());
    // Taken right after the delivery. The second load has to start in a strictly later frame,
    // which shows that it ran neither inside Deliver nor in the rest of that frame.
    long delivered = Engine::FrameLoop::frameCount();
    Frames(1);
    ASSERT_TRUE(second.started());
    EXPECT_GT(second.startedFrame, delivered);
    // A null result is still a completion: the work ends, the callback hears none and the queue
    // moves on.
    second.Deliver(nullptr);
    EXPECT_TRUE(w2->IsCompleted());
    EXPECT_EQ(w2->LoadedResource(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:A", "2:none"}));
    // The queue notices that nothing is left on a turn of its own, so the flag is read one frame
    // after the last delivery.
    Frames(1);
    EXPECT_FALSE(loader.IsProcessingEnqueuedLoads());
}

TEST_F(LodResourceLoaderQueueTest, AWorkCancelledBeforeItsTurnIsSkippedAndTheNextStartsInItsPlace) {
    ManualLoad first, skipped, third;
    std::vector<std::string> heard;
    Enqueue(first, &heard, "1");
    auto w2 = Enqueue(skipped, &heard, "2");
    Enqueue(third, &heard, "3");
    // Cancelled while still waiting. The single frame after the first delivery is enough for the
    // third load to start, so a skipped work uses up no turn.
    w2->Cancel();
    first.Deliver(std::make_shared<MeshHandle>("A"));
    Frames(1);
    EXPECT_FALSE(skipped.started());
    EXPECT_TRUE(third.started());
    // Cancelled and completed are separate states: the skipped work never becomes complete and its
    // callback stays silent.
    EXPECT_FALSE(w2->IsCompleted());
    EXPECT_EQ(heard, (std::vector<std::string>{"1:A"}));
}

TEST_F(LodResourceLoaderQueueTest, CancellingTheLoadInFlightFreesTheQueueAndItsLateResultCallsNothing) {
    ManualLoad first, second;
    std::vector<std::string> heard;
    auto w1 = Enqueue(first, &heard, "1");
    Enqueue(second, &heard, "2");
    Frames(1);
    w1->Cancel();
    // w1 is the work the queue gave out and first.work the one its load function returned; the
    // cancel has to pass from the outer to the inner. The next load still waits for a later frame
    // and does not start inside Cancel.
    EXPECT_TRUE(first.work->IsCanceled()) << "the inner load is cancelled with the queued work";
    EXPECT_FALSE(second.started());
    Frames(1);
    EXPECT_TRUE(second.started());
    // The inner work was cancelled too, so this delivery ends at the cancel check in Deliver.
    first.Deliver(std::make_shared<MeshHandle>("late"));
    EXPECT_FALSE(w1->IsCompleted());
    EXPECT_TRUE(heard.empty());
    // Cancelling again changes nothing.
    w1->Cancel();
    EXPECT_TRUE(w1->IsCanceled());
}

TEST_F(LodResourceLoaderQueueTest, ALoadCompleteWhenStartedOnAnIdleQueueIsCompleteOnReturnWithoutCallback) {
    std::vector<std::string> heard;
    auto cached = std::make_shared<MeshHandle>("cached");
    auto work = LodResourceLoaderTestAccess::Enqueue(
        loader,
        [cached](std::function<void(MeshHandlePtr)>) {
            // The load function returns a finished work and ignores the callback it was given, as
            // a load answered from a cache does. The caller reads the result from the returned
            // work, so a callback as well would announce it twice.
            auto done = std::make_shared<MeshWork>();
            ILoadWorkInternal& w = *done;
            w.SetLoadedResource(cached);
            w.MarkCompleted();
            return done;
        },
        [&](MeshHandlePtr r) { heard.push_back("called"); });
    EXPECT_TRUE(work->IsCompleted());
    EXPECT_EQ(work->LoadedResource(), cached);
    // Gives a callback posted for a later turn the time to show up before the list is checked.
    Frames(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(loader.IsProcessingEnqueuedLoads());
}

TEST_F(LodResourceLoaderQueueTest, ACallbackThatThrowsIsLoggedAndTheNextQueuedLoadStillStarts) {
    ManualLoad first, second;
    LodResourceLoaderTestAccess::Enqueue(loader, first.Function(),
                                         [](MeshHandlePtr) { throw std::runtime_error("surface gone"); });
    Enqueue(second);
    first.Deliver(std::make_shared<MeshHandle>("A"));
    EXPECT_TRUE(log.HasError("LodResourceLoader.EnqueueLoadResource: callback crash: surface gone\n"));
    Frames(1);
    EXPECT_TRUE(second.started());
}

TEST_F(LodResourceLoaderQueueTest, ALoadFunctionThatThrowsCompletesAsFailedIsLoggedAndTheNextStarts) {
    ManualLoad first, third;
    std::vector<std::string> heard;
    auto throwing = [](std::function<void(MeshHandlePtr)>) -> std::shared_ptr<MeshWork> {
        throw std::runtime_error("no such shader table");
    };
    Enqueue(first, &heard, "1");
    // This load fails on a later turn, when its caller already holds an unfinished work, so the
    // failure has to reach it through the callback, as none.
    auto failed = LodResourceLoaderTestAccess::Enqueue(loader, throwing,
                                                       [&](MeshHandlePtr r) { heard.push_back(r ? "2:got" : "2:none"); });
    Enqueue(third, &heard, "3");
    first.Deliver(std::make_shared<MeshHandle>("A"));
    Frames(1);
    EXPECT_TRUE(failed->IsCompleted());
    EXPECT_EQ(failed->LoadedResource(), nullptr);
    EXPECT_TRUE(log.HasError("LodResourceLoader.EnqueueLoadResource: load crash: no such shader table"));
    EXPECT_EQ(heard, (std::vector<std::string>{"1:A", "2:none"}));
    // A load that throws takes a turn of its own, so the third one needs another frame, unlike
    // after a cancelled work, which is passed over in the same turn.
    Frames(1);
    EXPECT_TRUE(third.started());

    // On an idle queue the failure is known on return: complete, no callback.
    Frames(1);
    // Ends the last queued load and lets a frame pass, so the next Enqueue meets an idle queue;
    // the list is cleared so that only new calls count.
    third.Deliver(nullptr);
    Frames(1);
    heard.clear();
    auto atOnce = LodResourceLoaderTestAccess::Enqueue(loader, throwing, [&](MeshHandlePtr) { heard.push_back("called"); });
    EXPECT_TRUE(atOnce->IsCompleted());
    Frames(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(loader.IsProcessingEnqueuedLoads());
}

TEST_F(LodResourceLoaderQueueTest, ClearLoadQueueDropsTheWaitingLoadsAndLetsTheRunningOneFinish) {
    ManualLoad first, dropped;
    std::vector<std::string> heard;
    auto w1 = Enqueue(first, &heard, "1");
    auto w2 = Enqueue(dropped, &heard, "2");
    // Called while the first load is in flight. That one still delivers and calls back, while the
    // waiting one is neither started nor completed, so its owner hears nothing more about it.
    loader.ClearLoadQueue();
    first.Deliver(std::make_shared<MeshHandle>("A"));
    Frames(2);
    EXPECT_FALSE(dropped.started());
    EXPECT_FALSE(w2->IsCompleted());
    EXPECT_EQ(heard, (std::vector<std::string>{"1:A"}));
    EXPECT_FALSE(loader.IsProcessingEnqueuedLoads());
}

}  // namespace
}  // namespace Tarq
