/*
 * Answers tag lookups from data held in memory: a mapping handed over as a whole, and tables
 * loaded from disk on first use. MapTag consults only the mapping and Localize only the tables, so
 * the caller combines them. There is no lock here.
 */
#include "framework/LocalizationModifier.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "framework/Extensions.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/Utils.h"

namespace Tarq {

LocalizationModifier::LocalizationModifier(std::string url) : _url(std::move(url)) {}

bool LocalizationModifier::MapTag(std::string_view tag, std::string_view table, std::string& mappedTag) {
    // Cleared first, so a false answer never leaves an earlier value behind.
    mappedTag.clear();
    if (tag.empty() || table.empty() || _mapping.empty()) return false;
    auto t = _mapping.find(std::string(table));
    if (t == _mapping.end()) return false;
    auto m = t->second.find(std::string(tag));
    if (m == t->second.end()) return false;
    mappedTag = m->second;
    return true;
}

std::optional<std::string> LocalizationModifier::Localize(std::string_view tag, std::string_view table,
                                                          std::string_view language, bool nullIfFail) {
    auto fail = [&]() -> std::optional<std::string> {
        return nullIfFail ? std::nullopt : std::optional<std::string>(tag);
    };
    if (tag.empty() || table.empty() || language.empty()) return fail();
    // zh_TW with table "main" gives "zh_main".
    const std::string name = Localization::LanguagePath(language) + "_" + std::string(table);
    auto it = _tables.find(name);
    if (it == _tables.end()) {
        StringList loaded;
        if (Paths::PersistentDataPath.empty()) Paths::InitApplicationPaths();
        std::string path = Paths::PersistentDataPath + "/" + FolderName + "/" + name + ".strings";
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            try {
                auto text = Utils::ReadAllText(path);
                // If reading throws, loaded is still empty.
                loaded = StringList::Read(text);
            } catch (const std::exception& e) {
                Engine::Log::Error("LocalizationModifier.Localize: can't read " + path + ": " + e.what());
            }
        }
        // Stored even when empty, so a missing or broken file is tried and logged only once until
        // ForgetTables.
        it = _tables.emplace(name, std::move(loaded)).first;
    }
    if (const std::string* value = it->second.Find(tag)) return *value;
    return fail();
}

void LocalizationModifier::SetMapping(std::map<std::string, std::map<std::string, std::string>> mapping) {
    // Replaced before the signal, so subscribers already see the new mapping.
    _mapping = std::move(mapping);
    Extensions::Raise(_mappingUpdated);
}

}  // namespace Tarq
