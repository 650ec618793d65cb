/*
 * Drives synthetic mouse, touch and axis input through the dispatch and compares what the controls
 * heard with an expected log. Recorder controls append "name.Callback" lines to the fixture's
 * shared log, so an expectation checks the order of the callbacks as well as their presence.
 * Positions are given from the screen centre and converted by Screen(). A Frame() follows the
 * building of the controls and precedes the first input, and tests that run several gestures clear
 * the log between them.
 */
#include "ui/core/MouseManager.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "ui/core/ClippingPanel.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;
using Log = std::vector<std::string>;

class MouseManagerTest : public Testing::UiTest {
protected:
    // The control hit by a press at the screen-centred point (the gesture is then ended).
    Control* HitAt(Vector2 centred) {
        // Stays null when no control is reported for the press, which is how the tests below
        // recognise empty space. The subscription ends with the method, before hit goes out of
        // scope, so the captured reference never outlives its variable.
        Control* hit = nullptr;
        auto watch = MouseManager::MouseBegin().Subscribe([&](Vector2, Control* c) { hit = c; });
        Press(Screen(centred));
        Lift(Screen(centred));
        return hit;
    }
};

// Moves of 0 and 10 pixels stay under 19.2 and click; 30 does not. OnMove appears as soon as the
// pointer moves at all, and OnSlide follows in the three cases because the press is held for more
// than one frame.
TEST_F(MouseManagerTest, ATapWithinTheClickLimitClicksAndAFartherOneDoesNot) {
    // The click limit is 20 x 96 / 100 = 19.2 pixels on this desktop.
    struct Case {
        float moved;
        Log events;
    };
    const Case cases[] = {
        {0, {"c.OnBegin", "c.OnClick", "c.OnSlide", "c.OnEnd"}},
        {10, {"c.OnBegin", "c.OnMove", "c.OnClick", "c.OnSlide", "c.OnEnd"}},
        {30, {"c.OnBegin", "c.OnMove", "c.OnSlide", "c.OnEnd"}},
    };
    MakeRecorder("c", {0, 0}, {200, 200});
    Frame();
    for (const Case& c : cases) {
        log.clear();
        Press(Screen({0, 0}));
        Hold(Screen({0, 0}));
        // An unmoved tap must not send a move, since its expected log has no OnMove.
        if (c.moved > 0) MoveTo(Screen({c.moved, 0}));
        Lift(Screen({c.moved, 0}));
        EXPECT_EQ(log, c.events) << "moved " << c.moved;
    }
}

// Nests B in V in H, so that one press has a cell, a vertical and a horizontal responder to choose
// from.
TEST_F(MouseManagerTest, AVerticalDragPastTheClickLimitHandsTheGestureToTheVerticalResponder) {
    Testing::Recorder& h = MakeRecorder("H", {0, 0}, {600, 600});
    h.scrollable = h.horizontal = true;
    Testing::Recorder& v = MakeRecorder("V", {0, 0}, {400, 400}, &h);
    v.scrollable = v.vertical = true;
    MakeRecorder("B", {0, 0}, {100, 50}, &v);
    Frame();

    Press(Screen({0, 0}));
    // Moves to 5, 10 and 15 pixels: V already hears each move, yet B stays the current control
    // because the limit is not passed.
    for (int i = 1; i <= 3; ++i) MoveTo(Screen({0, 5.0f * i}));
    EXPECT_EQ(MouseManager::CurrentControl()->name(), "B");
    MoveTo(Screen({0, 20}));  // 20 px from the start: past the 19.2-pixel limit
    EXPECT_EQ(MouseManager::CurrentControl(), &v);
    MoveTo(Screen({0, 25}));
    Lift(Screen({0, 25}));
    // The four V.OnMove before B.OnEnd belong to 5, 10, 15 and 20 pixels. The handover then closes
    // the gesture for B and opens it for V, so each control that got OnBegin also gets OnEnd; the
    // move to 25 comes after it.
    EXPECT_EQ(log, (Log{"B.OnBegin", "V.OnMove", "V.OnMove", "V.OnMove", "V.OnMove", "B.OnEnd", "V.OnBegin",
                        "V.OnMove", "V.OnSlide", "V.OnEnd"}));

    // Across the axis the outer horizontal responder takes it; the vertical one never hears.
    log.clear();
    // Six steps of 5 pixels: 5 to 20 give H four moves before the handover, 25 and 30 give it two
    // more after.
    Drag(Screen({0, 0}), Screen({30, 0}), 6);
    EXPECT_EQ(log, (Log{"B.OnBegin", "H.OnMove", "H.OnMove", "H.OnMove", "H.OnMove", "B.OnEnd", "H.OnBegin",
                        "H.OnMove", "H.OnMove", "H.OnSlide", "H.OnEnd"}));
}

