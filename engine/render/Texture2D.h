#pragma once
// A 2D texture: pixels in one of the engine's formats, with an optional mip chain, held on the
// CPU (row 0 at the bottom, levels largest first, each tightly packed, as GetRawTextureData
// gives them) and uploaded by Apply. Compressed formats go to the GPU as they are where the
// device takes them (DXT with S3TC, ETC1 and ETC2), else they are decoded on the CPU first (DXT,
// ETC1, PVRTC); GetPixel decodes them too. Sizes and lengths that come from files are checked:
// LoadRawTextureData and LoadImage refuse data that does not match, with an error, and keep the
// texture as it was. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"

namespace Engine {

// Layout facts of a format.
struct TextureFormatInfo {
    bool known = false;       // a layout this engine can hold at all
    bool compressed = false;  // stored in blocks
    int blockWidth = 1;       // pixels per block (1 for plain formats)
    int blockHeight = 1;
    int blockBytes = 0;       // bytes per block (per pixel for plain formats)
    int minWidth = 1;         // a level is stored at least this large (PVRTC)
    int minHeight = 1;
    bool cpuDecodable = false;  // GetPixel and the CPU fallback can read it

    static TextureFormatInfo Of(TextureFormat format);
    // Bytes of one level of the given size.
    size_t LevelBytes(int width, int height) const;
};

const char* ToString(TextureFormat format);

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
              bool linear = false);
    ~Texture2D() override;

    TextureFormat format() const { return _format; }
    int mipmapCount() const override { return _mipCount; }
    bool isReadable() const { return _readable; }
    bool linear() const { return _linear; }

    // Pixel (x, y) of a level, y from the bottom; outside reads clamp to the edge.
    Color GetPixel(int x, int y, int mip = 0) const;
    // Bilinear sample at texture coordinates (0..1, v upward), clamped or repeated by wrapMode.
    Color GetPixelBilinear(float u, float v, int mip = 0) const;
    std::vector<Color> GetPixels(int mip = 0) const;
    std::vector<Color32> GetPixels32(int mip = 0) const;
    // Writes convert to the format (plain formats only; a compressed texture logs an error).
    void SetPixel(int x, int y, Color c, int mip = 0);
    void SetPixels(const std::vector<Color>& colors, int mip = 0);
    void SetPixels32(const std::vector<Color32>& colors, int mip = 0);

    // The raw bytes of every level, as they would be uploaded.
    const std::vector<uint8_t>& GetRawTextureData() const { return _data; }
    // Replaces every level's bytes; false (and an error naming the sizes) when the length is not
    // exactly what the size, format and mip chain need.
    bool LoadRawTextureData(const uint8_t* data, size_t length);
    bool LoadRawTextureData(const std::vector<uint8_t>& data) { return LoadRawTextureData(data.data(), data.size()); }
    // Replaces one level's bytes; false (and an error naming the sizes) when the length is not
    // exactly that level's, the level does not exist or the pixels are no longer on the CPU.
    bool SetPixelData(const uint8_t* data, size_t length, int mip = 0);
    // Byte offset and length of a level in the raw data.
    size_t LevelOffset(int mip) const;
    size_t LevelLength(int mip) const;
    int LevelWidth(int mip) const;
    int LevelHeight(int mip) const;

    // Sends the pixels to the GPU. With updateMipmaps the levels below the first are first
    // recomputed from it (plain formats; each texel the mean of the four above it). With
    // makeNoLongerReadable the CPU copy is dropped after the upload.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Changes size, format and mip chain; the pixels become transparent black.
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Copies the rectangle of the active render target (the screen when none) at (x, y) into
    // the texture at (destX, destY).
    void ReadPixels(int x, int y, int w, int h, int destX, int destY);
    void ReadPixels(const Rect& source, int destX, int destY) {
        ReadPixels(static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                   static_cast<int>(source.height), destX, destY);
    }

    // PNG or JPEG bytes: the texture takes the image's size (RGBA32, RGB24 or Luminance8 by the
    // image's channels) and keeps its mip switch; false and an error for anything else.
    bool LoadImage(const std::vector<uint8_t>& bytes, bool markNonReadable = false);
    // The pixels (level 0) as a PNG file's bytes; empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;

    // Whether the pixels changed since the last upload (for the renderer).
    uint64_t contentVersion() const { return _version; }
    uint64_t uploadedVersion() const { return _uploadedVersion; }

private:
    friend class GLBackend;
    void Allocate();
    const uint8_t* DecodedLevel(int mip) const;

    TextureFormat _format;
    int _mipCount = 1;
    bool _linear = false;
    bool _readable = true;
    std::vector<uint8_t> _data;
    // A compressed level decoded to RGBA32 for reading, and the version it was decoded at.
    mutable std::vector<uint8_t> _decoded;
    mutable int _decodedMip = -1;
    mutable uint64_t _decodedVersion = 0;
    uint64_t _version = 1;
    uint64_t _uploadedVersion = 0;
};

}  // namespace Engine
