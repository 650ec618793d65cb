/*
 * Runs the FAQ, how-to and glossary lists against real files in a scratch folder and a local HTTP
 * server. The fixture puts the persistent and packaged folders under one root, with a two-question
 * packaged FAQ in English. A download test fills archive through Serve, runs frames in
 * DownloadAndExtract until a result is logged, then builds the list from what is on disk. The
 * server's handler reads archive while tests replace it, so both take mutex.
 */
#include "menus/menu/FAQProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/testing/TestZip.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"
#include "menus/menu/LinkMenuItem.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/testing/MenuTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the zip bytes unchanged. A file that cannot be opened reads as an empty
// string, so its absence shows as a failed comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// A file stream creates no folders, so the parent comes first. An existing file is overwritten,
// and the temporary stream closes with its statement, so the text can be read back at once.
void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const char* kTwoQuestions = R"({"FAQ": [{"question": "Q_1", "answer": "A_1"}, {"question": "Q_2", "answer": "A_2"}]})";
const char* kEnglish = "\"Q_1\" = \"Why?\";\n\"A_1\" = \"Because.\";\n\"Q_2\" = \"When?\";\n\"A_2\" = \"Now.\";\n";

class FAQProviderTest : public Tarq::Testing::EngineTest {
protected:
    // Device and active language are German while the packaged texts are English, so a title such
    // as "Why?" shows that the English fallback served.
    void SetUp() override {
        EngineTest::SetUp();
        root = fs::weakly_canonical(Engine::Application::persistentDataPath() + "/..").string();
        Paths::PersistentDataPath = root + "/persistent";
        Paths::StreamingAssetsPath = root + "/packaged";
        fs::create_directories(Paths::PersistentDataPath);
        WriteFile(Paths::StreamingAssetsPath + "/faq/faq.json", kTwoQuestions);
        WriteFile(Paths::StreamingAssetsPath + "/faq/en_faq.strings", kEnglish);
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en", "de"}); });
        Localization::ResetForTesting();
        Engine::DeviceInfo::SetLocale(Engine::LocaleName{"de", "DE"});
        Localization::SetActiveLanguage("de");
        FAQProvider::ResetForTesting();
        MenuBuilder::ResetForTesting();
        // The route is the address "/FAQ/" plus the path "Zandrel/v2/" plus "faq.zip". The tag is
        // a hash of the bytes being served, so it follows the archive, in the quotes HTTP
        // requires.
        server.server.Get("/FAQ/Zandrel/v2/faq.zip", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_header("Etag", "\"" + std::to_string(std::hash<std::string>{}(archive)) + "\"");
            res.set_content(archive, "application/zip");
        });
        server.Start();
    }
    // The server stops first: members are destroyed in reverse order, so archive and mutex would
    // go before it. FAQProvider's static flags outlive the fixture, and PrepareFAQ works once per
    // run, so without a reset a later test would download nothing.
    void TearDown() override {
        server.Stop();
        MenuBuilder::ResetForTesting();
        FAQProvider::ResetForTesting();
        Localization::ResetForTesting();
        Engine::DeviceInfo::Reset();
        Engine::Config::Reset();
        EngineTest::TearDown();
        Paths::PersistentDataPath.clear();
        Paths::StreamingAssetsPath.clear();
    }
    // The zip is built in root, outside the persistent folder, so the test that walks that folder
    // does not meet it.
    void Serve(const std::vector<Engine::Testing::TestZipEntry>& entries) {
        const std::string path = root + "/built.zip";
        Engine::Testing::WriteTestZip(path, entries);
        std::lock_guard lock(mutex);
        archive = ReadFile(path);
    }
    // Downloads and unpacks; true once the extraction's result is logged.
    bool DownloadAndExtract(Tarq::Testing::LogCapture& log) {
        // The address must be set before PrepareFAQ, which starts no download for an empty one.
        Engine::Config::Set(FAQProvider::ServerUrlSetting, server.Url("/FAQ/"));
        FAQProvider::PrepareFAQ("Zandrel/v2/");
        return FramesUntil([&] {
            std::lock_guard lock(mutex);
            // Matching the start of the line ends the wait on a failed result too, so true means
            // that the extraction ended, not that it succeeded.
            for (const auto& line : log.infos)
                if (line.rfind("FAQProvider.ExtractFAQ  result = ", 0) == 0) return true;
            return false;
        });
    }
    std::vector<SectionDescription> Build() {
        return FAQProvider::CreateFAQ(&controller, &MenuBuilder::Instance(), nullptr);
    }
    // The cast to a reference throws std::bad_cast for an item of another type, so a wrong kind of
    // row fails the test.
    static std::vector<std::pair<std::string, int>> Rows(const std::vector<SectionDescription>& sections) {
        std::vector<std::pair<std::string, int>> rows;
        for (const auto& s : sections)
            for (const auto& item : s.Items()) rows.emplace_back(item->Name(), dynamic_cast<FAQMenuItem&>(*item).TargetRow());
        return rows;
    }

    std::string root;
    Engine::Testing::LoopbackServer server;
    std::mutex mutex;
    std::string archive;
    Testing::TestController controller;
};

