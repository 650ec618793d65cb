/*
 * Checks how WindowInput spreads events over frames, by writing frames out as short strings and
 * comparing them with the expected ones. The first test pushes a whole burst before asking for any
 * frame, so the splitting has to come from WindowInput. The second puts frames between the events,
 * as slower hands would, and checks what stays held and the horizontal axis.
 */
#include "engine/platform/WindowInput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

using In = WindowInput;

// A frame in a few words: the pointer's place, button 0 pressed (+), held (=) or released (-)
// in it, the keys pressed (+K), held (=K) and released (-K), each touch's phase, and the text.
std::string Describe(const InputFrame& f) {
    std::ostringstream o;
    // The position is optional: until a mouse event has set one, nothing is printed, which is why
    // key and touch cases have no leading "@".
    if (f.mousePosition) o << "@" << f.mousePosition->x << "," << f.mousePosition->y;
    if (f.mouseButtonsPressed[0]) o << " +m";
    if (f.mouseButtons[0]) o << " =m";
    if (f.mouseButtonsReleased[0]) o << " -m";
    auto keys = [&o](const std::vector<KeyCode>& ks, char sign) {
        for (KeyCode k : ks) o << " " << sign << static_cast<int>(k);
    };
    keys(f.keysPressed, '+');
    keys(f.keysHeld, '=');
    keys(f.keysReleased, '-');
    // Indexed by the number of the phase, so the order here must match TouchPhase.
    const char* phases[] = {"began", "moved", "still", "ended", "cancelled"};
    for (const Touch& t : f.touches) o << " t" << t.fingerId << ":" << phases[static_cast<int>(t.phase)] << "@" << t.position.x << "," << t.position.y;
    if (!f.inputString.empty()) o << " '" << f.inputString << "'";
    return o.str();
}

TEST(WindowInputTest, EveryPressAndReleaseBetweenTwoFramesIsSeenInAFrameOfItsOwn) {
    const Vector2 a(10, 20), b(90, 20);
    // Describe prints keys as numbers, so the expected strings are built from the enum. The Escape
    // case below has its 1 written out and depends on that value.
    const int bs = static_cast<int>(KeyCode::Backspace), ka = static_cast<int>(KeyCode::A), kb = static_cast<int>(KeyCode::B);
    const std::string B = std::to_string(bs), A = std::to_string(ka), Bk = std::to_string(kb);
    struct Case {
        const char* what;
        std::vector<In::Event> events;  // all between two frames
        std::vector<std::string> frames;
    };
    // In the case of two letters, the first frame takes A and its text and stops at A's release.
    // The second takes that release, B's press and its text, since none of these undoes another.
    // B's release is left for the third. The empty last frames show that release marks and ended
    // touches are gone one frame later.
    const Case cases[] = {
        {"a quick click", {In::MouseMove(a), In::MouseDown(a), In::MouseUp(a)}, {"@10,20 +m =m", "@10,20 -m", "@10,20"}},
        {"a quick drag begins where it was pressed and moves before it ends",
         {In::MouseDown(a), In::MouseMove({50, 20}), In::MouseMove(b), In::MouseUp(b)},
         {"@10,20 +m =m", "@90,20 =m", "@90,20 -m"}},
        {"a double click", {In::MouseDown(a), In::MouseUp(a), In::MouseDown(a), In::MouseUp(a)},
         {"@10,20 +m =m", "@10,20 -m", "@10,20 +m =m", "@10,20 -m"}},
        {"a key typed", {In::KeyDown(KeyCode::Backspace), In::KeyUp(KeyCode::Backspace)}, {" +" + B + " =" + B, " -" + B, ""}},
        {"two letters typed, each with its text",
         {In::KeyDown(KeyCode::A), In::Text("a"), In::KeyUp(KeyCode::A), In::KeyDown(KeyCode::B), In::Text("b"), In::KeyUp(KeyCode::B)},
         {" +" + A + " =" + A + " 'a'", " +" + Bk + " =" + Bk + " -" + A + " 'b'", " -" + Bk}},
        {"a tap of a finger", {In::FingerDown(7, a), In::FingerUp(7, a)}, {" t0:began@10,20", " t0:ended@10,20", ""}},
        {"a swipe of a finger", {In::FingerDown(7, a), In::FingerMove(7, b), In::FingerUp(7, b)},
         {" t0:began@10,20", " t0:moved@90,20", " t0:ended@90,20"}},
        {"a key typed as the window loses the keyboard", {In::KeyDown(KeyCode::Escape), In::FocusLost()},
         {" +1 =1", " -1", ""}},
    };
    for (const Case& c : cases) {
        WindowInput input;
        for (const auto& e : c.events) input.Push(e);
        std::vector<std::string> got;
        // Asks for exactly as many frames as are expected; the check of pending() then catches
        // events that would have needed more.
        for (size_t i = 0; i < c.frames.size(); ++i) got.push_back(Describe(input.NextFrame(0.25f)));
        EXPECT_EQ(got, c.frames) << c.what;
        EXPECT_EQ(input.pending(), 0u) << c.what;
    }
}

TEST(WindowInputTest, WhatIsHeldStaysHeldAndMovesAndReleasesOfSlowHandsKeepTheirFrames) {
    WindowInput input;
    // A button and a key don't clash, so both presses land in the same frame.
    input.Push(In::MouseDown({10, 20}));
    input.Push(In::KeyDown(KeyCode::RightArrow));
    EXPECT_EQ(Describe(input.NextFrame(0.25f)), "@10,20 +m =m +" + std::to_string(static_cast<int>(KeyCode::RightArrow)) + " =" +
                                                    std::to_string(static_cast<int>(KeyCode::RightArrow)));
    // Nothing new: still held, nothing pressed again; the arrow is the horizontal axis.
    InputFrame still = input.NextFrame(0.25f);
    EXPECT_EQ(Describe(still), "@10,20 =m =" + std::to_string(static_cast<int>(KeyCode::RightArrow)));
    EXPECT_EQ(still.horizontal, 1);
    // A drag step and, in a later frame, the release: each frame takes what came.
    input.Push(In::MouseMove({30, 20}));
    // The first 10 characters end just after "=m ", which leaves the number of the held arrow key
    // out of the comparison.
    EXPECT_EQ(Describe(input.NextFrame(0.25f)).substr(0, 10), "@30,20 =m ");
    // The drag step belonged to the frame before, so this release doesn't wait. The key's release
    // joins it in the same frame, and the axis falls back to 0.
    input.Push(In::MouseUp({30, 20}));
    input.Push(In::KeyUp(KeyCode::RightArrow));
    InputFrame last = input.NextFrame(0.25f);
    EXPECT_EQ(Describe(last), "@30,20 -m -" + std::to_string(static_cast<int>(KeyCode::RightArrow)));
    EXPECT_EQ(last.horizontal, 0);
    EXPECT_EQ(input.pending(), 0u);
}

}  // namespace
}  // namespace Engine
