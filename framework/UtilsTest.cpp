/*
 * Exercises the file, path and storage helpers on real files in scratch folders. The helpers come
 * in two styles, and the tests pin down the difference: the Safe ones report failure as false or
 * an empty optional, while the plain ones throw. Replacing a file must be all or nothing, which
 * the move test checks with unusable sources and destinations, and the fork test with writes that
 * break off partway. The later tests cover package addresses, packaged bundles and the folders the
 * platform supplies.
 */
#include "framework/Utils.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/testing/TestZip.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

namespace fs = std::filesystem;

class UtilsTest : public Testing::EngineTest {};

TEST_F(UtilsTest, MoveFileSafeReplacesTheDestinationAndNeverLosesItOnFailure) {
    std::string dir = Testing::ScratchFolder("move");
    ASSERT_TRUE(Utils::WriteAllTextSafe(dir + "/src", "new"));
    ASSERT_TRUE(Utils::WriteAllTextSafe(dir + "/dst", "old"));
    EXPECT_TRUE(Utils::MoveFileSafe(dir + "/src", dir + "/dst"));
    EXPECT_EQ(Utils::ReadAllTextSafe(dir + "/dst"), "new");
    EXPECT_FALSE(fs::exists(dir + "/src"));

    // A missing source: false, and the old destination stays.
    EXPECT_FALSE(Utils::MoveFileSafe(dir + "/missing", dir + "/dst"));
    EXPECT_EQ(Utils::ReadAllTextSafe(dir + "/dst"), "new");

    // A destination that cannot be replaced (a folder in the way): false, source kept.
    fs::create_directories(dir + "/busy/inner");
    ASSERT_TRUE(Utils::WriteAllTextSafe(dir + "/src2", "x"));
    // The folder is not empty, so a rename cannot put a file in its place; the helper must neither
    // clear the folder nor give up the source.
    EXPECT_FALSE(Utils::MoveFileSafe(dir + "/src2", dir + "/busy"));
    EXPECT_TRUE(fs::exists(dir + "/busy/inner"));
    EXPECT_EQ(Utils::ReadAllTextSafe(dir + "/src2"), "x");

    // The destination's folder is made.
    EXPECT_TRUE(Utils::MoveFileSafe(dir + "/src2", dir + "/deep/er/file"));
    EXPECT_EQ(Utils::ReadAllTextSafe(dir + "/deep/er/file"), "x");
}

TEST_F(UtilsTest, SafeOperationsAnswerInsteadOfThrowing) {
    std::string dir = Testing::ScratchFolder("safe");
    EXPECT_FALSE(Utils::ReadAllTextSafe(dir + "/none").has_value());
    EXPECT_THROW(Utils::ReadAllText(dir + "/none"), std::exception);
    // Writing does not create missing folders, unlike MoveFileSafe, so a caller has to make them
    // first.
    EXPECT_FALSE(Utils::WriteAllTextSafe(dir + "/no/such/folder/f", "x"));
    // A file that is already absent counts as deleted: true means it is gone, not that this call
    // removed it.
    EXPECT_TRUE(Utils::DeleteFileSafe(dir + "/none"));
    // The three leading bytes are the UTF-8 byte order mark. Reading strips it; otherwise it would
    // arrive as part of the text and could upset a parser.
    std::ofstream(dir + "/bom") << "\xEF\xBB\xBFtext";
    EXPECT_EQ(Utils::ReadAllText(dir + "/bom"), "text");
    EXPECT_TRUE(Utils::DeleteFileSafe(dir + "/bom"));
    EXPECT_FALSE(fs::exists(dir + "/bom"));
}

