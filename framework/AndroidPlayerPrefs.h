#pragma once
// IPlayerPrefs over the platform's shared-preference file named by the container, reached through
// the current activity. Each change is committed at once; every proxy is released before the call
// returns, also on failure; bridge failures reach the caller.
#include <optional>

#include "engine/platform/AndroidBridge.h"
#include "framework/IPlayerPrefs.h"

namespace Tarq {

class AndroidPlayerPrefs : public IPlayerPrefs {
public:
    void SetBool(const std::string& key, bool value, const std::string& containerName) override;
    bool GetBool(const std::string& key, bool defaultValue, const std::string& containerName) override;
    void SetInt(const std::string& key, int32_t value, const std::string& containerName) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue, const std::string& containerName) override;
    void SetFloat(const std::string& key, float value, const std::string& containerName) override;
    float GetFloat(const std::string& key, float defaultValue, const std::string& containerName) override;
    void SetString(const std::string& key, const std::string& value, const std::string& containerName) override;
    std::string GetString(const std::string& key, const std::string& defaultValue,
                          const std::string& containerName) override;
    bool HasKey(const std::string& key, const std::string& containerName) override;
    void DeleteKey(const std::string& key, const std::string& containerName) override;
    void DeleteAll(const std::string& containerName) override;
    void Save(const std::string& containerName) override;

    // MODE_PRIVATE of the platform's context class, read once.
    int32_t ContentMode();

private:
    Engine::Android::JavaObject Preferences(const std::string& containerName);
    template <typename F>
    void Edit(const std::string& containerName, F&& change);

    std::optional<int32_t> _modePrivate;
};

}  // namespace Tarq
