/*
 * Reads DDS textures compressed as DXT1, DXT3 or DXT5. Parse must come first: it reads the header,
 * settles pixelFormat and checks the dimensions, leaving the reader at the start of the pixel
 * data. ReadDataLevel then reads a level for a wanted texture size from the stored header, while
 * ReadData takes a header from its caller and reads the top level alone.
 */
#include "resources/textures/DDSImage.h"

#include "engine/core/Log.h"

namespace Tarq::EngineRawLoader {

// Fills the caller's struct only once the whole header is read; after a failure it holds default
// values.
bool DDSImage::ReadHeader(BinaryReader& reader, DDSStruct& into) {
    into = DDSStruct{};
    std::vector<uint8_t> magic;
    if (!reader.ReadBytes(4, magic) || magic != std::vector<uint8_t>{'D', 'D', 'S', ' '})
        return Fail("DDSImage.Parse: not a DDS file (no \"DDS \" magic)");
    DDSStruct h;
    bool ok = reader.ReadUInt32(h.size);
    if (ok && h.size != 124) return Fail("DDSImage.Parse: header size " + std::to_string(h.size) + ", not 124");
    // The order of the list is the order in the file. Once a read fails, ok stays false and the
    // remaining reads are skipped, so one check at the end covers them all.
    for (uint32_t* field : {&h.flags, &h.height, &h.width, &h.sizeorpitch, &h.depth, &h.mipmapcount, &h.alphabitdepth})
        ok = ok && reader.ReadUInt32(*field);
    for (uint32_t& word : h.reserved) ok = ok && reader.ReadUInt32(word);
    auto& pf = h.pixelformat;
    for (uint32_t* field : {&pf.size, &pf.flags, &pf.fourcc, &pf.rgbbitcount, &pf.rbitmask, &pf.gbitmask, &pf.bbitmask,
                            &pf.alphabitmask})
        ok = ok && reader.ReadUInt32(*field);
    for (uint32_t* field : {&h.ddscaps.caps1, &h.ddscaps.caps2, &h.ddscaps.caps3, &h.ddscaps.caps4, &h.texturestage})
        ok = ok && reader.ReadUInt32(*field);
    if (!ok) return Fail("DDSImage.Parse: the file ends inside its 128-byte header");
    // A flat texture may store depth 0; as 1 it can serve as a factor in ReadData's size without
    // making it zero.
    if (h.depth == 0) h.depth = 1;
    into = h;
    return true;
}

// The block size is the bytes per 4x4 pixel block: 8 for DXT1, 16 for DXT3 and DXT5. An unknown
// FourCC also leaves 16, so the returned format tells whether the size means anything.
DDSImage::PixelFormat DDSImage::GetFormat(const DDSStruct& h, uint32_t& blockSize) {
    blockSize = 0;
    if (!(h.pixelformat.flags & DDPF_FOURCC)) return PixelFormat::UNKNOWN;
    blockSize = 16;
    switch (h.pixelformat.fourcc) {
        case FOURCC_DXT1: blockSize = 8; return PixelFormat::DXT1;
        case FOURCC_DXT3: return PixelFormat::DXT3;
        case FOURCC_DXT5: return PixelFormat::DXT5;
        default: return PixelFormat::UNKNOWN;
    }
}

bool DDSImage::Parse(BinaryReader& reader) {
    // Reset first, so that after a failed header read ReadDataLevel refuses to work with the
    // format of an earlier file.
    pixelFormat = PixelFormat::UNKNOWN;
    if (!ReadHeader(reader, header)) return false;
    uint32_t blockSize = 0;
    pixelFormat = GetFormat(header, blockSize);
    if (pixelFormat == PixelFormat::UNKNOWN) {
        Engine::Log::Error("PixelFormat: UNKNOWN");
        return Fail("DDSImage.Parse: not a DXT1, DXT3 or DXT5 file (pixel format flags " +
                    std::to_string(header.pixelformat.flags) + ", FourCC " + std::to_string(header.pixelformat.fourcc) +
                    ")");
    }
    return CheckSize("DDSImage.Parse", header.width, header.height);
}

Engine::TextureFormat DDSImage::TexFormat() const {
    switch (pixelFormat) {
        case PixelFormat::DXT1: return Engine::TextureFormat::DXT1;
        case PixelFormat::DXT3: return Engine::TextureFormat::DXT3;
        case PixelFormat::DXT5: return Engine::TextureFormat::DXT5;
        // Also the answer before a successful parse, so RGBA32 doesn't mean that the file holds
        // such pixels.
        default: return Engine::TextureFormat::RGBA32;
    }
}

bool DDSImage::ReadDataLevel(BinaryReader& reader, int texSize) {
    if (pixelFormat == PixelFormat::UNKNOWN) return Fail("DDSImage.ReadDataLevel: no DXT header was parsed");
    return ReadLevel(reader, "DDSImage.ReadDataLevel", texSize, header.width, header.height);
}

std::optional<std::vector<uint8_t>> DDSImage::ReadData(BinaryReader& reader, const DDSStruct& h) {
    // Takes the stored size if the header flags one, otherwise works it out from the dimensions:
    // 256 x 256 at 32 bits and depth 1 is 1024 bytes a row and 262144 in all. The factors are
    // widened to 64 bits before multiplying, so that large dimensions don't wrap at 32.
    const uint64_t bytes = (h.flags & DDSD_LINEARSIZE)
                               ? uint64_t(h.sizeorpitch)
                               : uint64_t(h.height) * uint64_t(h.depth) * (uint64_t(h.pixelformat.rgbbitcount) * h.width / 8);
    std::vector<uint8_t> data;
    // Reads from where the reader stands, which must be just past the header.
    if (!reader.ReadBytes(bytes, data)) {
        Fail("DDSImage.ReadData: the file is too short: the top level needs " + std::to_string(bytes) + " bytes");
        return std::nullopt;
    }
    return data;
}

}  // namespace Tarq::EngineRawLoader
