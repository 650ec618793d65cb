/*
 * Keeps a texture's pixels in main memory and converts between its storage format and colours. All
 * mip levels lie in one byte array, largest first, and the format table gives the size of a level,
 * from which offsets follow. Reads decode a texel, or a whole level when the format is compressed;
 * writes encode into the array and take a new version number, by which the decoded copy is known
 * to be out of date. Writes stay in main memory until Apply builds the smaller levels and hands
 * the texture to the GL backend, after which the array may be dropped.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GLBackend.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/NativePlugin.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextureCompression.h"

namespace Engine {

namespace {

// IEEE 754 half precision from and to single precision (round to nearest, subnormals kept).
float HalfToFloat(uint16_t h) {
    // The sign bit is moved to bit 31 but is only tested for being non-zero below.
    uint32_t sign = uint32_t(h & 0x8000) << 16, exp = (h >> 10) & 31, mant = h & 1023;
    float v;
    // Exponent 0 has no implied leading 1, so the value is mant * 2^-24. Otherwise the implied 1
    // is added as 1024: 0x3C00 has exp 15 and mant 0, giving 1024 * 2^(15 - 25) = 1.
    if (exp == 0) v = std::ldexp(static_cast<float>(mant), -24);
    else if (exp == 31) v = mant ? NAN : INFINITY;
    else v = std::ldexp(static_cast<float>(mant | 1024), static_cast<int>(exp) - 25);
    return sign ? -v : v;
}

uint16_t FloatToHalf(float f) {
    // The sign is taken first, with signbit, so that -0 keeps it; the rest works on the magnitude.
    uint16_t sign = std::signbit(f) ? 0x8000 : 0;
    f = std::fabs(f);
    if (std::isnan(f)) return 0x7E00;
    // The largest finite half is 65504 and the next step would be 65536, so from the midpoint
    // 65520 upwards the value rounds to infinity.
    if (f >= 65520.0f) return sign | 0x7C00;
    // Below half of the smallest subnormal, 2^-24, the result is a zero with the sign kept.
    if (f < std::ldexp(1.0f, -24) / 2) return sign;
    int e;
    std::frexp(f, &e);  // f = m * 2^e, m in [0.5, 1)
    // frexp's mantissa is half of the 1.x form, hence e - 1; 15 is the exponent bias of a half.
    // For 1.0, e is 1 and exp is 15.
    int exp = e - 1 + 15;
    // Subnormals are counted in units of 2^-24. A value just under 2^-14 may round up to 1024,
    // which is 0x0400, the bit pattern of the smallest normal half, so no carry needs handling
    // here.
    if (exp <= 0) return static_cast<uint16_t>(sign | static_cast<uint16_t>(std::lround(std::ldexp(f, 24))));
    // Scales the value to 1024..2048 and takes off the implied 1. For 1.5 this is 1536 - 1024 =
    // 512.
    uint32_t mant = static_cast<uint32_t>(std::lround(std::ldexp(f, 10 - (e - 1)))) - 1024;
    // Rounding can reach the next power of two: 1.9999 gives 2048 - 1024 = 1024, which does not
    // fit ten bits, so it becomes mantissa 0 with the exponent one higher, that is 2.0.
    if (mant == 1024) {
        mant = 0;
        ++exp;
    }
    if (exp >= 31) return sign | 0x7C00;
    return static_cast<uint16_t>(sign | exp << 10 | mant);
}

float Byte(uint8_t b) { return static_cast<float>(b) / 255.0f; }
// Rounds to the nearest step, halves upwards: 0.5 becomes 127.5 and is stored as 128. Values
// outside 0 to 1 are clamped, so the cast cannot wrap.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
// 16-bit texels are stored low byte first whatever the machine's own order, and are read bytewise,
// so p needs no alignment.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void Write16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
// memcpy because p may be unaligned for a float; the bytes are in the machine's own order.
float ReadFloat(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}
void WriteFloat(uint8_t* p, float f) { std::memcpy(p, &f, 4); }
// Maps 0..1 to 0..2^bits - 1 and rounds. With 5 bits, 0.5 becomes 15.5 and is stored as 16, which
// Unquant reads back as 16 / 31, about 0.516.
uint32_t Quant(float v, int bits) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * static_cast<float>((1 << bits) - 1))); }
float Unquant(uint32_t v, int bits) { return static_cast<float>(v) / static_cast<float>((1 << bits) - 1); }

// Reads one uncompressed texel at p. Colour channels the format lacks come back as 0 and a missing
// alpha as 1; a format without a case gives magenta, the same colour GetPixel returns when it has
// nothing to read.
Color DecodeTexel(TextureFormat f, const uint8_t* p) {
    switch (f) {
        case TextureFormat::Alpha8: return {0, 0, 0, Byte(p[0])};
        case TextureFormat::R8: return {Byte(p[0]), 0, 0, 1};
        case TextureFormat::Luminance8: return {Byte(p[0]), Byte(p[0]), Byte(p[0]), 1};
        case TextureFormat::RGB24: return {Byte(p[0]), Byte(p[1]), Byte(p[2]), 1};
        case TextureFormat::RGBA32: return {Byte(p[0]), Byte(p[1]), Byte(p[2]), Byte(p[3])};
        case TextureFormat::ARGB32: return {Byte(p[1]), Byte(p[2]), Byte(p[3]), Byte(p[0])};
        case TextureFormat::BGRA32: return {Byte(p[2]), Byte(p[1]), Byte(p[0]), Byte(p[3])};
        case TextureFormat::RGB565: {
            uint16_t v = Read16(p);
            return {Unquant(v >> 11, 5), Unquant((v >> 5) & 63, 6), Unquant(v & 31, 5), 1};
        }
        case TextureFormat::RGBA4444: {
            uint16_t v = Read16(p);
            return {Unquant(v >> 12, 4), Unquant((v >> 8) & 15, 4), Unquant((v >> 4) & 15, 4), Unquant(v & 15, 4)};
        }
        // The channels are named from the top bits down. As the low byte comes first in memory,
        // alpha sits in the upper half of the second byte.
        case TextureFormat::ARGB4444: {
            uint16_t v = Read16(p);
            return {Unquant((v >> 8) & 15, 4), Unquant((v >> 4) & 15, 4), Unquant(v & 15, 4), Unquant(v >> 12, 4)};
        }
        case TextureFormat::R16: return {static_cast<float>(Read16(p)) / 65535.0f, 0, 0, 1};
        case TextureFormat::RHalf: return {HalfToFloat(Read16(p)), 0, 0, 1};
        case TextureFormat::RGHalf: return {HalfToFloat(Read16(p)), HalfToFloat(Read16(p + 2)), 0, 1};
        case TextureFormat::RGBAHalf:
            return {HalfToFloat(Read16(p)), HalfToFloat(Read16(p + 2)), HalfToFloat(Read16(p + 4)),
                    HalfToFloat(Read16(p + 6))};
        case TextureFormat::RFloat: return {ReadFloat(p), 0, 0, 1};
        case TextureFormat::RGFloat: return {ReadFloat(p), ReadFloat(p + 4), 0, 1};
        case TextureFormat::RGBAFloat: return {ReadFloat(p), ReadFloat(p + 4), ReadFloat(p + 8), ReadFloat(p + 12)};
        default: return {1, 0, 1, 1};
    }
}

// The inverse of DecodeTexel, with the same byte order for each format. Channels the format has no
// room for are dropped, the byte and packed formats clamp to 0..1, and the half and float formats
// keep values beyond that range. A format without a case leaves p untouched.
void EncodeTexel(TextureFormat f, Color c, uint8_t* p) {
    switch (f) {
        case TextureFormat::Alpha8: p[0] = ToByte(c.a); break;
        case TextureFormat::R8: p[0] = ToByte(c.r); break;
        // Grey by the usual luma weights (ITU-R BT.601).
        case TextureFormat::Luminance8: p[0] = ToByte(0.299f * c.r + 0.587f * c.g + 0.114f * c.b); break;
        case TextureFormat::RGB24:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            break;
        case TextureFormat::RGBA32:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
            break;
        case TextureFormat::ARGB32:
            p[0] = ToByte(c.a);
            p[1] = ToByte(c.r);
            p[2] = ToByte(c.g);
            p[3] = ToByte(c.b);
            break;
        case TextureFormat::BGRA32:
            p[0] = ToByte(c.b);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.r);
            p[3] = ToByte(c.a);
            break;
        case TextureFormat::RGB565: Write16(p, static_cast<uint16_t>(Quant(c.r, 5) << 11 | Quant(c.g, 6) << 5 | Quant(c.b, 5))); break;
        case TextureFormat::RGBA4444:
            Write16(p, static_cast<uint16_t>(Quant(c.r, 4) << 12 | Quant(c.g, 4) << 8 | Quant(c.b, 4) << 4 | Quant(c.a, 4)));
            break;
        case TextureFormat::ARGB4444:
            Write16(p, static_cast<uint16_t>(Quant(c.a, 4) << 12 | Quant(c.r, 4) << 8 | Quant(c.g, 4) << 4 | Quant(c.b, 4)));
            break;
        case TextureFormat::R16: Write16(p, static_cast<uint16_t>(Quant(c.r, 16))); break;
        case TextureFormat::RHalf: Write16(p, FloatToHalf(c.r)); break;
        case TextureFormat::RGHalf:
            Write16(p, FloatToHalf(c.r));
            Write16(p + 2, FloatToHalf(c.g));
            break;
        case TextureFormat::RGBAHalf:
            Write16(p, FloatToHalf(c.r));
            Write16(p + 2, FloatToHalf(c.g));
            Write16(p + 4, FloatToHalf(c.b));
            Write16(p + 6, FloatToHalf(c.a));
            break;
        case TextureFormat::RFloat: WriteFloat(p, c.r); break;
        case TextureFormat::RGFloat:
            WriteFloat(p, c.r);
            WriteFloat(p + 4, c.g);
            break;
        case TextureFormat::RGBAFloat:
            WriteFloat(p, c.r);
            WriteFloat(p + 4, c.g);
            WriteFloat(p + 8, c.b);
            WriteFloat(p + 12, c.a);
            break;
        default: break;
    }
}

// One counter serves all textures, so no two changes share a number. The first value given out is
// 2, so 0 can stand for "nothing uploaded" in _uploadedVersion. The increment is not atomic, which
// relies on textures being used from the main thread.
uint64_t NextVersion() {
    static uint64_t v = 1;
    return ++v;
}

// Formats whose texels are bytes, each its own channel (Luminance8 repeats one byte in three).
bool ByteTexels(TextureFormat f) {
    switch (f) {
        case TextureFormat::Alpha8:
        case TextureFormat::R8:
        case TextureFormat::Luminance8:
        case TextureFormat::RGB24:
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
        case TextureFormat::BGRA32: return true;
        default: return false;
    }
}

// lround of v * 255 for v in [0, 1], without the library call.
uint8_t RoundByte(float v) {
    // x is never negative, so the cast rounds down and the fraction decides: 127.5 has whole 127
    // and gives 128. At the top x is exactly 255 with no fraction, so the result cannot pass 255.
    const float x = std::clamp(v, 0.0f, 1.0f) * 255;
    const int whole = static_cast<int>(x);
    return static_cast<uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

// One mip level from the level above, the box of four texels averaged. The same float sums, in
// the same order, as decoding each texel to a colour and encoding the mean (so the levels are
// bit for bit what the per-texel path gives), without a format switch per texel: texture loads
// spend most of their time here.
void HalveByteLevel(TextureFormat f, const uint8_t* from, int pw, int ph, uint8_t* to, int w, int h) {
    // Byte() of each possible value, computed once on the first call and shared by later ones.
    static const auto unit = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = Byte(static_cast<uint8_t>(i));
        return t;
    }();
    const int n = TextureFormatInfo::Of(f).blockBytes;
    const bool luminance = f == TextureFormat::Luminance8;
    // The product is formed in size_t so that a large level does not overflow int.
    const auto row = [&](int y) { return from + static_cast<size_t>(y) * static_cast<size_t>(pw) * static_cast<size_t>(n); };
    for (int y = 0; y < h; ++y) {
        const uint8_t* r0 = row(2 * y);
        // The clamp matters only when the level above is a single row, which is then counted
        // twice. With two rows or more, 2 * y + 1 is always inside, because h is half of ph
        // rounded down.
        const uint8_t* r1 = row(std::min(2 * y + 1, ph - 1));
        uint8_t* out = to + static_cast<size_t>(y) * static_cast<size_t>(w) * static_cast<size_t>(n);
        for (int x = 0; x < w; ++x) {
            const size_t a = static_cast<size_t>(2 * x) * static_cast<size_t>(n);
            // The same for columns: a level above that is 1 texel wide uses its one column as both
            // left and right neighbour.
            const size_t b = static_cast<size_t>(std::min(2 * x + 1, pw - 1)) * static_cast<size_t>(n);
            // Each byte is averaged with the same byte of its neighbours, so channel order plays
            // no part. Bytes 10, 20, 30 and 41 have the mean 25.25 and give 25.
            for (int k = 0; k < n; ++k) {
                const float mean = (unit[r0[a + static_cast<size_t>(k)]] + unit[r0[b + static_cast<size_t>(k)]] +
                                    unit[r1[a + static_cast<size_t>(k)]] + unit[r1[b + static_cast<size_t>(k)]]) *
                                   0.25f;
                *out++ = luminance ? RoundByte(0.299f * mean + 0.587f * mean + 0.114f * mean) : RoundByte(mean);
            }
        }
    }
}

}  // namespace

// The one table of storage layouts: allocation, offsets and the length checks on loaded data all
// rest on it, so a wrong size here shifts every level after the first.
TextureFormatInfo TextureFormatInfo::Of(TextureFormat f) {
    TextureFormatInfo i;
    // For plain formats a block is one texel, so blockBytes is also the bytes per texel by which
    // the pixel methods step. Block width and height keep the struct's defaults.
    auto plain = [&i](int bytes) {
        i.known = true;
        i.blockBytes = bytes;
        i.cpuDecodable = true;
    };
    auto block = [&i](int w, int h, int bytes, bool decodable) {
        i.known = true;
        i.compressed = true;
        i.blockWidth = w;
        i.blockHeight = h;
        i.blockBytes = bytes;
        i.cpuDecodable = decodable;
    };
    switch (f) {
        case TextureFormat::Alpha8:
        case TextureFormat::R8:
        case TextureFormat::Luminance8: plain(1); break;
        case TextureFormat::RGB24: plain(3); break;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
        case TextureFormat::BGRA32:
        case TextureFormat::RGHalf:
        case TextureFormat::RFloat: plain(4); break;
        case TextureFormat::RGB565:
        case TextureFormat::ARGB4444:
        case TextureFormat::RGBA4444:
        case TextureFormat::R16:
        case TextureFormat::RHalf: plain(2); break;
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGFloat: plain(8); break;
        case TextureFormat::RGBAFloat: plain(16); break;
        case TextureFormat::DXT1: block(4, 4, 8, true); break;
        case TextureFormat::DXT3:
        case TextureFormat::DXT5: block(4, 4, 16, true); break;
        case TextureFormat::ETC_RGB4: block(4, 4, 8, true); break;
        case TextureFormat::ETC2_RGB:
        case TextureFormat::ETC2_RGBA1:
        case TextureFormat::EAC_R: block(4, 4, 8, false); break;
        case TextureFormat::ETC2_RGBA8:
        case TextureFormat::EAC_RG_SIGNED: block(4, 4, 16, false); break;
        case TextureFormat::PVRTC_RGB2:
        case TextureFormat::PVRTC_RGBA2:
            // A PVRTC level never takes less than 2 x 2 blocks, hence the minimum size. Here that
            // is 16 x 8 texels and 4 * 8 = 32 bytes, even for the 1 x 1 level.
            block(8, 4, 8, true);
            i.minWidth = 16;
            i.minHeight = 8;
            break;
        case TextureFormat::PVRTC_RGB4:
        case TextureFormat::PVRTC_RGBA4:
            block(4, 4, 8, true);
            i.minWidth = 8;
            i.minHeight = 8;
            break;
        case TextureFormat::ASTC_4x4: block(4, 4, 16, false); break;
        case TextureFormat::ASTC_5x5: block(5, 5, 16, false); break;
        case TextureFormat::ASTC_6x6: block(6, 6, 16, false); break;
        case TextureFormat::ASTC_8x8: block(8, 8, 16, false); break;
        case TextureFormat::ASTC_10x10: block(10, 10, 16, false); break;
        case TextureFormat::ASTC_12x12: block(12, 12, 16, false); break;
        // No layout is filled in, so the struct keeps its defaults.
        case TextureFormat::YUY2: break;
    }
    return i;
}

size_t TextureFormatInfo::LevelBytes(int w, int h) const {
    // An unknown format or an empty size counts as 0 bytes, so the callers' sums still work.
    if (!known || w <= 0 || h <= 0) return 0;
    w = std::max(w, minWidth);
    h = std::max(h, minHeight);
    // Partly covered blocks are stored whole, so the count rounds up. A 5 x 5 DXT1 level has (5 +
    // 3) / 4 = 2 blocks each way and takes 2 * 2 * 8 = 32 bytes.
    size_t bx = static_cast<size_t>((w + blockWidth - 1) / blockWidth);
    size_t by = static_cast<size_t>((h + blockHeight - 1) / blockHeight);
    return bx * by * static_cast<size_t>(blockBytes);
}

// Returns string literals, which the caller must not free. Without a default case, compilers that
// check switches over enums can point out a format that has no name here.
const char* ToString(TextureFormat f) {
    switch (f) {
        case TextureFormat::Alpha8: return "Alpha8";
        case TextureFormat::ARGB4444: return "ARGB4444";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::ARGB32: return "ARGB32";
        case TextureFormat::RGB565: return "RGB565";
        case TextureFormat::R16: return "R16";
        case TextureFormat::DXT1: return "DXT1";
        case TextureFormat::DXT5: return "DXT5";
        case TextureFormat::RGBA4444: return "RGBA4444";
        case TextureFormat::BGRA32: return "BGRA32";
        case TextureFormat::RHalf: return "RHalf";
        case TextureFormat::RGHalf: return "RGHalf";
        case TextureFormat::RGBAHalf: return "RGBAHalf";
        case TextureFormat::RFloat: return "RFloat";
        case TextureFormat::RGFloat: return "RGFloat";
        case TextureFormat::RGBAFloat: return "RGBAFloat";
        case TextureFormat::YUY2: return "YUY2";
        case TextureFormat::PVRTC_RGB2: return "PVRTC_RGB2";
        case TextureFormat::PVRTC_RGBA2: return "PVRTC_RGBA2";
        case TextureFormat::PVRTC_RGB4: return "PVRTC_RGB4";
        case TextureFormat::PVRTC_RGBA4: return "PVRTC_RGBA4";
        case TextureFormat::ETC_RGB4: return "ETC_RGB4";
        case TextureFormat::EAC_R: return "EAC_R";
        case TextureFormat::EAC_RG_SIGNED: return "EAC_RG_SIGNED";
        case TextureFormat::ETC2_RGB: return "ETC2_RGB";
        case TextureFormat::ETC2_RGBA1: return "ETC2_RGBA1";
        case TextureFormat::ETC2_RGBA8: return "ETC2_RGBA8";
        case TextureFormat::ASTC_4x4: return "ASTC_4x4";
        case TextureFormat::ASTC_5x5: return "ASTC_5x5";
        case TextureFormat::ASTC_6x6: return "ASTC_6x6";
        case TextureFormat::ASTC_8x8: return "ASTC_8x8";
        case TextureFormat::ASTC_10x10: return "ASTC_10x10";
        case TextureFormat::ASTC_12x12: return "ASTC_12x12";
        case TextureFormat::DXT3: return "DXT3";
        case TextureFormat::R8: return "R8";
        case TextureFormat::Luminance8: return "Luminance8";
    }
    return "Unknown";
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture(std::max(width, 1), std::max(height, 1)), _format(format), _linear(linear) {
    // A bad size is only reported: the base has already been given sides of at least 1, so the
    // object can still be used.
    if (width <= 0 || height <= 0) Log::Error("Texture2D: size must be positive; made 1 x 1");
    if (mipChain) {
        int m = 1;
        // Counts halvings of the longer side down to 1. For 8 x 3, s runs 8, 4, 2 and m ends at 4:
        // levels of 8 x 3, 4 x 1, 2 x 1 and 1 x 1.
        for (int s = std::max(_width, _height); s > 1; s /= 2) ++m;
        _mipCount = m;
    }
    // Construction goes on with an unknown format. Its levels are 0 bytes long, so the array stays
    // empty and GetPixel answers magenta.
    if (!TextureFormatInfo::Of(format).known) Log::Error(std::string("Texture2D: no layout for ") + ToString(format));
    Allocate();
    Detail::RegisterPluginTexture(GetInstanceID(), this);
}

// The plugin entry goes while the object is still a whole Texture2D; the base destructor frees the
// GPU copy after this.
Texture2D::~Texture2D() { Detail::UnregisterPluginTexture(GetInstanceID()); }

// Sizes the array for all levels and fills it with zeros, discarding what it held. _format,
// _width, _height and _mipCount must be set first. A 4 x 4 RGBA32 texture with three levels gets
// 64 + 16 + 4 = 84 bytes.
void Texture2D::Allocate() {
    size_t total = 0;
    for (int m = 0; m < _mipCount; ++m) total += LevelLength(m);
    _data.assign(total, 0);
    _version = NextVersion();
}

// Halves once per level, rounding down and stopping at 1: a width of 5 gives 5, 2, 1.
int Texture2D::LevelWidth(int mip) const { return std::max(1, _width >> mip); }
int Texture2D::LevelHeight(int mip) const { return std::max(1, _height >> mip); }

size_t Texture2D::LevelLength(int mip) const {
    return TextureFormatInfo::Of(_format).LevelBytes(LevelWidth(mip), LevelHeight(mip));
}

// The levels before this one are added up on each call. In a 4 x 4 RGBA32 texture level 2 starts
// at 64 + 16 = 80.
size_t Texture2D::LevelOffset(int mip) const {
    size_t at = 0;
    for (int m = 0; m < mip; ++m) at += LevelLength(m);
    return at;
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // Everything is checked before anything is changed, so a refused call leaves the texture as it
    // was.
    if (width <= 0 || height <= 0 || !TextureFormatInfo::Of(format).known) {
        Log::Error("Texture2D: cannot become " + std::to_string(width) + " x " + std::to_string(height) + " " +
                   ToString(format));
        return false;
    }
    _width = width;
    _height = height;
    _format = format;
    _mipCount = 1;
    if (mipChain)
        for (int s = std::max(width, height); s > 1; s /= 2) ++_mipCount;
    // Allocate makes a new pixel array, so a texture whose pixels had been dropped can be read and
    // written again.
    _readable = true;
    Allocate();
    // The GPU copy has the old size and format, so it is released rather than updated. The
    // instance ID, and with it the handle plugins hold, stays the same.
    FreeNative();
    _uploadedVersion = 0;
    return true;
}

bool Texture2D::LoadRawTextureData(const uint8_t* data, size_t length) {
    size_t want = 0;
    // Summed from the layout and not taken from _data.size(), because the array is empty once the
    // pixels have been dropped.
    for (int m = 0; m < _mipCount; ++m) want += LevelLength(m);
    // The length must match all levels together exactly. A null pointer passes only with length 0,
    // when there is nothing to copy.
    if (length != want || (length > 0 && data == nullptr)) {
        Log::Error("Texture2D.LoadRawTextureData: " + std::to_string(length) + " bytes given, a " +
                   std::to_string(_width) + " x " + std::to_string(_height) + " " + ToString(_format) + " texture with " +
                   std::to_string(_mipCount) + " mip levels needs " + std::to_string(want));
        return false;
    }
    _data.assign(data, data + length);
    // The whole content is replaced, so this works even after the pixels were dropped, and makes
    // them readable again.
    _readable = true;
    _version = NextVersion();
    return true;
}

bool Texture2D::SetPixelData(const uint8_t* data, size_t length, int mip) {
    if (mip < 0 || mip >= _mipCount) {
        Log::Error("Texture2D.SetPixelData: no mip level " + std::to_string(mip) + " in a texture of " +
                   std::to_string(_mipCount));
        return false;
    }
    // One level cannot stand in for the rest. After the pixels were dropped the array is empty,
    // and the copy below would write outside it.
    if (!_readable) {
        Log::Error("Texture2D.SetPixelData: the texture's pixels are no longer readable");
        return false;
    }
    const size_t want = LevelLength(mip);
    if (length != want || data == nullptr) {
        Log::Error("Texture2D.SetPixelData: " + std::to_string(length) + " bytes given, level " + std::to_string(mip) +
                   " of a " + std::to_string(_width) + " x " + std::to_string(_height) + " " + ToString(_format) +
                   " texture needs " + std::to_string(want));
        return false;
    }
    std::copy(data, data + length, _data.begin() + static_cast<std::ptrdiff_t>(LevelOffset(mip)));
    _version = NextVersion();
    return true;
}

// Returns the level as tightly packed rows of 4 bytes per texel, or null if it cannot be decoded.
// Only the last decoded level is kept, reused while both mip and version match, so reading one
// level pixel by pixel decodes it once, while switching between levels decodes each time. The
// pointer holds only until another level or version is decoded.
const uint8_t* Texture2D::DecodedLevel(int mip) const {
    if (_decodedMip != mip || _decodedVersion != _version) {
        if (!DecodeCompressed(_format, _data.data() + LevelOffset(mip), LevelLength(mip), LevelWidth(mip), LevelHeight(mip),
                              _decoded))
            return nullptr;
        _decodedMip = mip;
        _decodedVersion = _version;
    }
    return _decoded.data();
}

Color Texture2D::GetPixel(int x, int y, int mip) const {
    // An empty array means the pixels were dropped or the format has no layout. This test must
    // come before the offsets below are used.
    if (mip < 0 || mip >= _mipCount || _data.empty()) return {1, 0, 1, 1};
    int w = LevelWidth(mip), h = LevelHeight(mip);
    // Coordinates outside the level read the nearest edge texel; GetPixelBilinear relies on this
    // for clamped wrapping.
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    TextureFormatInfo info = TextureFormatInfo::Of(_format);
    if (info.compressed) {
        const uint8_t* rgba = DecodedLevel(mip);
        if (rgba == nullptr) return {1, 0, 1, 1};
        const uint8_t* p = rgba + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return Color32(p[0], p[1], p[2], p[3]).ToColor();
    }
    size_t at = LevelOffset(mip) + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                                       static_cast<size_t>(info.blockBytes);
    return DecodeTexel(_format, _data.data() + at);
}

Color Texture2D::GetPixelBilinear(float u, float v, int mip) const {
    int w = LevelWidth(mip), h = LevelHeight(mip);
    // Texel centres lie at half positions, hence the 0.5. With w = 4, u = 0.5 gives fx = 1.5: x0
    // is 1, tx is 0.5, and texels 1 and 2 count equally.
    float fx = u * static_cast<float>(w) - 0.5f, fy = v * static_cast<float>(h) - 0.5f;
    // floor and not a bare cast, which would round -0.5 up to 0 and make the weight negative. At u
    // = 0 the left neighbour is -1.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) {
        if (wrapMode == TextureWrapMode::Repeat) {
            // % keeps the sign of a negative x, so w is added before the second %: with w = 4, -1
            // becomes (-1 + 4) % 4 = 3, the far edge.
            x = ((x % w) + w) % w;
            y = ((y % h) + h) % h;
        }
        return GetPixel(x, y, mip);
    };
    Color a = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    Color b = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return a * (1 - ty) + b * ty;
}

// Row by row from y = 0, the order SetPixels expects. If the pixels were dropped, every entry is
// magenta.
std::vector<Color> Texture2D::GetPixels(int mip) const {
    int w = LevelWidth(mip), h = LevelHeight(mip);
    std::vector<Color> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = GetPixel(x, y, mip);
    return out;
}

std::vector<Color32> Texture2D::GetPixels32(int mip) const {
    auto colors = GetPixels(mip);
    std::vector<Color32> out(colors.size());
    std::transform(colors.begin(), colors.end(), out.begin(), [](Color c) { return Color32::From(c); });
    return out;
}

void Texture2D::SetPixel(int x, int y, Color c, int mip) {
    TextureFormatInfo info = TextureFormatInfo::Of(_format);
    if (info.compressed || !info.known) {
        Log::Error(std::string("Texture2D.SetPixel: ") + ToString(_format) + " pixels cannot be written");
        return;
    }
    // Unlike GetPixel, which clamps, a write outside the level is ignored without a message.
    if (mip < 0 || mip >= _mipCount) return;
    int w = LevelWidth(mip), h = LevelHeight(mip);
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    size_t at = LevelOffset(mip) + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                                       static_cast<size_t>(info.blockBytes);
    EncodeTexel(_format, c, _data.data() + at);
    _version = NextVersion();
}

void Texture2D::SetPixels(const std::vector<Color>& colors, int mip) {
    int w = LevelWidth(mip), h = LevelHeight(mip);
    // Checked up front, since the loop indexes colors by the size of the level.
    if (colors.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        Log::Error("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a level of " +
                   std::to_string(w) + " x " + std::to_string(h));
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(x, y, colors[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)], mip);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors, int mip) {
    std::vector<Color> c(colors.size());
    std::transform(colors.begin(), colors.end(), c.begin(), [](Color32 x) { return x.ToColor(); });
    SetPixels(c, mip);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    TextureFormatInfo info = TextureFormatInfo::Of(_format);
    // Compressed formats skip both branches: their smaller levels stay as they were loaded.
    if (updateMipmaps && _mipCount > 1 && !info.compressed && ByteTexels(_format)) {
        // Must run from large to small, as each level is made from the one just finished.
        for (int m = 1; m < _mipCount; ++m)
            HalveByteLevel(_format, _data.data() + LevelOffset(m - 1), LevelWidth(m - 1), LevelHeight(m - 1),
                           _data.data() + LevelOffset(m), LevelWidth(m), LevelHeight(m));
        _version = NextVersion();
    } else if (updateMipmaps && _mipCount > 1 && !info.compressed) {
        for (int m = 1; m < _mipCount; ++m) {
            int w = LevelWidth(m), h = LevelHeight(m);
            int pw = LevelWidth(m - 1), ph = LevelHeight(m - 1);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // As in HalveByteLevel, the clamp repeats the single row or column when the
                    // level above is 1 texel high or wide.
                    int x1 = std::min(2 * x + 1, pw - 1), y1 = std::min(2 * y + 1, ph - 1);
                    Color c = (GetPixel(2 * x, 2 * y, m - 1) + GetPixel(x1, 2 * y, m - 1) + GetPixel(2 * x, y1, m - 1) +
                               GetPixel(x1, y1, m - 1)) *
                              0.25f;
                    size_t at = LevelOffset(m) + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                                                     static_cast<size_t>(info.blockBytes);
                    // Written directly and not through SetPixel, so the version is raised once at
                    // the end instead of for each texel.
                    EncodeTexel(_format, c, _data.data() + at);
                }
        }
        _version = NextVersion();
    }
    if (GLBackend* gl = GLBackend::Get()) {
        // No pixel version is 0, so the GPU copy counts as out of date even if the version has not
        // changed since the last upload.
        _uploadedVersion = 0;
        gl->TextureName(*this);
    }
    // Comes last, because the mip levels and the GL backend need the pixels first. clear() alone
    // would keep the memory, so shrink_to_fit asks for its return.
    if (makeNoLongerReadable) {
        _readable = false;
        _data.clear();
        _data.shrink_to_fit();
    }
}

void Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    TextureFormatInfo info = TextureFormatInfo::Of(_format);
    if (info.compressed) {
        Log::Error(std::string("Texture2D.ReadPixels: cannot read into a ") + ToString(_format) + " texture");
        return;
    }
    RenderTexture* source = RenderTexture::active();
    // With no active render texture, the pixels come from the screen.
    RenderTexture& from = source != nullptr ? *source : RenderPipeline::screen();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int tx = destX + i, ty = destY + j;
            // Clips to this texture: with destX = -2 the first two columns are skipped and column
            // 2 of the rectangle lands at x = 0.
            if (tx < 0 || ty < 0 || tx >= _width || ty >= _height) continue;
            int sx = x + i, sy = y + j;
            // Places outside the source are written as opaque black, not left alone.
            Color c = sx >= 0 && sy >= 0 && sx < from.width() && sy < from.height() ? from.GetPixel(sx, sy) : Color(0, 0, 0, 1);
            // No level offset is added, so only level 0 is written; the smaller levels and the GPU
            // copy follow at the next Apply.
            size_t at = (static_cast<size_t>(ty) * static_cast<size_t>(_width) + static_cast<size_t>(tx)) *
                        static_cast<size_t>(info.blockBytes);
            EncodeTexel(_format, c, _data.data() + at);
        }
    _version = NextVersion();
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, bool markNonReadable) {
    std::string error;
    auto image = ImageConversion::Decode(bytes, &error);
    // Returns before the texture is touched, so a failed decode leaves the old picture in place.
    if (!image) {
        Log::Error("Texture2D.LoadImage: " + error);
        return false;
    }
    TextureFormat format = image->channels == 4 ? TextureFormat::RGBA32
                           : image->channels == 3 ? TextureFormat::RGB24
                                                  : TextureFormat::Luminance8;
    // The old mip count is read here, before Reinitialize resets it, so a texture that had smaller
    // levels gets them for the new size too.
    if (!Reinitialize(image->width, image->height, format, _mipCount > 1)) return false;
    // The decoded picture fills level 0, which starts the array; Apply then makes the other levels
    // from it.
    std::copy(image->pixels.begin(), image->pixels.end(), _data.begin());
    Apply(true, markNonReadable);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> rgba(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            // Going through GetPixel lets compressed textures be saved too, and whatever the
            // format, the PNG gets four channels. Once the pixels were dropped the picture is
            // plain magenta.
            Color32 c = Color32::From(GetPixel(x, y));
            uint8_t* p = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return ImageConversion::EncodePng(_width, _height, 4, rgba);
}

}  // namespace Engine
