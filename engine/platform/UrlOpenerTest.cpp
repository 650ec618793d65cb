/*
 * Runs UrlOpener against a small shell script named xdg-open that takes the place of the desktop's
 * own. SetUp puts the script first on PATH and turns the setting on; the tests then compare what
 * the script wrote to args.out with what Opened() recorded. PATH, the setting and the record are
 * shared by the whole process, so TearDown puts them back.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Config.h"
#include "engine/core/testing/WaitFor.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open on PATH that records its arguments, one per line.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        _folder = (fs::path(std::getenv("ZANDREL_TEST_TMP")) / ("urlopener-" + std::to_string(::getpid()))).string();
        fs::remove_all(_folder);
        fs::create_directories(_folder + "/bin");
        _out = _folder + "/args.out";
        const std::string program = _folder + "/bin/xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it can be run. It appends, so a second start would add lines instead of hiding
        // the first.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << _out << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        _oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (_folder + "/bin:" + _oldPath).c_str(), 1);
        UrlOpener::ResetForTesting();
        Config::Set("UrlOpener.Desktop", "1");
    }
    void TearDown() override {
        Config::Set("UrlOpener.Desktop", "");
        UrlOpener::ResetForTesting();
        setenv("PATH", _oldPath.c_str(), 1);
    }
    // What the stand-in received once it has written `lines` lines (or at the deadline).
    std::string Output(size_t lines) const {
        std::string text;
        // The script runs in a process of its own, so the file is read afresh until enough lines
        // are there.
        Testing::WaitFor([&] {
            std::ifstream in(_out);
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
            return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines;
        });
        return text;
    }

    std::string _folder, _out, _oldPath;
};

TEST_F(UrlOpenerTest, DesktopGetsTheUrlAsItsOneArgumentAndNeverAnOption) {
    UrlOpener::OpenURL("--help");
    UrlOpener::OpenURL("https://site.example/a b;$(x)");
    // Split at the space, the URL would arrive as two lines.
    EXPECT_EQ(Output(1), "https://site.example/a b;$(x)\n");
    // Both are recorded, the refused one too.
    EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"--help", "https://site.example/a b;$(x)"}));
}

TEST_F(UrlOpenerTest, NothingIsStartedUnlessTheDesktopIsWanted) {
    Config::Set("UrlOpener.Desktop", "");
    UrlOpener::OpenURL("https://site.example/");
    // A start by mistake would write its file a little later, so the check for no file has to
    // wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(_out));
    EXPECT_EQ(UrlOpener::Opened(), std::vector<std::string>{"https://site.example/"});
}

}  // namespace
}  // namespace Engine
