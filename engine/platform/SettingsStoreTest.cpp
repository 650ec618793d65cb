/*
 * Runs the settings store against real files and checks what is left on disk and what is logged.
 * In the usual path one store, or raw JSON text, fills a file in a fresh folder and a second store
 * object opens it, so the values checked come from the disk and not from memory. Tests that go
 * through Default() and Container() change the process-wide data folder, so they forget the cached
 * stores after each change and set the empty path again at the end. The last two tests fork,
 * because they kill a writer or limit the size of its files.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Process.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time apart, and the name keeps the tests of
// one run apart, so each test needs a name of its own. Whatever an earlier run with the same id
// left there is deleted first.
std::string Scratch(const std::string& name) {
    std::string dir = std::string(std::getenv("ZANDREL_TEST_TMP") ? std::getenv("ZANDREL_TEST_TMP") : "/tmp") +
                      "/settings-" + name + "-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(SettingsStoreTest, ValuesSurviveSaveAndReloadWithTheirKinds) {
    std::string file = Scratch("roundtrip") + "/a.json";
    {
        SettingsStore store(file);
        store.SetInt("i", -7);
        // 1.1 has no exact float value, so the exact comparison after the reload holds only if the
        // number in the file is precise enough to read back as the same float.
        store.SetFloat("f", 1.1f);
        store.SetString("s", "ünïcode \"quoted\"");
        store.SetInt("replaced", 1);
        store.SetString("replaced", "now text");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore again(file);
    EXPECT_EQ(again.GetInt("i"), -7);
    EXPECT_EQ(again.GetFloat("f"), 1.1f);
    EXPECT_EQ(again.GetString("s"), "ünïcode \"quoted\"");
    EXPECT_EQ(again.GetInt("replaced", 42), 42);  // a text is not an int
    EXPECT_EQ(again.GetString("replaced"), "now text");
    EXPECT_EQ(again.GetInt("missing", 5), 5);
    EXPECT_FALSE(again.HasKey("missing"));
    again.DeleteKey("i");
    EXPECT_FALSE(again.HasKey("i"));
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("s"));
}

// JSON has no number for NaN or the infinities, so the file must hold them in some other form. The
// text "Infinity" checks that this form is not confused with a real text of the same spelling.
TEST(SettingsStoreTest, NonFiniteFloatsSurviveSaveAndDoNotSpoilTheFile) {
    std::string file = Scratch("nonfinite") + "/a.json";
    {
        SettingsStore store(file);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        store.SetFloat("-inf", -std::numeric_limits<float>::infinity());
        store.SetString("text", "Infinity");
        store.SetInt("kept", 3);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore again(file);
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetString("text"), "Infinity");  // a text stays a text
    EXPECT_EQ(again.GetFloat("text", 2.0f), 2.0f);
    EXPECT_EQ(again.GetInt("kept"), 3);
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
}

// The second store is opened while the first still holds its unsaved value: stores constructed
// directly on one path share nothing in memory, only what Save puts in the file.
TEST(SettingsStoreTest, NothingIsWrittenUntilSave) {
    std::string file = Scratch("unsaved") + "/a.json";
    SettingsStore store(file);
    store.SetInt("x", 1);
    EXPECT_FALSE(fs::exists(file));
    SettingsStore other(file);
    EXPECT_FALSE(other.HasKey("x"));
}

TEST(SettingsStoreTest, CorruptFileIsLoggedMovedAsideAndTheStoreStartsEmpty) {
    std::string dir = Scratch("corrupt");
    std::string file = dir + "/a.json";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(file) << "{\"values\": {\"x\": {\"int\": 1}";  // cut short
    std::string logged;
    Log::SetEcho(false);
    auto hook = Log::MessageReceived().Subscribe([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) logged = text;
    });
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_NE(logged.find("can't read " + file), std::string::npos) << logged;
    EXPECT_TRUE(fs::exists(file + ".corrupt-1"));
    EXPECT_FALSE(fs::exists(file));
    store.SetInt("y", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file).GetInt("y"), 2);
}

// Texts and keys that are not UTF-8 are saved with U+FFFD for each bad sequence; the store keeps
// saving afterwards.
TEST(SettingsStoreTest, TextsThatAreNotUtf8AreSavedReplaced) {
    std::string file = Scratch("utf8") + "/a.json";
    SettingsStore store(file);
    // 0xC3 opens a two-byte sequence that the end of the text cuts off, and 0xFF in the key below
    // occurs nowhere in UTF-8. Each becomes one U+FFFD, so after the reload the entry is found
    // only under the replaced key.
    store.SetString("name", "caf\xC3");
    store.SetInt("bad\xFFkey", 3);
    EXPECT_TRUE(store.Save());
    store.SetString("later", "ok");
    EXPECT_TRUE(store.Save());
    SettingsStore again(file);
    EXPECT_EQ(again.GetString("name"), "caf\xEF\xBF\xBD");
    EXPECT_EQ(again.GetInt("bad\xEF\xBF\xBDkey"), 3);
    EXPECT_EQ(again.GetString("later"), "ok");
}

// Numbers beyond the range of their kind would wrap (4294967297 would read as 1): refused, the
// default stands, and the other entries are read.
TEST(SettingsStoreTest, OutOfRangeNumbersInTheFileAreRefused) {
    std::string file = Scratch("range") + "/a.json";
    // "wide" is 2^32 + 1, "low" is one below the smallest int, "huge" fits only an unsigned 64-bit
    // number, and "big" is beyond a float's largest value of about 3.4e38. These give the four
    // errors counted below; "max" and "min" lie exactly on the limits and must be accepted.
    std::ofstream(file) << R"({"format":"zandrel-settings","version":1,"values":{)"
                           R"("wide":{"int":4294967297},"low":{"int":-2147483649},"huge":{"int":18446744073709551615},)"
                           R"("max":{"int":2147483647},"min":{"int":-2147483648},"big":{"float":1e300},"f":{"float":2.5}}})";
    Log::SetEcho(false);
    std::vector<std::string> errors;
    auto hook = Log::MessageReceived().Subscribe([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("wide", -7), -7);
    EXPECT_EQ(store.GetInt("low", -7), -7);
    EXPECT_EQ(store.GetInt("huge", -7), -7);
    EXPECT_FALSE(store.HasKey("wide"));
    EXPECT_EQ(store.GetInt("max"), 2147483647);
    EXPECT_EQ(store.GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("big", -1), -1);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "SettingsStore: " + file + ": 'wide' holds 4294967297, outside the range of an int; the default stands"),
              errors.end());
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
}

// An entry of the wrong shape is refused alone, as an out-of-range number is: logged (bounded),
// the default stands, and the other settings of the file are read and saved again.
TEST(SettingsStoreTest, WronglyTypedEntriesAreRefusedOneAtATime) {
    std::string file = Scratch("typed") + "/a.json";
    // Six entries are wrong, each in its own way: a text as int, two kinds at once, a bare array,
    // an unknown kind, a fraction as int, and a huge array as string. "a", "s" and "f" stand
    // between them to show that reading goes on.
    std::ofstream(file) << R"({"format":"zandrel-settings","version":1,"values":{)"
                           R"("a":{"int":5},"bad":{"int":"x"},"s":{"string":"kept"},"two":{"int":1,"float":2},)"
                           R"("list":[1],"kind":{"bool":true},"f":{"float":1.5},"half":{"int":1.5},)"
                           R"("long":{"string":[")" + std::string(100000, 'y') + R"("]}}})";
    Log::SetEcho(false);
    std::vector<std::string> errors;
    auto hook = Log::MessageReceived().Subscribe([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("a"), 5);
    EXPECT_EQ(store.GetString("s"), "kept");
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    for (const char* key : {"bad", "two", "list", "kind", "half", "long"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt("bad", -7), -7);
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "SettingsStore.Load: " + file +
                            ": 'bad' holds {\"int\":\"x\"}, which is no int, float or text; the default stands"),
              errors.end());
    // `file` is the path, not the contents, so the bound leaves about 400 characters beside it:
    // the 100000 characters of "long" can't be logged whole.
    for (const auto& line : errors) EXPECT_LT(line.size(), file.size() + 400) << line.substr(0, 200);
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(file));
    // Saved again, the file holds the good settings only.
    EXPECT_TRUE(store.Save());
    SettingsStore again(file);
    EXPECT_EQ(again.GetString("s"), "kept");
    EXPECT_FALSE(again.HasKey("bad"));
}

// The engine's own store and the container "PlayerPrefs" are one file, so they are one store:
// two objects would each drop the other's keys when they save.
TEST(SettingsStoreTest, OneStorePerFile) {
    std::string dir = Scratch("one-per-file");
    Application::SetPersistentDataPath(dir);
    // Forgetting comes after the path change, so that the next Default() is opened in the new
    // folder and not kept from an earlier test. Further down the same call forces a fresh read
    // from disk.
    SettingsStore::ForgetAll();
    EXPECT_EQ(&SettingsStore::Default(), &SettingsStore::Container("PlayerPrefs"));
    SettingsStore::Default().SetInt("engine", 1);
    SettingsStore::Container("PlayerPrefs").SetInt("container", 2);
    ASSERT_TRUE(SettingsStore::Default().Save());
    ASSERT_TRUE(SettingsStore::Container("PlayerPrefs").Save());
    SettingsStore::ForgetAll();
    EXPECT_EQ(SettingsStore::Default().GetInt("engine"), 1);
    EXPECT_EQ(SettingsStore::Default().GetInt("container"), 2);
    Application::SetPersistentDataPath("");
    SettingsStore::ForgetAll();
}

TEST(SettingsStoreTest, ContainersAreFilesOfTheirOwnInThePersistentFolder) {
    std::string dir = Scratch("containers");
    Application::SetPersistentDataPath(dir);
    SettingsStore::ForgetAll();
    SettingsStore::Default().SetInt("k", 1);
    SettingsStore::Container("my/prefs").SetInt("k", 2);
    EXPECT_EQ(&SettingsStore::Container("my/prefs"), &SettingsStore::Container("my/prefs"));
    ASSERT_TRUE(SettingsStore::Default().Save());
    ASSERT_TRUE(SettingsStore::Container("my/prefs").Save());
    EXPECT_TRUE(fs::exists(dir + "/settings/PlayerPrefs.json"));
    // The '/' of the name is written as %2F, its ASCII code in hex, so the container stays one
    // file in the settings folder instead of becoming a subfolder.
    EXPECT_TRUE(fs::exists(dir + "/settings/my%2Fprefs.json"));
    SettingsStore::ForgetAll();
    EXPECT_EQ(SettingsStore::Default().GetInt("k"), 1);
    EXPECT_EQ(SettingsStore::Container("my/prefs").GetInt("k"), 2);
    Application::SetPersistentDataPath("");
    SettingsStore::ForgetAll();
}

// A child process saves ever larger settings over and over; it is killed at some moment in the
// middle. Whatever moment that was, the file on disk is one whole earlier Save.
TEST(SettingsStoreTest, KillDuringSaveLeavesAnEarlierSaveWhole) {
    std::string file = Scratch("kill") + "/a.json";
    {
        SettingsStore first(file);
        // Generation 0 makes sure that a whole save exists even if the first child is killed
        // before it finishes one.
        first.SetInt("generation", 0);
        first.SetString("payload", "first");
        ASSERT_TRUE(first.Save());
    }
    for (int round = 0; round < 5; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(file);
            // Each child goes on counting from what the previous round left on disk.
            int generation = store.GetInt("generation");
            std::string payload(200000, 'x');
            // The loop has no exit, so the child can't fall through into the parent's part of the
            // test; only the kill ends it.
            for (;;) {
                ++generation;
                store.SetInt("generation", generation);
                store.SetString("payload", payload + std::to_string(generation));
                // The number goes into all three values, so a mixture of two saves would show:
                // generation 12 needs the check "12" and a payload of 200002 characters.
                store.SetString("check", std::to_string(generation));
                store.Save();
            }
        }
        // The waits of 30, 47, 64, 81 and 98 ms let the kill land at different moments of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        SettingsStore after(file);
        // The default -1 tells a lost key from the seeded 0. At 0 no child has finished a save
        // yet, and the first file has no "check" to compare.
        int generation = after.GetInt("generation", -1);
        ASSERT_GE(generation, 0) << "round " << round;
        if (generation > 0) {
            EXPECT_EQ(after.GetString("check"), std::to_string(generation));
            EXPECT_EQ(after.GetString("payload").size(), 200000 + std::to_string(generation).size());
        }
        EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    }
    // The killed writers' temporary files are swept at start; the settings file stays.
    AtomicFile::RemoveStale(fs::path(file).parent_path().string());
    for (auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        EXPECT_EQ(entry.path().filename(), "a.json") << "a killed writer's temporary file is left";
}

// A full disk: the child may write at most 1000 bytes per file, so the new settings cannot be
// written; Save reports the failure and the old file is untouched. The child starts with the
// default action of SIGXFSZ, which would kill it at the write, and ignores the signal as the
// application's main does.
TEST(SettingsStoreTest, FailingWriteKeepsThePreviousFile) {
    std::string file = Scratch("full") + "/a.json";
    {
        SettingsStore store(file);
        store.SetString("kept", "old value");
        ASSERT_TRUE(store.Save());
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        Process::IgnoreFileSizeSignal();
        // Both the soft and the hard limit are lowered, which an ordinary process can't undo, so
        // this is done in the child only. With the signal ignored, a write past the limit fails
        // with an error instead of ending the process.
        rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Log::SetEcho(false);
        bool reported = false;
        auto hook = Log::MessageReceived().Subscribe([&](LogLevel level, const std::string& text) {
            reported = reported || (level == LogLevel::Error && text.rfind("SettingsStore.Save: can't write ", 0) == 0 &&
                                    text.find("File too large") != std::string::npos);
        });
        SettingsStore store(file);
        store.SetString("kept", std::string(5000, 'n'));
        const bool saved = store.Save();
        // _exit leaves without running destructors or exit handlers, which the child copied from
        // the parent, and keeps it from going on with the remaining tests. The status carries the
        // outcome: 0 for a failure that was logged, 1 for a claimed success, 2 for a failure
        // without the expected message.
        _exit(saved ? 1 : reported ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the save was killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "Save must fail and log the reason (1: it said it saved; 2: no reason)";
    EXPECT_EQ(SettingsStore(file).GetString("kept"), "old value");
    for (auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        EXPECT_EQ(entry.path().filename(), "a.json") << "no temporary file left behind";
}

}  // namespace
}  // namespace Engine
