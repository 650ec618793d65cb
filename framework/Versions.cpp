/*
 * Loads the build's facts once into a static record and answers the getters from it. They reach it
 * through F(), which runs Init on first use, while Init works on Raw() directly.
 * IsNewVersionLaunch compares the loaded version with the stored one and then stores the loaded
 * one for the next launch.
 */
#include "framework/Versions.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "engine/core/Application.h"
#include "framework/PlayerPrefsEx.h"
#include "framework/Utils.h"

namespace Tarq {
namespace {

struct Facts {
    bool loaded = false;
    std::string filePath;
    Tarq::Version version{0, 0, 0};
    std::string gitHash = "Unknown";
    std::string bundleId = "Unknown";
    bool inited = false;
    Tarq::Version previous{0, 0};
    std::optional<bool> newVersionLaunch;
};

Facts& Raw() {
    static Facts facts;
    return facts;
}

Facts& F() {
    if (!Raw().loaded) Versions::Init();
    return Raw();
}

std::string TextOr(const nlohmann::json& doc, const char* key, const char* fallback) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

}  // namespace

bool Versions::Init() {
    Facts& f = Raw();
    // Set before the read, so a missing file is not tried again by every getter; a direct call of
    // Init does retry.
    f.loaded = true;
    f.filePath = Engine::Application::streamingAssetsPath() + "/versions.json";
    // Back to the defaults first, so a failed reload does not leave the facts of an earlier file.
    f.version = Tarq::Version(0, 0, 0);
    f.gitHash = f.bundleId = "Unknown";
    f.inited = false;
    auto text = Utils::LoadTextFromStreamingAssets(f.filePath);
    if (!text) return false;
    auto doc = Engine::JsonText::TryParse(*text);
    if (!doc.is_object()) doc = nlohmann::json::object();  // unreadable: the defaults
    if (auto it = doc.find("version"); it != doc.end() && it->is_string())
        f.version = Tarq::Version::TryParse(it->get<std::string>()).value_or(Tarq::Version(0, 0, 0));
    f.gitHash = TextOr(doc, "gitHash", "Unknown");
    f.bundleId = TextOr(doc, "bundleId", "Unknown");
    f.inited = true;
    return true;
}

const std::string& Versions::FilePath() { return F().filePath; }
const Tarq::Version& Versions::Version() { return F().version; }
const std::string& Versions::GitHash() { return F().gitHash; }
const std::string& Versions::BundleId() { return F().bundleId; }
bool Versions::IsInited() { return F().inited; }
const Tarq::Version& Versions::PreviousVersion() { return F().previous; }

bool Versions::IsNewVersionLaunch() {
    Facts& f = F();
    // The setting is overwritten below, so computing again would compare the version with itself
    // and answer false.
    if (f.newVersionLaunch) return *f.newVersionLaunch;
    std::string stored = PlayerPrefsEx::GetString("Version", "0.0");
    auto previous = Tarq::Version::TryParse(stored);
    if (!previous) throw std::invalid_argument("Versions.IsNewVersionLaunch: stored version '" + stored + "' is not a version");
    f.previous = *previous;
    // With neither file nor setting, 0.0 meets 0.0.0: an absent build (-1) differs from 0, so the
    // launch counts as new.
    f.newVersionLaunch = f.previous != f.version;
    PlayerPrefsEx::SetString("Version", f.version.ToString());
    PlayerPrefsEx::Save();
    return *f.newVersionLaunch;
}

void Versions::ResetForTesting() { Raw() = Facts(); }

}  // namespace Tarq
