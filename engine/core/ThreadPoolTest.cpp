/*
 * Checks that a pool runs its items off the calling thread and survives one that throws.
 */
#include "engine/core/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine {
namespace {

TEST(ThreadPoolTest, ItemsRunOffTheMainThreadAndAFailureDoesNotStopThePool) {
    MainThread::SetCurrent();
    ThreadPool pool(3);
    std::atomic<int> done{0};
    std::atomic<int> onMain{0};
    Log::SetEcho(false);
    pool.QueueUserWorkItem([] { throw std::runtime_error("bad item"); });
    for (int i = 0; i < 50; ++i)
        pool.QueueUserWorkItem([&] {
            if (MainThread::IsCurrent()) ++onMain;
            ++done;
        });
    // Waits for all 51 items, so the counters are final and no item uses these locals later.
    pool.WaitIdle();
    EXPECT_EQ(done, 50);
    EXPECT_EQ(onMain, 0);
}

}  // namespace
}  // namespace Engine
