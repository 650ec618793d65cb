/*
 * Runs the text experiments from start to finish against a loopback server and real files. Serve
 * sets the archive, Start plays the part of an application start, Settle waits for the request and
 * the work that follows it, and Restart repeats the start while files and settings stay. The
 * variant is drawn at random, so tests read the stored index and derive the expected text from it,
 * or offer only one variant. The archive is shared with the server's handler and is guarded by a
 * mutex.
 */
#include "content/experiments/TextExperiments.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/testing/TestZip.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/PlayerPrefsEx.h"
#include "framework/testing/RecordingAnalytics.h"
#include "services/ServicesTestSupport.h"
#include "services/StartupInitializers.h"

namespace {

namespace fs = std::filesystem;
using Tarq::Localization;
using Tarq::PlayerPrefsEx;
using Tarq::Content::TextExperiments;
using Json = TextExperiments::Json;

// Binary, since archives are read this way too. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two variants of one experiment on "COMMON_OK", and the archive's texts of both tags.
const char* kExperiments = R"([
  {"experiment": "ok_button", "variants": [
    {"identifier": "plain", "tables": [{"table": "main", "tags": {"COMMON_OK": "COMMON_OK_A"}}]},
    {"identifier": "friendly", "tables": [{"table": "main", "tags": {"COMMON_OK": "COMMON_OK_B"}}]}]}])";
// "COMMON_OK" itself is missing on purpose: its text can only change through the mapping to one of
// the first two tags. "COMMON_BACK" shows a text the archive changes without any mapping.
const char* kStrings = "\"COMMON_OK_A\" = \"Fine\";\n\"COMMON_OK_B\" = \"Sure thing\";\n\"COMMON_BACK\" = \"Go back\";\n";

class TextExperimentsTest : public Tarq::Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        root = Engine::Application::persistentDataPath() + "/..";
        // Resolves the ".." so that paths can be compared as text; the weak form also accepts
        // parts that do not exist yet.
        root = fs::weakly_canonical(root).string();
        Tarq::Paths::PersistentDataPath = root + "/persistent";
        Tarq::Paths::StreamingAssetsPath = root + "/packaged";
        fs::create_directories(root + "/packaged/Localization");
        fs::create_directories(Tarq::Paths::PersistentDataPath);
        // The stream is a temporary, so the file is written and closed by the end of the
        // statement.
        std::ofstream(root + "/packaged/Localization/en_main.strings") << "\"COMMON_OK\" = \"OK\";\n\"COMMON_BACK\" = \"Back\";\n";
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en", "zh_TW"}); });
        Localization::SetLocalizationModifier(nullptr);
        Localization::ResetForTesting();
        Engine::DeviceInfo::SetLocale(Engine::LocaleName{"en", "US"});
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        server.server.Get(R"(/localizations/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a server thread while the test may be replacing the archive.
            std::lock_guard lock(mutex);
            // The tag is derived from the bytes: serving the same archive again is answered with
            // 304, and any changed archive is sent in full.
            const std::string etag = "\"" + std::to_string(std::hash<std::string>{}(archive)) + "\"";
            if (req.get_header_value("If-None-Match") == etag) {
                res.status = 304;
                return;
            }
            res.set_header("Etag", etag);
            res.set_content(archive, "application/zip");
        });
        server.Start();
        // Has to be set before Start, which makes the modifier with this address. A test that
        // wants no download sets it to an empty text.
        Engine::Config::Set("LocalizationsURL", server.Url("/localizations/"));
    }
    void TearDown() override {
        // Localization and the fixture both hold the modifier. Both let go before the server
        // stops, so an answer still on its way finds no object.
        Localization::SetLocalizationModifier(nullptr);
        modifier.reset();
        server.Stop();
        Tarq::LocalizationModifierInitializer::Factory = nullptr;
        Localization::ResetForTesting();
        Engine::DeviceInfo::Reset();
        Engine::Config::Reset();
        ServicesTest::TearDown();
        // An empty path is what makes DirectoryPath set up the paths again, so this test's folders
        // do not reach a later one.
        Tarq::Paths::PersistentDataPath.clear();
        Tarq::Paths::StreamingAssetsPath.clear();
    }
    // The archive the server hands out.
    void Serve(const std::vector<Engine::Testing::TestZipEntry>& entries) {
        const std::string path = root + "/built.zip";
        Engine::Testing::WriteTestZip(path, entries);
        std::lock_guard lock(mutex);
        archive = ReadFile(path);
    }
    // For archives that are broken or were altered after they were built.
    void ServeBytes(std::string bytes) {
        std::lock_guard lock(mutex);
        archive = std::move(bytes);
    }
    // A start of the application: the initializer makes the modifier and installs it.
    void Start() {
        // Before the initializer, because the modifier sends its request while it is being
        // constructed and Settle waits for a request in this list.
        server.ClearRequests();
        TextExperiments::Install();
        Tarq::LocalizationModifierInitializer initializer;
        modifier = std::dynamic_pointer_cast<TextExperiments>(Localization::LocalizationModifier());
        ASSERT_TRUE(modifier);
        // Counts only updates after construction, so 0 means that nothing has replaced the mapping
        // read at the start.
        updates = 0;
        connection = modifier->OnMappingUpdated().Subscribe([this] { ++updates; });
    }
    void Restart() {
        // Every owner lets go of the old modifier before the new one is made, so the two never
        // work on the same folder at once.
        Localization::SetLocalizationModifier(nullptr);
        connection = {};
        modifier.reset();
        Start();
    }
    // Until the download was answered and whatever it started on the pool and the dispatcher ran.
    void Settle() {
        ASSERT_TRUE(FramesUntil([&] { return !server.Requests().empty(); }));
        // Enough for an answer that changes nothing. A test that expects an update or a deleted
        // file goes on waiting for that itself.
        Frames(5);
    }
    // The key is the setting prefix followed by the experiment's name; -1 means that nothing was
    // drawn yet.
    static int32_t StoredIndex() { return PlayerPrefsEx::GetInt("TextExperimentok_button", -1); }

    std::string root;
    Engine::Testing::LoopbackServer server;
    std::mutex mutex;
    std::string archive;
    std::shared_ptr<TextExperiments> modifier;
    Engine::Connection connection;
    int updates = 0;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
};

