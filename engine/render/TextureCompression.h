#pragma once
// CPU decoders of the block-compressed texture formats, for devices that cannot take them and
// for reading their pixels: DXT1, DXT3 and DXT5 (S3TC, through libsquish), ETC1 (Ericsson's
// ETC1 specification, as in the OES_compressed_ETC1_RGB8_texture extension), and PVRTC at 2 and
// 4 bits per pixel (Fenney, "Texture compression using low-frequency signal modulation",
// Graphics Hardware 2003, with the layout of the IMG_texture_compression_pvrtc extension). Each
// writes RGBA32 pixels, rows bottom up in the order the blocks are stored. Inside the renderer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/TextureFormat.h"

namespace Engine {

// False when the format has no CPU decoder or the data is shorter than the size needs.
bool DecodeCompressed(TextureFormat format, const uint8_t* data, size_t length, int width, int height,
                      std::vector<uint8_t>& rgba);

// One ETC1 block (8 bytes) into 4 x 4 RGBA pixels, row by row (row 0 first).
void DecodeEtc1Block(const uint8_t* block, uint8_t out[64]);
// A whole PVRTC image (width and height powers of two) into RGBA.
void DecodePvrtc(const uint8_t* data, int width, int height, bool twoBitsPerPixel, std::vector<uint8_t>& rgba);

}  // namespace Engine
