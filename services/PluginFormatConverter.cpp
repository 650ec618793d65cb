/*
 * Translates a plugin's numeric texture format code into the engine's format through a fixed
 * table, with RGBA32 for codes outside it.
 */
#include "services/PluginFormatConverter.h"

#include <array>
#include <cstddef>

namespace Tarq {

using F = Engine::TextureFormat;

Engine::TextureFormat PluginFormatConverter::engineFormat(int32_t pluginFormat) {
    // Index = code - 1. Some codes share a format (23/24, 25/32, 27/28, 33..38 and 39..44).
    static constexpr std::array<F, 44> table{
        F::Alpha8,     F::ARGB4444,   F::RGB24,      F::RGBA32,      F::ARGB32,     F::RGB565,      F::R16,
        F::DXT1,       F::DXT5,       F::RGBA4444,   F::BGRA32,      F::RHalf,      F::RGHalf,      F::RGBAHalf,
        F::RFloat,     F::RGFloat,    F::RGBAFloat,  F::YUY2,        F::PVRTC_RGB2, F::PVRTC_RGBA2, F::PVRTC_RGB4,
        F::PVRTC_RGBA4, F::ETC_RGB4,  F::ETC_RGB4,   F::ETC2_RGBA8,  F::EAC_R,      F::Alpha8,      F::Alpha8,
        F::EAC_RG_SIGNED, F::ETC2_RGB, F::ETC2_RGBA1, F::ETC2_RGBA8, F::ASTC_4x4,   F::ASTC_5x5,    F::ASTC_6x6,
        F::ASTC_8x8,   F::ASTC_10x10, F::ASTC_12x12, F::ASTC_4x4,    F::ASTC_5x5,   F::ASTC_6x6,    F::ASTC_8x8,
        F::ASTC_10x10, F::ASTC_12x12,
    };
    // Has to precede the lookup: code 0 would give index -1, which turns into a huge size_t. Codes
    // 1 and 44 are the ends, reading entries 0 (Alpha8) and 43 (ASTC_12x12).
    if (pluginFormat < 1 || pluginFormat > 44) return F::RGBA32;
    return table[static_cast<size_t>(pluginFormat - 1)];
}

}  // namespace Tarq
