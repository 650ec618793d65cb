/*
 * Keeps constants in a mutex-guarded map under "<class>.<field>" and falls back to the engine's
 * settings when the map has no entry, so a value set in code wins over a build setting.
 */
#include "framework/ConfigurationConstants.h"

#include <map>
#include <mutex>

#include "engine/core/Config.h"

namespace Tarq {
namespace {

std::mutex mutex;
std::map<std::string, std::string>& Table() {
    static std::map<std::string, std::string> table;
    return table;
}

}  // namespace

void ConfigurationConstants::SetConstant(const std::string& className, const std::string& field, std::string value) {
    std::lock_guard lock(mutex);
    Table()[className + "." + field] = std::move(value);
}

std::optional<std::string> ConfigurationConstants::Find(const std::string& className, const std::string& field) {
    std::string key = className + "." + field;
    {
        std::lock_guard lock(mutex);
        // An entry set to an empty text still counts as found, whereas an empty setting below
        // counts as unknown.
        if (auto it = Table().find(key); it != Table().end()) return it->second;
    }
    std::string setting = Engine::Config::Get(key);
    if (!setting.empty()) return setting;
    return std::nullopt;
}

void ConfigurationConstants::ResetForTesting() {
    std::lock_guard lock(mutex);
    Table().clear();
}

}  // namespace Tarq
