#pragma once
// PowerVR texture files with the legacy (version 2) header: 52 bytes, thirteen little-endian
// 32-bit words, then the mip levels, largest first. The low byte of dwpfFlags is the pixel type;
// dwPVR must be the tag "PVR!". PVRTC (2 and 4 bits per pixel), ETC1, DXT1, DXT5 and the
// uncompressed RGBA 8888, RGB 888, I 8 and A 8 types are read; any other type is refused.
#include <cstdint>

#include "resources/textures/RawReader.h"

namespace Tarq::EngineRawLoader {

class PVRImage : public RawReader {
public:
    // "PVR!" read as a little-endian word.
    static constexpr uint32_t PVRTag = 0x21525650;

    // The legacy header's pixel types, with their published names and values (the MGL, OpenGL,
    // Direct3D and first Ericsson ranges; the later ones are not named here and read as unknown).
    enum class PixelFormat : uint32_t {
        MGLPT_ARGB_4444 = 0, MGLPT_ARGB_1555, MGLPT_RGB_565, MGLPT_RGB_555, MGLPT_RGB_888, MGLPT_ARGB_8888,
        MGLPT_ARGB_8332, MGLPT_I_8, MGLPT_AI_88, MGLPT_1_BPP, MGLPT_VY1UY0, MGLPT_Y1VY0U, MGLPT_PVRTC2 = 12,
        MGLPT_PVRTC4 = 13,
        OGL_RGBA_4444 = 16, OGL_RGBA_5551, OGL_RGBA_8888 = 18, OGL_RGB_565, OGL_RGB_555, OGL_RGB_888 = 21,
        OGL_I_8 = 22, OGL_AI_88, OGL_PVRTC2 = 24, OGL_PVRTC4 = 25, OGL_BGRA_8888, OGL_A_8 = 27, OGL_PVRTCII4,
        OGL_PVRTCII2,
        D3D_DXT1 = 32, D3D_DXT2, D3D_DXT3, D3D_DXT4, D3D_DXT5 = 36, D3D_RGB_332, D3D_AL_44, D3D_LVU_655,
        D3D_XLVU_8888, D3D_QWVU_8888, D3D_ABGR_2101010, D3D_ARGB_2101010, D3D_AWVU_2101010, D3D_GR_1616,
        D3D_VU_1616, D3D_ABGR_16161616, D3D_R16F, D3D_GR_1616F, D3D_ABGR_16161616F, D3D_R32F, D3D_GR_3232F,
        D3D_ABGR_32323232F,
        ETC_RGB_4BPP = 54,
        END_OF_PIXEL_TYPES = 182,
        UNKNOWN = 0x0FFFFFFF,
    };

    struct PVRStruct {
        uint32_t dwHeaderSize = 0, dwHeight = 0, dwWidth = 0, dwMipMapCount = 0, dwpfFlags = 0, dwDataSize = 0,
                 dwBitCount = 0, dwRBitMask = 0, dwGBitMask = 0, dwBBitMask = 0, dwAlphaBitMask = 0, dwPVR = 0,
                 dwNumSurfs = 0;
    };

    bool Parse(BinaryReader& reader) override;
    bool ReadDataLevel(BinaryReader& reader, int texSize) override;
    Engine::TextureFormat TexFormat() const override;
    int Width() const override { return static_cast<int>(header.dwWidth); }
    int Height() const override { return static_cast<int>(header.dwHeight); }

    // The thirteen words; false when the file ends first.
    bool ReadHeader(BinaryReader& reader, PVRStruct& into);
    // The pixel type of the header and its bits per pixel (UNKNOWN and 0 for a type not read).
    static PixelFormat GetFormat(const PVRStruct& h, uint32_t& bitsPerPixel);

    PVRStruct header;
    PixelFormat pixelFormat = PixelFormat::UNKNOWN;
};

}  // namespace Tarq::EngineRawLoader
