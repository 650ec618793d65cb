#pragma once
// Pixel layouts of textures (the engine's texture formats). The enumerators keep their order (other
// tables index them); new ones are appended. Each format's bytes, block size and channels are
// described by TextureFormatInfo (Texture2D.h).
namespace Engine {

enum class TextureFormat {
    Alpha8,
    ARGB4444,
    RGB24,
    RGBA32,
    ARGB32,
    RGB565,
    R16,
    DXT1,
    DXT5,
    RGBA4444,
    BGRA32,
    RHalf,
    RGHalf,
    RGBAHalf,
    RFloat,
    RGFloat,
    RGBAFloat,
    YUY2,
    PVRTC_RGB2,
    PVRTC_RGBA2,
    PVRTC_RGB4,
    PVRTC_RGBA4,
    ETC_RGB4,
    EAC_R,
    EAC_RG_SIGNED,
    ETC2_RGB,
    ETC2_RGBA1,
    ETC2_RGBA8,
    ASTC_4x4,
    ASTC_5x5,
    ASTC_6x6,
    ASTC_8x8,
    ASTC_10x10,
    ASTC_12x12,
    // Its own block layout (explicit 4-bit alpha), not to be read as RGBA32.
    DXT3,
    // One 8-bit channel, read as red (R8) or as grey in every colour channel with opaque alpha.
    R8,
    Luminance8,
};

}  // namespace Engine
