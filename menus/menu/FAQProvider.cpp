/*
 * Supplies the menu's question-and-answer, how-to and glossary rows. PrepareFAQ fetches an archive
 * once per run and ExtractFAQ unpacks it into the persistent folders; LoadFAQ later reads those
 * files or falls back to the packaged ones. CreateFAQ turns the result into rows, while
 * CustomProvider builds its lists from translation tables alone. The two sides of the FAQ meet
 * only through files on disk and the static flags, so CreateFAQ works whether or not a download
 * has finished.
 */
#include "menus/menu/FAQProvider.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Config.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/DownloadFile.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/Utils.h"
#include "menus/menu/LinkMenuItem.h"
#include "services/ThreadedExtractor.h"

namespace fs = std::filesystem;

namespace Tarq::Interface::Menu {

namespace {
// The paths are set up on first use. A folder that can't be created raises nothing here; the error
// shows up later, when a file in it is missing.
std::string Persistent(const char* name, bool folder) {
    if (Paths::PersistentDataPath.empty()) Paths::InitApplicationPaths();
    const fs::path p = fs::path(Paths::PersistentDataPath) / name;
    std::error_code ec;
    if (folder) fs::create_directories(p, ec);
    return p.string();
}
std::string Packaged(const std::string& relative) {
    if (Paths::StreamingAssetsPath.empty()) Paths::InitApplicationPaths();
    return Paths::PackagedFile(Paths::StreamingAssetsPath, relative);
}
std::string StringsName(const std::string& language) { return language + "_faq.strings"; }
const char* ResultName(ThreadedExtractor::ExtractResult r) {
    switch (r) {
        case ThreadedExtractor::ExtractResult::NotReady: return "NotReady";
        case ThreadedExtractor::ExtractResult::Extracted: return "Extracted";
        case ThreadedExtractor::ExtractResult::ErrorBadArchive: return "ErrorBadArchive";
        case ThreadedExtractor::ExtractResult::ErrorUndefined: return "ErrorUndefined";
    }
    // Reached only by a value outside the enumerators.
    return "ErrorUndefined";
}
// A member that is absent or not a string gives nullopt, so a malformed entry can't make get
// throw.
MenuString StringMember(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? MenuString(it->get<std::string>()) : std::nullopt;
}
// The number of tags of a table of the active language that pass the test; 0 without the table.
template <typename Test>
int CountTags(const char* table, Test test) {
    auto list = Localization::GetTranslations(table);
    if (!list) return 0;
    int n = 0;
    for (const auto& [key, value] : list->Items())
        if (test(key)) ++n;
    return n;
}
}  // namespace

std::string FAQProvider::FaqDir() { return Persistent("faq", true); }
std::string FAQProvider::LocalizationDir() { return Persistent("Localization", true); }
std::string FAQProvider::ArchivePath() { return Persistent("faq.zip", false); }
std::string FAQProvider::FAQLang() { return Localization::LanguagePath(Localization::activeLanguage()); }
std::string FAQProvider::ServerUrl() { return Engine::Config::Get(ServerUrlSetting); }

void FAQProvider::PrepareFAQ(const std::string& path) {
    Engine::Log::Info("FAQProvider.PrepareFAQ Active Language: " + Localization::activeLanguage() +
                      ", system: " + Localization::systemLanguage() + ", faq: " + FAQLang());
    if (initDone) return;
    // Set before the address is checked, so a run that starts without an address doesn't try again
    // on a later call.
    initDone = true;
    if (ServerUrl().empty()) {
        Engine::Log::Info("FAQProvider.PrepareFAQ: no FAQ address (setting \"FAQURL\"); the packaged FAQ serves");
        return;
    }
    DownloadFile::LoadWithEtag(ServerUrl() + path + "faq.zip", ArchivePath(), [](DownloadFile::DownloadStatus status) {
        switch (status) {
            case DownloadFile::DownloadStatus::Complete:
                Utils::SetNoBackupFlag(ArchivePath());
                ExtractFAQ();
                break;
            case DownloadFile::DownloadStatus::NotModified:
                // The archive on disk is still current, so it is unpacked again only when a needed
                // file is missing, for instance the texts of a language chosen since.
                if (!RequiredFAQFilesExist(FAQLang())) ExtractFAQ();
                break;
            default: break;
        }
    });
}

void FAQProvider::ExtractFAQ() {
    const std::string archive = ArchivePath();
    // Cuts the four characters of ".zip": ".../faq.zip" becomes ".../faq", the folder that
    // FaqDir() names. The two names must stay in step, or LoadFAQ would look in the wrong place.
    const std::string folder = archive.substr(0, archive.size() - 4);
    try {
        ThreadedExtractor::Extract(archive, folder, ThreadedExtractor::ExtractMode::FolderMode,
                                   [archive, folder](ThreadedExtractor::ExtractResult result) {
            Engine::Log::Info(std::string("FAQProvider.ExtractFAQ  result = ") + ResultName(result));
            if (result == ThreadedExtractor::ExtractResult::Extracted) {
                Utils::SetNoBackupFlag(folder);
                std::error_code ec;
                // The archive holds the texts beside faq.json, but RequiredFAQFilesExist and
                // LoadFAQ look for them in LocalizationDir, so they are moved there. With the
                // error code given, an unreadable folder makes the loop run zero times.
                for (const auto& entry : fs::directory_iterator(folder, ec)) {
                    const std::string name = entry.path().filename().string();
                    if (entry.is_regular_file() && name.ends_with(".strings"))
                        Utils::MoveFileSafe(entry.path().string(), (fs::path(LocalizationDir()) / name).string());
                }
            } else if (result == ThreadedExtractor::ExtractResult::ErrorBadArchive) {
                // A damaged archive is removed so that it isn't unpacked again.
                Utils::DeleteFileSafe(archive);
            }
        });
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("FAQProvider.ExtractFAQ exception: ") + e.what());
    }
}

