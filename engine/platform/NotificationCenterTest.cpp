/*
 * Runs the notification centre against a small shell script named notify-send, placed first on
 * PATH, and checks the exact arguments the script receives. The fixture builds a folder per
 * process id, points PATH and the data path into it and fixes the clock. The test then sends a
 * notification that is already due, steps one frame, waits for the helper and compares the
 * recorded lines.
 */
#include "engine/platform/NotificationCenter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A stand-in notify-send on PATH that records its arguments, one per line.
class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("ZANDREL_TEST_TMP");
        _folder = (fs::path(base ? base : "/tmp") / ("notifications-" + std::to_string(::getpid()))).string();
        fs::remove_all(_folder);
        fs::create_directories(_folder + "/bin");
        _out = _folder + "/args.out";
        std::string program = _folder + "/bin/notify-send";
        // One line per argument shows where each argument ends, and appending means a second start
        // would add lines instead of replacing the first ones.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << _out << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        _oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (_folder + "/bin:" + _oldPath).c_str(), 1);
        Application::SetPersistentDataPath(_folder + "/data");
        NotificationCenter::Reset();
        NotificationCenter::SetClock([] { return DateTime(2100, 1, 1, 12, 0, 0, DateTimeKind::Utc); });
        NotificationCenter::SetPermission(NotificationCenter::PermissionStatus::Allowed);
    }
    void TearDown() override {
        NotificationCenter::Reset();
        FrameLoop::Reset();
        Application::SetPersistentDataPath("");
        // PATH belongs to the whole process, so later tests would otherwise still look in the
        // script's folder.
        setenv("PATH", _oldPath.c_str(), 1);
    }
    std::string Output() const {
        std::ifstream in(_out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string _folder, _out, _oldPath;
};

TEST_F(NotificationCenterTest, TextsBeginningWithADashReachTheDesktopAsTexts) {
    struct Case {
        std::string title, text, expected;
    };
    // Only the second title begins with a dash, and only there is a "--" expected in front of the
    // texts.
    for (const auto& c : std::vector<Case>{
             {"ISS rises", "in 5 minutes", "ISS rises\nin 5 minutes\n"},
             {"-5 min: ISS", "--urgency=critical", "--\n-5 min: ISS\n--urgency=critical\n"},
         }) {
        // The script appends, so lines from the previous case must go first. On the first pass
        // there is no file yet, which is no error.
        std::error_code ignored;
        fs::remove(_out, ignored);
        NotificationCenter::Notification n;
        n.title = c.title;
        n.text = c.text;
        // A hundred years before the fixture's fixed clock of 2100.
        n.fireTime = DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
        NotificationCenter::SendNotificationWithExplicitID(n, "main", 7);
        FrameLoop::Step(0.1);
        NotificationCenter::WaitForDesktop();
        EXPECT_EQ(Output(), "--app-name=" + Application::productName() + "\n" + c.expected) << c.title;
    }
}

}  // namespace
}  // namespace Engine