TEST_F(TextExperimentsTest, ADownloadedExperimentChangesTheTextAndKeepsItsVariantAcrossRestarts) {
    Serve({{"experiments.json", kExperiments}, {"en_main.strings", kStrings, false}});
    // The packaged text, read before any modifier exists.
    EXPECT_EQ(Localization::Localize("COMMON_OK"), "OK");
    Start();
    EXPECT_EQ(Localization::Localize("COMMON_OK"), "OK") << "nothing on the device yet";
    std::string mapped;
    EXPECT_FALSE(modifier->MapTag("COMMON_OK", "main", mapped));
    Settle();
    ASSERT_TRUE(FramesUntil([&] { return updates == 1; }));
    const int32_t index = StoredIndex();
    ASSERT_TRUE(index == 0 || index == 1) << index;
    // Index 0 is the variant that maps to "COMMON_OK_A" and index 1 the one that maps to
    // "COMMON_OK_B".
    const std::string expected = index == 0 ? "Fine" : "Sure thing";
    EXPECT_EQ(Localization::Localize("COMMON_OK"), expected);
    // A tag no experiment maps still takes the archive's text.
    EXPECT_EQ(Localization::Localize("COMMON_BACK"), "Go back");
    auto events = recorder->Of("TextExperiment");
    // The reading at the start found no file and reported nothing, so the one event comes from the
    // reading after the swap.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "ok_button");
    EXPECT_EQ(events[0].label, index == 0 ? "plain" : "friendly");
    EXPECT_TRUE(fs::is_directory(TextExperiments::DirectoryPath()));
    // The unpacked folder is moved into place, not copied, so nothing of it remains.
    EXPECT_FALSE(fs::exists(TextExperiments::DirectoryPath() + "_tmp"));

    // Restarts: read from the device at once, the same variant, the archive not fetched again.
    for (int run = 0; run < 2; ++run) {
        Restart();
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(Localization::Localize("COMMON_OK"), expected);
        Settle();
        // The ETag was kept with the archive and is sent along, which is what lets the server
        // answer 304.
        EXPECT_EQ(server.Requests().back().Header("If-None-Match").empty(), false);
        EXPECT_EQ(updates, 0) << "a 304 keeps the folder in use";
        EXPECT_EQ(StoredIndex(), index);
    }
    // One from the reading after the download and one from each of the two restarts.
    EXPECT_EQ(recorder->Of("TextExperiment").size(), 3u) << "one report per reading";
}