TEST_F(MouseManagerTest, ATapInsideAScrollOwnerClicksTheCellThenSlidesTheOwner) {
    Testing::Recorder& v = MakeRecorder("V", {0, 0}, {400, 400});
    v.scrollable = v.vertical = true;
    MakeRecorder("B", {0, 0}, {100, 50}, &v);
    Frame();
    Tap(Screen({0, 0}));
    // The click goes to the pressed cell but the slide to its scroll owner, which then receives a
    // begin and end of its own although nothing moved.
    EXPECT_EQ(log, (Log{"B.OnBegin", "B.OnClick", "V.OnSlide", "B.OnEnd", "V.OnBegin", "V.OnEnd"}));
}

TEST_F(MouseManagerTest, TheHitTestPicksTheDeepestNearestOpaqueEnoughControl) {
    Control& parent = MakeAt("parent", {0, 0}, {300, 300});
    Control& child = MakeAt("child", {-50, 0}, {100, 100}, &parent);
    Control& faint = MakeAt("faint", {200, 200}, {50, 50});
    // Two controls of equal place, size and depth, to show that the one made first wins.
    Control& first = MakeAt("first", {-300, -300}, {50, 50});
    Control& second = MakeAt("second", {-300, -300}, {50, 50});
    Control& farther = MakeAt("farther", {300, -300}, {50, 50});
    Control& nearer = MakeAt("nearer", {300, -300}, {50, 50});
    // The farther control is made first, so creation order alone would choose it; the smaller z
    // has to outweigh that order.
    farther.transform().SetLocalPosition({0, 0, 5});
    nearer.transform().SetLocalPosition({0, 0, -5});
    faint.alpha = 0.49f;
    Frame();

    EXPECT_EQ(HitAt({-50, 0}), &child);
    // The child spans x from -100 to 0 and the parent from -150 to 150, so 100 lies in the parent
    // alone.
    EXPECT_EQ(HitAt({100, 0}), &parent);
    EXPECT_EQ(HitAt({200, 200}), nullptr);
    // The threshold is inclusive: 0.49 is passed over, 0.5 is hit.
    faint.alpha = 0.5f;
    Frame();
    EXPECT_EQ(HitAt({200, 200}), &faint);
    EXPECT_EQ(HitAt({-300, -300}), &first);
    EXPECT_EQ(HitAt({300, -300}), &nearer);
    EXPECT_EQ(HitAt({450, 350}), nullptr);
    // A control with mouse control off is skipped and does not block the one that shares its
    // place.
    first.SetMouseControl(false);
    EXPECT_EQ(HitAt({-300, -300}), &second);
}

TEST_F(MouseManagerTest, AClippedLayerIsHitOnlyInsideItsPanels) {
    Control& frame = Make("frame");
    frame.DesignSize = {200, 100};
    ClippingPanel& panel = Make<ClippingPanel>("ClippingPanel", &frame);
    panel.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // A cell on the panel's layer that reaches out of the panel.
    Control& cell = MakeAt("cell", {0, 0}, {400, 60}, &frame);
    // Clipping goes by layer, not by parentage: the cell is the panel's sibling and is clipped
    // because it shares the panel's layer.
    cell.gameObject().SetLayer(panel.layer());
    Frame();
    // The panel fills the 200 wide frame, x from -100 to 100, while the cell reaches from -200 to
    // 200. So 50 is inside both, and 150 is on the cell but outside the panel.
    EXPECT_EQ(HitAt({50, 0}), &cell);
    EXPECT_EQ(HitAt({150, 0}), nullptr);
    // A panel that is switched off leaves the dispatch, and its layer is no longer clipped.
    panel.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(HitAt({150, 0}), &cell);
}

