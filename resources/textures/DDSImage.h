#pragma once
// DirectDraw Surface files with DXT block compression (DXT1, DXT3, DXT5): a 128-byte header
// (magic "DDS ", then the 124-byte DDS_HEADER with its pixel format, all little-endian), then
// the mip levels, largest first, each level's 4 x 4 blocks in row order. The format comes from
// the pixel format's FourCC; a file without it, or with another code, is refused.
#include <cstdint>
#include <optional>
#include <vector>

#include "resources/textures/RawReader.h"

namespace Tarq::EngineRawLoader {

class DDSImage : public RawReader {
public:
    // The published DDS flag and code values.
    static constexpr uint32_t DDSD_CAPS = 0x1, DDSD_HEIGHT = 0x2, DDSD_WIDTH = 0x4, DDSD_PITCH = 0x8,
                              DDSD_PIXELFORMAT = 0x1000, DDSD_MIPMAPCOUNT = 0x20000, DDSD_LINEARSIZE = 0x80000,
                              DDSD_DEPTH = 0x800000;
    static constexpr uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_ALPHA = 0x2, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40,
                              DDPF_YUV = 0x200, DDPF_LUMINANCE = 0x20000;
    static constexpr uint32_t DDSCAPS_COMPLEX = 0x8, DDSCAPS_TEXTURE = 0x1000, DDSCAPS_MIPMAP = 0x400000,
                              DDSCAPS2_CUBEMAP = 0x200, DDSCAPS2_CUBEMAP_POSITIVEX = 0x400,
                              DDSCAPS2_CUBEMAP_NEGATIVEX = 0x800, DDSCAPS2_CUBEMAP_POSITIVEY = 0x1000,
                              DDSCAPS2_CUBEMAP_NEGATIVEY = 0x2000, DDSCAPS2_CUBEMAP_POSITIVEZ = 0x4000,
                              DDSCAPS2_CUBEMAP_NEGATIVEZ = 0x8000, DDSCAPS2_VOLUME = 0x200000;
    static constexpr uint32_t FOURCC_DXT1 = 0x31545844, FOURCC_DXT2 = 0x32545844, FOURCC_DXT3 = 0x33545844,
                              FOURCC_DXT4 = 0x34545844, FOURCC_DXT5 = 0x35545844, FOURCC_ATI1 = 0x31495441,
                              FOURCC_ATI2 = 0x32495441, FOURCC_RXGB = 0x42475852, FOURCC_DOLLARNULL = 0x24,
                              FOURCC_oNULL = 0x6f, FOURCC_pNULL = 0x70, FOURCC_qNULL = 0x71, FOURCC_rNULL = 0x72,
                              FOURCC_sNULL = 0x73, FOURCC_tNULL = 0x74;

    enum class PixelFormat : int32_t {
        RGBA = 0, RGB = 1, DXT1 = 2, DXT2 = 3, DXT3 = 4, DXT4 = 5, DXT5 = 6, THREEDC = 7, ATI1N = 8, LUMINANCE = 9,
        LUMINANCE_ALPHA = 10, RXGB = 11, A16B16G16R16 = 12, R16F = 13, G16R16F = 14, A16B16G16R16F = 15,
        R32F = 16, G32R32F = 17, A32B32G32R32F = 18, UNKNOWN = 19,
    };

    struct DDSStruct {
        struct pixelformatstruct {
            uint32_t size = 0, flags = 0, fourcc = 0, rgbbitcount = 0, rbitmask = 0, gbitmask = 0, bbitmask = 0,
                     alphabitmask = 0;
        };
        struct ddscapsstruct {
            uint32_t caps1 = 0, caps2 = 0, caps3 = 0, caps4 = 0;
        };
        uint32_t size = 0, flags = 0, height = 0, width = 0, sizeorpitch = 0, depth = 0, mipmapcount = 0,
                 alphabitdepth = 0;
        uint32_t reserved[10] = {};
        pixelformatstruct pixelformat;
        ddscapsstruct ddscaps;
        uint32_t texturestage = 0;
    };

    bool Parse(BinaryReader& reader) override;
    bool ReadDataLevel(BinaryReader& reader, int texSize) override;
    // DXT1, DXT3 or DXT5 (RGBA32 before a successful Parse).
    Engine::TextureFormat TexFormat() const override;
    int Width() const override { return static_cast<int>(header.width); }
    int Height() const override { return static_cast<int>(header.height); }

    // Reads the magic and the header; false (the header cleared) when either is not a DDS's.
    bool ReadHeader(BinaryReader& reader, DDSStruct& into);
    // UNKNOWN without the FourCC flag (block size 0); DXT1 (8), DXT3 or DXT5 (16); UNKNOWN (16)
    // for any other code.
    static PixelFormat GetFormat(const DDSStruct& h, uint32_t& blockSize);
    // The bytes of the whole top level: sizeorpitch bytes with DDSD_LINEARSIZE, else
    // height x depth rows of rgbbitcount x width / 8 bytes; none when the file is shorter.
    std::optional<std::vector<uint8_t>> ReadData(BinaryReader& reader, const DDSStruct& h);

    DDSStruct header;
    PixelFormat pixelFormat = PixelFormat::UNKNOWN;
};

}  // namespace Tarq::EngineRawLoader