// A disk that fills up midway: the child may write at most 1000 bytes per file, so each of the three
// writers fails part of the way through its new content; the old file is still there, whole, and
// no temporary file is left beside it.
TEST_F(UtilsTest, WritesThatFailMidwayKeepTheOldFile) {
    std::string dir = Testing::ScratchFolder("full");
    const std::string file = dir + "/seen.json";
    Utils::WriteAllText(file, "[\"old\"]");
    // The limit goes into a child process because it applies to the whole process, and an ordinary
    // process cannot raise a lowered hard limit again; set here, it would hit the later tests as
    // well.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead and the helper gets to handle it.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(5000, 'n');
        // Counts the writers that report failure, by false or by exception. The count leaves the
        // child as its exit status, where the parent expects 3.
        int failures = 0;
        failures += Utils::WriteAllTextSafe(file, big) ? 0 : 1;
        try {
            Utils::WriteAllText(file, big);
        } catch (const std::exception&) {
            ++failures;
        }
        try {
            Utils::WriteAllBytes(file, big);
        } catch (const std::exception&) {
            ++failures;
        }
        // _exit ends the child at once. A normal exit would run the handlers and flush the
        // buffered output inherited from the test runner a second time.
        _exit(failures);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status, so this must hold before the count is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "every writer reports the failed write";
    EXPECT_EQ(Utils::ReadAllTextSafe(file), "[\"old\"]");
    for (auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().filename(), "seen.json");
    // Without the limit the same write replaces the file.
    ASSERT_TRUE(Utils::WriteAllTextSafe(file, std::string(5000, 'n')));
    EXPECT_EQ(Utils::ReadAllTextSafe(file)->size(), 5000u);
}

TEST_F(UtilsTest, IsFileExistsWithActionSkipsUrlsAndRunsTheActionOnlyWhenMissing) {
    std::string dir = Testing::ScratchFolder("exists");
    Utils::WriteAllText(dir + "/here", "");
    int ran = 0;
    auto action = [&] { ++ran; };
    // With an action the answer has three values: nullopt for file and jar addresses, which are
    // not judged, and true or false for a plain path. Only false runs the action.
    EXPECT_EQ(Utils::IsFileExists("file://" + dir + "/here", action), std::nullopt);
    EXPECT_EQ(Utils::IsFileExists("jar:file:///x.apk!/a", action), std::nullopt);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Utils::IsFileExists(dir + "/here", action), true);
    EXPECT_EQ(Utils::IsFileExists(dir + "/gone", action), false);
    EXPECT_EQ(Utils::IsFileExists("", action), false);
    // One run is for the missing path and one for the empty path, which counts as missing.
    EXPECT_EQ(ran, 2);
    // A package path is asked of the file plugin, which looks inside the package.
    Engine::Testing::WriteTestZip(dir + "/base.apk", {{"assets/a", "bytes", true}});
    // Without an action the answer is a plain bool and a jar address is resolved: the package
    // stands before "!/" and the entry after it. A missing package gives false, just like a
    // missing entry.
    EXPECT_TRUE(Utils::IsFileExists("jar:file://" + dir + "/base.apk!/assets/a"));
    EXPECT_FALSE(Utils::IsFileExists("jar:file://" + dir + "/base.apk!/assets/b"));
    EXPECT_FALSE(Utils::IsFileExists("jar:file:///x.apk!/a"));
    // Other addresses are file-system paths as they stand.
    EXPECT_FALSE(Utils::IsFileExists("file://" + dir + "/here"));
}

