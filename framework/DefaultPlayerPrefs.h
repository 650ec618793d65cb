#pragma once
// IPlayerPrefs over the engine's settings store: a container name becomes a key suffix
// (key + "_" + container); a bool is the integer 1 or 0 (only 1 reads as true). DeleteAll and
// Save ignore the container: they empty or write the whole engine store.
#include "framework/IPlayerPrefs.h"

namespace Tarq {

class DefaultPlayerPrefs : public IPlayerPrefs {
public:
    static std::string Key(const std::string& key, const std::string& containerName);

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
};

}  // namespace Tarq
