#pragma once
// PNG (libpng) and JPEG (libjpeg-turbo) files to pixels and back. Pixel rows run bottom up, as
// textures hold them (files run top down). File bytes are outside input: a file that is
// malformed, cut short, or says it is larger than MaxPixels is refused with a reason; nothing
// is read past the bytes given. Any thread.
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
