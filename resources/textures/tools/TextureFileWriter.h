#pragma once
// Writes texture files as the readers read them (DDSImage.h, PVRImage.h): square mip chains in
// DXT-compressed DDS files (libsquish) or in uncompressed PVR files. Used by the build's texture
// generator and by the tests, which make files of every kind (and broken ones) from it.
//
// Pixels are RGBA, 8 bits a channel, rows bottom first, as the engine's textures hold them: the
// files keep that row order, so the bytes a reader returns are the texture's raw data as they
// stand.
#include <squish.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarq::TextureFiles {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width x height x 4, rows bottom first

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

inline bool HasAlpha(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return true;
    return false;
}

// Bilinear resampling to w x h (texel centres map onto texel centres).
inline Image Resample(const Image& src, int w, int h) {
    Image out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        const double sy = std::clamp((y + 0.5) * src.height / h - 0.5, 0.0, src.height - 1.0);
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, src.height - 1);
        const double fy = sy - y0;
        for (int x = 0; x < w; ++x) {
            const double sx = std::clamp((x + 0.5) * src.width / w - 0.5, 0.0, src.width - 1.0);
            const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, src.width - 1);
            const double fx = sx - x0;
            for (int c = 0; c < 4; ++c) {
                const double top = src.At(x0, y1)[c] * (1 - fx) + src.At(x1, y1)[c] * fx;
                const double bottom = src.At(x0, y0)[c] * (1 - fx) + src.At(x1, y0)[c] * fx;
                out.rgba[(static_cast<size_t>(y) * w + x) * 4 + c] =
                    static_cast<uint8_t>(std::lround(bottom * (1 - fy) + top * fy));
            }
        }
    }
    return out;
}

// The level itself, then each half the size down to 1 x 1 (each texel the mean of the 2 x 2
// above it). The image must be square with a power-of-two side.
inline std::vector<Image> MipChain(const Image& top) {
    if (top.width != top.height || top.width < 1 || (top.width & (top.width - 1)))
        throw std::invalid_argument("a mip chain needs a square power-of-two image");
    std::vector<Image> levels{top};
    while (levels.back().width > 1) {
        const Image& up = levels.back();
        const int s = up.width / 2;
        Image down{s, s, std::vector<uint8_t>(static_cast<size_t>(s) * s * 4)};
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int sum = up.At(2 * x, 2 * y)[c] + up.At(2 * x + 1, 2 * y)[c] + up.At(2 * x, 2 * y + 1)[c] +
                                    up.At(2 * x + 1, 2 * y + 1)[c];
                    down.rgba[(static_cast<size_t>(y) * s + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
        levels.push_back(std::move(down));
    }
    return levels;
}

enum class DxtKind { DXT1, DXT3, DXT5 };

inline void PutUInt32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

inline uint32_t FourCC(DxtKind kind) {
    return kind == DxtKind::DXT1 ? 0x31545844u : kind == DxtKind::DXT3 ? 0x33545844u : 0x35545844u;
}

inline int SquishFlags(DxtKind kind) {
    return (kind == DxtKind::DXT1 ? squish::kDxt1 : kind == DxtKind::DXT3 ? squish::kDxt3 : squish::kDxt5) |
           squish::kColourClusterFit;
}

// The 128-byte DDS header of a DXT file (pixel format flags 0x4, DDPF_FOURCC, unless
// pixelFormatFlags says otherwise).
inline std::string DdsHeader(uint32_t width, uint32_t height, uint32_t mipCount, uint32_t fourcc,
                             uint32_t pixelFormatFlags = 0x4) {
    std::string out = "DDS ";
    PutUInt32(out, 124);
    PutUInt32(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000);  // caps, size, pixel format, mips, linear size
    PutUInt32(out, height);
    PutUInt32(out, width);
    PutUInt32(out, fourcc == 0x31545844u ? ((width + 3) / 4) * ((height + 3) / 4) * 8
                                         : ((width + 3) / 4) * ((height + 3) / 4) * 16);
    PutUInt32(out, 0);  // depth
    PutUInt32(out, mipCount);
    for (int i = 0; i < 11; ++i) PutUInt32(out, 0);  // alpha bit depth, reserved
    PutUInt32(out, 32);                              // pixel format size
    PutUInt32(out, pixelFormatFlags);
    PutUInt32(out, fourcc);
    for (int i = 0; i < 5; ++i) PutUInt32(out, 0);  // bit count and masks
    PutUInt32(out, 0x1000 | 0x8 | 0x400000);        // texture, complex, mip map
    for (int i = 0; i < 4; ++i) PutUInt32(out, 0);  // caps 2 to 4, texture stage
    return out;
}

// Every level's blocks, largest first (the raw data of a DXT texture with that mip chain).
inline std::string DxtLevels(const std::vector<Image>& levels, DxtKind kind) {
    std::string out;
    for (const Image& level : levels) {
        std::vector<uint8_t> blocks(
            static_cast<size_t>(squish::GetStorageRequirements(level.width, level.height, SquishFlags(kind))));
        squish::CompressImage(level.rgba.data(), level.width, level.height, blocks.data(), SquishFlags(kind));
        out.append(reinterpret_cast<const char*>(blocks.data()), blocks.size());
    }
    return out;
}

// A DDS file: the header, then every level's blocks.
inline std::string WriteDds(const std::vector<Image>& levels, DxtKind kind) {
    const Image& top = levels.at(0);
    return DdsHeader(static_cast<uint32_t>(top.width), static_cast<uint32_t>(top.height),
                     static_cast<uint32_t>(levels.size()), FourCC(kind)) +
           DxtLevels(levels, kind);
}

// The 52-byte legacy PVR header.
inline std::string PvrHeader(uint32_t width, uint32_t height, uint32_t mipCount, uint32_t pixelType,
                             uint32_t dataSize, uint32_t alphaMask, uint32_t tag = 0x21525650u) {
    std::string out;
    for (uint32_t word : {52u, height, width, mipCount - 1, pixelType, dataSize, 0u, 0x000000ffu, 0x0000ff00u,
                          0x00ff0000u, alphaMask, tag, 1u})
        PutUInt32(out, word);
    return out;
}

// A legacy PVR file of uncompressed levels: RGBA 8888 (pixel type 18) or RGB 888 (21).
inline std::string WritePvr(const std::vector<Image>& levels, bool alpha) {
    const Image& top = levels.at(0);
    std::string data;
    for (const Image& level : levels)
        for (size_t i = 0; i < level.rgba.size(); i += 4)
            data.append(reinterpret_cast<const char*>(&level.rgba[i]), alpha ? 4 : 3);
    return PvrHeader(static_cast<uint32_t>(top.width), static_cast<uint32_t>(top.height),
                     static_cast<uint32_t>(levels.size()), alpha ? 18u : 21u, static_cast<uint32_t>(data.size()),
                     alpha ? 0xff000000u : 0u) +
           data;
}

}  // namespace Tarq::TextureFiles
