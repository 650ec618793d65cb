/*
 * Turns block-compressed texture levels into plain RGBA bytes on the CPU. DecodeCompressed is the
 * checked entry: it compares the data length with the format's layout, then hands DXT to squish,
 * ETC1 to DecodeEtc1Block one block at a time, and PVRTC to DecodePvrtc as a whole image, because
 * PVRTC texels blend the colours of neighbouring blocks. The two decoders check nothing
 * themselves, so a direct caller has to guarantee enough data. Rows come out in the order they are
 * stored, and no state is kept between calls.
 */
#include "engine/render/TextureCompression.h"

#include <squish.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace Engine {

// ---- ETC1 --------------------------------------------------------------------------------------

namespace {

// The intensity modifiers of the eight ETC1 tables (small and large step).
constexpr int kEtcModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};

// Base plus modifier can leave the byte range on both sides: 250 + 183 gives 255, 10 - 47 gives 0.
// A bare cast would wrap around.
uint8_t Clamp255(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

// Decodes 8 bytes into 4 x 4 RGBA texels, row by row. Both words are big endian: the high one
// holds two base colours, two table numbers and the mode bits, the low one a 2-bit modifier index
// per texel. Each half of the block takes its own base colour and table.
void DecodeEtc1Block(const uint8_t* b, uint8_t out[64]) {
    uint32_t high = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    uint32_t low = uint32_t(b[4]) << 24 | uint32_t(b[5]) << 16 | uint32_t(b[6]) << 8 | b[7];
    bool diff = (high >> 1) & 1;
    bool flip = high & 1;
    int base[2][3];
    if (diff) {
        // Differential mode: a 5-bit base and a signed 3-bit delta per channel, one byte for each
        // of red, green and blue from the top of the word.
        for (int c = 0; c < 3; ++c) {
            int shift = 27 - 8 * c;
            int c1 = static_cast<int>((high >> shift) & 31);
            int d = static_cast<int>((high >> (shift - 3)) & 7);
            // Sign extension of three bits: 6 becomes -2.
            if (d >= 4) d -= 8;
            // The clamp keeps the second colour within five bits when the delta leads out of
            // range; otherwise the widening below would leave the byte range.
            int c2 = std::clamp(c1 + d, 0, 31);
            // Repeating the top bits at the bottom widens 5 bits to 8 so that both ends are
            // reached: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
            base[0][c] = (c1 << 3) | (c1 >> 2);
            base[1][c] = (c2 << 3) | (c2 >> 2);
        }
    } else {
        // Individual mode: two independent 4-bit values per channel, widened by repeating the
        // digit, so 10 becomes 0xAA = 170.
        for (int c = 0; c < 3; ++c) {
            int shift = 28 - 8 * c;
            int c1 = static_cast<int>((high >> shift) & 15);
            int c2 = static_cast<int>((high >> (shift - 4)) & 15);
            base[0][c] = c1 << 4 | c1;
            base[1][c] = c2 << 4 | c2;
        }
    }
    int table[2] = {static_cast<int>((high >> 5) & 7), static_cast<int>((high >> 2) & 7)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            int i = x * 4 + y;  // pixels are numbered down the columns
            // A texel's index is split: its high bit lies in the upper 16 bits of the word and its
            // low bit in the lower 16, both at position i. Texel (1, 2) has i = 6 and uses bits 22
            // and 6.
            int index = static_cast<int>(((low >> (16 + i)) & 1) << 1 | ((low >> i) & 1));
            // With the flip bit the halves lie one above the other, two rows each; without it they
            // are side by side, two columns each.
            int sub = flip ? (y >= 2) : (x >= 2);
            const int* m = kEtcModifiers[table[sub]];
            // Indices 0 to 3 mean plus small, plus large, minus small, minus large: +2, +8, -2, -8
            // in the first table. The same step is added to all three channels, so it changes
            // brightness.
            int delta = index == 0 ? m[0] : index == 1 ? m[1] : index == 2 ? -m[0] : -m[1];
            uint8_t* px = out + (y * 4 + x) * 4;
            for (int c = 0; c < 3; ++c) px[c] = Clamp255(base[sub][c] + delta);
            px[3] = 255;
        }
}

// ---- PVRTC -------------------------------------------------------------------------------------

namespace {

// The position of block (x, y) in the stored order: the bits of y and x interleaved from the
// lowest (y in the even places), the larger dimension's remaining bits above them.
uint32_t Twiddle(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY) {
    uint32_t minDim = std::min(blocksX, blocksY);
    uint32_t result = 0, shift = 0, bit = 1;
    // For 4 x 4 blocks, block (1, 2) gets 2 from the low bit of x and 4 from the second bit of y,
    // so position 6.
    while (bit < minDim) {
        result |= (y & bit) << shift;
        result |= (x & bit) << (shift + 1);
        bit <<= 1;
        ++shift;
    }
    uint32_t rest = blocksX > blocksY ? x : y;
    // In a layout that is not square the blocks form squares of minDim a side, one after the
    // other: with 8 x 4 blocks, x = 5 leaves 4, shifted by 2 to 16, the start of the second
    // square. The mask works only when minDim is a power of two.
    result |= (rest & ~(minDim - 1)) << shift;
    return result;
}

// Channels on a 0 to 255 scale, kept as floats so that interpolation is not rounded until the
// final byte.
struct Rgba {
    float r, g, b, a;
};

// The two colours of a block's colour word, as 8-bit channels.
void BlockColors(uint32_t word, Rgba& a, Rgba& b) {
    auto expand = [](uint32_t v, int bits) {
        return static_cast<float>(v) * 255.0f / static_cast<float>((1 << bits) - 1);
    };
    // The top bit of each half says whether that colour is opaque. Opaque colours spend their bits
    // on finer channels; translucent ones give three bits to alpha.
    if (word & 0x80000000u) {
        b = {expand((word >> 26) & 31, 5), expand((word >> 21) & 31, 5), expand((word >> 16) & 31, 5), 255};
    } else {
        b = {expand((word >> 24) & 15, 4), expand((word >> 20) & 15, 4), expand((word >> 16) & 15, 4),
             expand((word >> 28) & 7, 3)};
    }
    // Colour A has one blue bit less than B in both layouts, because bit 0 of the word is the
    // block's modulation mode.
    if (word & 0x8000u) {
        a = {expand((word >> 10) & 31, 5), expand((word >> 5) & 31, 5), expand((word >> 1) & 15, 4), 255};
    } else {
        a = {expand((word >> 8) & 15, 4), expand((word >> 4) & 15, 4), expand((word >> 1) & 7, 3),
             expand((word >> 12) & 7, 3)};
    }
}

}  // namespace

// Needs sides that are powers of two and data for the padded size, not just for width x height. It
// works in three steps: the colours of all blocks, a weight for each texel, then the blend, since
// a texel near a block's edge needs colours from up to four blocks.
void DecodePvrtc(const uint8_t* data, int width, int height, bool twoBpp, std::vector<uint8_t>& rgba) {
    const int bw = twoBpp ? 8 : 4, bh = 4;
    // Small levels are stored padded: a 4 x 4 level at 4 bits still has 2 x 2 blocks, 32 bytes.
    // The weights cover this padded size, while the output covers only the real one.
    const int w = std::max(width, twoBpp ? 16 : 8), h = std::max(height, 8);
    const uint32_t blocksX = static_cast<uint32_t>(w / bw), blocksY = static_cast<uint32_t>(h / bh);
    auto word = [&](uint32_t bx, uint32_t by, int which) {
        // Blocks lie in twiddled order, 8 bytes each: word 0 is the modulation, word 1 the
        // colours, both little endian.
        const uint8_t* p = data + static_cast<size_t>(Twiddle(bx, by, blocksX, blocksY)) * 8 + which * 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    std::vector<Rgba> colorA(blocksX * blocksY), colorB(blocksX * blocksY);
    for (uint32_t by = 0; by < blocksY; ++by)
        for (uint32_t bx = 0; bx < blocksX; ++bx) BlockColors(word(bx, by, 1), colorA[by * blocksX + bx], colorB[by * blocksX + bx]);
    // The modulation weight (0..8) of each texel, and whether it is punched through.
    std::vector<int> weight(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::vector<uint8_t> punch(weight.size(), 0);
    // Weights are eighths of colour B: 3 stands for 3/8 B and 5/8 A.
    static constexpr int kWeights[4] = {0, 3, 5, 8};
    for (uint32_t by = 0; by < blocksY; ++by)
        for (uint32_t bx = 0; bx < blocksX; ++bx) {
            uint32_t mod = word(bx, by, 0);
            bool mode = word(bx, by, 1) & 1;
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) {
                    size_t at = static_cast<size_t>(by * bh + static_cast<uint32_t>(y)) * static_cast<size_t>(w) + bx * bw +
                                static_cast<uint32_t>(x);
                    if (!twoBpp) {
                        int v = static_cast<int>((mod >> (2 * (y * 4 + x))) & 3);
                        // The block's second mode trades the 3/8 and 5/8 steps for a single half:
                        // values 1 and 2 both weigh 4, and 2 also makes the texel fully
                        // transparent.
                        if (mode) {
                            weight[at] = v == 0 ? 0 : v == 3 ? 8 : 4;
                            punch[at] = v == 2;
                        } else {
                            weight[at] = kWeights[v];
                        }
                    } else if (!mode) {
                        // One bit per texel for the 8 x 4 block, so a texel is wholly A or wholly
                        // B.
                        weight[at] = ((mod >> (y * 8 + x)) & 1) ? 8 : 0;
                    } else {
                        // Interpolated 2-bit mode: texels on the checkerboard carry two bits;
                        // the others take the mean of their four neighbours (below).
                        if (((x ^ y) & 1) == 0) {
                            // Two texels share each 2-bit field and only one of them is on the
                            // checkerboard: texel (3, 1) has number 11, field 5, bits 10 and 11.
                            int v = static_cast<int>((mod >> (2 * ((y * 8 + x) / 2))) & 3);
                            weight[at] = kWeights[v];
                        } else {
                            // A placeholder below the valid range, filled in by the pass after
                            // this loop; it has to wait because its neighbours may lie in blocks
                            // not read yet.
                            weight[at] = -1;
                        }
                    }
                }
        }
    if (twoBpp) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (weight[at] >= 0) continue;
                int sum = 0, n = 0;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    // Neighbours wrap around the padded image: left of x = 0 in a width of 16 is
                    // (0 - 1 + 16) % 16 = 15. Adding the size first keeps the remainder from going
                    // negative.
                    int nx = (x + dx + w) % w, ny = (y + dy + h) % h;
                    int v = weight[static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx)];
                    if (v >= 0) {
                        sum += v;
                        ++n;
                    }
                }
                // The mean is rounded to nearest and stored as -2 - mean, so that no later texel
                // in this pass can take it for a stored weight. Neighbours 3, 5, 5 and 8 sum to
                // 21, (21 + 2) / 4 = 5, stored as -7 and turned back into 5 below.
                weight[at] = -2 - (n ? (sum + n / 2) / n : 0);  // marked, resolved below
            }
        for (int& v : weight)
            if (v <= -2) v = -2 - v;
    }
    // Colours A and B of every texel: bilinear between the block centres (wrapping at the edges),
    // then blended by the texel's weight.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A block's own colour applies at its centre: at 4 texels a block, x = 2 gives 0, pure
            // block 0, while x = 0 gives -0.5, halfway between block 0 and the one before it.
            float fx = (static_cast<float>(x) - static_cast<float>(bw / 2)) / static_cast<float>(bw);
            float fy = (static_cast<float>(y) - static_cast<float>(bh / 2)) / static_cast<float>(bh);
            // Needs floor and not a cast: -0.5 must become block -1 with a fraction of 0.5, where
            // a cast would give block 0 and a negative fraction.
            int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
            auto at = [&](const std::vector<Rgba>& img, int bx, int by) {
                // The remainder of a negative number is negative in C++, so the count is added and
                // the remainder taken again: -1 of 4 blocks becomes 3.
                bx = (bx % static_cast<int>(blocksX) + static_cast<int>(blocksX)) % static_cast<int>(blocksX);
                by = (by % static_cast<int>(blocksY) + static_cast<int>(blocksY)) % static_cast<int>(blocksY);
                return img[static_cast<size_t>(by) * blocksX + static_cast<size_t>(bx)];
            };
            auto bilinear = [&](const std::vector<Rgba>& img) {
                Rgba p = at(img, x0, y0), q = at(img, x0 + 1, y0), r = at(img, x0, y0 + 1), s = at(img, x0 + 1, y0 + 1);
                auto mix = [&](float a, float b, float c, float d) {
                    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
                };
                return Rgba{mix(p.r, q.r, r.r, s.r), mix(p.g, q.g, r.g, s.g), mix(p.b, q.b, r.b, s.b),
                            mix(p.a, q.a, r.a, s.a)};
            };
            Rgba a = bilinear(colorA), b = bilinear(colorB);
            // Weights are indexed by the padded width w and the output by the real width; mixing
            // them up would skew levels smaller than the minimum size.
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            float m = static_cast<float>(weight[i]) / 8.0f;
            uint8_t* out = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            out[0] = Clamp255(static_cast<int>(std::lround(a.r * (1 - m) + b.r * m)));
            out[1] = Clamp255(static_cast<int>(std::lround(a.g * (1 - m) + b.g * m)));
            out[2] = Clamp255(static_cast<int>(std::lround(a.b * (1 - m) + b.b * m)));
            // A punched texel keeps its half-and-half colour and loses only its alpha.
            out[3] = punch[i] ? 0 : Clamp255(static_cast<int>(std::lround(a.a * (1 - m) + b.a * m)));
        }
}