TEST_F(TextExperimentsTest, AStoredIndexOutOfRangeDrawsAgainAndAVariantWithoutIdReportsItsIndex) {
    // Only the first element is usable. The others fail for an empty name, missing variants,
    // variants that are no objects, and an element that is no object. An empty object does count
    // as a variant, so "ok_button" has two.
    auto experiments = TextExperiments::ParseExperiments(Json::parse(R"([
        {"experiment": "ok_button", "variants": [{}, {"identifier": "b"}]},
        {"experiment": "", "variants": [{}]},
        {"experiment": "no_variants"},
        {"experiment": "only_junk", "variants": [1, "x"]},
        "junk"])"));
    ASSERT_EQ(experiments.size(), 1u) << "unusable experiments are skipped";
    // With two variants the valid indexes are 0 and 1, so 3 must be drawn again and the new index
    // stored.
    PlayerPrefsEx::SetInt("TextExperimentok_button", 3);
    ASSERT_NE(TextExperiments::ChooseVariant(experiments[0]), nullptr);
    const int32_t drawn = StoredIndex();
    EXPECT_TRUE(drawn == 0 || drawn == 1) << drawn;
    EXPECT_EQ(experiments[0]._chosenIndex, drawn);

    auto again = TextExperiments::ParseExperiments(Json::parse(R"([{"experiment": "ok_button", "variants": [{}, {}]}])"));
    PlayerPrefsEx::SetInt("TextExperimentok_button", 0);
    // The stored 0 is in range and is kept. The second call returns the same variant from the
    // index held in the object.
    EXPECT_EQ(TextExperiments::ChooseVariant(again[0]), &again[0].Variants[0]);
    EXPECT_EQ(TextExperiments::ChooseVariant(again[0]), &again[0].Variants[0]);
    auto events = recorder->Of("TextExperiment");
    // Three calls on two objects: the repeated call on the second object reports nothing.
    ASSERT_EQ(events.size(), 2u) << "once per experiment object";
    // The variant has no identifier, so its index stands in as the label.
    EXPECT_EQ(events[1].label, "0");
    EXPECT_EQ(StoredIndex(), 0);
    EXPECT_THROW(TextExperiments::ParseExperiments(Json::parse(R"({"experiment": "x"})")), std::invalid_argument);
}

TEST_F(TextExperimentsTest, TheLaterExperimentWinsAndTablesFollowTheLanguagePath) {
    // Turns the download off, so the mapping can only come from the files written below.
    Engine::Config::Set("LocalizationsURL", "");
    const std::string folder = TextExperiments::DirectoryPath();
    fs::create_directories(folder);
    // Each experiment has a single variant, so the draw can only give 0. For "COMMON_OK" the
    // values come in the order ONE, TWO, THREE and the last one stays. The empty tag, the number
    // 5, the entry without a table and the bare 7 are all skipped.
    std::ofstream(folder + "/experiments.json") << R"([
        {"experiment": "first", "variants": [{"tables": [{"table": "main", "tags": {"COMMON_OK": "ONE", "COMMON_BACK": "BACK_1"}}]}]},
        {"experiment": "second", "variants": [{"tables": [
            {"table": "main", "tags": {"COMMON_OK": "TWO", "": "EMPTY", "COMMON_X": 5}},
            {"table": "main", "tags": {"COMMON_OK": "THREE"}},
            {"tags": {"COMMON_OK": "NO_TABLE"}}, 7]}]}])";
    std::ofstream(folder + "/zh_main.strings") << "\"THREE\" = \"San\";\n";
    Start();
    EXPECT_EQ(updates, 0);  // read in the constructor, before the subscription
    std::string mapped;
    ASSERT_TRUE(modifier->MapTag("COMMON_OK", "main", mapped));
    EXPECT_EQ(mapped, "THREE");
    ASSERT_TRUE(modifier->MapTag("COMMON_BACK", "main", mapped));
    // The second experiment says nothing about this tag, and merging goes tag by tag, so the first
    // one's value survives in the same table.
    EXPECT_EQ(mapped, "BACK_1");
    EXPECT_FALSE(modifier->MapTag("COMMON_X", "main", mapped));
    // There is no table for "zh_TW" in the folder; the text comes from "zh_main.strings".
    EXPECT_EQ(modifier->Localize("THREE", "main", "zh_TW", true), "San");
    // Localize looks up the tag as given and does not map it first, or this would be "San". The
    // last argument decides whether a missing text gives the tag itself or nothing.
    EXPECT_EQ(modifier->Localize("COMMON_OK", "main", "zh_TW", false), "COMMON_OK");
    EXPECT_EQ(modifier->Localize("COMMON_OK", "main", "zh_TW", true), std::nullopt);
    EXPECT_TRUE(log.HasInfo("LocalizationModifier.DownloadFile: no archive address (setting \"LocalizationsURL\"); nothing is "
                            "downloaded"));
    // Gives a request sent by mistake the time to arrive before the list is checked.
    Frames(3);
    EXPECT_TRUE(server.Requests().empty());

    // A broken file leaves the mapping as it was.
    std::ofstream(folder + "/experiments.json", std::ios::trunc) << "{\"experiment\":";
    modifier->LoadExperiments();
    EXPECT_TRUE(log.HasError("LocalizationModifier: error parsing json file"));
    ASSERT_TRUE(modifier->MapTag("COMMON_OK", "main", mapped));
    EXPECT_EQ(mapped, "THREE");
}

