#pragma once
// What a JPEG's frame header may claim, checked before its pixels are allocated. Shared by the
// engine's decoder and the tile decoder plugin (header only: the plugin links no engine
// library). Include after jpeglib.h.
//
// Every 8 x 8 block of every component of a whole picture is coded with at least one bit: a
// sequential scan spends a Huffman code (never shorter than one bit) on each block's DC
// difference and another on its end of block, a progressive file's first DC scan one code per
// block (ITU-T T.81, F.1.2 and G.1.2). A file with fewer bits than its header has blocks is no
// whole picture of that size: it lies about its size, and is refused without decoding a row.
// libjpeg's own buffers (a progressive or multi-scan file keeps the coefficients of the whole
// picture) are held to MaxWorkMemory through its memory manager.
#include <cstddef>
#include <cstdint>

namespace Engine::JpegLimits {

// libjpeg's max_memory_to_use: its buffers past this fail with "Backing store not supported".
constexpr long MaxWorkMemory = 256L << 20;

// The blocks of all components, from the header read by jpeg_read_header.
inline uint64_t Blocks(const jpeg_decompress_struct& info) {
    uint64_t blocks = 0;
    for (int i = 0; i < info.num_components; ++i)
        blocks += uint64_t(info.comp_info[i].width_in_blocks) * uint64_t(info.comp_info[i].height_in_blocks);
    return blocks;
}

// Whether a file of that many bytes can hold the blocks its header declares.
inline bool HoldsItsBlocks(const jpeg_decompress_struct& info, size_t fileBytes) {
    return Blocks(info) <= uint64_t(fileBytes) * 8;
}

// Sets the memory limit; after jpeg_create_decompress.
inline void LimitWorkMemory(jpeg_decompress_struct& info) { info.mem->max_memory_to_use = MaxWorkMemory; }

}  // namespace Engine::JpegLimits
