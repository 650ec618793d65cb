/*
 * Runs small scripts through Load and Play and checks the refusals, the input seen in each frame
 * and the count of failed checks. The fixture writes the script to a temporary file and fixes the
 * screen at 200 by 100, on which the expected y values depend. The play tests install a render
 * step that records Input during each frame, then compare the whole sequence.
 */
#include "engine/platform/InputScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Input::Reset();
        Screen::SetSize(200, 100);
        // The process id keeps test processes running side by side from writing to the same file.
        path = ::testing::TempDir() + "input-script-" + std::to_string(getpid()) + ".txt";
    }
    void TearDown() override {
        std::remove(path.c_str());
        FrameLoop::Reset();
        Input::Reset();
        Screen::SetSize(1920, 1080);
    }
    bool Load(const std::string& text, std::string* error = nullptr) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(path) << text;
        return script.Load(path, error);
    }
    std::string path;
    InputScript script;
};

TEST_F(InputScriptTest, LinesThatAreNoStepsAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each text breaks one rule of Load: an unknown step, too few or too many words, a word that
    // is no number, an unknown key. The colour line has seven words where eight are required.
    const Case cases[] = {
        {"settle\nbogus 1\n", "line 2: no step 'bogus'"},
        {"click 10\n", "line 1: click takes other words"},
        {"click 10 y\n", "line 1: 'y' is no number"},
        {"key F13\n", "line 1: no key 'F13'"},
        {"colour 1 2 3 4 1 0.5 0.1\n", "line 1: colour takes other words"},
        {"press 1 2\nrelease 3\n", "line 2: release takes other words"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.text, &error)) << c.text;
        // A search rather than an equality, because the message starts with the file's path.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    EXPECT_TRUE(Load("# a comment\n\nclick 1 2  # the corner\nexpect mode\ncolour 1 2 3 4 1 0.6 0.1 0.1\n"));
    EXPECT_FALSE(script.Load(path + ".missing", nullptr));
}

TEST_F(InputScriptTest, ItsClicksAndKeysReachTheInputFrameByFrameAndFailedChecksAreCounted) {
    ASSERT_TRUE(Load("click 10 20\nkey a\ntype ab\nexpect mode Earth\nexpect mode Glintor\n"));
    // What each frame's input says, from the engine's side.
    std::vector<std::string> seen;
    auto record = [&] {
        std::string f;
        if (Input::GetMouseButtonDown(0)) f += "down@" + std::to_string(static_cast<int>(Input::mousePosition().x)) + "," +
                                              std::to_string(static_cast<int>(Input::mousePosition().y)) + " ";
        if (Input::GetMouseButtonUp(0)) f += "up ";
        if (Input::GetKeyDown(KeyCode::A)) f += "A ";
        f += Input::inputString();
        // Frames without input are dropped, so the extra frame after each delivery does not appear
        // in the sequence.
        if (!f.empty()) seen.push_back(f);
    };
    FrameLoop::SetRenderStep(record);
    // The null window makes Play feed Input from its own WindowInput. The query answers "Earth"
    // for mode, so the first expect holds and the second is the one failure.
    const int failed = script.Play(nullptr, [](const std::string& name) { return name == "mode" ? "Earth" : ""; }, {});
    FrameLoop::SetRenderStep(nullptr);
    EXPECT_EQ(failed, 1);
    // The click's press at its point (y from the bottom: 100 - 1 - 20) and its release in the next
    // frame; the key, and each typed letter with its text, one frame each.
    EXPECT_EQ(seen, (std::vector<std::string>{"down@10,79 ", "up ", "A ", "A a", "b"}));
    EXPECT_GE(script.framesRun(), 7);
}

TEST_F(InputScriptTest, APressHeldThroughMovesIsReleasedWhereThePointerWentLast) {
    // Screen height 100: window y 20 is the engine's 79, y 60 its 39.
    ASSERT_TRUE(Load("press 10 20\nmove 10 60 2\nmove 30 60 1\nrelease\n"));
    std::vector<std::string> seen;
    auto record = [&] {
        std::string f;
        const Vector2 m = Input::mousePosition();
        if (Input::GetMouseButtonDown(0)) f += "down ";
        if (Input::GetMouseButtonUp(0)) f += "up ";
        f += (Input::GetMouseButton(0) ? "held@" : "free@") + std::to_string(static_cast<int>(m.x)) + "," +
             std::to_string(static_cast<int>(m.y));
        // Equal neighbours are merged, which makes the expected list independent of how many
        // frames each delivery takes.
        if (seen.empty() || seen.back() != f) seen.push_back(f);
    };
    FrameLoop::SetRenderStep(record);
    EXPECT_EQ(script.Play(nullptr, [](const std::string&) { return ""; }, {}), 0);
    FrameLoop::SetRenderStep(nullptr);
    // Pressed, then the two halves of the first move, the second move, all held; released at the
    // last point, and free there after.
    EXPECT_EQ(seen, (std::vector<std::string>{"down held@10,79", "held@10,79", "held@10,59", "held@10,39", "held@30,39",
                                              "up free@30,39", "free@30,39"}));
}

}  // namespace
}  // namespace Engine
