#pragma once
// The key-value settings store: ints, floats and texts by key, kept in one JSON file per
// container in the persistent data folder ("settings/PlayerPrefs.json" for the engine's own store,
// "settings/<container>.json" for named containers). Read on first use; written by Save only.
//
// Save writes a temporary file beside the old one, flushes it to the disk and renames it over the
// old one, so a crash or a full disk during Save leaves the previous file whole. A file that cannot
// be read or parsed is logged, moved aside ("<file>.corrupt-<n>") and the store starts empty.
// Keys and texts that are not valid UTF-8 are saved with U+FFFD in place of each bad sequence;
// an entry of the file that is no int, float or text, or a number beyond the range of its kind,
// is refused alone (logged; the default stands) and the other entries are read.
// All operations are safe from any thread.
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class SettingsStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // The store behind the engine's settings (no container).
    static SettingsStore& Default();
    // The store of a named container (one file each); the same object for the same file, so the
    // container "PlayerPrefs" is the engine's own store.
    static SettingsStore& Container(const std::string& name);
    // Drops every cached store so that the next use reads the files again (tests: a new run).
    static void ForgetAll();

    explicit SettingsStore(std::string filePath);

    void SetInt(std::string_view key, int32_t value);
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0);
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string defaultValue = "");
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::optional<Value> Get(std::string_view key);

    // Writes the store to its file; false (logged) when that failed, the old file being intact.
    bool Save();
    const std::string& FilePath() const { return _path; }

private:
    void EnsureLoaded();
    void Load();
    void RefuseEntry(const std::string& key, const nlohmann::json& entry) const;

    std::string _path;
    std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
    bool _loaded = false;
};

}  // namespace Engine
