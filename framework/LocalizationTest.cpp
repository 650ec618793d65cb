/*
 * Runs the localisation service against real string files copied to a scratch folder, with the
 * device locale, stored choice and modifier set per test. The fixture brings the static state back
 * to a fresh start around each test, since the service keeps it for the process. The cases follow
 * a lookup from choosing the language through the order of sources to the modifier. The last ones
 * exercise the file-based modifier and the analytics filter on their own.
 */
#include "framework/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "engine/text/TextResources.h"
#include "framework/LocalizationAnalyticsFilter.h"
#include "framework/LocalizationModifier.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"

namespace fs = std::filesystem;
using Tarq::Localization;

namespace {

// "pt" stands without a region, so "pt_BR" is reduced to it; Chinese is listed in both normalised
// forms.
const std::vector<std::string> kSupported = {"en", "de", "es", "fr", "it", "ja", "ko",
                                             "ru", "zh_CN", "zh_TW", "pt", "nl"};

// An in-memory modifier. Mapping keys are "table/tag", such as "main/A", while its own texts are
// found by tag alone, whatever the table and language.
class Modifier : public Tarq::ILocalizationModifier {
public:
    std::map<std::string, std::string> mapping;
    std::map<std::string, std::string> own;
    bool MapTag(std::string_view tag, std::string_view table, std::string& mapped) override {
        auto it = mapping.find(std::string(table) + "/" + std::string(tag));
        if (it == mapping.end()) {
            mapped.clear();
            return false;
        }
        mapped = it->second;
        return true;
    }
    std::optional<std::string> Localize(std::string_view tag, std::string_view, std::string_view,
                                        bool nullIfFail) override {
        auto it = own.find(std::string(tag));
        if (it != own.end()) return it->second;
        return nullIfFail ? std::nullopt : std::optional<std::string>(tag);
    }
    Engine::Signal<>& OnMappingUpdated() override { return _updated; }

private:
    Engine::Signal<> _updated;
};

class LocalizationTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture goes first here and last in TearDown, so its set-up is in place
        // whenever this one works.
        EngineTest::SetUp();
        // The folder carries the test's name, which keeps the files of different tests apart.
        root = Tarq::Testing::ScratchFolder(std::string("loc-") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root + "/packaged");
        // Tests work on a copy, so one may delete or add files without changing the test data.
        fs::copy("testdata/localization", root + "/packaged", fs::copy_options::recursive);
        fs::create_directories(root + "/persistent/Localization");
        Tarq::Paths::StreamingAssetsPath = root + "/packaged";
        Tarq::Paths::PersistentDataPath = root + "/persistent";
        // ResetForTesting keeps the holder and the modifier, so both are set explicitly here.
        Localization::SetSupportedLanguagesHolder([] { return std::optional(kSupported); });
        Localization::SetLocalizationModifier(nullptr);
        Localization::ResetForTesting();
        Device("en", "US");
    }
    void TearDown() override {
        Localization::ResetForTesting();
        Localization::SetLocalizationModifier(nullptr);
        Engine::DeviceInfo::Reset();
        // Empty paths make the next user work them out again instead of reading this test's
        // folder.
        Tarq::Paths::StreamingAssetsPath.clear();
        Tarq::Paths::PersistentDataPath.clear();
        EngineTest::TearDown();
    }
    void Device(const std::string& language, const std::string& country) {
        Engine::DeviceInfo::SetLocale(Engine::LocaleName{language, country});
    }
    static std::string Stored() {
        // The fallback text "(none)" tells a deleted choice apart from a stored one.
        return Engine::SettingsStore::Default().GetString(Localization::userSelectedLanguageKey, "(none)");
    }
    void Write(const std::string& relative, const std::string& text) {
        // Binary mode writes byte-order marks and line ends unchanged. The temporary stream closes
        // at the end of the statement, so the file is complete for the next lookup.
        std::ofstream(root + "/" + relative, std::ios::binary) << text;
    }
    std::string root;
};

}  // namespace

