#pragma once
// PNG (libpng) and JPEG (libjpeg-turbo) files to pixels and back. Pixel rows run bottom up, as
// textures hold them (files run top down). File bytes are outside input: a file that is
// malformed or cut short is refused with a reason; nothing is read past the bytes given.
// A header is not trusted before the pixels are allocated: a picture larger than MaxPixels or
// MaxSide, one whose pixels would take more than MaxDecodedBytes, or one that says it is larger
// than its bytes can hold (JpegLimits.h; a PNG's compressed rows expand at most 1032-fold, the
// limit of deflate) is refused with its declared size, before anything large is allocated.
// Any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 (grey), 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> pixels;
};

class ImageConversion {
public:
    // The largest picture accepted (pixels), so that a lying header cannot exhaust memory.
    static constexpr int64_t MaxPixels = int64_t(1) << 28;
    static constexpr int MaxSide = 32768;
    // The most a decoded PNG or JPEG may take (8192 x 8192 RGBA); the engine's own raw texture
    // files are bounded by MaxPixels only.
    static constexpr int64_t MaxDecodedBytes = int64_t(256) << 20;

    // PNG or JPEG by their signatures. Grey with alpha and palette images become RGBA.
    static std::optional<DecodedImage> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    static std::optional<DecodedImage> DecodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    static std::optional<DecodedImage> DecodeJpeg(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    // Empty on failure.
    static std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels);
    static std::vector<uint8_t> EncodeJpeg(int width, int height, int channels, const std::vector<uint8_t>& pixels,
                                           int quality = 90);
};

}  // namespace Engine