// ---- Dispatch ----------------------------------------------------------------------------------

bool DecodeCompressed(TextureFormat format, const uint8_t* data, size_t length, int width, int height,
                      std::vector<uint8_t>& rgba) {
    TextureFormatInfo info = TextureFormatInfo::Of(format);
    // Extra bytes are accepted, missing ones are not. Each path that returns false does so before
    // rgba is touched. For PVRTC, LevelBytes has to count the padded minimum size, since
    // DecodePvrtc reads that many blocks however small the level is.
    if (!info.cpuDecodable || width <= 0 || height <= 0 || length < info.LevelBytes(width, height)) return false;
    switch (format) {
        case TextureFormat::DXT1:
        case TextureFormat::DXT3:
        case TextureFormat::DXT5: {
            int flags = format == TextureFormat::DXT1 ? squish::kDxt1 : format == TextureFormat::DXT3 ? squish::kDxt3 : squish::kDxt5;
            rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
            squish::DecompressImage(rgba.data(), width, height, data, flags);
            // DXT1 is drawn as an opaque format: its transparent texels read black.
            if (format == TextureFormat::DXT1)
                for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
            return true;
        }
        case TextureFormat::ETC_RGB4: {
            rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
            // Rounded up, so a level 5 wide has two blocks per row, the second holding one used
            // column.
            int bx = (width + 3) / 4, by = (height + 3) / 4;
            uint8_t block[64];
            for (int j = 0; j < by; ++j)
                for (int i = 0; i < bx; ++i) {
                    DecodeEtc1Block(data + (static_cast<size_t>(j) * static_cast<size_t>(bx) + static_cast<size_t>(i)) * 8, block);
                    for (int y = 0; y < 4; ++y)
                        for (int x = 0; x < 4; ++x) {
                            int px = i * 4 + x, py = j * 4 + y;
                            // Texels beyond the level's edge exist only to fill the block; copying
                            // them would spill into the next row or past the end of rgba.
                            if (px >= width || py >= height) continue;
                            std::copy_n(block + (y * 4 + x) * 4, 4,
                                        rgba.data() + (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4);
                        }
                }
            return true;
        }
        case TextureFormat::PVRTC_RGB2:
        case TextureFormat::PVRTC_RGBA2:
        case TextureFormat::PVRTC_RGB4:
        case TextureFormat::PVRTC_RGBA4: {
            bool two = format == TextureFormat::PVRTC_RGB2 || format == TextureFormat::PVRTC_RGBA2;
            // Each side is stored as a power of two.
            auto pow2 = [](int v) { return (v & (v - 1)) == 0; };
            // The twiddled block order is defined here only for powers of two, so other sizes are
            // refused and not decoded wrongly. Zero would pass the bit test but has been turned
            // away above.
            if (!pow2(width) || !pow2(height)) return false;
            DecodePvrtc(data, width, height, two, rgba);
            // The formats without alpha can still hold translucent colours or punched texels in
            // their blocks, so the alpha is overwritten once decoding is done.
            if (format == TextureFormat::PVRTC_RGB2 || format == TextureFormat::PVRTC_RGB4)
                for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
            return true;
        }
        default: return false;
    }
}

}  // namespace Engine
