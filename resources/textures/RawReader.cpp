/*
 * Holds the steps shared by the file readers: CheckSize refuses a header's size before it is used,
 * and ReadLevel walks the mip levels, stored one after another from the largest down, to the one
 * wanted.
 */
#include "resources/textures/RawReader.h"

#include <algorithm>

#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"

namespace Tarq::EngineRawLoader {

bool RawReader::CheckSize(const char* who, uint32_t width, uint32_t height) {
    if (width == 0 || height == 0) return Fail(std::string(who) + ": the header gives no size");
    // Compared as unsigned, before the sizes are turned into int further on.
    if (width > uint32_t(Engine::ImageConversion::MaxSide) || height > uint32_t(Engine::ImageConversion::MaxSide))
        return Fail(std::string(who) + ": " + std::to_string(width) + " x " + std::to_string(height) +
                    " is larger than a texture can be");
    return true;
}

bool RawReader::ReadLevel(BinaryReader& reader, const char* who, int texSize, uint32_t width, uint32_t height) {
    // Cleared first, so a failed call leaves neither bytes nor a width from an earlier one.
    _imageData.clear();
    _levelWidth = 0;
    // The width never halves below 1, so a target of 0 could not be reached, and a negative size
    // would become a huge unsigned one.
    if (texSize < 1) return Fail(std::string(who) + ": desired size " + std::to_string(texSize) + " is not positive");
    const auto info = Engine::TextureFormatInfo::Of(TexFormat());
    const auto bytesOf = [&](uint32_t w, uint32_t h) {
        return static_cast<uint64_t>(info.LevelBytes(static_cast<int>(w), static_cast<int>(h)));
    };
    const auto shortFile = [&](uint32_t w, uint64_t need) {
        return Fail(std::string(who) + ": the file is too short: the level of " + std::to_string(w) + " pixels needs " +
                    std::to_string(need) + " bytes at offset " + std::to_string(reader.Position()) + ", the file has " +
                    std::to_string(reader.Length()));
    };
    uint32_t w = width, h = height;
    const uint32_t target = std::min<uint32_t>(static_cast<uint32_t>(texSize), width);
    // With a width of 1024 and a desired size of 300, the levels of 1024 and 512 are skipped and
    // 256 is read; with 4096 the target is 1024 and nothing is skipped.
    while (w > target) {
        const uint64_t skip = bytesOf(w, h);
        if (!reader.Skip(skip)) return shortFile(w, skip);
        w = std::max<uint32_t>(1, w / 2);
        h = std::max<uint32_t>(1, h / 2);
    }
    const uint64_t need = bytesOf(w, h);
    if (!reader.ReadBytes(need, _imageData)) return shortFile(w, need);
    _levelWidth = static_cast<int>(w);
    return true;
}

}  // namespace Tarq::EngineRawLoader