TEST_F(LocalizationTest, LanguageCodesAreNormalised) {
    struct Case {
        const char* in;
        const char* out;
    };
    // "zh_US" stands for any region not named in the code; "de_DE" shows that other languages keep
    // theirs.
    const Case cases[] = {{"zh", "zh_TW"},    {"zh_HK", "zh_TW"}, {"zh_MO", "zh_TW"}, {"zh_SG", "zh_CN"},
                          {"zh_US", "zh_CN"}, {"zh_TW", "zh_TW"}, {"zh_CN", "zh_CN"}, {"de_DE", "de_DE"}};
    for (const auto& c : cases) EXPECT_EQ(Localization::FixLanguage(c.in), c.out) << c.in;
    EXPECT_EQ(Localization::FormatLanguage("zh_TW"), "zh-TW");
    EXPECT_EQ(Localization::LanguagePath("zh_TW"), "zh");
    EXPECT_EQ(Localization::LanguagePath("zh_CN"), "zh_CN");
}

TEST_F(LocalizationTest, HongKongReadsTraditionalChineseTables) {
    // zh_HK is normalised to zh_TW, whose files are named "zh" and whose culture is "zh-TW", so
    // one device setting runs through all three forms.
    Device("zh", "HK");
    EXPECT_EQ(Localization::systemLanguage(), "zh_TW");
    EXPECT_EQ(Localization::activeLanguage(), "zh_TW");
    EXPECT_EQ(Localization::ActiveLanguagePath(), "zh");
    EXPECT_EQ(Localization::FormatLanguage(Localization::activeLanguage()), "zh-TW");
    // Localization/zh_common.strings
    EXPECT_EQ(Localization::Localize("COMMON_OK", "common"), "\xe5\xa5\xbd");
    EXPECT_EQ(Localization::RegionCultureInfo().Name(), "zh-TW");
}

TEST_F(LocalizationTest, DeviceLocaleChoosesTheActiveLanguage) {
    struct Case {
        const char* language;
        const char* country;
        const char* active;
    };
    // "pt_BR" is reduced to "pt", "sv_SE" matches nothing and gives English, and "en" without a
    // country becomes "en_", which still begins with "en".
    const Case cases[] = {{"zh", "SG", "zh_CN"}, {"zh", "FR", "zh_CN"}, {"en", "GB", "en"},
                          {"pt", "BR", "pt"},    {"sv", "SE", "en"},    {"en", "", "en"}};
    for (const auto& c : cases) {
        // Without this the language cached by the previous case would answer.
        Localization::ResetActiveLanguages();
        Device(c.language, c.country);
        EXPECT_EQ(Localization::activeLanguage(), c.active) << c.language << "_" << c.country;
    }
    // An unsupported stored choice gives English and is deleted.
    Localization::ResetActiveLanguages();
    // Written straight to the settings, because SetActiveLanguage would also change the state in
    // memory.
    Engine::SettingsStore::Default().SetString(Localization::userSelectedLanguageKey, "sv");
    EXPECT_EQ(Localization::activeLanguage(), "en");
    EXPECT_EQ(Stored(), "(none)");
}

TEST_F(LocalizationTest, StoredChoiceWinsOverTheDevice) {
    Device("fr", "FR");
    // Stored before the first read, so it is taken in place of the device's French.
    Engine::SettingsStore::Default().SetString(Localization::userSelectedLanguageKey, "de");
    EXPECT_EQ(Localization::activeLanguage(), "de");
    EXPECT_EQ(Localization::Localize("HELLO"), "Hallo");

    Localization::SetActiveLanguage("pt_BR");
    EXPECT_EQ(Localization::activeLanguage(), "pt");
    // The choice is kept as given, although the active language is the shorter "pt".
    EXPECT_EQ(Stored(), "pt_BR");
    Localization::SetActiveLanguage("xx");
    // Still stored at this point; only the read that follows finds it unsupported and deletes it.
    EXPECT_EQ(Stored(), "xx");
    // Nothing supported: the next read computes it again from the stored choice, which is dropped.
    EXPECT_EQ(Localization::activeLanguage(), "en");
    EXPECT_EQ(Stored(), "(none)");
}