TEST_F(MouseManagerTest, AHeldDirectionAxisMovesFiftyPixelsPerFrameFromTheCorner) {
    // Covers x from -500 to -400 and y from -400 to -300 about the centre, the corner where the
    // axis gesture begins.
    Testing::Recorder& corner = MakeRecorder("corner", {-450, -350}, {100, 100});
    corner.scrollable = true;
    Frame();
    Engine::InputFrame right;
    right.horizontal = 1;
    for (int i = 0; i < 3; ++i) {
        Engine::Input::Apply(right);
        Frame();
    }
    // An input frame with the axis back at zero ends the gesture, which gives the final OnEnd.
    Engine::Input::Apply(Engine::InputFrame{});
    Frame();
    EXPECT_EQ(log, (Log{"corner.OnBegin", "corner.OnMove", "corner.OnMove", "corner.OnMove", "corner.OnEnd"}));

    // Arrow keys are keys: they move nothing.
    log.clear();
    Engine::InputFrame key;
    key.keysHeld = {Engine::KeyCode::RightArrow};
    key.horizontal = 1;
    Engine::Input::Apply(key);
    Frame();
    EXPECT_TRUE(log.empty());
    // The key still counts as user activity, although no control hears of it.
    EXPECT_FLOAT_EQ(MouseManager::LastActivityTime(), Engine::Time::time());
}

TEST_F(MouseManagerTest, ASecondFingerDuringADragPreventsTheClickAndDrivesTheTwoFingerCallbacks) {
    MakeRecorder("c", {0, 0}, {400, 400});
    Frame();
    Press(Screen({0, 0}));
    Hold(Screen({0, 0}));
    // Sends one frame with two touches: the first rests at the centre, the second has its own
    // finger id and takes the given phase and place.
    auto frame = [&](Engine::TouchPhase phase, Vector2 second) {
        Engine::Touch a, b;
        a.position = Screen({0, 0});
        a.phase = Engine::TouchPhase::Stationary;
        b.fingerId = 1;
        b.position = Screen(second);
        b.phase = phase;
        b.deltaTime = 0.02f;
        Engine::InputFrame f;
        f.touches = {a, b};
        Engine::Input::Apply(f);
        Frame();
    };
    frame(Engine::TouchPhase::Began, {50, 0});
    frame(Engine::TouchPhase::Moved, {60, 0});
    frame(Engine::TouchPhase::Ended, {70, 0});
    Lift(Screen({0, 0}));
    // The three phases of the second finger bring one OnMove2 and one OnSlide2. The first finger
    // never moved, which alone would have been a click, yet its lift now gives just OnEnd.
    EXPECT_EQ(log, (Log{"c.OnBegin", "c.OnMove2", "c.OnSlide2", "c.OnEnd"}));
}