// Both files are required: the questions in faq.json are only tags, which need the table of the
// given language to become text.
bool FAQProvider::RequiredFAQFilesExist(const std::string& language) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(FaqDir()) / "faq.json", ec) &&
           fs::is_regular_file(fs::path(LocalizationDir()) / StringsName(language), ec);
}

// Prefers the downloaded FAQ and falls through to the packaged one when a file is missing, empty
// or not a JSON object. Returns nullopt only when the packaged file fails as well.
std::optional<nlohmann::json> FAQProvider::LoadFAQ() {
    if (RequiredFAQFilesExist(FAQLang())) {
        const auto text = Utils::ReadAllTextSafe((fs::path(FaqDir()) / "faq.json").string());
        if (text && !text->empty()) {
            auto j = Engine::JsonText::TryParse(*text);
            if (j.is_object()) return j;
        }
    }
    const std::string target = (fs::path(LocalizationDir()) / StringsName(FAQLang())).string();
    std::error_code ec;
    // English stands in under the active language's file name: with FAQLang() "de", the packaged
    // en_faq.strings is copied to de_faq.strings. A file already there is kept.
    if (!fs::exists(target, ec)) {
        const std::string source = Packaged("faq/en_faq.strings");
        Engine::Log::Info("FAQProvider.Load copy EN localization from " + source + " to " + target);
        try {
            Utils::CopyFileFromStreamingAssets(source, target);
            // Set only after the copy succeeded, so CreateFAQ never deletes a file that was not
            // copied here.
            useDefaultLocalization = true;
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("FAQProvider.LoadFAQ: can't copy the English texts: ") + e.what());
        }
    }
    const std::string localJSONpath = Packaged("faq/faq.json");
    const auto text = Utils::LoadTextFromStreamingAssets(localJSONpath);
    if (!text || text->empty()) return std::nullopt;
    Engine::Log::Info("FAQProvider.Loaded FAQ json from localJSONpath " + localJSONpath);
    auto j = Engine::JsonText::TryParse(*text);
    if (!j.is_object()) return std::nullopt;
    return j;
}

std::vector<SectionDescription> FAQProvider::CreateFAQ(IMenuController* controller, IMenuBuilder* builder,
                                                       Engine::GameObject* parent) {
    const auto faq = LoadFAQ();
    std::vector<std::pair<std::string, std::string>> entries;
    if (faq) {
        auto it = faq->find("FAQ");
        if (it != faq->end() && it->is_array())
            for (const auto& e : *it) {
                // An element that is not an object holds no question: skipped.
                if (!e.is_object()) continue;
                // A missing question or answer is looked up as an empty tag; the entry is still
                // kept, so questions and answers stay paired.
                auto tr = [](const MenuString& tag) { return Localization::Localize(tag.value_or(""), "faq"); };
                entries.emplace_back(tr(StringMember(e, "question")), tr(StringMember(e, "answer")));
            }
    }
    // Left in place, the English copy would pass for a real translation in RequiredFAQFilesExist,
    // and PrepareFAQ could then skip unpacking the proper texts.
    if (useDefaultLocalization) {
        // The texts read stay in the localisation service's cache for the run.
        Utils::DeleteFileSafe((fs::path(LocalizationDir()) / StringsName(FAQLang())).string());
        useDefaultLocalization = false;
    }
    // Comes after the cleanup because the copy may have been made even though no FAQ could be
    // loaded.
    if (!faq) return {};
    const int n = static_cast<int>(entries.size());
    faqItems = n;
    std::vector<std::unique_ptr<IMenuItem>> rows;
    // The last argument is the zero-based position of the matching answer in rows. With n = 3 the
    // questions take 0 to 2 and get 3, 4 and 5, where the answers follow. Adding rows in front or
    // between would break this.
    for (int i = 1; i <= n; ++i)
        rows.push_back(std::make_unique<FAQMenuItem>("q" + std::to_string(i), entries[i - 1].first, "", n + i - 1));
    // An answer row repeats its question as the title, with the answer as its text.
    for (int i = 1; i <= n; ++i)
        rows.push_back(std::make_unique<FAQMenuItem>("a" + std::to_string(i), entries[i - 1].first, entries[i - 1].second, 0));
    for (auto& r : rows) r->Init(controller, builder, parent);
    std::vector<SectionDescription> out;
    out.emplace_back(std::string(), std::move(rows));
    return out;
}

