/*
 * Turns an experiments file into one merged tag mapping and keeps that file up to date from a
 * downloaded archive. The constructor loads what is on the device and then starts the download;
 * its answer leads to OnDownloaded, a pool task that unpacks, and back through the dispatcher to
 * SwapFolder, which loads again. The pool task works on copied paths and touches no member. Later
 * steps reach the object through a weak pointer to a cell it owns, so they do nothing once it is
 * destroyed.
 */
#include "content/experiments/TextExperiments.h"

#include <filesystem>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"
#include "engine/math/Random.h"
#include "framework/Analytics.h"
#include "framework/Dispatcher.h"
#include "framework/DownloadFile.h"
#include "framework/Paths.h"
#include "framework/PlayerPrefsEx.h"
#include "framework/Utils.h"
#include "services/StartupInitializers.h"
#include "services/Zip.h"

namespace Tarq::Content {
namespace {

namespace fs = std::filesystem;

// The result points into the JSON object and is valid only while that lives unchanged. Missing,
// non-string and empty values all give null.
const std::string* NonEmptyText(const TextExperiments::Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return nullptr;
    return &it->get_ref<const std::string&>();
}

// Unusable parts are skipped, not reported. A variant without any usable table is still returned,
// so a group that changes nothing can take part in the draw.
TextExperiments::Variant ParseVariant(const TextExperiments::Json& object) {
    TextExperiments::Variant variant;
    if (auto id = object.find("identifier"); id != object.end() && id->is_string()) variant.Id = id->get<std::string>();
    auto tables = object.find("tables");
    if (tables == object.end() || !tables->is_array()) return variant;
    for (auto& entry : *tables) {
        if (!entry.is_object()) continue;
        const std::string* table = NonEmptyText(entry, "table");
        auto tags = entry.find("tags");
        if (!table || tags == entry.end() || !tags->is_object()) continue;
        auto& mapping = variant.TagReplaceMapping[*table];
        for (auto& [tag, replacement] : tags->items()) {
            if (tag.empty() || !replacement.is_string() || replacement.get_ref<const std::string&>().empty()) continue;
            mapping[tag] = replacement.get<std::string>();  // a later entry for the table replaces
        }
    }
    return variant;
}

}  // namespace

TextExperiments::TextExperiments(std::string url)
    : LocalizationModifier(std::move(url)), _self(std::make_shared<TextExperiments*>(this)) {
    // Loading comes first, so the texts already on the device apply at once, whether or not the
    // download succeeds.
    LoadExperiments();
    DownloadFile();
}

TextExperiments::~TextExperiments() = default;

void TextExperiments::Install() {
    LocalizationModifierInitializer::Factory = [](const std::string& url) -> std::shared_ptr<ILocalizationModifier> {
        return std::make_shared<TextExperiments>(url);
    };
}

std::string TextExperiments::DirectoryPath() {
    // The path may be asked for before the application has set up its paths; an empty one triggers
    // that here.
    if (Paths::PersistentDataPath.empty()) Paths::InitApplicationPaths();
    return (fs::path(Paths::PersistentDataPath) / FolderName).string();
}

// The archive lies beside the folder, not in it, so replacing the folder leaves the archive and
// its ETag in place.
std::string TextExperiments::ZipPath() { return DirectoryPath() + ".zip"; }

std::string TextExperiments::ExperimentsPath() { return (fs::path(DirectoryPath()) / ExperimentsFilename).string(); }

std::vector<TextExperiments::LocalizationExperiment> TextExperiments::ParseExperiments(const Json& root) {
    // Only a wrong root is an error; a bad element inside the array is skipped and the others
    // still count.
    if (!root.is_array()) throw std::invalid_argument("the experiments are not an array");
    std::vector<LocalizationExperiment> experiments;
    for (auto& element : root) {
        if (!element.is_object()) continue;
        const std::string* name = NonEmptyText(element, "experiment");
        auto variants = element.find("variants");
        if (!name || variants == element.end() || !variants->is_array()) continue;
        LocalizationExperiment experiment{*name, {}, std::nullopt};
        for (auto& v : *variants)
            if (v.is_object()) experiment.Variants.push_back(ParseVariant(v));
        // Kept only with at least one variant, so the draw never gets an empty range.
        if (!experiment.Variants.empty()) experiments.push_back(std::move(experiment));
    }
    return experiments;
}

// The result points into the experiment's own list and must not outlive it. What is stored is a
// position, so reordering the variants in the file changes what a device shows.
const TextExperiments::Variant* TextExperiments::ChooseVariant(LocalizationExperiment& experiment) {
    if (experiment.Experiment.empty() || experiment.Variants.empty()) return nullptr;
    const auto count = static_cast<int32_t>(experiment.Variants.size());
    // Set on the first call for this object; later calls neither touch the settings nor report
    // again.
    if (!experiment._chosenIndex) {
        const std::string key = SettingPrefix + experiment.Experiment;
        int32_t index = PlayerPrefsEx::GetInt(key, -1);
        // The default of -1 means nothing was stored. A stored 3 with only two variants left also
        // fails the test and is replaced by a drawn 0 or 1.
        if (index < 0 || index >= count) {
            index = Engine::Random::Range(0, count);
            PlayerPrefsEx::SetInt(key, index);
            PlayerPrefsEx::Save();
        }
        experiment._chosenIndex = index;
        const Variant& chosen = experiment.Variants[static_cast<size_t>(index)];
        Analytics::LogEvent(SettingPrefix, experiment.Experiment, chosen.Id.value_or(std::to_string(index)), false);
    }
    return &experiment.Variants[static_cast<size_t>(*experiment._chosenIndex)];
}

void TextExperiments::LoadExperiments() {
    const std::string path = ExperimentsPath();
    // Normal before the first archive has been unpacked, so nothing is logged.
    if (!Utils::IsFileExists(path)) return;
    try {
        auto root = Engine::JsonText::TryParse<Json>(Utils::ReadAllText(path));
        // A root that is no array ends here, so ParseExperiments does not throw for it.
        if (root.is_discarded() || !root.is_array()) {
            Engine::Log::Error("LocalizationModifier: error parsing json file");
            return;
        }
        // Collected apart and installed in one step, so an exception on the way leaves the old
        // mapping whole. An empty array is valid and installs an empty mapping.
        Mapping merged;
        auto experiments = ParseExperiments(root);
        for (auto& experiment : experiments) {
            const Variant* variant = ChooseVariant(experiment);
            if (!variant) continue;
            for (auto& [table, tags] : variant->TagReplaceMapping)
                for (auto& [tag, replacement] : tags) merged[table][tag] = replacement;  // later experiments win
        }
        SetMapping(std::move(merged));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("LocalizationModifier.LoadExperiments: ") + e.what());
    }
}

