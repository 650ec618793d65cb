#pragma once
// A test fixture that keeps every log line of the test in `log` instead of echoing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace CatalogueTest {

class CapturedLog : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEcho(false);
        connection = Engine::Log::MessageReceived().Subscribe(
            [this](Engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { Engine::Log::SetEcho(true); }

    std::vector<std::string> log;
    Engine::Connection connection;
};

}  // namespace CatalogueTest
