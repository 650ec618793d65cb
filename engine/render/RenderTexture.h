#pragma once
// Render targets as CPU images: RGBA float pixels, row 0 at the bottom (v upward). A format
// keeps only its channels and its precision, so what is read back is what a GPU target of that
// format would hold. Temporary targets come from a pool and are counted, so that leaks show.
// Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

enum class RenderTextureFormat {
    ARGB32,
    Depth,
    ARGBHalf,
    RGB565,
    ARGB4444,
    ARGB1555,
    Default,
    ARGB2101010,
    DefaultHDR,
    ARGBFloat,
    RGFloat,
    RGHalf,
    RFloat,
    RHalf,
    R8,
    RG16,
    BGRA32,
};

const char* ToString(RenderTextureFormat format);

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class RenderTexture {
public:
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::Default);

    int width() const { return _width; }
    int height() const { return _height; }
    RenderTextureFormat format() const { return _format; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Pixel (x, y), y from the bottom; outside reads clamp to the edge.
    Color GetPixel(int x, int y) const;
    // Stores the colour as the format holds it (missing channels, 8-bit or half precision).
    void SetPixel(int x, int y, Color c);
    void Clear(Color c);
    // Sample at texture coordinates (0..1, v upward) by the filter mode, clamped at the edges.
    Color Sample(float u, float v) const;

    // The target that drawing goes to; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    static RenderTexture* GetTemporary(int width, int height, int depthBuffer = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporaries taken and not yet released.
    static int TemporaryCount();

    // Whether this platform can render into the format (every format with colour channels here).
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);

private:
    Color Store(Color c) const;

    int _width;
    int _height;
    RenderTextureFormat _format;
    std::vector<Color> _pixels;
};

// An 8-bit RGBA texture that pixels are read back into.
class Texture2D {
public:
    Texture2D(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }
    // Copies the rectangle of the active target at (x, y) into the texture at (destX, destY).
    void ReadPixels(int x, int y, int w, int h, int destX, int destY);
    Color GetPixel(int x, int y) const;

private:
    int _width;
    int _height;
    std::vector<uint32_t> _rgba;
};

}  // namespace Engine
