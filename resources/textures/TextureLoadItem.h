#pragma once
// The identity of one texture-file request: the file's path without extension (a file system
// path, or a package address "jar:file://" + archive + "!/" + entry) and the wanted texture edge
// in pixels. Items compare by value (the path ordinally, and the size).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Tarq {

struct TextureLoadItem {
    static constexpr int32_t DefaultDesiredSize = 4096;

    TextureLoadItem() = default;
    explicit TextureLoadItem(std::string path, int32_t size = DefaultDesiredSize)
        : filePath(std::move(path)), desiredSize(size) {}

    std::string filePath;
    int32_t desiredSize = DefaultDesiredSize;

    bool operator==(const TextureLoadItem& other) const {
        return desiredSize == other.desiredSize && filePath == other.filePath;
    }
    // The path, a space and the size.
    std::string ToString() const { return filePath + " " + std::to_string(desiredSize); }

    struct Hash {
        size_t operator()(const TextureLoadItem& item) const {
            return std::hash<std::string>()(item.filePath) * 31 + std::hash<int32_t>()(item.desiredSize);
        }
    };
};

}  // namespace Tarq
