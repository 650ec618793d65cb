/*
 * Forwards typed preference reads and writes to the engine's default settings store, once the key
 * and container name are joined into one flat key. Nothing is cached here, so each call goes to
 * the store. A reader must pass the same container name as the writer, or it looks at a different
 * entry.
 */
#include "framework/DefaultPlayerPrefs.h"

#include "engine/platform/SettingsStore.h"

namespace Tarq {
namespace {
Engine::SettingsStore& Store() { return Engine::SettingsStore::Default(); }
}  // namespace

// An empty container leaves the key as it is: "volume" stays "volume", while container "p1" gives
// "volume_p1".
std::string DefaultPlayerPrefs::Key(const std::string& key, const std::string& containerName) {
    return containerName.empty() ? key : key + "_" + containerName;
}

void DefaultPlayerPrefs::SetBool(const std::string& key, bool value, const std::string& c) {
    Store().SetInt(Key(key, c), value ? 1 : 0);
}
bool DefaultPlayerPrefs::GetBool(const std::string& key, bool defaultValue, const std::string& c) {
    // The raw variant is read so that a missing key and an entry of another type both give the
    // default. An integer other than 1 counts as present: a stored 2 with default true reads as
    // false, not as the default.
    auto v = Store().Get(Key(key, c));
    if (!v || !std::holds_alternative<int32_t>(*v)) return defaultValue;
    return std::get<int32_t>(*v) == 1;
}
void DefaultPlayerPrefs::SetInt(const std::string& key, int32_t value, const std::string& c) {
    Store().SetInt(Key(key, c), value);
}
int32_t DefaultPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue, const std::string& c) {
    return Store().GetInt(Key(key, c), defaultValue);
}
void DefaultPlayerPrefs::SetFloat(const std::string& key, float value, const std::string& c) {
    Store().SetFloat(Key(key, c), value);
}
float DefaultPlayerPrefs::GetFloat(const std::string& key, float defaultValue, const std::string& c) {
    return Store().GetFloat(Key(key, c), defaultValue);
}
void DefaultPlayerPrefs::SetString(const std::string& key, const std::string& value, const std::string& c) {
    Store().SetString(Key(key, c), value);
}
std::string DefaultPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue,
                                          const std::string& c) {
    return Store().GetString(Key(key, c), defaultValue);
}
bool DefaultPlayerPrefs::HasKey(const std::string& key, const std::string& c) { return Store().HasKey(Key(key, c)); }
void DefaultPlayerPrefs::DeleteKey(const std::string& key, const std::string& c) { Store().DeleteKey(Key(key, c)); }
void DefaultPlayerPrefs::DeleteAll(const std::string&) { Store().DeleteAll(); }
void DefaultPlayerPrefs::Save(const std::string&) { Store().Save(); }

}  // namespace Tarq
