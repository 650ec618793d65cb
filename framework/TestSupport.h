#pragma once
// Helpers for the framework's tests: a fresh engine per test, folders of the test's own, and the
// log lines written meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/CloudServices.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/testing/WaitFor.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/CrashReportHelper.h"
#include "framework/Dispatcher.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "framework/Singleton.h"

namespace Tarq::Testing {

class LogCapture {
public:
    LogCapture() {
        Engine::Log::SetEcho(false);
        _connection = Engine::Log::MessageReceived().Subscribe([this](Engine::LogLevel level, const std::string& text) {
            std::lock_guard lock(_mutex);  // lines may come from any thread
            (level == Engine::LogLevel::Error ? errors : infos).push_back(text);
        });
    }
    bool HasError(const std::string& text) const {
        std::lock_guard lock(_mutex);
        return std::find(errors.begin(), errors.end(), text) != errors.end();
    }
    bool HasInfo(const std::string& text) const {
        std::lock_guard lock(_mutex);
        return std::find(infos.begin(), infos.end(), text) != infos.end();
    }
    // Read them on the main thread once the other threads are done.
    std::vector<std::string> errors, infos;

private:
    mutable std::mutex _mutex;
    Engine::Connection _connection;
};

// A scratch folder of this test process, emptied first.
inline std::string ScratchFolder(const std::string& name) {
    const char* base = std::getenv("ZANDREL_TEST_TMP");
    std::string dir = std::string(base ? base : "/tmp") + "/fw-" + name + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        ResetSingletonsForTesting();
        Dispatcher::ClearQueueForTesting();
        Dispatcher::SetCurrentThreadId(std::nullopt);
        CloudServicesInitializer::ResetForTesting();
        CrashReportHelper::ResetForTesting();
        Engine::Application::ResetForTesting();
        Engine::CloudServices::Reset();
        std::string root = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Engine::Application::SetPersistentDataPath(root + "/persistent");
        Engine::Application::SetTemporaryCachePath(root + "/cache");
        // The application's folders follow the engine's of this test (an earlier test may have
        // filled them from its own).
        Paths::TemporaryCachePath.clear();
        Paths::PersistentDataPath.clear();
        Paths::StreamingAssetsPath.clear();
        Engine::SettingsStore::ForgetAll();
    }
    void TearDown() override {
        Engine::ThreadPool::Shared().WaitIdle();
        Engine::FrameLoop::Reset();
        ResetSingletonsForTesting();
        // Its services are gone with their objects: none answers the next test. (Not in SetUp: a
        // fixture's members may register theirs before it.)
        ServiceInitializer::ResetForTesting();
        Engine::SettingsStore::ForgetAll();
    }
    // Frames, each followed by the background work it started (so pool answers arrive in order).
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) {
            Engine::FrameLoop::Step(dt);
            Engine::ThreadPool::Shared().WaitIdle();
        }
    }
    // Frames (each followed by the pool's work, unless poolToo is false: a held transfer would
    // hold them) until done() holds, for events brought about by threads outside the pool or by
    // a server: the deadline is one that only a hang reaches, never a count of frames.
    template <typename Done>
    bool FramesUntil(Done done, bool poolToo = true, double dt = 0.1) {
        return Engine::Testing::WaitFor(done, [&] {
            if (poolToo)
                Frames(1, dt);
            else
                Engine::FrameLoop::Step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // The JSON lines a cloud stand-in wrote.
    static std::vector<nlohmann::json> JsonLines(const std::string& path) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    LogCapture log;
};

}  // namespace Tarq::Testing
