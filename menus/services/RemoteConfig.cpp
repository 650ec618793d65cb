/*
 * Keeps a JSON configuration on disk and in memory and picks one variant of an option for each
 * read. Both the packaged seed and the provider's answers go through the stored file, and
 * LoadConfig is the one place that fills the memory copy and announces it. A read first asks
 * GetOptionForUrl for a link's override and then GetOption, which draws a variant by weight or
 * reuses the stored draw. Both of these dereference the memory copy, so they may run only after
 * the check in Read that a configuration is loaded.
 */
#include "menus/services/RemoteConfig.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/JsonText.h"
#include "engine/core/LogText.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SettingsStore.h"
#include "framework/Analytics.h"
#include "framework/Dispatcher.h"
#include "framework/Paths.h"
#include "framework/Utils.h"
#include "services/OpenURLManager.h"

namespace Tarq::Service {

namespace {

constexpr const char* kUrlSubscriber = "Tarq.Service.RemoteConfig";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first match of prefix + "(\S*)=(\d*)" (digits) or prefix + "(\S*)=(\S*)" anywhere in the
// text, as the unanchored greedy pattern finds it: the leftmost prefix whose run of non-blank
// characters holds a later "="; the key runs to the last "=" of that run, the value is the digits
// (or every non-blank character) after it. One pass over the text, without a regular expression.
std::optional<std::pair<std::string, std::string>> FindOverride(std::string_view url, std::string_view prefix,
                                                                bool digits) {
    size_t from = 0, at;
    while ((at = url.find(prefix, from)) != std::string_view::npos) {
        const size_t keyStart = at + prefix.size();
        size_t end = keyStart;
        while (end < url.size() && !IsBlank(url[end])) ++end;
        // Walks back from the end of the run until the character before eq is "=", so eq ends one
        // past the last "=". For "config/a=b=c d=e" the run is "a=b=c", which gives the key "a=b"
        // and the value "c". When the run has no "=", eq comes down to keyStart and there is no
        // match.
        size_t eq = end;
        while (eq > keyStart && url[eq - 1] != '=') --eq;
        if (eq > keyStart) {
            const size_t valueStart = eq;
            size_t valueEnd = end;
            // Digits stop at the first other character: "abtest/k=12x" gives "12". "abtest/k=x"
            // still matches, with an empty value, which GetOptionForUrl later treats as no
            // override.
            if (digits) {
                valueEnd = valueStart;
                while (valueEnd < end && IsDigit(url[valueEnd])) ++valueEnd;
            }
            return std::pair(std::string(url.substr(keyStart, eq - 1 - keyStart)),
                             std::string(url.substr(valueStart, valueEnd - valueStart)));
        }
        // No later prefix in this run can match: it would have even fewer characters before the end.
        from = end;
    }
    return std::nullopt;
}

// A folder set in Paths wins over the engine's own one.
std::string PackagedPath() {
    const std::string folder =
        Paths::StreamingAssetsPath.empty() ? Engine::Application::streamingAssetsPath() : Paths::StreamingAssetsPath;
    return (std::filesystem::path(folder) / RemoteConfig::configFileName).string();
}

// What a stored configuration must be to be loaded: a JSON object (within the depth limit).
std::optional<ConfigJson> ParseStored(const std::string& text) {
    ConfigJson parsed = Engine::JsonText::TryParse<ConfigJson>(text);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// The entries of "variants" that are objects, in order.
std::vector<const ConfigJson*> VariantEntries(const ConfigJson& option) {
    std::vector<const ConfigJson*> entries;
    auto variants = option.find("variants");
    // A missing or wrongly typed list gives no entries, just as an empty one does. The pointers
    // lead into the option, so they hold only while that JSON is neither changed nor replaced.
    if (variants == option.end() || !variants->is_array()) return entries;
    for (const ConfigJson& entry : *variants)
        if (entry.is_object()) entries.push_back(&entry);
    return entries;
}

std::optional<ConfigJson> VariantValue(const ConfigJson& entry) {
    auto value = entry.find("variant_value");
    if (value == entry.end()) return std::nullopt;
    return *value;
}

}  // namespace

std::string RemoteConfig::ConfigPath() {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / configFileName).string();
}

void RemoteConfig::Awake() {
    if (auto* analytics = Analytics::Instance()) analytics->AddFilter(std::make_shared<RemoteConfigAnalyticsFilter>());
    if (auto* urls = OpenURLManager::Instance()) {
        // The callback captures this, so it checks the token before it touches the object: a call
        // that comes after the object's end is answered with false.
        std::weak_ptr<void> alive = AliveToken();
        urls->AddOpenedByURL(kUrlSubscriber, [this, alive](const std::string& url) {
            return !alive.expired() && OpenURLManagerOpenedByURL(url);
        });
    }
}

void RemoteConfig::OnDestroy() {
    // HasInstance is asked first, so the removal is tried only while a link manager exists.
    if (OpenURLManager::HasInstance()) OpenURLManager::Instance()->RemoveOpenedByURL(kUrlSubscriber);
    _providerConnection.reset();
    Singleton<RemoteConfig>::OnDestroy();
}

void RemoteConfig::Init(std::shared_ptr<Configs::IConfigDataProvider> provider) {
    _configDataProvider = std::move(provider);
    // The old subscription goes before the new one is made, so a second Init with another provider
    // does not leave two of them calling ParseConfig. The stored file is loaded before the
    // provider's answer is looked at, so a fresh answer replaces it and not the reverse.
    _providerConnection.reset();
    if (_configDataProvider)
        _providerConnection = _configDataProvider->DataFetchCompleted().Subscribe(
            [this](const std::string& tag) { ConfigFetchCompleted(tag); });
    Dispatcher::Instance()->Ensure();
    Engine::Log::Info("RemoteConfig: create remote config");
    LoadConfig();
    // The provider's answer is taken when it has already come; it usually comes later, as an event.
    if (_configDataProvider && _configDataProvider->Data("config")) ParseConfig();
}

void RemoteConfig::ConfigFetchCompleted(const std::string& tag) {
    if (tag == "config") ParseConfig();
}

// Seeds the stored file if there is none, then reads it back and parses it. Listeners hear of it
// only when a configuration was really loaded. A missing or empty file leaves the memory copy as
// it was, while text that is no JSON object clears it.
void RemoteConfig::LoadConfig() {
    const std::string path = ConfigPath();
    std::error_code error;
    // The overload with an error code does not throw; a failed check counts as "not there" and
    // leads to the seeding.
    if (!std::filesystem::exists(path, error)) {
        // Seeded from the packaged default, written whole or not at all, and only when it would
        // load: a copy that does not would fail at every start until an answer replaced it.
        auto packaged = Utils::LoadTextFromStreamingAssets(PackagedPath());
        if (!packaged) {
            Engine::Log::Info("RemoteConfig: local file not found");
            Engine::Log::Info("RemoteConfig: no file found");
            return;
        }
        if (!ParseStored(*packaged)) {
            PrintError("LoadConfig", "Can't parse the packaged file " + PackagedPath() + "; it is not copied");
            return;
        }
        Engine::AtomicFile::Write(path, *packaged);
        // The write's result shows here: if the file is still missing there is nothing to read.
        if (!std::filesystem::exists(path, error)) {
            Engine::Log::Info("RemoteConfig: no file found");
            return;
        }
    }
    auto text = Utils::ReadAllTextSafe(path);
    if (!text || text->empty()) {
        PrintError("LoadConfig", "Can't load file");
        return;
    }
    auto parsed = ParseStored(*text);
    if (!parsed) {
        json.reset();
        PrintError("LoadConfig", "Can't parse file");
        return;
    }
    json = std::move(*parsed);
    _onFetchComplete.Raise();
}

// The answer reaches memory by way of the file: it is written and then loaded like a stored one.
// If the write fails, LoadConfig reads the previous file again and still raises the signal. A null
// answer touches neither file nor memory.
void RemoteConfig::ParseConfig() {
    std::optional<ConfigJson> node = _configDataProvider ? _configDataProvider->Data("config") : std::nullopt;
    if (!node || node->is_null()) {
        Engine::Log::Error("RemoteConfig.ParseConfig(): json is NULL");
        return;
    }
    // Replaced whole, so a failed write keeps the previous file.
    if (!Engine::AtomicFile::Write(ConfigPath(), node->dump()))
        Engine::Log::Error("RemoteConfig.ParseConfig(): config file not saved: could not write " + ConfigPath());
    LoadConfig();
}

std::optional<ConfigJson> RemoteConfig::GetObjectValue(const std::string& key) {
    auto value = GetValue<std::optional<Configs::JsonObject>>(key);
    if (!value) return std::nullopt;
    return std::move(value->value);
}

bool RemoteConfig::OpenURLManagerOpenedByURL(const std::string& url) {
    Engine::Log::Info("RemoteConfig.OpenURLManagerOpenedByURL: url " + Engine::LogText::Excerpt(url));
    // The variant pattern is tried first, and a link that holds both kinds sets only that one.
    // Overrides are kept even when no configuration is loaded, and a later link for the same key
    // replaces the earlier value.
    if (auto variant = FindOverride(url, "abtest/", true)) {
        _abTestUrlParams[variant->first] = variant->second;
    } else if (auto value = FindOverride(url, "config/", false)) {
        Engine::Log::Info("RemoteConfig.OpenURLManagerOpenedByURL: " + Engine::LogText::Excerpt(value->first) + " " +
                          Engine::LogText::Excerpt(value->second));
        _valueUrlsParams[value->first] = value->second;
    } else {
        return false;
    }
    _onFetchComplete.Raise();
    return true;
}

std::optional<ConfigJson> RemoteConfig::GetOptionForUrl(const std::string& key) {
    auto value = _valueUrlsParams.find(key);
    Engine::Log::Info("RemoteConfig.GetOptionForUrl: " + Engine::LogText::Excerpt(key) + " " +
                      Engine::LogText::Excerpt(value != _valueUrlsParams.end() ? value->second : std::string()));
    // A value override wins over a variant override and does not need the option to exist in the
    // configuration. It is handed on as JSON text, so the conversion in Read must accept text for
    // the wanted type.
    if (value != _valueUrlsParams.end()) return ConfigJson(value->second);
    auto index = _abTestUrlParams.find(key);
    if (index == _abTestUrlParams.end()) return std::nullopt;
    auto option = json->find(key);
    if (option == json->end() || !option->is_object()) return std::nullopt;
    auto variants = option->find("variants");
    if (variants == option->end() || !variants->is_array() || variants->empty()) return std::nullopt;
    // A signed 16-bit index; the text holds digits only (the link pattern's group).
    const std::string& text = index->second;
    if (text.empty()) return std::nullopt;
    // The limit is checked after each digit, so a long number ends the loop before the int can
    // overflow: "32768" reaches 3276, then 32768, and is refused.
    int i = 0;
    for (char c : text) {
        i = i * 10 + (c - '0');
        if (i > 32767) return std::nullopt;
    }
    const auto entries = VariantEntries(*option);
    // An index past the list gives no value, and Read then falls back to GetOption and the stored
    // choice.
    if (static_cast<size_t>(i) >= entries.size()) return std::nullopt;
    return VariantValue(*entries[static_cast<size_t>(i)]);
}

// Gives the value of the user's variant and, on the first read of an option version, draws and
// stores it. A read can therefore write to the settings store and send an analytics event.
std::optional<ConfigJson> RemoteConfig::GetOption(const std::string& key) {
    auto option = json->find(key);
    if (option == json->end() || !option->is_object()) return std::nullopt;
    auto versionMember = option->find("version");
    const std::string version =
        versionMember != option->end() && versionMember->is_string() ? versionMember->get<std::string>() : "";
    // Option "k" with version "2" uses "config-k-2". A version that is missing or is not text
    // counts as empty, so such options share "config-k-" and keep their draw when a numeric
    // version changes.
    const std::string storeKey = "config-" + key + "-" + version;
    auto& store = Engine::SettingsStore::Default();
    // -1 means that nothing was drawn yet.
    int32_t stored = store.GetInt(storeKey, -1);
    auto variants = option->find("variants");
    if (variants == option->end() || !variants->is_array()) return std::nullopt;
    const auto entries = VariantEntries(*option);
    const size_t n = entries.size();
    if (n == 0) return std::nullopt;
    if (stored == -1) {
        std::vector<float> weights;
        for (const ConfigJson* entry : entries) {
            auto weight = entry->find("variant_weight");
            // An entry without a weight, or with one that cannot be converted, gets an equal share
            // of 1/n, whereas an explicit null counts as 0.
            float w = 1.0f / static_cast<float>(n);
            if (weight != entry->end()) {
                try {
                    w = weight->is_null() ? 0.0f : Configs::ToSingle(*weight);
                } catch (const std::exception&) {
                    const std::string text = weight->is_string() ? Engine::LogText::Excerpt(weight->get<std::string>())
                                                                 : Engine::JsonText::Excerpt(*weight);
                    Engine::Log::Error("Error converting weight " + text + ". Using the default value.");
                }
            }
            weights.push_back(w);
        }
        float sum = 0;
        for (float w : weights) sum += w;
        const float r = Engine::Random::Range(0.0f, sum);
        int32_t chosen = -1;
        float running = 0;
        for (size_t i = 0; i < n; ++i) {
            // Zero and negative weights never win.
            if (static_cast<double>(weights[i]) < 0.00001) continue;
            running += weights[i];
            // The first running total that reaches r wins. With weights 1, 0 and 3 the sum is 4;
            // for r = 2.5 the total 1 is too small, the zero is skipped, and the total 4 picks
            // index 2.
            if (r <= running) {
                chosen = static_cast<int32_t>(i);
                break;
            }
        }
        // Reached with no winner when every weight was skipped, for example 0 and 0; the first
        // variant is then taken.
        if (chosen < 0) chosen = 0;
        Engine::Log::Info("RemoteConfig: For optional value [" + key + "] the [" + std::to_string(chosen) +
                          "] key is selected.");
        Analytics::LogEvent("RemoteConfig", key, std::to_string(chosen), true);
        store.SetInt(storeKey, chosen);
        store.Save();
        stored = chosen;
    }
    // The list may have become shorter under the same version: a stored 5 with two entries reads
    // index 1. The stored number itself is not rewritten.
    const size_t index = static_cast<size_t>(std::clamp<int32_t>(stored, 0, static_cast<int32_t>(n) - 1));
    return VariantValue(*entries[index]);
}

void RemoteConfig::PrintError(const std::string& step, const std::string& message) {
    Engine::Log::Error("RemoteConfig." + step + ": " + message);
}

}  // namespace Tarq::Service