// Clearing initDone lets PrepareFAQ run again in the next test.
void FAQProvider::ResetForTesting() {
    faqItems = 8;
    initDone = false;
    useDefaultLocalization = false;
}

// Looking for "HOWTO" at position 0 only makes this a prefix test, whereas "menuGlossary" must
// match in full. CreateList repeats the same conditions, so a new list name has to be added in
// both.
bool CustomProvider::Supports(const std::string& listName) {
    return listName.rfind("HOWTO", 0) == 0 || listName == "menuGlossary";
}

std::vector<SectionDescription> CustomProvider::CreateList(const std::string& listName, IMenuController* controller,
                                                           IMenuBuilder* builder, Engine::GameObject* parent) {
    if (listName.rfind("HOWTO", 0) == 0) return CreateHowToList(listName, controller, builder, parent);
    if (listName == "menuGlossary") return CreateGlossaryList(controller, builder, parent);
    return {};
}

namespace {
// Initialises the rows in order, then hands their ownership to one section with an empty title.
// Moving the vector leaves the row objects at their addresses, so pointers taken during Init stay
// valid.
std::vector<SectionDescription> OneSection(std::vector<std::unique_ptr<IMenuItem>> rows, IMenuController* controller,
                                           IMenuBuilder* builder, Engine::GameObject* parent) {
    for (auto& r : rows) r->Init(controller, builder, parent);
    std::vector<SectionDescription> out;
    out.emplace_back(std::string(), std::move(rows));
    return out;
}
}  // namespace

std::vector<SectionDescription> CustomProvider::CreateHowToList(const std::string& l, IMenuController* controller,
                                                                IMenuBuilder* builder, Engine::GameObject* parent) {
    // Only the count is used: the rows are numbered 1 .. m (the prefix also matches longer names).
    const int m = CountTags("howto", [&](const std::string& k) { return k.starts_with(l) && k.ends_with("_TITLE"); });
    std::vector<std::unique_ptr<IMenuItem>> rows;
    for (int i = 1; i <= m; ++i) {
        // With l = "HOWTO_A" and two titles counted, this reads HOWTO_A_1_TITLE and
        // HOWTO_A_2_TITLE with their _TEXT partners. The tags must therefore be numbered from 1
        // without gaps.
        const std::string n = l + "_" + std::to_string(i);
        rows.push_back(std::make_unique<HowToMenuItem>("HowTo" + std::to_string(i),
                                                       Localization::Localize(n + "_TITLE", "howto"),
                                                       Localization::Localize(n + "_TEXT", "howto")));
    }
    return OneSection(std::move(rows), controller, builder, parent);
}

std::vector<SectionDescription> CustomProvider::CreateGlossaryList(IMenuController* controller, IMenuBuilder* builder,
                                                                   Engine::GameObject* parent) {
    // Counts the terms only; each needs a _DESC tag with the same number for its text.
    const int m = CountTags("glossary", [](const std::string& k) { return k.ends_with("TERM"); });
    std::vector<std::unique_ptr<IMenuItem>> rows;
    for (int i = 1; i <= m; ++i) {
        char number[16];
        // Glossary tags have at least two digits: 3 gives GLOSSARY_03_TERM and 12 gives
        // GLOSSARY_12_TERM. The row's own name below stays unpadded, as in Glossary3.
        std::snprintf(number, sizeof number, "%02d", i);
        const std::string n = std::string("GLOSSARY_") + number;
        rows.push_back(std::make_unique<HowToMenuItem>("Glossary" + std::to_string(i),
                                                       Localization::Localize(n + "_TERM", "glossary"),
                                                       Localization::Localize(n + "_DESC", "glossary")));
    }
    return OneSection(std::move(rows), controller, builder, parent);
}

}  // namespace Tarq::Interface::Menu
