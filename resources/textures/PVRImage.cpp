/*
 * Parse reads the header, checks the tag, pixel type and size, and leaves its results in header
 * and pixelFormat. TexFormat and ReadDataLevel work from those two fields, so Parse has to come
 * first. Choosing and reading the mip level is left to the base class's ReadLevel.
 */
#include "resources/textures/PVRImage.h"

namespace Tarq::EngineRawLoader {

bool PVRImage::ReadHeader(BinaryReader& reader, PVRStruct& into) {
    // The target is cleared first and assigned only after all thirteen words are read, so a short
    // file leaves zeros, not a mix of old and new fields.
    into = PVRStruct{};
    PVRStruct h;
    bool ok = true;
    // The list follows the order of the words in the file, height before width; reordering it
    // would misread the header.
    for (uint32_t* field : {&h.dwHeaderSize, &h.dwHeight, &h.dwWidth, &h.dwMipMapCount, &h.dwpfFlags, &h.dwDataSize,
                            &h.dwBitCount, &h.dwRBitMask, &h.dwGBitMask, &h.dwBBitMask, &h.dwAlphaBitMask, &h.dwPVR,
                            &h.dwNumSurfs})
        ok = ok && reader.ReadUInt32(*field);
    if (!ok) return Fail("PVRImage.Parse: the file ends inside its 52-byte header");
    into = h;
    return true;
}

PVRImage::PixelFormat PVRImage::GetFormat(const PVRStruct& h, uint32_t& bitsPerPixel) {
    // Only the low byte is the type, so flags of 0x8019 give 0x19, which is 25, OGL_PVRTC4.
    const auto type = static_cast<PixelFormat>(h.dwpfFlags & 0xff);
    switch (type) {
        case PixelFormat::MGLPT_PVRTC2:
        case PixelFormat::OGL_PVRTC2: bitsPerPixel = 2; return type;
        case PixelFormat::MGLPT_PVRTC4:
        case PixelFormat::OGL_PVRTC4:
        case PixelFormat::D3D_DXT1:
        case PixelFormat::ETC_RGB_4BPP: bitsPerPixel = 4; return type;
        case PixelFormat::OGL_RGBA_8888: bitsPerPixel = 32; return type;
        case PixelFormat::OGL_RGB_888: bitsPerPixel = 24; return type;
        case PixelFormat::OGL_I_8:
        case PixelFormat::OGL_A_8:
        // DXT5 stores a 4 x 4 block in 16 bytes, hence 8 bits per pixel; DXT1 and ETC use 8 bytes,
        // hence 4.
        case PixelFormat::D3D_DXT5: bitsPerPixel = 8; return type;
        default: bitsPerPixel = 0; return PixelFormat::UNKNOWN;
    }
}

bool PVRImage::Parse(BinaryReader& reader) {
    // Reset first, so that an unreadable header or a wrong tag makes ReadDataLevel refuse even
    // after an earlier successful Parse.
    pixelFormat = PixelFormat::UNKNOWN;
    if (!ReadHeader(reader, header)) return false;
    if (header.dwPVR != PVRTag) return Fail("PVRImage.Parse: not a PVR file (no \"PVR!\" tag)");
    uint32_t bits = 0;
    pixelFormat = GetFormat(header, bits);
    if (pixelFormat == PixelFormat::UNKNOWN)
        return Fail("PVRImage.Parse: pixel type " + std::to_string(header.dwpfFlags & 0xff) + " is not read");
    return CheckSize("PVRImage.Parse", header.dwWidth, header.dwHeight);
}

Engine::TextureFormat PVRImage::TexFormat() const {
    using F = Engine::TextureFormat;
    // The mask matters only to the PVRTC types, whose type number does not tell whether alpha is
    // present.
    const bool alpha = header.dwAlphaBitMask != 0;
    switch (pixelFormat) {
        case PixelFormat::MGLPT_PVRTC2:
        case PixelFormat::OGL_PVRTC2: return alpha ? F::PVRTC_RGBA2 : F::PVRTC_RGB2;
        case PixelFormat::MGLPT_PVRTC4:
        case PixelFormat::OGL_PVRTC4: return alpha ? F::PVRTC_RGBA4 : F::PVRTC_RGB4;
        case PixelFormat::OGL_RGB_888: return F::RGB24;
        case PixelFormat::OGL_I_8:
        case PixelFormat::OGL_A_8: return F::Alpha8;
        case PixelFormat::D3D_DXT1: return F::DXT1;
        case PixelFormat::D3D_DXT5: return F::DXT5;
        case PixelFormat::ETC_RGB_4BPP: return F::ETC_RGB4;
        default: return F::RGBA32;
    }
}

bool PVRImage::ReadDataLevel(BinaryReader& reader, int texSize) {
    if (pixelFormat == PixelFormat::UNKNOWN) return Fail("PVRImage.ReadDataLevel: no PVR header was parsed");
    return ReadLevel(reader, "PVRImage.ReadDataLevel", texSize, header.dwWidth, header.dwHeight);
}

}  // namespace Tarq::EngineRawLoader
