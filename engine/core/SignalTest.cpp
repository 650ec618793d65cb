/*
 * Checks how Signal and its Connection handles behave when subscriptions end at various moments,
 * and that the log's hook reports messages to a subscriber.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

TEST(SignalTest, DroppedOrResetHandleUnsubscribes) {
    Signal<int> signal;
    int sum = 0;
    {
        auto kept = signal.Subscribe([&](int v) { sum += v; });
        // The factor 10 tells the two handlers apart: both give 1 + 10 = 11, then the first alone
        // adds 1.
        auto other = signal.Subscribe([&](int v) { sum += 10 * v; });
        EXPECT_TRUE(signal.Raise(1));
        EXPECT_EQ(sum, 11);
        other.reset();
        signal.Raise(1);
        EXPECT_EQ(sum, 12);
    }
    EXPECT_FALSE(signal.HasHandlers());
    EXPECT_FALSE(signal.Raise(1));
    EXPECT_EQ(sum, 12);
}

TEST(SignalTest, HandlerMayUnsubscribeItselfWhileRaised) {
    Signal<> signal;
    int calls = 0;
    Connection c;
    // Raise copies the list pointer and lets go of the mutex before calling handlers, so this
    // reset neither deadlocks nor destroys the running handler.
    c = signal.Subscribe([&] {
        ++calls;
        c.reset();
    });
    signal.Raise();
    signal.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(SignalTest, HandleOutlivingSignalIsHarmless) {
    Connection c;
    {
        Signal<> signal;
        c = signal.Subscribe([] {});
    }
    // The handle holds a weak pointer to the signal's state, which is gone, so nothing is removed.
    c.reset();
    EXPECT_FALSE(c.connected());
}

TEST(LogTest, HookSeesEveryLevel) {
    Log::SetEcho(false);
    std::vector<std::pair<LogLevel, std::string>> seen;
    auto c = Log::MessageReceived().Subscribe([&](LogLevel l, const std::string& m) { seen.emplace_back(l, m); });
    Log::Info("a");
    Log::Warning("b");
    Log::Error("c");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(LogLevel::Info, std::string("a")));
    EXPECT_EQ(seen[2], std::make_pair(LogLevel::Error, std::string("c")));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace Engine
