#include "engine/platform/SettingsStore.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/AtomicFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::mutex registryMutex;
std::map<std::string, std::unique_ptr<SettingsStore>>& Stores() {
    static std::map<std::string, std::unique_ptr<SettingsStore>> stores;
    return stores;
}

// The value under key when it holds a T; defaultValue when the key is missing or holds another type.
template <typename T, typename Values>
T StoredOr(const Values& values, std::string_view key, T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    auto* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

// Container names become file names: keep the safe characters, escape the rest.
std::string FileNameFor(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    if (out.empty() || out[0] == '.') out = "%" + out;
    return out;
}

// JSON has no NaN or infinity (they would be written as null and make the whole file unreadable),
// so those floats are kept as texts.
std::string NonFiniteText(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return "";
}

std::optional<float> NonFiniteFrom(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// The file's number when it fits in 32 bits: a wider one would wrap (4294967297 would read as 1).
std::optional<int32_t> Int32From(const json& value) {
    if (value.is_number_unsigned()) {
        auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    auto i = value.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(i);
}

// A finite number beyond the range of a float has no float value (the conversion is undefined).
std::optional<float> FloatFrom(const json& value) {
    double d = value.get<double>();
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::string SettingsFolder() { return Application::persistentDataPath() + "/settings"; }

}  // namespace

SettingsStore& SettingsStore::Default() { return Container(""); }

SettingsStore& SettingsStore::Container(const std::string& name) {
    // Keyed by the file, not the name: the engine's own store and a container named
    // "PlayerPrefs" share one file, so they must be one store, or each Save would drop the
    // other's keys.
    std::string file = SettingsFolder() + "/" + (name.empty() ? std::string("PlayerPrefs") : FileNameFor(name)) + ".json";
    std::lock_guard lock(registryMutex);
    auto& slot = Stores()[file];
    if (!slot) slot = std::make_unique<SettingsStore>(file);
    return *slot;
}

void SettingsStore::ForgetAll() {
    std::lock_guard lock(registryMutex);
    Stores().clear();
}

SettingsStore::SettingsStore(std::string filePath) : _path(std::move(filePath)) {}

void SettingsStore::EnsureLoaded() {
    if (!_loaded) {
        _loaded = true;
        Load();
    }
}

void SettingsStore::Load() {
    std::error_code ec;
    if (!fs::exists(_path, ec)) return;
    std::string why;
    try {
        std::ifstream in(_path, std::ios::binary);
        if (!in) throw std::runtime_error(std::strerror(errno));
        std::stringstream text;
        text << in.rdbuf();
        if (in.bad()) throw std::runtime_error("read error");
        json doc = JsonText::Parse(text.str());
        if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
            throw std::runtime_error("not a settings file");
        std::map<std::string, Value, std::less<>> values;
        for (auto& [key, entry] : doc["values"].items()) {
            if (!entry.is_object() || entry.size() != 1) {
                RefuseEntry(key, entry);
                continue;
            }
            if (entry.contains("int") && entry["int"].is_number_integer()) {
                if (auto i = Int32From(entry["int"]))
                    values[key] = *i;
                else
                    Log::Error("SettingsStore: " + _path + ": '" + key + "' holds " + entry["int"].dump() +
                               ", outside the range of an int; the default stands");
            } else if (entry.contains("float") && entry["float"].is_number()) {
                if (auto f = FloatFrom(entry["float"]))
                    values[key] = *f;
                else
                    Log::Error("SettingsStore: " + _path + ": '" + key + "' holds " + entry["float"].dump() +
                               ", outside the range of a float; the default stands");
            } else if (auto special = entry.contains("float") ? NonFiniteFrom(entry["float"]) : std::nullopt)
                values[key] = *special;
            else if (entry.contains("string") && entry["string"].is_string())
                values[key] = entry["string"].get<std::string>();
            else
                RefuseEntry(key, entry);
        }
        _values = std::move(values);
        return;
    } catch (const std::exception& e) {
        why = e.what();
    }
    // Keep the unreadable file for a person to look at; start empty.
    std::string aside;
    for (int n = 1;; ++n) {
        aside = _path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(_path, aside, ec);
    Log::Error("SettingsStore: can't read " + _path + ": " + why + "; " +
               (ec ? "could not move it aside: " + ec.message() : "moved aside to " + aside) +
               "; starting with empty settings");
    _values.clear();
}

// One entry that is no int, float or text ("bad": {"int": "x"}) is refused alone, as a number out
// of range is: the other settings of the file stand.
void SettingsStore::RefuseEntry(const std::string& key, const nlohmann::json& entry) const {
    Log::Error("SettingsStore.Load: " + _path + ": '" + LogText::Excerpt(key) + "' holds " + JsonText::Excerpt(entry) +
               ", which is no int, float or text; the default stands");
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    _values.insert_or_assign(std::string(key), value);
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    return StoredOr<int32_t>(_values, key, defaultValue);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    _values.insert_or_assign(std::string(key), value);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    return StoredOr<float>(_values, key, defaultValue);
}

void SettingsStore::SetString(std::string_view key, std::string value) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    _values.insert_or_assign(std::string(key), std::move(value));
}

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    return StoredOr<std::string>(_values, key, std::move(defaultValue));
}

bool SettingsStore::HasKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    return _values.find(key) != _values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    _values.clear();
}

std::optional<SettingsStore::Value> SettingsStore::Get(std::string_view key) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool SettingsStore::Save() {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    json values = json::object();
    for (const auto& [key, value] : _values) {
        if (auto* i = std::get_if<int32_t>(&value))
            values[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            values[key] = {{"float", NonFiniteText(*f).empty() ? json(*f) : json(NonFiniteText(*f))}};
        else
            values[key] = {{"string", std::get<std::string>(value)}};
    }
    json doc = {{"format", "zandrel-settings"}, {"version", 1}, {"values", std::move(values)}};
    // Keys and texts that are not valid UTF-8 are stored with U+FFFD in place of each bad
    // sequence: JSON holds only UTF-8, and refusing them would make every later Save fail too.
    std::string text = doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error;
    if (!AtomicFile::Write(_path, text, &error)) {
        Log::Error("SettingsStore.Save: can't write " + _path + ": " + error + "; the previous settings file is kept");
        return false;
    }
    return true;
}

}  // namespace Engine
