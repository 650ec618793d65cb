#pragma once
// The typed front of the settings store: no container (every caller of this system) goes to the
// engine's store under the bare key; a container name goes to the platform's shared-preference
// file of that name. Callers write, then Save() to make the value durable at once.
#include <memory>

#include "framework/AndroidPlayerPrefs.h"
#include "framework/DefaultPlayerPrefs.h"

namespace Tarq {

class PlayerPrefsEx {
public:
    static DefaultPlayerPrefs& DefaultImpl();
    static AndroidPlayerPrefs& NativeImpl();

    static void SetBool(const std::string& key, bool value, const std::string& containerName = "");
    static bool GetBool(const std::string& key, bool defaultValue = false, const std::string& containerName = "");
    static void SetInt(const std::string& key, int32_t value, const std::string& containerName = "");
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0, const std::string& containerName = "");
    static void SetFloat(const std::string& key, float value, const std::string& containerName = "");
    static float GetFloat(const std::string& key, float defaultValue = 0, const std::string& containerName = "");
    static void SetString(const std::string& key, const std::string& value, const std::string& containerName = "");
    static std::string GetString(const std::string& key, const std::string& defaultValue = "",
                                 const std::string& containerName = "");
    static bool HasKey(const std::string& key, const std::string& containerName = "");
    static void DeleteKey(const std::string& key, const std::string& containerName = "");
    static void DeleteAll(const std::string& containerName = "");
    static void Save(const std::string& containerName = "");

private:
    static IPlayerPrefs& For(const std::string& containerName);
};

}  // namespace Tarq
