/*
 * Declares typed reads and writes, key removal and saving for a key-value store, all pure virtual,
 * so callers depend on no particular storage. The container is named on every call rather than
 * held as state, and each getter takes the caller's own fallback value.
 */
#pragma once
// A persistent key-value store; `containerName` empty means no container.
#include <cstdint>
#include <string>

namespace Tarq {

class IPlayerPrefs {
public:
    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~IPlayerPrefs() = default;
    virtual void SetBool(const std::string& key, bool value, const std::string& containerName) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue, const std::string& containerName) = 0;
    // A wider integer is converted to 32 bits at the call, before the store sees it.
    virtual void SetInt(const std::string& key, int32_t value, const std::string& containerName) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue, const std::string& containerName) = 0;
    virtual void SetFloat(const std::string& key, float value, const std::string& containerName) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue, const std::string& containerName) = 0;
    virtual void SetString(const std::string& key, const std::string& value, const std::string& containerName) = 0;
    // Returned by value, so the result stays valid whatever is written or deleted afterwards.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue,
                                  const std::string& containerName) = 0;
    virtual bool HasKey(const std::string& key, const std::string& containerName) = 0;
    virtual void DeleteKey(const std::string& key, const std::string& containerName) = 0;
    virtual void DeleteAll(const std::string& containerName) = 0;
    virtual void Save(const std::string& containerName) = 0;
};

}  // namespace Tarq
