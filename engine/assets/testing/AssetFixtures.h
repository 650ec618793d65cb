#pragma once
// Tests only: a scratch folder per test process, files written into it, and the error lines
// logged meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::Testing {

// An empty folder of this test's own.
inline std::string Scratch(const std::string& name) {
    const char* base = std::getenv("ZANDREL_TEST_TMP");
    const std::string dir = std::string(base ? base : "/tmp") + "/assets-" + name + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct ErrorLines {
    std::vector<std::string> lines;
    Connection connection = Log::MessageReceived().Subscribe([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) lines.push_back(line);
    });
    ErrorLines() { Log::SetEcho(false); }
    ~ErrorLines() { Log::SetEcho(true); }
    // Lines that hold the text.
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

}  // namespace Engine::Testing
