/*
 * Keeps a render texture's pixels in CPU memory, on the GPU or in both, copying them back from the
 * GPU only when something needs to read them. The _side field says which copy is current: clearing
 * through the backend leaves only the GPU copy, EnsureCpu reads it back, and SetPixel makes the
 * CPU copy the current one. Colours kept or returned on the CPU side pass through Store, so they
 * show the precision of the format. A process-wide pool holds the active target and the
 * temporaries, which move between a taken list and a free list.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/GLBackend.h"
#include "engine/render/RenderPipeline.h"

namespace Engine {

namespace {

struct Channels {
    int r, g, b, a;  // bits per channel; 0 absent, 32 float
};

// Half-float formats report 32 bits like full floats, because Quantize leaves anything from 16
// bits up unrounded. Depth has no colour channels at all, which SupportsRenderTextureFormat relies
// on to reject it.
Channels ChannelsOf(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::BGRA32:
        case RenderTextureFormat::Default: return {8, 8, 8, 8};
        case RenderTextureFormat::Depth: return {0, 0, 0, 0};
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::DefaultHDR:
        case RenderTextureFormat::ARGBFloat: return {32, 32, 32, 32};
        case RenderTextureFormat::RGB565: return {5, 6, 5, 0};
        case RenderTextureFormat::ARGB4444: return {4, 4, 4, 4};
        case RenderTextureFormat::ARGB1555: return {5, 5, 5, 1};
        case RenderTextureFormat::ARGB2101010: return {10, 10, 10, 2};
        case RenderTextureFormat::RGFloat:
        case RenderTextureFormat::RGHalf: return {32, 32, 0, 0};
        case RenderTextureFormat::RG16: return {8, 8, 0, 0};
        case RenderTextureFormat::RFloat:
        case RenderTextureFormat::RHalf: return {32, 0, 0, 0};
        case RenderTextureFormat::R8: return {8, 0, 0, 0};
    }
    return {8, 8, 8, 8};
}

float Quantize(float v, int bits, float absent) {
    if (bits == 0) return absent;
    // Float channels skip the clamp, so values below 0 or above 1 survive. The early return also
    // keeps the shift below from reaching 32 bits, which would be undefined for an int.
    if (bits >= 16) return v;
    float levels = static_cast<float>((1 << bits) - 1);
    return std::nearbyint(std::clamp(v, 0.0f, 1.0f) * levels) / levels;
}

// Anti-aliasing counts: 1, 2, 4 or 8, others rounded down.
int SampleCount(int samples) { return samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1; }

// Owns the temporaries through its two lists, while active is a plain pointer that may also name a
// target owned elsewhere. The free list runs from oldest to newest.
struct Pool {
    RenderTexture* active = nullptr;
    std::vector<std::unique_ptr<RenderTexture>> free;
    std::vector<std::unique_ptr<RenderTexture>> taken;
};

// Never destroyed: render textures that outlive the static objects still find it.
Pool& pool() {
    static Pool* p = new Pool();
    return *p;
}

}  // namespace

const char* ToString(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::ARGB32: return "ARGB32";
        case RenderTextureFormat::Depth: return "Depth";
        case RenderTextureFormat::ARGBHalf: return "ARGBHalf";
        case RenderTextureFormat::RGB565: return "RGB565";
        case RenderTextureFormat::ARGB4444: return "ARGB4444";
        case RenderTextureFormat::ARGB1555: return "ARGB1555";
        case RenderTextureFormat::Default: return "Default";
        case RenderTextureFormat::ARGB2101010: return "ARGB2101010";
        case RenderTextureFormat::DefaultHDR: return "DefaultHDR";
        case RenderTextureFormat::ARGBFloat: return "ARGBFloat";
        case RenderTextureFormat::RGFloat: return "RGFloat";
        case RenderTextureFormat::RGHalf: return "RGHalf";
        case RenderTextureFormat::RFloat: return "RFloat";
        case RenderTextureFormat::RHalf: return "RHalf";
        case RenderTextureFormat::R8: return "R8";
        case RenderTextureFormat::RG16: return "RG16";
        case RenderTextureFormat::BGRA32: return "BGRA32";
    }
    return "Unknown";
}

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format)
    : RenderTexture(width, height, 0, format) {}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), _format(format), _depth(depth) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("RenderTexture: size must be positive");
}

RenderTexture::RenderTexture(const RenderTexture& other)
    : Texture(other._width, other._height), _format(other._format), _depth(other._depth),
      _antiAliasing(other._antiAliasing) {
    filterMode = other.filterMode;
    wrapMode = other.wrapMode;
    anisoLevel = other.anisoLevel;
    // Must come before the pixel copy, since a target whose pixels are only on the GPU can have an
    // empty _pixels. It may trigger a readback and change the source's _side even though the
    // source is const.
    other.EnsureCpu();
    _pixels = other._pixels;
    _side = Side::Cpu;
}

RenderTexture::~RenderTexture() {
    // The pool outlives this object, so its pointer must not be left dangling.
    if (pool().active == this) pool().active = nullptr;
    Release();
}

// Missing colour channels read as 0 and missing alpha as 1: in R8, (0.5, 0.7, 0.2, 0.3) becomes
// (128/255, 0, 0, 1).
Color RenderTexture::Store(Color c) const {
    Channels ch = ChannelsOf(_format);
    return {Quantize(c.r, ch.r, 0), Quantize(c.g, ch.g, 0), Quantize(c.b, ch.b, 0), Quantize(c.a, ch.a, 1)};
}

// On return _pixels is filled and may be indexed. It is const because it only refreshes a cached
// copy.
void RenderTexture::EnsureCpu() const {
    if (_side == Side::Cpu || _side == Side::Both) return;
    if (_side == Side::Gpu && _native != 0) {
        if (GLBackend* gl = GLBackend::Get()) {
            gl->ReadPixels(const_cast<RenderTexture&>(*this), _pixels);
            for (auto& p : _pixels) p = Store(p);
            _side = Side::Both;
            return;
        }
    }
    // Nothing drawn yet: transparent black.
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Store(Color(0, 0, 0, 0)));
    _side = _native != 0 ? Side::Both : Side::Cpu;
}

// Coordinates outside the texture are clamped to the edge, whatever wrapMode says; Sample depends
// on this for its neighbours.
Color RenderTexture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    constexpr int PointReadLimit = 64;
    // The first 64 reads fetch one pixel each; after that the whole image is read back once and
    // later reads come from memory.
    if (_side == Side::Gpu && _native != 0 && _pointReads < PointReadLimit) {
        if (GLBackend* gl = GLBackend::Get()) {
            ++_pointReads;
            return Store(gl->ReadPixel(const_cast<RenderTexture&>(*this), x, y));
        }
    }
    EnsureCpu();
    return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

void RenderTexture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Brings in the current pixels first, so that changing one does not lose the others.
    EnsureCpu();
    _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = Store(c);
    // The GPU copy is now out of date, so Both would be wrong here.
    _side = Side::Cpu;
}

void RenderTexture::Clear(Color c) {
    // An anti-aliased target is made at its clear: its samples start from it.
    if (GLBackend* gl = _native != 0 || _antiAliasing > 1 ? GLBackend::Get() : nullptr) {
        // Binding this target replaces the current one, so the target and viewport are saved
        // beforehand. The viewport is restored last, after the rebinding.
        RenderTexture* bound = gl->boundColor();
        Rect viewport = gl->viewport();
        gl->BindTarget(this, nullptr);
        gl->Clear(true, true, c);
        if (bound != nullptr && bound != this) {
            gl->BindTarget(bound, nullptr);
            gl->SetViewport(viewport);
        }
        _pixels.clear();
        _side = Side::Gpu;
        return;
    }
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Store(c));
    _side = Side::Cpu;
}

Color RenderTexture::Sample(float u, float v) const {
    // Texel centres sit at (i + 0.5) / size.
    float fx = u * static_cast<float>(_width) - 0.5f;
    float fy = v * static_cast<float>(_height) - 0.5f;
    if (filterMode == FilterMode::Point) {
        return GetPixel(static_cast<int>(std::floor(fx + 0.5f)), static_cast<int>(std::floor(fy + 0.5f)));
    }
    // With width 4 and u = 0.5, fx is 1.5, so x0 is 1 and tx is 0.5, an even mix of texels 1 and
    // 2. At u = 0, x0 is -1 and GetPixel clamps it to 0.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0);
    float ty = fy - static_cast<float>(y0);
    // Each filtered sample makes four GetPixel calls, so 16 samples use up the 64 single reads.
    Color a = GetPixel(x0, y0) * (1 - tx) + GetPixel(x0 + 1, y0) * tx;
    Color b = GetPixel(x0, y0 + 1) * (1 - tx) + GetPixel(x0 + 1, y0 + 1) * tx;
    return a * (1 - ty) + b * ty;
}

bool RenderTexture::IsCreated() const { return _native != 0; }

void RenderTexture::SetAntiAliasing(int samples) {
    int count = SampleCount(samples);
    // Asking for the count already set succeeds even on a created target; 6 counts as 4 here.
    if (count == _antiAliasing) return;
    if (_native != 0) {
        Log::Error("RenderTexture.SetAntiAliasing: the target is created; release it first");
        return;
    }
    _antiAliasing = count;
}

bool RenderTexture::Create() {
    GLBackend* gl = GLBackend::Get();
    return gl != nullptr && gl->Prepare(*this);
}

void RenderTexture::Release() {
    if (GLBackend* gl = GLBackend::Existing(); gl != nullptr && _native != 0) {
        // Pixels drawn on the GPU and not yet read are lost with it.
        gl->Release(*this);
    }
    // Pixels already in CPU memory survive a release. Otherwise the next read starts again from
    // zero colour.
    if (_side == Side::Gpu) {
        _pixels.clear();
        _side = Side::Zero;
    }
}

void RenderTexture::DiscardContents() {}

RenderTexture* RenderTexture::active() { return pool().active; }
// Only records the pointer; it takes no ownership and binds nothing.
void RenderTexture::SetActive(RenderTexture* target) { pool().active = target; }

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBuffer, RenderTextureFormat format,
                                           int antiAliasing) {
    auto& p = pool();
    // Depth is rounded before matching, so requests for 20 and 32 bits both look for a 24-bit
    // target.
    int depth = depthBuffer <= 0 ? 0 : depthBuffer <= 16 ? 16 : 24;
    const int samples = SampleCount(antiAliasing);
    for (auto it = p.free.begin(); it != p.free.end(); ++it) {
        if ((*it)->width() == width && (*it)->height() == height && (*it)->format() == format && (*it)->depth() == depth &&
            (*it)->antiAliasing() == samples) {
            p.taken.push_back(std::move(*it));
            p.free.erase(it);
            RenderTexture* t = p.taken.back().get();
            // Filter and wrap modes are reset, but pixels from the previous use remain, so a
            // caller needing known contents must call Clear.
            t->filterMode = FilterMode::Bilinear;
            t->wrapMode = TextureWrapMode::Clamp;
            return t;
        }
    }
    p.taken.push_back(std::make_unique<RenderTexture>(width, height, depth, format));
    p.taken.back()->SetAntiAliasing(samples);
    return p.taken.back().get();
}

// A pointer not in the taken list, such as null or one already released, is ignored.
void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    auto& p = pool();
    for (auto it = p.taken.begin(); it != p.taken.end(); ++it) {
        if (it->get() == texture) {
            if (p.active == texture) p.active = nullptr;
            // Released targets join at the back, so when a seventeenth arrives the front one,
            // released longest ago, is destroyed.
            p.free.push_back(std::move(*it));
            p.taken.erase(it);
            // A few free targets are kept for reuse; older ones go.
            if (p.free.size() > 16) p.free.erase(p.free.begin());
            return;
        }
    }
}

int RenderTexture::TemporaryCount() { return static_cast<int>(pool().taken.size()); }

bool RenderTexture::SupportsRenderTextureFormat(RenderTextureFormat format) {
    Channels ch = ChannelsOf(format);
    if (ch.r + ch.g + ch.b + ch.a == 0) return false;
    if (GLBackend* gl = GLBackend::Get()) return gl->ColorRenderable(format);
    // Without a backend every colour format is accepted, since pixels can live in CPU memory.
    return true;
}

}  // namespace Engine
