/*
 * Checks how Input turns reported frames into held, pressed and released states, touches, pointer
 * and axes. Reports arrive in two ways: Enqueue stores a frame for a later FrameLoop::Step, while
 * Apply takes effect at once and still serves the next step. Several tests then step with nothing
 * queued to see what carries over and what ends. The fixture resets both the frame loop and Input
 * around each test, since their state is global.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/FrameLoop.h"

namespace Engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        FrameLoop::Reset();
    }
    // The time is fixed at 0.02, so a later, different deltaTime must have been worked out by
    // Input itself.
    static Touch Finger(int id, Vector2 at, TouchPhase phase, Vector2 delta = {}) {
        Touch t;
        t.fingerId = id;
        t.position = at;
        t.deltaPosition = delta;
        t.deltaTime = 0.02f;
        t.phase = phase;
        return t;
    }
};

TEST_F(InputTest, KeysReportPressOnceAndReleaseOnTheFrameOfRelease) {
    InputFrame down;
    // Only the held set is filled in, so the press and the release must come from comparing one
    // frame with the previous one.
    down.keysHeld = {KeyCode::Escape};
    Input::Enqueue(down);
    Input::Enqueue(down);
    Input::Enqueue(InputFrame{});

    struct Seen {
        bool held, pressed, released;
    };
    std::vector<Seen> seen;
    // Three frames are queued and four are run; the last step finds the queue empty and must not
    // repeat the release.
    for (int i = 0; i < 4; ++i) {
        FrameLoop::Step(0.02);
        seen.push_back({Input::GetKey(KeyCode::Escape), Input::GetKeyDown(KeyCode::Escape),
                        Input::GetKeyUp(KeyCode::Escape)});
    }
    // Held two frames: pressed on the first only, released on the third, then nothing.
    EXPECT_TRUE(seen[0].held && seen[0].pressed && !seen[0].released);
    EXPECT_TRUE(seen[1].held && !seen[1].pressed && !seen[1].released);
    EXPECT_TRUE(!seen[2].held && !seen[2].pressed && seen[2].released);
    EXPECT_TRUE(!seen[3].held && !seen[3].pressed && !seen[3].released);
    EXPECT_EQ(Input::queuedFrames(), 0u);
}

TEST_F(InputTest, AKeyTappedWithinOneFrameIsBothPressedAndReleased) {
    InputFrame tap;
    // The key is never in the held set, so comparing held keys alone would miss the tap. The
    // explicit lists report both edges within one frame.
    tap.keysPressed = {KeyCode::Menu};
    tap.keysReleased = {KeyCode::Menu};
    Input::Apply(tap);
    EXPECT_FALSE(Input::GetKey(KeyCode::Menu));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Menu));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Menu));
    EXPECT_TRUE(Input::anyKeyDown());
    // An applied frame also serves the frame that starts next; the one after carries nothing on.
    FrameLoop::Step(0.02);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Menu));
    FrameLoop::Step(0.02);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Menu));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TouchesCarryOnAsStationaryAndEndedOnesGo) {
    InputFrame two;
    two.touches = {Finger(3, {10, 20}, TouchPhase::Began), Finger(4, {50, 60}, TouchPhase::Moved, {5, -5})};
    two.touches[1].pressure = 0.25f;
    two.touches[1].maximumPossiblePressure = 2;
    Input::Enqueue(two);
    FrameLoop::Step(0.02);
    ASSERT_EQ(Input::touchCount(), 2);
    Touch second = Input::GetTouch(1);
    EXPECT_EQ(second.fingerId, 4);
    EXPECT_EQ(second.deltaPosition, Vector2(5, -5));
    EXPECT_FLOAT_EQ(second.pressure, 0.25f);
    EXPECT_FLOAT_EQ(second.maximumPossiblePressure, 2);
    // Two touches make 0 and 1 the valid indices; the tests take the first index past the end and
    // a negative one.
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);

    // Nothing reported: both fingers stay down, still, with the time since their last report.
    FrameLoop::Step(0.05);
    ASSERT_EQ(Input::touchCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Stationary);
        EXPECT_EQ(Input::GetTouch(i).deltaPosition, Vector2());
        EXPECT_NEAR(Input::GetTouch(i).deltaTime, 0.05f, 1e-6);
    }
    FrameLoop::Step(0.05);
    // Two silent steps of 0.05 add up to 0.10: the time runs from the finger's last report, not
    // from the last frame.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.10f, 1e-6);

    InputFrame lift;
    // Only finger 3 is reported. Finger 4 is absent from a frame that does list touches, so it
    // goes at once, unlike in the silent steps above where both stayed. The ended touch remains
    // visible for this one frame.
    lift.touches = {Finger(3, {10, 20}, TouchPhase::Ended)};
    Input::Enqueue(lift);
    FrameLoop::Step(0.02);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    FrameLoop::Step(0.02);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheFirstTouchDrivesThePointerWhileSimulated) {
    // No step is needed between Apply and the checks. The touch sets the pointer's position and
    // holds button 0, leaving the other buttons alone.
    Input::Apply(InputFrame{.touches = {Finger(0, {100, 200}, TouchPhase::Began)}});
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    // The finger is still down, so the button stays held without a second press.
    Input::Apply(InputFrame{.touches = {Finger(0, {110, 200}, TouchPhase::Moved, {10, 0})}});
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 200));

    Input::Apply(InputFrame{.touches = {Finger(0, {110, 200}, TouchPhase::Ended)}});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Without simulation a touch leaves the pointer alone.
    Input::SetSimulateMouseWithTouches(false);
    // Touch and mouse report different points, so the position shows which of them was used.
    Input::Apply(InputFrame{.touches = {Finger(0, {5, 5}, TouchPhase::Began)}, .mousePosition = Vector2(7, 8)});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(7, 8));
}

TEST_F(InputTest, PointerButtonsChangeAgainstThePreviousFrame) {
    InputFrame right;
    right.mousePosition = Vector2(3, 4);
    right.mouseButtons[1] = true;
    Input::Apply(right);
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A button number with no button behind it reads as not held, whereas a bad touch index
    // throws.
    EXPECT_FALSE(Input::GetMouseButton(7));
    Input::Apply(right);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // The mouse is still reported but without its button, which makes this the frame of release.
    Input::Apply(InputFrame{.mousePosition = Vector2(3, 4)});
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // With no mouse position in the frame, the pointer counts as absent and its position falls
    // back to zero.
    Input::Apply(InputFrame{});
    EXPECT_FALSE(Input::mousePresent());
    EXPECT_EQ(Input::mousePosition(), Vector2());
}

TEST_F(InputTest, DirectionAxesAreClampedAndOnlyTheTwoNamesExist) {
    // One value lies outside the range and one inside: 1.5 is cut to 1, while -0.25 passes
    // unchanged.
    Input::Apply(InputFrame{.horizontal = 1.5f, .vertical = -0.25f});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
    EXPECT_THROW(Input::GetAxisRaw("Mouse X"), std::invalid_argument);
    // A held axis stays held when nothing new is reported.
    FrameLoop::Step(0.02);
    FrameLoop::Step(0.02);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
}

}  // namespace
}  // namespace Engine
