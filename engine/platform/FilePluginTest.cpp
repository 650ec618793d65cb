/*
 * Builds a small package and a plain file in a temporary directory, then asks the plugin about
 * present and missing paths. The questions go through the bridge, so the registration, getInstance
 * and the argument check are exercised along with the lookup.
 */
#include "engine/platform/FilePlugin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/testing/TestZip.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

TEST(FilePluginTest, ExistsLooksInsideThePackageAndOnTheFileSystem) {
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    fs::path dir = fs::path(std::getenv("ZANDREL_TEST_TMP")) / ("fileplugin-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string package = (dir / "base.apk").string();
    Testing::WriteTestZip(package, {{"assets/catalogs/objects.sqlite", "db", true}});
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is looked up.
    std::ofstream((dir / "plain.txt").string()) << "x";

    FilePlugin::Install();
    FilePlugin::Install();  // twice changes nothing
    Android::JavaObject plugin = Android::JavaClass(FilePlugin::ClassName).CallStatic<Android::JavaObject>("getInstance");
    struct Case {
        std::string path;
        bool exists;
    };
    // "!/assets" is expected to be false although an entry lies below it: a prefix of an entry's
    // name is not an entry.
    const Case cases[] = {
        {"jar:file://" + package + "!/assets/catalogs/objects.sqlite", true},
        {"jar:file:" + package + "!/assets/catalogs/objects.sqlite", true},
        {"jar:file://" + package + "!/assets/catalogs/missing.sqlite", false},
        {"jar:file://" + package + "!/assets", false},
        {"jar:file://" + (dir / "none.apk").string() + "!/assets/catalogs/objects.sqlite", false},
        {"jar:file://" + (dir / "plain.txt").string() + "!/x", false},  // not an archive
        {(dir / "plain.txt").string(), true},
        {"file://" + (dir / "plain.txt").string(), true},
        {(dir / "gone.txt").string(), false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plugin.Call<bool>("Exists", c.path), c.exists) << c.path;
    // A missing argument is an error, unlike the empty path above, which is answered with false.
    EXPECT_THROW(plugin.Call<bool>("Exists"), Android::JavaException);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Engine
