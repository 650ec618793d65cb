/*
 * Writes a settings file to the scratch folder, points ZANDREL_CONFIG at it and reads it back,
 * first valid and then broken. Values are cached, so each change of the file needs a Reset before
 * it is seen.
 */
#include "engine/core/Config.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

TEST(ConfigTest, SettingsComeFromTheNamedFileEmptyOtherwiseAndABrokenFileIsLogged) {
    std::string file = std::string(std::getenv("ZANDREL_TEST_TMP")) + "/config-" + std::to_string(::getpid()) + ".json";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // Config reads it.
    std::ofstream(file) << R"({"ServerURL": "https://127.0.0.1:8443", "Count": 3})";
    ::setenv("ZANDREL_CONFIG", file.c_str(), 1);
    Config::Reset();
    EXPECT_EQ(Config::Get("ServerURL"), "https://127.0.0.1:8443");
    EXPECT_EQ(Config::Get("Count"), "");  // texts only
    EXPECT_EQ(Config::Get("Missing"), "");
    Config::Set("Missing", "set in code");
    EXPECT_EQ(Config::Get("Missing"), "set in code");

    std::ofstream(file) << "{broken";
    Config::Reset();
    Log::SetEcho(false);
    std::string error;
    auto hook = Log::MessageReceived().Subscribe([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) error = text;
    });
    // Loading is lazy: this Get triggers the parse and its error, so the message can be checked
    // only afterwards.
    EXPECT_EQ(Config::Get("ServerURL"), "");
    EXPECT_EQ(error.rfind("Config: can't read " + file, 0), 0u) << error;
    ::unsetenv("ZANDREL_CONFIG");
    Config::Reset();
}

}  // namespace
}  // namespace Engine