TEST_F(LocalizationTest, OnlyExactSupportedCodesAreTranslated) {
    // "en_US" isn't in the supported list, and here no prefix is tried, so the tag comes back.
    EXPECT_EQ(Localization::Localize("HELLO", "", "en_US"), "HELLO");
    EXPECT_EQ(Localization::Localize("HELLO", "", "en"), "Hello");
    // A real bool selects the overload with useDefault; the empty table id again means "main".
    EXPECT_EQ(Localization::Localize("HELLO", true, ""), "Hello");
    EXPECT_EQ(Localization::Localize("MISSING_TAG"), "MISSING_TAG");
    // An empty table id is "main" for Localize, and no suffix for GetTranslations.
    EXPECT_EQ(Localization::Localize("NO_SUFFIX", ""), "NO_SUFFIX");
    auto bare = Localization::GetTranslations("", std::string_view("en"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Item("NO_SUFFIX"), "from en.strings");

    // With both set, tag mode must win over the modifier's own text.
    Localization::SetUseTags(true);
    auto modifier = std::make_shared<Modifier>();
    modifier->own["HELLO"] = "Hi from modifier";
    Localization::SetLocalizationModifier(modifier);
    EXPECT_EQ(Localization::Localize("HELLO"), "HELLO");
    Localization::SetUseTags(false);
    EXPECT_EQ(Localization::Localize("HELLO"), "Hi from modifier");
}

TEST_F(LocalizationTest, MappedTagFoundNowhereIsReported) {
    auto modifier = std::make_shared<Modifier>();
    // Three outcomes: A is mapped to a tag found nowhere but has a text of its own, HELLO is
    // mapped to a tag that exists, and for NOTHING neither the mapped nor the original tag is
    // found.
    modifier->mapping["main/A"] = "B";
    modifier->mapping["main/HELLO"] = "ONLY_EN";
    modifier->mapping["main/NOTHING"] = "B";
    Localization::SetLocalizationModifier(modifier);
    EXPECT_EQ(Localization::Localize("A"), "Tag A");
    EXPECT_TRUE(log.HasError("Localization.Localize: Mapped tag is found nowhere: B original tag: A"));
    EXPECT_EQ(Localization::Localize("HELLO"), "English only");
    EXPECT_EQ(Localization::Localize("NOTHING"), "NOTHING");
}

TEST_F(LocalizationTest, ATableMissingInTheLanguageFallsBackForThatTableOnly) {
    Localization::SetActiveLanguage("de");
    auto faq = Localization::GetTranslations("faq", std::string_view("de"));
    ASSERT_TRUE(faq);
    // There is no German faq table, so the text comes from the English one.
    EXPECT_EQ(faq->Item("Q1"), "Question one");
    // The application keeps its language and the stored choice.
    EXPECT_EQ(Localization::activeLanguage(), "de");
    EXPECT_EQ(Stored(), "de");
    EXPECT_EQ(Localization::Localize("HELLO"), "Hallo");
    // Cached under the language asked for: no file is read again.
    fs::remove(root + "/packaged/Localization/en_faq.strings");
    // Compares pointers: the same table object must come back, not an equal one read again.
    EXPECT_EQ(Localization::GetTranslations("faq", std::string_view("de")), faq);
}

TEST_F(LocalizationTest, ATableMissingEverywhereGivesTagsAndKeepsTheLanguage) {
    Localization::SetActiveLanguage("de");
    // Loads the main table first, so the later check shows that it survives the failed lookup.
    EXPECT_EQ(Localization::Localize("HELLO"), "Hallo");
    EXPECT_EQ(Localization::GetTranslations("nowhere"), nullptr);
    EXPECT_EQ(Localization::Localize("TAG", "nowhere"), "TAG");
    EXPECT_EQ(Localization::activeLanguage(), "de");
    EXPECT_EQ(Stored(), "de");
    EXPECT_EQ(Localization::Localize("HELLO"), "Hallo");
    // A missing table is no error; only one that can't be read is logged.
    EXPECT_TRUE(log.errors.empty());
    // Nothing was remembered: a table that appears later is found.
    Write("persistent/Localization/de_nowhere.strings", "\"TAG\" = \"Etikett\";");
    EXPECT_EQ(Localization::Localize("TAG", "nowhere"), "Etikett");
}

TEST_F(LocalizationTest, BrokenTablesAreLoggedAndTheNextSourceServes) {
    Localization::SetActiveLanguage("de");
    // The German table fails to parse and a later source supplies the text.
    EXPECT_EQ(Localization::Localize("X", "broken"), "fine");
    // Exactly one error, and asserted because the next line reads the first entry.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Unknown escape combination: q at line 1"), std::string::npos) << log.errors[0];
}

TEST_F(LocalizationTest, SourcesInOrderAndTextEncodings) {
    Localization::SetActiveLanguage("de");
    // A UTF-16 file with its byte-order mark.
    EXPECT_EQ(Localization::Localize("GR", "utf16"), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    // The engine's resources come first.
    Engine::TextResources::Register("Localization/de_main", "\"HELLO\" = \"Servus\";");
    // Going to English and back clears the cached tables, so the next lookup asks the resources
    // again.
    Localization::SetActiveLanguage("en");
    Localization::SetActiveLanguage("de");
    EXPECT_EQ(Localization::Localize("HELLO"), "Servus");
    Engine::TextResources::Unregister("Localization/de_main");
    // The persistent folder serves a table the package lacks.
    Write("persistent/Localization/de_extra.strings", "\xEF\xBB\xBF\"E\" = \"extra\";");
    EXPECT_EQ(Localization::Localize("E", "extra"), "extra");
}

TEST_F(LocalizationTest, SupportedLanguagesComeFromTheApplication) {
    // An empty function counts as no holder, while the next one exists but delivers no list; each
    // has its own message.
    Localization::SetSupportedLanguagesHolder({});
    EXPECT_TRUE(Localization::SupportedLanguages().empty());
    EXPECT_TRUE(log.HasError("Localization.SupportedLanguages: Wrong type"));
    Localization::SetSupportedLanguagesHolder([] { return std::optional<std::vector<std::string>>(); });
    EXPECT_TRUE(Localization::SupportedLanguages().empty());
    EXPECT_TRUE(log.HasError("Localization.SupportedLanguages: Wrong field"));
    Localization::SetSupportedLanguagesHolder(
        [] { return std::optional<std::vector<std::string>>({"en", "zh-HK", "pt-BR"}); });
    // Dashes become underscores and Hong Kong becomes zh_TW, while "pt_BR" keeps its region. The
    // earlier failures must not have been cached for this to succeed.
    EXPECT_EQ(Localization::SupportedLanguages(), (std::vector<std::string>{"en", "zh_TW", "pt_BR"}));
}

TEST_F(LocalizationTest, RegionCultureFollowsTheFirstActiveLanguage) {
    Device("pt", "PT");
    EXPECT_EQ(Localization::activeRegion(), "pt");
    // The region comes from the reduced language "pt", not from the device's country, and the
    // specific culture for plain "pt" is pt-BR.
    EXPECT_EQ(Localization::RegionCultureInfo().Name(), "pt-BR");
    EXPECT_TRUE(std::any_of(log.infos.begin(), log.infos.end(), [](const std::string& line) {
        // rfind with position 0 tests for a prefix, so text after the time doesn't matter.
        return line.rfind("Localization.CultureFutureTime 01/01/2100 00:00:00", 0) == 0;
    }));
    // Kept for the process, whatever the language does later.
    Localization::SetActiveLanguage("de");
    EXPECT_EQ(Localization::RegionCultureInfo().Name(), "pt-BR");
    EXPECT_EQ(Localization::shortDateFormat(), "dd.mm.yyyy");
}

TEST_F(LocalizationTest, LookupsFromWorkerThreadsAreServed) {
    // Declares this thread the main one, so the worker's lookup takes the branch that logs a stack
    // trace.
    Tarq::Dispatcher::SetCurrentThreadId(std::this_thread::get_id());
    std::string fromWorker;
    std::thread worker([&] { fromWorker = Localization::Localize("HELLO", "", "en"); });
    // The join comes before the read of fromWorker, so the two threads never touch it at once.
    worker.join();
    EXPECT_EQ(fromWorker, "Hello");
}

TEST_F(LocalizationTest, ModifierTablesAndMappings) {
    fs::create_directories(root + "/persistent/LocalizationModifier");
    Write("persistent/LocalizationModifier/zh_main.strings", "\"HELLO\" = \"Ni hao\";");
    // The closing quote is missing, so reading this table fails.
    Write("persistent/LocalizationModifier/de_main.strings", "\"HELLO\" = \"broken");
    auto modifier = std::make_shared<Tarq::LocalizationModifier>("https://127.0.0.1/experiments.zip");
    // Starts with a leftover value to show that a failed MapTag clears it.
    std::string mapped = "stale";
    EXPECT_FALSE(modifier->MapTag("HELLO", "main", mapped));
    EXPECT_EQ(mapped, "");
    int updates = 0;
    auto c = modifier->OnMappingUpdated().Subscribe([&] { ++updates; });
    // The outer key is the table and the inner one the tag.
    modifier->SetMapping({{"main", {{"HELLO", "HELLO_B"}}}});
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(modifier->MapTag("HELLO", "main", mapped));
    EXPECT_EQ(mapped, "HELLO_B");
    EXPECT_FALSE(modifier->MapTag("HELLO", "", mapped));
    EXPECT_FALSE(modifier->MapTag("OTHER", "main", mapped));

    // Its tables are named with the folder form of the language.
    EXPECT_EQ(modifier->Localize("HELLO", "main", "zh_TW", true), "Ni hao");
    // The same miss asked both ways: true gives nullopt, false gives the tag back.
    EXPECT_EQ(modifier->Localize("BYE", "main", "zh_TW", true), std::nullopt);
    EXPECT_EQ(modifier->Localize("BYE", "main", "zh_TW", false), "BYE");
    EXPECT_EQ(modifier->Localize("HELLO", "", "zh_TW", false), "HELLO");
    // The file exists but can't be parsed, which counts as a miss and logs one error.
    EXPECT_EQ(modifier->Localize("HELLO", "main", "de", true), std::nullopt);
    EXPECT_EQ(log.errors.size(), 1u);
    // Remembered as empty: no second error.
    EXPECT_EQ(modifier->Localize("HELLO", "main", "de", true), std::nullopt);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(LocalizationAnalyticsFilter, TextExperimentEventsBecomeParameters) {
    using Tarq::AnalyticsComponentType;
    Tarq::LocalizationAnalyticsFilter filter;
    std::string category;
    EXPECT_FALSE(filter.ShouldSkipEvent(AnalyticsComponentType::Service, "TextExperiment", "x"));
    // The action travels as "Key" and the label as "Value"; the category is handed back through
    // the last argument.
    auto p = filter.TuneParameters(AnalyticsComponentType::Service, "TextExperiment", "TITLE_B", std::string("shown"), category);
    ASSERT_TRUE(p);
    EXPECT_EQ(category, "TextExperiment");
    ASSERT_EQ(p->size(), 2u);
    EXPECT_EQ(p->at("Key"), "TITLE_B");
    EXPECT_EQ(p->at("Value"), "shown");
    p = filter.TuneParameters(AnalyticsComponentType::Debug, "TextExperiment", "TITLE_B", std::nullopt, category);
    ASSERT_TRUE(p);
    // Without a label the entry is left out rather than sent empty.
    EXPECT_EQ(p->count("Value"), 0u);
    // Cloud events and other categories get no parameters.
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Cloud, "TextExperiment", "a", std::string("b"), category));
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Service, "Menu", "a", std::string("b"), category));
    // The category is filled in even when no parameters are returned.
    EXPECT_EQ(category, "Menu");
}
