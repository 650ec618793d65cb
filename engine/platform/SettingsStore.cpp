#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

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

std::string SettingsFolder() { return Application::persistentDataPath() + "/settings"; }

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SettingsStore& SettingsStore::Default() { return Container(""); }

SettingsStore& SettingsStore::Container(const std::string& name) {
    std::lock_guard lock(registryMutex);
    auto& slot = Stores()[name];
    if (!slot) {
        std::string file = name.empty() ? std::string("PlayerPrefs") : FileNameFor(name);
        slot = std::make_unique<SettingsStore>(SettingsFolder() + "/" + file + ".json");
    }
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
            if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry '" + key + "'");
            if (entry.contains("int") && entry["int"].is_number_integer())
                values[key] = entry["int"].get<int32_t>();
            else if (entry.contains("float") && entry["float"].is_number())
                values[key] = entry["float"].get<float>();
            else if (auto special = entry.contains("float") ? NonFiniteFrom(entry["float"]) : std::nullopt)
                values[key] = *special;
            else if (entry.contains("string") && entry["string"].is_string())
                values[key] = entry["string"].get<std::string>();
            else
                throw std::runtime_error("bad entry '" + key + "'");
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
    std::string text = doc.dump(1) + "\n";

    std::string folder = fs::path(_path).parent_path().string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string temp = _path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("SettingsStore.Save: can't create " + temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), _path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("SettingsStore.Save: can't write " + _path + ": " + std::strerror(err) +
                   "; the previous settings file is kept");
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace Engine
