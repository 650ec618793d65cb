/*
 * Fills an empty catalogue cache from the data packaged with the application. SeedCache reads the
 * packaged master categories, collects the identifiers found in them and copies the page packaged
 * for each one, under the file name Request gives it. The master categories are written last, and
 * their presence is what stops a later run.
 */
#include "satellites/catalogue/PackagedCatalogue.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "satellites/catalogue/Request.h"
#include "sky/catalogue/PackagedData.h"

namespace Tarq::Sky::Satellites {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> Packaged(const std::string& name) {
    return PackagedData::ReadBytes(PackagedData::PathOf(std::string(PackagedCatalogue::Folder) + "/" + name));
}

// The identifiers of the categories and their sub-categories, depth first.
void Identifiers(const Json& categories, std::vector<std::string>& out) {
    // Also ends the recursion: a "categories" member that is no array adds nothing.
    if (!categories.is_array()) return;
    for (const Json& category : categories) {
        if (!category.is_object()) continue;
        if (auto id = category.find("id"); id != category.end() && id->is_string()) out.push_back(id->get<std::string>());
        if (auto sub = category.find("categories"); sub != category.end()) Identifiers(*sub, out);
    }
}

bool Copy(const std::string& bytes, const std::string& target) {
    // A page that can't be written is logged and the others still follow; just the last copy
    // decides the result.
    if (Engine::AtomicFile::Write(target, bytes)) return true;
    Engine::Log::Error("PackagedCatalogue.SeedCache: can't write " + target);
    return false;
}

}  // namespace

bool PackagedCatalogue::SeedCache() {
    const fs::path folder = Request::CacheFolder();
    const fs::path categoriesPath = folder / Request::CategoriesFileName;
    std::error_code ec;
    if (fs::exists(categoriesPath, ec)) return false;
    const auto categories = Packaged(Request::CategoriesFileName);
    if (!categories) {
        Engine::Log::Error("PackagedCatalogue.SeedCache: the application carries no satellite catalogue");
        return false;
    }
    std::vector<std::string> identifiers;
    try {
        // Decoded for the identifiers alone; the bytes copied are the packaged ones. FromCbor
        // throws on text nested deeper than 256 levels, which also bounds the recursion of
        // Identifiers.
        const std::vector<std::uint8_t> bytes(categories->begin(), categories->end());
        Identifiers(Engine::JsonText::FromCbor<Json>(bytes, false), identifiers);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("PackagedCatalogue.SeedCache: the packaged categories can't be read: ") + e.what());
        return false;
    }
    for (const auto& identifier : identifiers) {
        auto name = Request::CategoryFileName(identifier);
        // An empty identifier has no file name. An identifier without a packaged page, as a master
        // category may be, is passed over below without a log line.
        if (!name || fs::exists(folder / *name, ec)) continue;
        if (auto page = Packaged(*name)) Copy(*page, (folder / *name).string());
    }
    // Last: the master categories tell that the cache holds a catalogue.
    return Copy(*categories, categoriesPath.string());
}

}  // namespace Tarq::Sky::Satellites
