#pragma once
// JSON helpers shared by the build-time readers of the GeoJSON catalogues.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "GeneratorFiles.h"

namespace JsonFiles {

inline nlohmann::json Read(const std::filesystem::path& path) {
    try {
        return nlohmann::json::parse(GeneratorFiles::ReadFile(path));
    } catch (const nlohmann::json::exception& e) {
        throw GeneratorFiles::Failure(path.string() + ": " + e.what());
    }
}

// The features of a GeoJSON feature collection.
inline const nlohmann::json& Features(const nlohmann::json& collection, const std::filesystem::path& path) {
    if (!collection.contains("features") || !collection["features"].is_array())
        throw GeneratorFiles::Failure(path.string() + ": no \"features\" array");
    return collection["features"];
}

}  // namespace JsonFiles
