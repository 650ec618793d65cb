#pragma once
// Remotely configured options with weighted A/B variants. The configuration data provider's
// "config" block is kept as "remote_config.json" in the persistent folder (seeded from the
// packaged copy on the first run) and loaded; each option has a "version" and a list of
// "variants", each with a "variant_weight" and a "variant_value". For every option one variant is
// drawn by weight once per option version and remembered in the settings store under
// "config-<key>-<version>", so a user keeps the variant until the version changes. Deep links
// override an option for the rest of the run: "abtest/<key>=<index>" picks a variant,
// "config/<key>=<value>" a value. Readers subscribe to OnFetchComplete and read again.
//
// Reads convert the option's value as ConfigValue.h says; T is bool, int32_t, int64_t, float,
// double, std::string, JsonObject or JsonList, or std::optional of one of them to tell "absent"
// apart. No failure escapes: it is logged ("RemoteConfig.<step>: <message>") and gives T's default.
// Main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "framework/KeyValueAnalyticsFilter.h"
#include "framework/Singleton.h"
#include "services/ConfigValue.h"
#include "services/IConfigDataProvider.h"

namespace Tarq::Service {

using Configs::ConfigJson;

// The variant draws ("RemoteConfig", action = key, label = index) as "Key" and "Value" parameters.
class RemoteConfigAnalyticsFilter : public KeyValueAnalyticsFilter {
public:
    RemoteConfigAnalyticsFilter() : KeyValueAnalyticsFilter("RemoteConfig") {}
};

class RemoteConfig : public Singleton<RemoteConfig>, public IRemoteConfig {
public:
    static constexpr const char* configFileName = "remote_config.json";
    static constexpr const char* ABTestUrlPattern = "abtest/(\\S*)=(\\d*)";
    static constexpr const char* ValueUrlPattern = "config/(\\S*)=(\\S*)";

    // Keeps the provider, follows its "config" answers, loads the stored (or packaged) file, then
    // takes the provider's answer if it has already arrived.
    void Init(std::shared_ptr<Configs::IConfigDataProvider> provider) override;
    bool IsLoaded() const { return json.has_value(); }
    Engine::Signal<>& OnFetchComplete() override { return _onFetchComplete; }

    template <typename T>
    T GetValue(const std::string& key);
    std::optional<ConfigJson> GetObjectValue(const std::string& key) override;
    std::optional<std::string> GetStringValue(const std::string& key) override {
        return GetValue<std::optional<std::string>>(key);
    }

    // The provider's event: a "config" answer is stored and loaded; other tags are ignored.
    void ConfigFetchCompleted(const std::string& tag);
    // A link that carries an override: true when it did.
    bool OpenURLManagerOpenedByURL(const std::string& url);

    // The path of the stored configuration.
    static std::string ConfigPath();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename T>
    std::optional<T> Read(const std::string& key);

    void LoadConfig();
    void ParseConfig();
    std::optional<ConfigJson> GetOptionForUrl(const std::string& key);
    std::optional<ConfigJson> GetOption(const std::string& key);
    static void PrintError(const std::string& step, const std::string& message);

    Engine::Signal<> _onFetchComplete;
    std::optional<ConfigJson> json;
    std::map<std::string, std::string> _abTestUrlParams;
    std::map<std::string, std::string> _valueUrlsParams;
    std::shared_ptr<Configs::IConfigDataProvider> _configDataProvider;
    Engine::Connection _providerConnection;
};

template <typename T>
T RemoteConfig::GetValue(const std::string& key) {
    if constexpr (IsOptional<T>::value)
        return Read<typename T::value_type>(key);
    else
        return Read<T>(key).value_or(T{});
}

template <typename T>
std::optional<T> RemoteConfig::Read(const std::string& key) {
    if (!json) return std::nullopt;
    try {
        std::optional<ConfigJson> value = GetOptionForUrl(key);
        if (!value) value = GetOption(key);
        if (!value) return std::nullopt;
        return Configs::ConvertValue<T>(*value);
    } catch (const std::exception& e) {
        PrintError("GetValue", e.what());
        return std::nullopt;
    }
}

}  // namespace Tarq::Service
