#pragma once
// Tests only: an opaque square image of one colour, the input of the texture-file writers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/textures/tools/TextureFileWriter.h"

namespace Tarq::TextureFiles::Testing {

inline Image SolidImage(int size, uint8_t r, uint8_t g, uint8_t b) {
    Image image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    return image;
}

}  // namespace Tarq::TextureFiles::Testing
