/*
 * Keeps named texts in one map, filled from the JSON file on the first Get or Set after start or
 * Reset. Each public method takes the mutex, and LoadLocked relies on its caller holding it.
 */
#include "engine/core/Config.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

std::mutex mutex;
std::map<std::string, std::string, std::less<>> values;
bool loaded = false;

void LoadLocked() {
    if (loaded) return;
    // Set before reading, so a file that can't be read is tried and logged once, not on each Get.
    loaded = true;
    const char* file = std::getenv("ZANDREL_CONFIG");
    if (!file || !*file) return;
    try {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("can't open the file");
        std::stringstream text;
        text << in.rdbuf();
        auto doc = JsonText::Parse(text.str());
        for (auto& [k, v] : doc.items())
            if (v.is_string()) values[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        Log::Error(std::string("Config: can't read ") + file + ": " + e.what());
    }
}

}  // namespace

std::string Config::Get(std::string_view name) {
    std::lock_guard lock(mutex);
    LoadLocked();
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

void Config::Set(std::string_view name, std::string value) {
    std::lock_guard lock(mutex);
    // Loading first lets the value set here replace the file's; a later load would overwrite it.
    LoadLocked();
    values[std::string(name)] = std::move(value);
}

void Config::Reset() {
    std::lock_guard lock(mutex);
    values.clear();
    loaded = false;
}

}  // namespace Engine