TEST_F(FAQProviderTest, WithoutAnAddressThePackagedFAQServesInEnglishAndLeavesNoCopyBehind) {
    Tarq::Testing::LogCapture log;
    FAQProvider::PrepareFAQ("Zandrel/v2/");
    EXPECT_TRUE(log.HasInfo("FAQProvider.PrepareFAQ: no FAQ address (setting \"FAQURL\"); the packaged FAQ serves"));
    Frames(3);
    EXPECT_TRUE(server.Requests().empty());
    const auto sections = Build();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].Name, std::string());
    // Two questions give four rows: questions at 0 and 1, answers at 2 and 3. Question row i
    // targets i + 2, and both answers lead back to row 0.
    EXPECT_EQ(Rows(sections), (std::vector<std::pair<std::string, int>>{{"q1", 2}, {"q2", 3}, {"a1", 0}, {"a2", 0}}));
    EXPECT_EQ(FAQProvider::FAQItemsCount(), 2);
    EXPECT_EQ(sections[0][0]->Control()->Title(), "Why?");
    // The English texts stand in under the active language's file name during the build, so a
    // leftover would be de_faq.strings.
    EXPECT_FALSE(fs::exists(FAQProvider::LocalizationDir() + "/de_faq.strings"));
}

// Rows are numbered by accepted questions, not by array position: "Q_9" and 7 are dropped, the
// object at index 1 becomes q1, and its answer lands at row 1. A top-level array has no "FAQ"
// member and gives an empty list; the second Build reads the replaced file.
TEST_F(FAQProviderTest, AnElementThatIsNotAnObjectIsSkippedAndAMalformedFileGivesNoSections) {
    WriteFile(Paths::StreamingAssetsPath + "/faq/faq.json", R"({"FAQ": ["Q_9", {"question": "Q_2", "answer": "A_2"}, 7]})");
    EXPECT_EQ(Rows(Build()), (std::vector<std::pair<std::string, int>>{{"q1", 1}, {"a1", 0}}));
    WriteFile(Paths::StreamingAssetsPath + "/faq/faq.json", "[1, 2]");
    EXPECT_TRUE(Build().empty());
}

// Three questions against the packaged two, and "Warum?" against "Why?", tell which files were
// used. The German table lacks Q_2 and the answers, and the list is still built.
TEST_F(FAQProviderTest, TheDownloadedArchiveServesItsQuestionsAndItsTextsInTheLanguage) {
    Serve({{"faq.json", R"({"FAQ": [{"question": "Q_1", "answer": "A_1"}, {"question": "Q_2", "answer": "A_2"},
                                      {"question": "Q_3", "answer": "A_3"}]})"},
           {"de_faq.strings", "\"Q_1\" = \"Warum?\";\n\"Q_3\" = \"Wo?\";\n", false}});
    Tarq::Testing::LogCapture log;
    ASSERT_TRUE(DownloadAndExtract(log));
    EXPECT_TRUE(log.HasInfo("FAQProvider.ExtractFAQ  result = Extracted"));
    EXPECT_TRUE(FAQProvider::RequiredFAQFilesExist("de"));
    EXPECT_FALSE(fs::exists(FAQProvider::FaqDir() + "/de_faq.strings")) << "moved into Localization";
    const auto sections = Build();
    EXPECT_EQ(FAQProvider::FAQItemsCount(), 3);
    EXPECT_EQ(sections[0][0]->Control()->Title(), "Warum?");
    // Once per run.
    FAQProvider::PrepareFAQ("Zandrel/v2/");
    Frames(3);
    // The second PrepareFAQ sends nothing, not even an ETag check.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// Joined to the folder faq, "../escaped.txt" points into the persistent folder and the second
// entry at the live German table. "faq/../../escaped2.txt" points into the persistent folder when
// joined to faq, but into root when joined to the persistent folder, hence two checks for it.
TEST_F(FAQProviderTest, AHostileArchiveWritesNothingOutsideTheFAQFolder) {
    Serve({{"../escaped.txt", "x"},
           {"../Localization/de_faq.strings", "\"Q_1\" = \"Hacked\";\n"},
           {"faq/../../escaped2.txt", "x"},
           {"faq.json", kTwoQuestions}});
    Tarq::Testing::LogCapture log;
    ASSERT_TRUE(DownloadAndExtract(log));
    EXPECT_FALSE(fs::exists(Paths::PersistentDataPath + "/escaped.txt"));
    EXPECT_FALSE(fs::exists(Paths::PersistentDataPath + "/escaped2.txt"));
    EXPECT_FALSE(fs::exists(root + "/escaped2.txt"));
    EXPECT_FALSE(fs::exists(FAQProvider::LocalizationDir() + "/de_faq.strings"));
    // The walk also catches names not listed above. "Localization" is allowed as an exact name, so
    // a file inside it fails; the prefix "faq.zip" admits the archive and files named after it.
    for (const auto& e : fs::recursive_directory_iterator(Paths::PersistentDataPath)) {
        const std::string rel = fs::relative(e.path(), Paths::PersistentDataPath).generic_string();
        EXPECT_TRUE(rel == "faq" || rel.rfind("faq/", 0) == 0 || rel == "Localization" || rel.rfind("faq.zip", 0) == 0)
            << rel;
    }
}