TEST_F(TextExperimentsTest, ABrokenArchiveIsDeletedWithItsEtagAndTheFolderInUseStays) {
    Serve({{"experiments.json", kExperiments}, {"en_main.strings", kStrings}});
    Start();
    Settle();
    // The good folder has to be in use before the broken archive is served.
    ASSERT_TRUE(FramesUntil([&] { return updates == 1; }));
    // Starts like a zip file but has no directory of entries, so unpacking fails. The changed
    // bytes have a new ETag, so the archive is downloaded in full.
    ServeBytes("PK\x03\x04 this is no archive");
    Restart();
    Settle();
    ASSERT_TRUE(FramesUntil([&] { return !fs::exists(TextExperiments::ZipPath()); }));
    EXPECT_FALSE(fs::exists(TextExperiments::ZipPath() + ".etag"));
    EXPECT_TRUE(fs::exists(TextExperiments::DirectoryPath() + "/en_main.strings"));
    // Either variant's text will do; only the packaged one would mean that the folder in use was
    // lost.
    EXPECT_NE(Localization::Localize("COMMON_OK"), "OK");
    bool logged = false;
    // Only the beginning is compared, because the rest is the text of the exception.
    for (auto& e : log.errors) logged |= e.rfind("LocalizationModifier.Extract: error: " + TextExperiments::ZipPath(), 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(TextExperimentsTest, AHostileArchiveWritesNothingOutsideTheTemporaryFolder) {
    // The target of both the absolute entry and the link. It is never created here, so its
    // existence at the end would mean that something was written there.
    const std::string outside = root + "/outside";
    const std::string zip = root + "/hostile.zip";
    Engine::Testing::WriteTestZip(zip, {{"experiments.json", kExperiments},
                                        {"en_main.strings", kStrings},
                                        {"../escaped.strings", "x"},
                                        {"../../escaped2", "x"},
                                        {outside + "/absolute", "x"},
                                        {"link", "../../outside"}});
    // Make "link" a symbolic link entry (Unix mode in the external attributes).
    int code = 0;
    zip_t* z = zip_open(zip.c_str(), 0, &code);
    ASSERT_NE(z, nullptr);
    // Gives the entry's index, or -1 if there is none.
    zip_int64_t at = zip_name_locate(z, "link", 0);
    ASSERT_GE(at, 0);
    // The Unix mode sits in the upper 16 bits: S_IFLNK | 0777 is 0xA1FF, which becomes 0xA1FF0000.
    ASSERT_EQ(zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(at), 0, ZIP_OPSYS_UNIX,
                                               static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16),
              0);
    // The change reaches the file only on closing, so the bytes are read after this.
    ASSERT_EQ(zip_close(z), 0);
    ServeBytes(ReadFile(zip));
    // Lists every path below the root at the moment of the call, which comes after the unpacking.
    auto before = [&] {
        std::vector<std::string> names;
        for (auto& e : fs::recursive_directory_iterator(root)) names.push_back(e.path().string());
        return names;
    };
    Start();
    Settle();
    ASSERT_TRUE(FramesUntil([&] { return updates == 1; }));
    const std::string folder = TextExperiments::DirectoryPath();
    std::vector<std::string> inFolder;
    for (auto& e : fs::recursive_directory_iterator(folder)) inFolder.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(inFolder.begin(), inFolder.end());
    EXPECT_EQ(inFolder, (std::vector<std::string>{"en_main.strings", "experiments.json"}));
    EXPECT_FALSE(fs::exists(outside));
    // Seen from the temporary folder, one ".." leads to the persistent folder and two lead to the
    // root, so these are the places where the two entries would land.
    EXPECT_FALSE(fs::exists(Tarq::Paths::PersistentDataPath + "/escaped.strings"));
    EXPECT_FALSE(fs::exists(root + "/escaped2"));
    EXPECT_FALSE(fs::exists(folder + "_tmp"));
    for (auto& name : before()) EXPECT_EQ(name.find("escaped"), std::string::npos) << name;
    // A refused entry does not make the whole archive count as broken.
    EXPECT_NE(Localization::Localize("COMMON_OK"), "OK") << "the good entries are used";
    // Each refusal is logged with the entry's name as it stands in the archive.
    for (const std::string& entry : {std::string("../escaped.strings"), std::string("../../escaped2"), outside + "/absolute",
                                     std::string("link")})
        EXPECT_TRUE(log.HasInfo("Zip.ExtractFiles: refused entry " + entry + " of " + TextExperiments::ZipPath())) << entry;
}

}  // namespace
