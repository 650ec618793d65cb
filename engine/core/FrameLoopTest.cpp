// The real-time loop measures each frame from the start of the one before, also when it is run a
// frame at a time (as a boot or a wait loop runs it): a pause between calls is a long frame, not
// a steady one at the target rate; only the first frame since Reset takes one period of the rate.
#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"

namespace Engine {
namespace {

class FrameLoopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Application::ResetForTesting();
        Application::SetTargetFrameRate(1000);
    }
    void TearDown() override {
        FrameLoop::Reset();
        Application::ResetForTesting();
    }
};

TEST_F(FrameLoopRunTest, AFrameRunAfterAPauseIsMeasuredFromTheFrameBefore) {
    FrameLoop::Run(1);
    EXPECT_DOUBLE_EQ(FrameLoop::deltaTime(), 1.0 / 1000) << "the first frame: one period";
    // The pause between two calls is the input here, not a wait: a loaded machine only lengthens
    // it, and the check below is a lower bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    FrameLoop::Run(1);
    EXPECT_GE(FrameLoop::deltaTime(), 0.06) << "the pause belongs to the next frame";
    FrameLoop::Reset();
    FrameLoop::Run(1);
    EXPECT_DOUBLE_EQ(FrameLoop::deltaTime(), 1.0 / 1000) << "after Reset the first frame again";
}

}  // namespace
}  // namespace Engine