TEST_F(FAQProviderTest, ADamagedArchiveIsDeletedAndTheFilesInUseStay) {
    WriteFile(FAQProvider::FaqDir() + "/faq.json", kTwoQuestions);
    WriteFile(FAQProvider::LocalizationDir() + "/de_faq.strings", "\"Q_1\" = \"Alt\";\n");
    // A stored entry whose bytes no longer match its checksum.
    Serve({{"faq.json", std::string(64, 'A')}});
    {
        // Serve has released the lock by now; one thread must not lock a std::mutex twice.
        // Swapping 64 bytes for 64 leaves the sizes and offsets in the zip intact, so the checksum
        // is what fails.
        std::lock_guard lock(mutex);
        archive.replace(archive.find(std::string(64, 'A')), 64, std::string(64, 'B'));
    }
    Tarq::Testing::LogCapture log;
    ASSERT_TRUE(DownloadAndExtract(log));
    EXPECT_TRUE(log.HasInfo("FAQProvider.ExtractFAQ  result = ErrorBadArchive")) << ::testing::PrintToString(log.infos) << ::testing::PrintToString(log.errors);
    EXPECT_FALSE(fs::exists(FAQProvider::ArchivePath()));
    EXPECT_EQ(ReadFile(FAQProvider::LocalizationDir() + "/de_faq.strings"), "\"Q_1\" = \"Alt\";\n");
    // "Alt" comes from the table written before the download, so the earlier files still serve.
    EXPECT_EQ(Build()[0][0]->Control()->Title(), "Alt");
}

class CustomProviderTest : public FAQProviderTest {
protected:
    void SetUp() override {
        FAQProviderTest::SetUp();
        Localization::SetActiveLanguage("en");
        WriteFile(Paths::StreamingAssetsPath + "/Localization/en_howto.strings",
                  "\"HOWTO_A_1_TITLE\" = \"First\";\n\"HOWTO_A_1_TEXT\" = \"one\";\n\"HOWTO_A_2_TITLE\" = \"Second\";\n"
                  "\"HOWTO_AB_1_TITLE\" = \"Other\";\n");
        std::string glossary;
        for (int i = 1; i <= 7; ++i) {
            char tag[32];
            // The number is padded to two digits: i = 7 writes the key GLOSSARY_07_TERM with the
            // text "term 7".
            std::snprintf(tag, sizeof tag, "GLOSSARY_%02d", i);
            glossary += std::string("\"") + tag + "_TERM\" = \"term " + std::to_string(i) + "\";\n";
        }
        WriteFile(Paths::StreamingAssetsPath + "/Localization/en_glossary.strings", glossary);
        Localization::ResetForTesting();
    }
    std::vector<SectionDescription> List(const std::string& name) {
        return CustomProvider::CreateList(name, &controller, &MenuBuilder::Instance(), nullptr);
    }
};

// The keys 1_TITLE, 1_TEXT and 2_TITLE of HOWTO_A make three rows, and the HOWTO_AB key is not
// counted. Number 3 has no text in the table, so its key appears in the title.
TEST_F(CustomProviderTest, HowToRowsAreCountedByPrefixAndNumberedWithoutGaps) {
    const auto sections = List("HOWTO_A");
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].ItemsCount(), 3);
    EXPECT_EQ(sections[0][0]->Name(), "HowTo1");
    auto* third = dynamic_cast<HowToMenuItem*>(sections[0][2]);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->BuildText().find("HOWTO_A_3_TITLE"), std::string::npos) << third->BuildText();
    EXPECT_NE(dynamic_cast<HowToMenuItem*>(sections[0][0])->BuildText().find("First"), std::string::npos);
}

// The padding belongs to the string tags, not to the row names: entry 7 is read from GLOSSARY_07
// but named Glossary7. An unsupported name gives an empty vector.
TEST_F(CustomProviderTest, TheGlossaryUsesTwoDigitTagsAndOnlyItsExactNameIsSupported) {
    const auto sections = List("menuGlossary");
    ASSERT_EQ(sections[0].ItemsCount(), 7);
    EXPECT_EQ(sections[0][6]->Name(), "Glossary7");
    EXPECT_NE(dynamic_cast<HowToMenuItem*>(sections[0][6])->BuildText().find("term 7"), std::string::npos);
    EXPECT_TRUE(CustomProvider::Supports("menuGlossary"));
    EXPECT_TRUE(CustomProvider::Supports("HOWTO"));
    EXPECT_FALSE(CustomProvider::Supports("menuGlossaryX"));
    EXPECT_TRUE(List("menuGlossaryX").empty());
}

}  // namespace
}  // namespace Tarq::Interface::Menu
