#pragma once
// The content tests' fixture: a fresh engine with the dispatcher and the texture loader in place,
// PNG pictures of one colour, file helpers, and a gate that holds other threads until the test
// opens it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/math/Color.h"
#include "engine/render/ImageConversion.h"
#include "framework/Dispatcher.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"
#include "resources/textures/TextureLoaderComponent.h"

namespace Tarq::Content::Testing {

// A PNG of one colour.
inline std::string Png(int w, int h, Engine::Color32 c) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    auto bytes = Engine::ImageConversion::EncodePng(w, h, 4, rgba);
    return std::string(bytes.begin(), bytes.end());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Threads that Pass a closed gate wait there until the test opens it; an open gate lets them by.
// Passed counts every thread that came to it.
class Gate {
public:
    explicit Gate(bool open = false) : _open(open) {}
    void Close() {
        std::lock_guard lock(_mutex);
        _open = false;
    }
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _opened.notify_all();
    }
    void Pass() {
        std::unique_lock lock(_mutex);
        ++_passed;
        _opened.wait(lock, [this] { return _open; });
    }
    int Passed() {
        std::lock_guard lock(_mutex);
        return _passed;
    }

private:
    std::mutex _mutex;
    std::condition_variable _opened;
    bool _open;
    int _passed = 0;
};

class ContentTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        TextureLoaderComponent::Install();
        Paths::TemporaryCachePath.clear();
        Paths::PersistentDataPath.clear();
    }
    void TearDown() override {
        TextureLoader::Implementation = nullptr;
        Engine::Config::Reset();
        EngineTest::TearDown();
    }
};

}  // namespace Tarq::Content::Testing
