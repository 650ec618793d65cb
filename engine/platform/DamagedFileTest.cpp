#include "engine/platform/DamagedFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string Scratch(const std::string& name) {
    std::string dir = std::string(std::getenv("ZANDREL_TEST_TMP") ? std::getenv("ZANDREL_TEST_TMP") : "/tmp") +
                      "/damaged-" + name + "-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class Kind { Nothing, File, EmptyFolder, FullFolder };

// Makes a file holding `mark`, a folder holding a file holding it, or an empty folder.
void Make(const std::string& path, Kind kind, const std::string& mark) {
    if (kind == Kind::File) WriteBytes(path, mark);
    if (kind == Kind::EmptyFolder || kind == Kind::FullFolder) fs::create_directory(path);
    if (kind == Kind::FullFolder) WriteBytes(path + "/inside", mark);
}

// What was made from `mark` stands at path.
bool Holds(const std::string& path, Kind kind, const std::string& mark) {
    if (kind == Kind::File) return fs::is_regular_file(path) && ReadBytes(path) == mark;
    if (kind == Kind::EmptyFolder) return fs::is_directory(path) && fs::is_empty(path);
    return fs::is_directory(path) && ReadBytes(path + "/inside") == mark;
}

// The damaged file or folder always reaches "<file>.damaged", whatever an earlier damaged one there
// was, and nothing is left at its own name.
TEST(DamagedFileTest, TheDamagedFileReplacesWhateverStoodAside) {
    struct Case {
        Kind damaged, earlier;
    } cases[] = {
        {Kind::File, Kind::Nothing},        {Kind::File, Kind::File},           {Kind::File, Kind::EmptyFolder},
        {Kind::File, Kind::FullFolder},     {Kind::FullFolder, Kind::Nothing},  {Kind::FullFolder, Kind::File},
        {Kind::FullFolder, Kind::FullFolder}, {Kind::EmptyFolder, Kind::FullFolder},
    };
    const std::string dir = Scratch("replace");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << n);
        const std::string path = dir + "/store-" + std::to_string(n++);
        Make(path, c.damaged, "new");
        Make(path + ".damaged", c.earlier, "old");
        EXPECT_EQ(DamagedFile::AsideName(path), path + ".damaged");
        std::string error = "untouched";
        EXPECT_TRUE(DamagedFile::MoveAside(path, &error));
        EXPECT_EQ(error, "untouched");
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        EXPECT_TRUE(Holds(path + ".damaged", c.damaged, "new"));
    }
}

// A move that cannot be made says why and leaves the file where it was, and an earlier damaged
// file where it was: a missing file, and a name that with ".damaged" is longer than a folder takes.
TEST(DamagedFileTest, AFailedMoveLeavesBothFilesAndSaysWhy) {
    const std::string dir = Scratch("fail");
    std::string error;
    EXPECT_FALSE(DamagedFile::MoveAside(dir + "/missing", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(dir + "/missing.damaged"));

    WriteBytes(dir + "/kept.damaged", "old");
    const std::string missing = dir + "/kept";
    error.clear();
    EXPECT_FALSE(DamagedFile::MoveAside(missing, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(dir + "/kept.damaged"), "old") << "an earlier damaged file goes only to make way";

    const std::string longName = dir + "/" + std::string(250, 'n');
    WriteBytes(longName, "new");
    error.clear();
    EXPECT_FALSE(DamagedFile::MoveAside(longName, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(longName), "new");
    EXPECT_FALSE(DamagedFile::MoveAside(longName)) << "the reason is optional";
}

}  // namespace
}  // namespace Engine
