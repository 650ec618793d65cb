/*
 * Checks the order and number of update and completion callbacks of an animated value as frames
 * are stepped by hand. The fixture supplies an owner component to run the tasks and two recording
 * callbacks; a test creates a value, requests changes and calls FrameLoop::Step to let the tasks
 * continue. Reports made inside a call are checked before the first step, those made by a resumed
 * task after it. Clearing the recorded values after construction drops the report of the initial
 * value.
 */
#include "resources/helpers/EngineAnimatedEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

// Recreates the owner for each test after the base fixture is set up, as the game object needs the
// engine ready. The callbacks capture the fixture and append to its vectors.
class EngineAnimatedEntityTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner = &Engine::GameObject::Create("owner").AddComponent<Probe>();
    }
    struct Probe : Engine::Component {};
    Probe* owner = nullptr;
    std::vector<float> values;
    std::vector<bool> completions;
    EngineAnimatedFloat::UpdateDelegate record = [this](const float& v) { values.push_back(v); };
    EngineAnimatedFloat::CompletionDelegate done = [this](bool reached) { completions.push_back(reached); };
};

TEST_F(EngineAnimatedEntityTest, TheInitialValueAndEverySetValueAreReportedAtOnce) {
    EngineAnimatedFloat value(3, record, owner);
    // The constructor goes through ChangeValue with duration 0, so the report arrives before it
    // returns.
    EXPECT_EQ(values, std::vector<float>{3});
    value.SetValue(5);
    EXPECT_EQ(values, (std::vector<float>{3, 5}));
    EXPECT_EQ(value.Target(), 5);
    EXPECT_EQ(value.Value(), 5);
    EXPECT_THROW(EngineAnimatedFloat(0, record, nullptr), std::invalid_argument);
}

TEST_F(EngineAnimatedEntityTest, AChangeReportsItsStartThenRisingValuesThenTheTargetTwice) {
    EngineAnimatedFloat value(0, record, owner);
    values.clear();
    value.ChangeValue(1, 0.5f, done);
    EXPECT_EQ(values, std::vector<float>{0});  // the start, inside the call
    // Four frames use up the 0.5 s and the fifth brings the completion.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.125);
    // Frames of 1/8 s over 0.5 s along 0.5 + 0.5 cos((1 - t) pi): three values inside, the exact
    // target when the time runs out, and the target again with the completion one frame later.
    ASSERT_EQ(values.size(), 6u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_GT(values[i], values[i - 1]);
        EXPECT_LT(values[i], 1);
    }
    // After one frame t is 0.125 / 0.5 = 0.25, and the curve gives about 0.146 where a straight
    // line would give 0.25.
    EXPECT_NEAR(values[1], 0.5f - 0.5f * std::cos(0.25f * 3.14159265f), 1e-6);
    EXPECT_EQ(values[4], 1);
    EXPECT_EQ(values[5], 1);
    EXPECT_EQ(completions, std::vector<bool>{true});
    Engine::FrameLoop::Step(0.125);
    EXPECT_EQ(values.size(), 6u);  // ended
}

TEST_F(EngineAnimatedEntityTest, ANewerChangeStartsFromThePartlyAnimatedValueAndRetiresTheFirst) {
    EngineAnimatedFloat value(0, record, owner);
    std::vector<bool> first, second;
    value.ChangeValue(1, 1, [&](bool r) { first.push_back(r); });
    Engine::FrameLoop::Step(0.25);
    Engine::FrameLoop::Step(0.25);
    // Two frames of 0.25 s put the value halfway through its 1 s move.
    const float partly = value.Value();
    ASSERT_GT(partly, 0);
    ASSERT_LT(partly, 1);
    values.clear();
    value.ChangeValue(-1, 1, [&](bool r) { second.push_back(r); });
    // The new task starts from the current value rather than from the old target, so the value
    // does not jump.
    EXPECT_EQ(values, std::vector<float>{partly});
    Engine::FrameLoop::Step(0.25);
    // The older task learns that it was replaced only when it resumes, so its completion(false)
    // takes a frame to arrive.
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(values.size(), 2u);  // only the newer task reports
    EXPECT_LT(values[1], partly);
    // With the step above this makes six frames: four for the 1 s move, one for the completion and
    // one to spare.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.25);
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(values.back(), -1);
}

TEST_F(EngineAnimatedEntityTest, TwoChangesInOneFrameLeaveTheFirstWithOnlyItsStart) {
    EngineAnimatedFloat value(0, record, owner);
    values.clear();
    std::vector<bool> first;
    value.ChangeValue(1, 1, [&](bool r) { first.push_back(r); });
    value.ChangeValue(2, 0, done);  // duration 0: the target and the completion inside the call
    EXPECT_EQ(values, (std::vector<float>{0, 2}));
    EXPECT_EQ(completions, std::vector<bool>{true});
    // The first task is still suspended at its yield here and has not yet seen the newer animation
    // id.
    EXPECT_TRUE(first.empty());
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(EngineAnimatedEntityTest, RunsWithoutCallbacksAndOtherValueTypes) {
    EngineAnimatedVector3D position({0, 0, 0}, nullptr, owner);
    position.ChangeValue({2, 0, 0}, 0.2f, nullptr);
    for (int i = 0; i < 4; ++i) Engine::FrameLoop::Step(0.1);
    // Exact equality holds because the finished task leaves the value on its target, and a null
    // callback is skipped.
    EXPECT_EQ(position.Value().x, 2);
    EngineAnimatedQuaternionD turn(MathLib::QuaternionD::identity, nullptr, owner);
    const auto target = MathLib::QuaternionD::AngleAxis(1, MathLib::Vector3D::up);
    turn.ChangeValue(target, 0.2f, nullptr);
    for (int i = 0; i < 4; ++i) Engine::FrameLoop::Step(0.1);
    EXPECT_NEAR(turn.Value().w, target.w, 1e-12);
}

TEST_F(EngineAnimatedEntityTest, AnEntityGoneBeforeItsTaskIsNeverCalledBackAgain) {
    {
        // The inner scope destroys the value while its 1 s change is suspended; the task still
        // holds the shared state and finds the destroyed flag there when it resumes.
        EngineAnimatedFloat value(0, record, owner);
        value.ChangeValue(1, 1, done);
    }
    values.clear();
    // 1.2 s of frames, longer than the change, so a task that was still running would have
    // reported and completed by now.
    for (int i = 0; i < 12; ++i) Engine::FrameLoop::Step(0.1);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(completions.empty());
}

}  // namespace
}  // namespace Tarq
