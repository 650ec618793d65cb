/*
 * Drives the crash-report queues frame by frame and compares what reached the reporter, in order,
 * with what was posted. Calls made before BecomeReady wait in the queues; two frames later
 * readiness triggers the flush, and from then on one frame is enough for each item. The results
 * are read back from the file of JSON lines at CrashReportsPath.
 */
#include "framework/CrashReportHelper.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/CloudServices.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

class CrashReportHelperTest : public Testing::EngineTest {
protected:
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (auto& line : JsonLines(Engine::CloudServices::CrashReportsPath())) {
            std::string call = line["call"];
            if (call == "setCustomKey")
                sent.push_back("key " + line["key"].get<std::string>() + "=" + line["value"].get<std::string>());
            else if (call == "log")
                sent.push_back("log " + line["message"].get<std::string>());
            else
                sent.push_back("exception " + line["type"].get<std::string>() + ": " + line["message"].get<std::string>());
        }
        return sent;
    }
    // Readiness arrives after the first frame: the pool's answer, then the dispatcher's frame.
    void BecomeReady() {
        CloudServicesInitializer::Instance()->Ensure();
        Frames(2);
        // A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(CloudServicesInitializer::IsDependenciesResolved());
    }
};

TEST_F(CrashReportHelperTest, ReadinessComesAfterTheFirstFrameOnTheMainThreadAndSwitchesAnalyticsOn) {
    int raised = 0;
    auto c = CloudServicesInitializer::DependenciesResolved().Subscribe([&] {
        EXPECT_EQ(std::this_thread::get_id(), *Dispatcher::CurrentThreadId());
        ++raised;
    });
    CloudServicesInitializer::Instance()->Ensure();
    // Ensure only starts the check, so nothing is ready yet in the same frame.
    EXPECT_FALSE(CloudServicesInitializer::IsDependenciesResolved());
    Frames(1);
    EXPECT_FALSE(CloudServicesInitializer::IsDependenciesResolved());
    Frames(1);
    EXPECT_TRUE(CloudServicesInitializer::IsDependenciesResolved());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(CloudServicesInitializer::DefaultApp(), "[DEFAULT]");
    EXPECT_TRUE(Engine::CloudServices::AnalyticsCollectionEnabled());
    // A handler subscribed after readiness is never called.
    int late = 0;
    auto l = CloudServicesInitializer::DependenciesResolved().Subscribe([&] { ++late; });
    Frames(3);
    EXPECT_EQ(late, 0);
}

TEST_F(CrashReportHelperTest, UnavailableServicesAreLoggedAndNothingIsEverFlushed) {
    // Set before Ensure starts the check. A status other than DependencyAvailable takes the error
    // path, and its number ends the logged line.
    Engine::CloudServices::SetDependencyStatus(2);
    CrashReportHelper::Log("waits forever");
    CloudServicesInitializer::Instance()->Ensure();
    // Four frames are twice what readiness takes, so the flag is not false merely because the test
    // looked too early.
    Frames(4);
    EXPECT_FALSE(CloudServicesInitializer::IsDependenciesResolved());
    EXPECT_TRUE(log.HasError("CloudServicesInitializer: Could not resolve all cloud services dependencies: 2"));
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), 1u);
    EXPECT_TRUE(Sent().empty());
}

// The failure is posted first and still arrives last, since the flush empties one queue after the
// other. Both values for "Panel" are sent, in their order: a repeated key is not merged in the
// queue.
TEST_F(CrashReportHelperTest, FlushSendsKeysThenLinesThenFailuresWhateverTheQueuingOrder) {
    CrashReportHelper::LogException(std::runtime_error("first failure"));
    CrashReportHelper::SetCustomKey("Panel", "Info");
    CrashReportHelper::Log("line 1");
    CrashReportHelper::SetCustomKey("Panel", "Passes");
    CrashReportHelper::Log("line 2");
    BecomeReady();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"key Panel=Info", "key Panel=Passes", "log line 1", "log line 2",
                                                "exception std::runtime_error: first failure"}));
    // Afterwards, from a worker thread, in the next frame.
    std::thread([] { CrashReportHelper::Log("from a worker"); }).join();
    // The join above ensures that the worker's item was posted before this frame runs.
    Frames(1);
    EXPECT_EQ(Sent().back(), "log from a worker");
}

// With no line queued there is no subscription, so readiness passes without a flush. The later Log
// call runs FlushCheck with the flag set, and the waiting key goes out ahead of the line.
TEST_F(CrashReportHelperTest, KeyWithoutAnyLineWaitsForTheFirstItemAfterReadiness) {
    CrashReportHelper::SetCustomKey("pixelScale", "2.5");
    BecomeReady();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(CrashReportHelper::QueuedCustomKeys(), 1u);
    CrashReportHelper::Log("now");
    Frames(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"key pixelScale=2.5", "log now"}));
}

TEST_F(CrashReportHelperTest, FailedSendEndsTheFlushWithoutSendingAnythingTwice) {
    for (auto line : {"a", "b", "c"}) CrashReportHelper::Log(line);
    CrashReportHelper::SetCustomKey("k", "v");
    Engine::CrashReporter::FailSends(2, 1);  // the key and "a" go out, "b" fails
    BecomeReady();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"key k=v", "log a"}));
    // "b" and "c" remain: the failed send left the loop before "b" was removed.
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), 2u);
    // Posting "d" triggers the next flush, which starts again at "b".
    CrashReportHelper::Log("d");
    Frames(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"key k=v", "log a", "log b", "log c", "log d"}));
}

TEST_F(CrashReportHelperTest, WaitingQueuesKeepTheNewestAndReportWhatTheyDropped) {
    for (size_t i = 0; i < CrashReportHelper::MaxQueued + 5; ++i) CrashReportHelper::Log("line " + std::to_string(i));
    // One frame runs the posted work; the initializer has not been started, so everything stays
    // queued.
    Frames(1);
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), CrashReportHelper::MaxQueued);
    EXPECT_EQ(CrashReportHelper::DroppedItems(), 5u);
    BecomeReady();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), CrashReportHelper::MaxQueued + 1);
    EXPECT_EQ(sent.front(), "log CrashReportHelper: 5 items dropped while waiting for the crash reporter");
    EXPECT_EQ(sent[1], "log line 5");
    EXPECT_EQ(sent.back(), "log line " + std::to_string(CrashReportHelper::MaxQueued + 4));
    EXPECT_EQ(CrashReportHelper::DroppedItems(), 0u);
}

// A worker may not create the dispatcher, so its line has nowhere to go and is lost. The same call
// on the main thread creates the dispatcher first, which leaves exactly one line queued.
TEST_F(CrashReportHelperTest, MainThreadCallCreatesTheDispatcherWorkerCallWithoutOneIsLost) {
    std::thread([] { CrashReportHelper::Log("lost"); }).join();
    EXPECT_FALSE(Dispatcher::HasInstance());
    CrashReportHelper::Log("kept");
    EXPECT_TRUE(Dispatcher::HasInstance());
    Frames(1);
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), 1u);
}

}  // namespace
}  // namespace Tarq
