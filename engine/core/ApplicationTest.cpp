/*
 * Checks which source wins when a folder path is chosen: code, environment or default. The tests
 * need ZANDREL_TEST_TMP to be set. ResetForTesting clears only what code has set, so the test that
 * changes environment variables unsets them itself.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace Engine {
namespace {

TEST(ApplicationTest, TestRunsGetFoldersOfTheirOwnBelowTheScratchFolder) {
    Application::ResetForTesting();
    std::string scratch = std::getenv("ZANDREL_TEST_TMP");
    std::string persistent = Application::persistentDataPath();
    std::string cache = Application::temporaryCachePath();
    // A search from the back limited to position 0 can match only at the start, so this is a
    // prefix check.
    EXPECT_EQ(persistent.rfind(scratch, 0), 0u) << persistent;
    EXPECT_NE(persistent, cache);
    EXPECT_NE(persistent.find(std::to_string(::getpid())), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(persistent));
    EXPECT_TRUE(std::filesystem::is_directory(cache));
}

TEST(ApplicationTest, EnvironmentAndCodeMoveEachFolder) {
    Application::ResetForTesting();
    std::string base = std::string(std::getenv("ZANDREL_TEST_TMP")) + "/moved-" + std::to_string(::getpid());
    ::setenv("ZANDREL_PERSISTENT_DIR", (base + "/p").c_str(), 1);
    ::setenv("ZANDREL_CACHE_DIR", (base + "/c").c_str(), 1);
    ::setenv("ZANDREL_PACKAGED_DIR", (base + "/d").c_str(), 1);
    EXPECT_EQ(Application::persistentDataPath(), base + "/p");
    EXPECT_EQ(Application::temporaryCachePath(), base + "/c");
    EXPECT_EQ(Application::streamingAssetsPath(), base + "/d");
    // The environment variable is still set here, which shows that an override in code wins over
    // it.
    Application::SetPersistentDataPath(base + "/code");
    EXPECT_EQ(Application::persistentDataPath(), base + "/code");
    ::unsetenv("ZANDREL_PERSISTENT_DIR");
    ::unsetenv("ZANDREL_CACHE_DIR");
    ::unsetenv("ZANDREL_PACKAGED_DIR");
    Application::ResetForTesting();
    // The packaged folder defaults to the project's data/ folder.
    std::string packaged = Application::streamingAssetsPath();
    // The default must come from the build as a path with a slash: the bare fallback "data" would
    // not match.
    EXPECT_TRUE(packaged.ends_with("/data")) << packaged;
    if (const char* source = std::getenv("ZANDREL_SOURCE_DIR")) {
        EXPECT_EQ(packaged, std::string(source) + "/data");
    }
}

}  // namespace
}  // namespace Engine