TEST_F(UtilsTest, PathHelpers) {
    // The number says how many trailing parts to remove: one step gives /a/b/c, two give /a/b.
    // Running out of parts gives an empty string instead of an error.
    EXPECT_EQ(Utils::GetParentDirectory("/a/b/c/file.txt", 2), "/a/b");
    EXPECT_EQ(Utils::GetParentDirectory("a", 3), "");
    // The new extension may come with or without its dot, and is added where there was none. An
    // empty one leaves the path alone, old extension included.
    EXPECT_EQ(Utils::ChangeExtension("/a/b.json", ".etag"), "/a/b.etag");
    EXPECT_EQ(Utils::ChangeExtension("/a/b", "etag"), "/a/b.etag");
    EXPECT_EQ(Utils::ChangeExtension("/a/b.json", ""), "/a/b.json");
    EXPECT_TRUE(Utils::IsFilePath("file:///x"));
    EXPECT_TRUE(Utils::IsFilePath("jar:file:///x"));
    EXPECT_EQ(Utils::AddFileScheme("/x"), "file:///x");
    // An address that already has its scheme must not get a second one.
    EXPECT_EQ(Utils::AddAssetBundlePrefix("file:///x"), "file:///x");

    std::string dir = Testing::ScratchFolder("files");
    fs::create_directories(dir + "/sub");
    for (auto f : {"/b.json", "/a.json", "/c.txt", "/sub/d.json"}) Utils::WriteAllText(dir + f, "");
    // The vectors are compared in order while directory iteration has no fixed order, so the
    // result has to be sorted. Subfolders are searched too, and c.txt is filtered out by the
    // pattern.
    EXPECT_EQ(Utils::GetAllFiles(dir, "*.json"),
              (std::vector<std::string>{dir + "/a.json", dir + "/b.json", dir + "/sub/d.json"}));
}

TEST_F(UtilsTest, PackagedDataIsReadFromPathsAndFileUrls) {
    std::string dir = Testing::ScratchFolder("packaged");
    Utils::WriteAllText(dir + "/versions.json", "{}");
    EXPECT_EQ(Utils::LoadTextFromStreamingAssets(dir + "/versions.json"), "{}");
    EXPECT_EQ(Utils::LoadTextFromStreamingAssets("file://" + dir + "/versions.json"), "{}");
    EXPECT_FALSE(Utils::LoadTextFromStreamingAssets(dir + "/missing.json").has_value());
    // A web address is not fetched as packaged data; the answer is an empty optional, not an
    // exception.
    EXPECT_FALSE(Utils::LoadBinaryFromStreamingAssets("https://host.test/x").has_value());
}

TEST_F(UtilsTest, PackagedBundlesAreTheOnesTheBuildMade) {
    // The default packaged data folder: its bundles are made at build time from data/Bundles.
    const std::string path = Utils::GetAssetBundlesPath("PreloadShaders");
    EXPECT_EQ(path, Paths::GeneratedDataPath() + "/PreloadShaders.engine3d");
    auto bundle = Engine::AssetBundle::LoadFromFile(Utils::AddAssetBundlePrefix(path));
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->Contains("PreloadShaders"));
    // Another packaged folder holds its own.
    Engine::Application::SetStreamingAssetsPath(Testing::ScratchFolder("elsewhere"));
    // The path follows the folder set just above, so it is not kept from the earlier call. Slashes
    // in the bundle name become subfolders, and this test puts no bundle there, so the path does
    // not depend on one.
    EXPECT_EQ(Utils::GetAssetBundlesPath("Planets/Mesh/Earth02"),
              Engine::Application::streamingAssetsPath() + "/Planets/Mesh/Earth02.engine3d");
}

TEST_F(UtilsTest, PathsKeepEarlierValuesAndStorageFoldersComeFromThePlatform) {
    // The file plugin's proxy, once made, is kept for the whole run.
    const int proxiesBefore = Engine::Android::Bridge::LiveProxies();
    Paths::PersistentDataPath = "/set/before";
    Paths::TemporaryCachePath.clear();
    // Fills in only what is empty: the path set by hand stays, and the cleared one takes the
    // platform's value.
    Paths::InitApplicationPaths();
    EXPECT_EQ(Paths::PersistentDataPath, "/set/before");
    EXPECT_EQ(Paths::TemporaryCachePath, Engine::Application::temporaryCachePath());
    // Cleared so that the value checked next cannot be the one set by hand.
    Paths::PersistentDataPath.clear();
    EXPECT_EQ(Utils::persistentDataPath(), Engine::Application::persistentDataPath());
    EXPECT_EQ(Utils::otherPersistentDataPath(), Engine::Application::persistentDataPath() + "/files");
    EXPECT_FALSE(Utils::autorotateActive());
    EXPECT_EQ(Engine::Android::Bridge::LiveProxies(), proxiesBefore);
}

}  // namespace
}  // namespace Tarq