TEST_F(MouseManagerTest, SwitchingTheDispatchOffEndsTheGestureAtOnce) {
    MakeRecorder("c", {0, 0}, {400, 400});
    Frame();
    Press(Screen({0, 0}));
    MouseManager::SetActive(false);
    // Checked with no frame in between: OnEnd comes from within SetActive itself.
    EXPECT_EQ(log, (Log{"c.OnBegin", "c.OnEnd"}));
    MoveTo(Screen({50, 0}));
    Lift(Screen({50, 0}));
    EXPECT_EQ(log.size(), 2u);
    MouseManager::SetActive(true);
    Frame();
    Tap(Screen({0, 0}));
    EXPECT_EQ(log.back(), "c.OnEnd");
    // Two lines from the interrupted gesture plus the four of a held tap: begin, click, slide and
    // end.
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(MouseManagerTest, FocusMovesToDescendantsWithoutTheAncestorLosingIt) {
    Testing::Recorder& a = MakeRecorder("A", {-200, 0}, {200, 200});
    // Placed from the screen centre, not from its parent, so it sits in the middle of A.
    Testing::Recorder& inner = MakeRecorder("A1", {-200, 0}, {50, 50}, &a);
    Testing::Recorder& b = MakeRecorder("B", {200, 0}, {200, 200});
    a.logFocus = inner.logFocus = b.logFocus = true;
    Frame();
    // Returns the focus lines gathered since the last call and empties the whole log, so each
    // expectation below covers one tap.
    auto focusEvents = [&] {
        Log only;
        for (const auto& e : log)
            if (e.find("Focus") != std::string::npos) only.push_back(e);
        log.clear();
        return only;
    };
    // Inside A, which spans -300 to -100, but outside A1, which spans -225 to -175.
    Tap(Screen({-280, 0}));
    EXPECT_EQ(focusEvents(), (Log{"A.OnGetFocus"}));
    Tap(Screen({-200, 0}));
    EXPECT_EQ(focusEvents(), (Log{"A1.OnGetFocus"}));
    Tap(Screen({0, 300}));  // empty space keeps the focus
    EXPECT_EQ(focusEvents(), Log{});
    EXPECT_EQ(MouseManager::FocusControl(), &inner);
    Tap(Screen({200, 0}));
    // A1 alone reports the loss; A logs nothing here.
    EXPECT_EQ(focusEvents(), (Log{"A1.OnLoseFocus", "B.OnGetFocus"}));
    b.gameObject().SetActive(false);
    // Switching off the focused control clears the focus at once, without waiting for a frame.
    EXPECT_EQ(MouseManager::FocusControl(), nullptr);
    EXPECT_EQ(focusEvents(), (Log{"B.OnLoseFocus"}));
}

TEST_F(MouseManagerTest, AControlSwitchedOffMidGestureHearsNoMore) {
    Testing::Recorder& c = MakeRecorder("c", {0, 0}, {400, 400});
    Frame();
    Press(Screen({0, 0}));
    c.gameObject().SetActive(false);
    MoveTo(Screen({40, 0}));
    Lift(Screen({40, 0}));
    // Unlike switching off the whole dispatch, this leaves the control without an OnEnd.
    EXPECT_EQ(log, (Log{"c.OnBegin"}));
    EXPECT_EQ(MouseManager::CurrentControl(), nullptr);
}

TEST_F(MouseManagerTest, AWindowsQuickClickBetweenTwoFramesIsATapAndItsQuickDragIsNot) {
    // The events as a window delivers them, all between two frames (at a few frames a second a
    // click of a few milliseconds does so).
    using In = Engine::WindowInput;
    const Vector2 at = Screen({0, 0}), far = Screen({60, 0});
    struct Case {
        const char* what;
        std::vector<In::Event> events;
        Log heard;
    };
    const Case cases[] = {
        // Held for one frame only: one place sampled, so no slide follows the click.
        {"a click", {In::MouseMove(at), In::MouseDown(at), In::MouseUp(at)}, {"c.OnBegin", "c.OnClick", "c.OnEnd"}},
        {"a double click",
         {In::MouseDown(at), In::MouseUp(at), In::MouseDown(at), In::MouseUp(at)},
         {"c.OnBegin", "c.OnClick", "c.OnEnd", "c.OnBegin", "c.OnClick", "c.OnEnd"}},
        {"a drag", {In::MouseDown(at), In::MouseMove(far), In::MouseUp(far)}, {"c.OnBegin", "c.OnMove", "c.OnSlide", "c.OnEnd"}},
        {"a finger's tap", {In::FingerDown(3, at), In::FingerUp(3, at)}, {"c.OnBegin", "c.OnClick", "c.OnEnd"}},
    };
    MakeRecorder("c", {0, 0}, {300, 300});
    Frame();
    for (const Case& c : cases) {
        log.clear();
        for (const auto& e : c.events) window.Push(e);
        // Two deliveries with no new input work through the queued events, even the four of the
        // double click.
        Deliver({});
        Deliver({});
        EXPECT_EQ(log, c.heard) << c.what;
    }
}

}  // namespace
}  // namespace Tarq::Interface
