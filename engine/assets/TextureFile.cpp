/*
 * Turns the bytes of an asset file into a Texture2D, and a texture back into the raw form. Read
 * looks at the first four bytes: "ZTEX" goes to ReadRaw, anything else to the image decoder.
 * ReadRaw checks the header field by field, compares the pixel length it implies with the bytes
 * present, and then builds the texture and sets its sampler. WriteRaw puts out the same fields at
 * the same offsets, so the two must change together.
 */
#include "engine/assets/TextureFile.h"

#include <algorithm>

#include "engine/render/ImageConversion.h"

namespace Engine {

namespace {

// Four signature bytes, four 32-bit fields and four single bytes: 4 + 16 + 4 = 24. The pixels
// start here.
constexpr size_t HeaderSize = 24;

// Needs four bytes from the offset on; ReadRaw checks the length first. The inner cast to uint8_t
// matters where char is signed: 0x80 would otherwise widen to 0xFFFFFF80 and spoil the higher
// bytes.
uint32_t Read32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

void Write32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// Halves the longer side, rounding down, until it is 1: 8 x 4 gives 8, 4, 2, 1, so 4 levels, and a
// side of 5 gives 5, 2, 1, so 3.
int FullChain(int width, int height) {
    int levels = 1;
    for (int s = std::max(width, height); s > 1; s /= 2) ++levels;
    return levels;
}

std::shared_ptr<Texture2D> ReadRaw(const std::string& b, std::string& error) {
    if (b.size() < HeaderSize) {
        error = "a raw texture is cut short in its header";
        return nullptr;
    }
    const uint32_t width = Read32(b, 4), height = Read32(b, 8), format = Read32(b, 12), mips = Read32(b, 16);
    const auto linear = static_cast<uint8_t>(b[20]), filter = static_cast<uint8_t>(b[21]),
               wrap = static_cast<uint8_t>(b[22]), aniso = static_cast<uint8_t>(b[23]);
    // The product is taken in 64 bits, since 65536 x 65536 would wrap to 0 in 32. The limits also
    // come before the casts to int below.
    if (width < 1 || height < 1 || width > uint32_t(ImageConversion::MaxSide) || height > uint32_t(ImageConversion::MaxSide) ||
        uint64_t(width) * height > uint64_t(ImageConversion::MaxPixels)) {
        error = "a raw texture of " + std::to_string(width) + " x " + std::to_string(height) + " is refused";
        return nullptr;
    }
    // The number is compared before it is looked up, so one past Luminance8 does not reach Of;
    // known then rejects unused numbers below it.
    if (format > static_cast<uint32_t>(TextureFormat::Luminance8) ||
        !TextureFormatInfo::Of(static_cast<TextureFormat>(format)).known) {
        error = "a raw texture of unknown format " + std::to_string(format);
        return nullptr;
    }
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // Texture2D is told just whether to have mips, so a partial chain could not be built. This
    // also bounds the loop that adds up the levels.
    if (mips != 1 && mips != static_cast<uint32_t>(FullChain(w, h))) {
        error = "a raw texture has " + std::to_string(mips) + " mip levels (1 or the full chain of " +
                std::to_string(FullChain(w, h)) + ")";
        return nullptr;
    }
    if (linear > 1 || filter > 2 || wrap > 1 || aniso < 1 || aniso > 16) {
        error = "a raw texture's sampler fields are out of range";
        return nullptr;
    }
    // The levels' length from the header must be the bytes given, before the texture (of that
    // size) is made: a header cannot make it allocate more than the file holds.
    const TextureFormatInfo info = TextureFormatInfo::Of(static_cast<TextureFormat>(format));
    uint64_t want = 0;
    // The shorter side stays at 1 while the longer one shrinks. For RGBA32 at 8 x 4 the levels are
    // 8 x 4, 4 x 2, 2 x 1 and 1 x 1: 128 + 32 + 8 + 4 = 172 bytes.
    for (uint32_t m = 0, lw = width, lh = height; m < mips; ++m, lw = std::max(lw / 2, 1u), lh = std::max(lh / 2, 1u))
        want += info.LevelBytes(static_cast<int>(lw), static_cast<int>(lh));
    if (want != b.size() - HeaderSize) {
        error = "a raw texture of " + std::to_string(width) + " x " + std::to_string(height) + " " +
                ToString(static_cast<TextureFormat>(format)) + " needs " + std::to_string(want) + " bytes of pixels, not " +
                std::to_string(b.size() - HeaderSize);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h, static_cast<TextureFormat>(format), mips > 1, linear == 1);
    if (!texture->LoadRawTextureData(reinterpret_cast<const uint8_t*>(b.data()) + HeaderSize, b.size() - HeaderSize)) {
        error = "a raw texture's pixels do not match its size and format";
        return nullptr;
    }
    texture->filterMode = static_cast<FilterMode>(filter);
    texture->wrapMode = static_cast<TextureWrapMode>(wrap);
    texture->anisoLevel = aniso;
    return texture;
}

}  // namespace

std::shared_ptr<Texture2D> TextureFile::Read(const std::string& bytes, std::string& error) {
    // Input shorter than four bytes, even empty, compares as different and goes to the decoder.
    if (bytes.compare(0, 4, "ZTEX") == 0) return ReadRaw(bytes, error);
    auto image = ImageConversion::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &error);
    if (!image) return nullptr;
    // Any channel count other than 4 or 3 is taken as one byte per pixel.
    const TextureFormat format = image->channels == 4   ? TextureFormat::RGBA32
                                 : image->channels == 3 ? TextureFormat::RGB24
                                                        : TextureFormat::Luminance8;
    auto texture = std::make_shared<Texture2D>(image->width, image->height, format, true);
    // Fills level 0 alone; Apply(true) must follow for the smaller levels.
    if (!texture->SetPixelData(image->pixels.data(), image->pixels.size(), 0)) {
        error = "the image's pixels do not fit its texture";
        return nullptr;
    }
    texture->Apply(true);
    return texture;
}

std::string TextureFile::WriteRaw(const Texture2D& texture) {
    std::string b = "ZTEX";
    Write32(b, static_cast<uint32_t>(texture.width()));
    Write32(b, static_cast<uint32_t>(texture.height()));
    Write32(b, static_cast<uint32_t>(texture.format()));
    Write32(b, static_cast<uint32_t>(texture.mipmapCount()));
    b.push_back(static_cast<char>(texture.linear() ? 1 : 0));
    b.push_back(static_cast<char>(texture.filterMode));
    b.push_back(static_cast<char>(texture.wrapMode));
    // Clamped because ReadRaw refuses levels outside 1 to 16: a texture with level 0 is written as
    // 1 and can be read back.
    b.push_back(static_cast<char>(std::clamp(texture.anisoLevel, 1, 16)));
    const auto& data = texture.GetRawTextureData();
    b.append(reinterpret_cast<const char*>(data.data()), data.size());
    return b;
}

}  // namespace Engine
