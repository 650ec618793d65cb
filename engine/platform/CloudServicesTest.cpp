/*
 * Checks when and where the dependency continuation runs, and that calls end up as readable JSON
 * lines. Both tests work on process-wide state (the frame loop, the pool, the failure counters and
 * the cache files), so they prepare it before acting.
 */
#include "engine/platform/CloudServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FrameLoop.h"
#include "engine/core/MainThread.h"
#include "engine/core/ThreadPool.h"

namespace Engine {
namespace {

TEST(CloudServicesTest, DependencyCheckAnswersOnAPoolThreadAfterTheFirstFrame) {
    FrameLoop::Reset();
    CloudServices::Reset();
    MainThread::SetCurrent();
    std::atomic<int> status{-1};
    // Starts as true so that the final check passes only if the continuation really ran, and off
    // the main thread.
    std::atomic<bool> onMain{true};
    CloudServices::CheckAndFixDependenciesAsync([&](int s) {
        onMain = MainThread::IsCurrent();
        status = s;
    });
    // Lets the pool finish first; otherwise a continuation queued too early might simply not have
    // run yet when status is compared with -1.
    ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(status, -1);
    FrameLoop::Step(0.1);
    ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(status, CloudServices::DependencyAvailable);
    EXPECT_FALSE(onMain);
}

TEST(CloudServicesTest, EventsBecomeJsonLinesInTheCacheFolder) {
    // Lines are appended, so an older file would put someone else's event on the first line read
    // below.
    std::remove(CloudServices::AnalyticsEventsPath().c_str());
    AnalyticsService::LogEvent("A - B", {{"Label", "C"}});
    // Lets "one" through, makes "two" throw and leaves "three" to succeed.
    CrashReporter::FailSends(1, 1);
    CrashReporter::Log("one");
    EXPECT_THROW(CrashReporter::Log("two"), std::runtime_error);
    CrashReporter::Log("three");
    std::ifstream in(CloudServices::AnalyticsEventsPath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["name"], "A - B");
    EXPECT_EQ(event["parameters"]["Label"], "C");
    std::ifstream crash(CloudServices::CrashReportsPath());
    std::vector<std::string> messages;
    while (std::getline(crash, line)) messages.push_back(nlohmann::json::parse(line)["message"]);
    EXPECT_EQ(messages, (std::vector<std::string>{"one", "three"}));
}

}  // namespace
}  // namespace Engine