bool TextExperiments::ExtractFiles(const std::string& zipPath, const std::string& folder) {
    // Zip reports a broken archive by an exception; as a return value it lets the pool task clean
    // up after itself.
    try {
        Zip::ExtractFiles(zipPath, folder);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("LocalizationModifier.Extract: error: " + zipPath + " " + e.what());
        return false;
    }
}

void TextExperiments::DownloadFile() {
    if (Url().empty()) {
        Engine::Log::Info("LocalizationModifier.DownloadFile: no archive address (setting \"LocalizationsURL\"); nothing is downloaded");
        return;
    }
    std::weak_ptr<TextExperiments*> self = _self;
    Tarq::DownloadFile::LoadWithEtag(Url(), ZipPath(), [self](Tarq::DownloadFile::DownloadStatus status) {
        if (auto alive = self.lock()) (*alive)->OnDownloaded(static_cast<int32_t>(status));
    });
}

void TextExperiments::OnDownloaded(int32_t status) {
    const std::string zip = ZipPath(), folder = DirectoryPath();
    // A download that failed with no earlier archive on the device has nothing to unpack.
    if (!Utils::IsFileExists(zip)) return;
    Utils::SetNoBackupFlag(zip);
    std::error_code ec;
    // Without a new archive the unpacked folder stays; an old archive without a folder is unpacked.
    if (status != static_cast<int32_t>(Tarq::DownloadFile::DownloadStatus::Complete) && fs::is_directory(folder, ec)) return;
    std::weak_ptr<TextExperiments*> self = _self;
    Engine::ThreadPool::Shared().QueueUserWorkItem([self, zip, folder] {
        const std::string temporary = folder + "_tmp";
        std::error_code error;
        // A run that ended between unpacking and swapping leaves this folder behind; its files
        // must not mix with the new ones. The error code overloads report failure without
        // throwing.
        fs::remove_all(temporary, error);
        if (!ExtractFiles(zip, temporary)) {
            fs::remove_all(temporary, error);
            Utils::DeleteFileSafe(zip);
            // If the ETag stayed, the server could answer that nothing has changed and no good
            // archive would come.
            Utils::DeleteFileSafe(zip + ".etag");
            return;
        }
        // The swap changes the files and mapping that the main thread uses, so it is handed over
        // to the dispatcher.
        Dispatcher::Add([self] {
            if (auto alive = self.lock()) (*alive)->SwapFolder();
        });
    });
}

void TextExperiments::SwapFolder() {
    const std::string folder = DirectoryPath(), temporary = folder + "_tmp";
    std::error_code ec;
    // A directory cannot be renamed onto one that has files in it, so the old one goes first. The
    // rename sets the code anew, so the check below sees only its result.
    fs::remove_all(folder, ec);
    fs::rename(temporary, folder, ec);
    if (ec) {
        Engine::Log::Error("LocalizationModifier.SwapFolder: can't move " + temporary + " to " + folder + ": " + ec.message());
        // The mapping in memory stays in use. If the old folder is gone, the next start unpacks
        // the archive again even without a new download.
        return;
    }
    Utils::SetNoBackupFlag(folder);
    // The old tables go before the new mapping comes, so replacement tags are looked up in the new
    // folder's strings.
    ForgetTables();
    LoadExperiments();
}

}  // namespace Tarq::Content
