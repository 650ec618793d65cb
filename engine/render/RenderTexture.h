#pragma once
// Render targets: a colour texture of one of the engine's formats and an optional depth (and
// stencil) buffer, drawn into on the GPU. The pixels can also be read and written on the CPU
// (RGBA float, row 0 at the bottom, v upward): whichever side wrote last is copied to the other
// when it is next used, so what is read back is what the GPU target of that format holds (a
// format keeps only its channels and its precision, also for CPU writes). Without a GPU the
// CPU side alone serves. Temporary targets come from a pool and are counted, so that leaks
// show. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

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

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::Default);
    // depth: bits of the depth buffer, 0 (none), 16, or 24 (24 comes with an 8-bit stencil).
    RenderTexture(int width, int height, int depth, RenderTextureFormat format);
    // A copy holds the same pixels (read back from the GPU if need be) in a target of its own.
    RenderTexture(const RenderTexture& other);
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture() override;

    RenderTextureFormat format() const { return _format; }
    int depth() const { return _depth; }

    // Anti-aliasing: the samples a pixel takes when drawn on the GPU, 1 (off), 2, 4 or 8 (other
    // counts round down). Only targets of 8-bit colour formats are multisampled, with no more
    // samples than the device offers for the format; others draw with one. The count is taken
    // when the GPU target is made: set it before (a created target keeps its count until
    // Release). Drawing is smoothed from a clear of the whole target (colour, depth and stencil,
    // as cameras clear each frame) until pixels are written on the CPU or the target is drawn
    // with another target's depth buffer; then it draws one sample a pixel until the next such
    // clear. What is read, sampled or copied is always the drawn picture.
    int antiAliasing() const { return _antiAliasing; }
    void SetAntiAliasing(int samples);

    // Pixel (x, y), y from the bottom; outside reads clamp to the edge.
    Color GetPixel(int x, int y) const;
    // Stores the colour as the format holds it (missing channels, 8-bit or half precision).
    void SetPixel(int x, int y, Color c);
    // Every pixel (and the depth buffer, when there is one) to the colour.
    void Clear(Color c);
    // Sample at texture coordinates (0..1, v upward) by the filter mode, clamped at the edges.
    Color Sample(float u, float v) const;

    // The GPU target exists (it is made on first use; Release frees it, the pixels are lost).
    bool IsCreated() const;
    bool Create();
    void Release();
    // The contents need not be kept (the next draw may start from anything).
    void DiscardContents();

    // The target that drawing goes to; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    static RenderTexture* GetTemporary(int width, int height, int depthBuffer = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                       int antiAliasing = 1);
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporaries taken and not yet released.
    static int TemporaryCount();

    // Whether this platform can render into the format (every format with colour channels; on
    // the GPU those its context can attach as a colour buffer).
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);

private:
    friend class GLBackend;
    enum class Side { Zero, Cpu, Gpu, Both };
    Color Store(Color c) const;
    void EnsureCpu() const;

    RenderTextureFormat _format;
    int _depth = 0;
    mutable std::vector<Color> _pixels;
    mutable Side _side = Side::Zero;
    // Pixels read one at a time from the GPU side since it was last drawn into: a few probes
    // read just their pixel, a scan of many reads the whole target once.
    mutable int _pointReads = 0;
    // The GPU framebuffer and depth-stencil buffer names, 0 while there are none.
    uint32_t _framebuffer = 0;
    uint32_t _depthBuffer = 0;
    int _antiAliasing = 1;
    // With anti-aliasing: the multisampled colour and depth-stencil buffers and their framebuffer
    // (0 while there are none). While the samples hold the newest picture drawing goes to them,
    // and they are resolved into the texture before it is read; `_samplesDrawn` says they may
    // hold draws the texture has not had yet.
    uint32_t _sampleFramebuffer = 0;
    uint32_t _sampleColor = 0;
    uint32_t _sampleDepth = 0;
    bool _samplesNewest = false;
    bool _samplesDrawn = false;
};

}  // namespace Engine
