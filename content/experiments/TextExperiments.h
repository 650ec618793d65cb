#pragma once
// Text experiments: the maker changes the application's texts without a release. An archive on
// the static content server holds string tables ("de_main.strings") and "experiments.json", a
// list of experiments, each with variants that replace, per table, some tags by others. For each
// experiment one variant is drawn once and kept in the setting "TextExperiment" + name; the
// chosen variants are merged into the tag mapping of the localisation modifier, and each choice
// is reported ("TextExperiment", name, variant id or index) whenever the file is read.
//
// At start the experiments already on the device are read; then the archive is fetched with an
// ETag check beside the folder ("LocalizationModifier.zip"), unpacked on a pool thread into
// "LocalizationModifier_tmp", and swapped in on the main thread, after which the tables are read
// anew and the experiments again. A broken archive is deleted with its ETag, so that the next
// start fetches it again; the folder in use is left alone. Archive entries that would leave the
// "_tmp" folder (a "..", an absolute name, a link) are refused by Zip.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/LocalizationModifier.h"

namespace Tarq::Content {

class TextExperiments : public LocalizationModifier {
public:
    using Json = nlohmann::ordered_json;
    using Mapping = std::map<std::string, std::map<std::string, std::string>>;  // table -> tag -> tag

    static constexpr const char* ExperimentsFilename = "experiments.json";
    static constexpr const char* SettingPrefix = "TextExperiment";

    struct Variant {
        std::optional<std::string> Id;
        Mapping TagReplaceMapping;
    };
    struct LocalizationExperiment {
        std::string Experiment;
        std::vector<Variant> Variants;
        std::optional<int32_t> _chosenIndex;  // the choice of this reading
    };

    // Reads the experiments on the device, then fetches the archive (nothing is fetched for an
    // empty address).
    explicit TextExperiments(std::string url);
    ~TextExperiments() override;

    // Makes LocalizationModifierInitializer create one of these for the archive's address.
    static void Install();

    static std::string DirectoryPath();
    static std::string ZipPath();
    static std::string ExperimentsPath();

    // Reads "experiments.json" and installs the merged mapping of the chosen variants; a missing
    // or broken file leaves the mapping as it was.
    void LoadExperiments();
    // The usable experiments of the file's root array (throws std::invalid_argument for any
    // other root).
    static std::vector<LocalizationExperiment> ParseExperiments(const Json& root);
    // The kept variant, drawn again when the stored index is not one of the variants.
    static const Variant* ChooseVariant(LocalizationExperiment& experiment);
    // Unpacks every entry into the folder; false, logged, on a broken archive.
    static bool ExtractFiles(const std::string& zipPath, const std::string& folder);

private:
    void DownloadFile();
    void OnDownloaded(int32_t status);
    void SwapFolder();

    std::shared_ptr<TextExperiments*> _self;  // expired for answers that come after destruction
};

}  // namespace Tarq::Content
