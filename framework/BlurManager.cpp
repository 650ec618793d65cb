/*
 * Draws blurred rectangles over a copy of the camera's picture. SetBluredRects stores the
 * rectangles and turns blurring on or off, and OnPostRender does the drawing each frame. Blur
 * fills a reduced, padded buffer and runs the iterations on it; BlurLast then crops the padding
 * and blends the result into the destination. The buffer is a temporary render texture held in
 * _buffer between frames, and ReleaseBuffer must give it back.
 */
#include "framework/BlurManager.h"

#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "framework/ActiveRenderTexture.h"

// The framework's shader files, embedded at build time (pairs of name and text, two nulls last).
extern const char* const zandrel_framework_shaders[];

namespace Tarq {

using Engine::Color;
using Engine::Graphics;
using Engine::Material;
using Engine::Rect;
using Engine::RenderTexture;

namespace {

void RegisterShaders() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::Shader::RegisterEmbedded(zandrel_framework_shaders);
}

}  // namespace

const Engine::Shader* BlurManager::BlurShader() {
    RegisterShaders();
    return Engine::Shader::Find("Tarq/Blur");
}

const Engine::Shader* BlurManager::ScreenShader() {
    RegisterShaders();
    return Engine::Shader::Find("Tarq/BlurScreen");
}

BlurManager::BlurManager(RenderTexture* screenTexture_, const Engine::Shader* blur, const Engine::Shader* screen)
    : blurShader(blur), screenShader(screen), screenTexture(screenTexture_) {}

BlurManager::~BlurManager() { ReleaseBuffer(); }

Material& BlurManager::blurMaterial() {
    // Created on first use and then kept, so assigning another blurShader later does not change an
    // existing material.
    if (!m_BlurMaterial) m_BlurMaterial = std::make_unique<Material>(blurShader);
    return *m_BlurMaterial;
}

Material& BlurManager::screenMaterial() {
    if (!m_ScreenMaterial) m_ScreenMaterial = std::make_unique<Material>(screenShader);
    return *m_ScreenMaterial;
}

void BlurManager::SetBluredRects(std::vector<BluredRect> rects) {
    if (busy) return;
    m_bluredRects = std::move(rects);
    if (!m_bluredRects.empty() && !begin) {
        // With a handler subscribed, the flag is left for the handler to change; without one it
        // flips here. The end of blurring below works the same way.
        if (onBeginBlur.HasHandlers()) onBeginBlur.Raise(this);
        else begin = true;
    }
    if (m_bluredRects.empty() && begin) {
        if (onEndBlur.HasHandlers()) onEndBlur.Raise(this);
        else begin = false;
    }
}

void BlurManager::ReleaseBuffer() {
    if (_buffer != nullptr) {
        RenderTexture::ReleaseTemporary(_buffer);
        _buffer = nullptr;
    }
    needRedraw = true;
}

int BlurManager::BufferSize(int size, float blurSize_, int downsample_) {
    // b is the padding on one side, so both sides together add 4 * blurSize. For size 101,
    // blurSize 3 and downsample 2: (101 + 12) / 2 = 56.5, rounded up to 57.
    float b = 2 * blurSize_;
    return static_cast<int>(std::ceil((static_cast<float>(size) + 2 * b) / static_cast<float>(downsample_)));
}

void BlurManager::OnPostRender(RenderTexture* destination) {
    // While blurring is off, each call gives the buffer back and forgets the last rectangles, so
    // the next start draws afresh.
    if (!begin) {
        ReleaseBuffer();
        lastBluredRects.clear();
        return;
    }
    if (busy || m_bluredRects.empty() || screenTexture == nullptr) return;
    // The whole picture is copied first, which keeps everything outside the rectangles sharp and
    // gives the later alpha blend something to blend with.
    Graphics::Blit(*screenTexture, destination);
    if (needRedraw || m_bluredRects != lastBluredRects) {
        for (const auto& rect : m_bluredRects) Blur(rect, destination);
        lastBluredRects = m_bluredRects;
    } else {
        for (const auto& rect : m_bluredRects) BlurLast(rect, destination);
    }
}

void BlurManager::FourTapCone(const RenderTexture& source, RenderTexture* dest, int iteration) {
    // The four taps move outward with each iteration: with blurSpread 0.6 the offset is 0.5, then
    // 1.1, then 1.7.
    float off = static_cast<float>(iteration) * blurSpread + 0.5f;
    Graphics::BlitMultiTap(source, dest, blurMaterial(), {{-off, -off}, {-off, off}, {off, off}, {off, -off}});
}

void BlurManager::Blur(const BluredRect& rect, RenderTexture* destination) {
    const RenderTexture& picture = *screenTexture;
    const float W = static_cast<float>(picture.width());
    const float H = static_cast<float>(picture.height());
    const float X = std::nearbyint(rect.x), Y = std::nearbyint(rect.y);
    const float RW = std::nearbyint(rect.width), RH = std::nearbyint(rect.height);
    const float B = 2 * blurSize;
    const float D = static_cast<float>(downsample);
    const int BW = BufferSize(static_cast<int>(RW), blurSize, downsample);
    const int BH = BufferSize(static_cast<int>(RH), blurSize, downsample);
    if (BW <= 0 || BH <= 0) return;

    if (_buffer != nullptr) RenderTexture::ReleaseTemporary(_buffer);
    _buffer = RenderTexture::GetTemporary(BW, BH);
    _buffer->filterMode = Engine::FilterMode::Bilinear;

    ActiveRenderTexture::Set(_buffer);
    Engine::GL::PushMatrix();
    Engine::GL::LoadPixelMatrix(0, static_cast<float>(BW), static_cast<float>(BH), 0);
    // The source rectangle is normalised and counts y from the bottom, while rect.y counts from
    // the top, hence H - Y - RH - B. For a 64x32 picture, rectangle (16, 8, 32, 16) and B = 6, it
    // is (10/64, 2/32, 44/64, 28/32), drawn into a 22x14 buffer.
    Graphics::DrawTexture(Rect(0, 0, static_cast<float>(BW), static_cast<float>(BH)), picture,
                          Rect((X - B) / W, (H - Y - RH - B) / H, (RW + 2 * B) / W, (RH + 2 * B) / H),
                          &blurMaterial(), 0);
    Engine::GL::PopMatrix();
    ActiveRenderTexture::Reset();

    for (int i = 0; i < blurIterations; ++i) {
        float fi = static_cast<float>(i);
        // The step is measured in buffer texels, so blurSize is divided by the downsampling. With
        // 3 and 2 the iterations use 1.5, 2.5 and 3.5.
        blurMaterial().SetVector("_Parameter", Engine::Vector4(blurSize / D + fi, -blurSize / D - fi, 0, 0));
        if (blurType == BlurType::SimpleBlur) {
            RenderTexture* next = RenderTexture::GetTemporary(BW, BH);
            FourTapCone(*_buffer, next, i);
            RenderTexture::ReleaseTemporary(_buffer);
            _buffer = next;
        } else {
            // Selects the horizontal pass; first + 1 is the matching vertical one. Each source is
            // released as soon as it has been drawn from, so an iteration ends with a single
            // buffer.
            int first = blurType == BlurType::StandardGauss ? 1 : 3;
            RenderTexture* horizontal = RenderTexture::GetTemporary(BW, BH);
            horizontal->filterMode = Engine::FilterMode::Bilinear;
            Graphics::Blit(*_buffer, horizontal, blurMaterial(), first);
            RenderTexture::ReleaseTemporary(_buffer);
            RenderTexture* vertical = RenderTexture::GetTemporary(BW, BH);
            vertical->filterMode = Engine::FilterMode::Bilinear;
            Graphics::Blit(*horizontal, vertical, blurMaterial(), first + 1);
            RenderTexture::ReleaseTemporary(horizontal);
            _buffer = vertical;
        }
    }
    BlurLast(rect, destination);
}

void BlurManager::BlurLast(const BluredRect& rect, RenderTexture* destination) {
    if (_buffer == nullptr || screenTexture == nullptr) return;
    const float W = static_cast<float>(screenTexture->width());
    const float H = static_cast<float>(screenTexture->height());
    const float X = std::nearbyint(rect.x), Y = std::nearbyint(rect.y);
    const float RW = std::nearbyint(rect.width), RH = std::nearbyint(rect.height);
    const float B = 2 * blurSize;
    const float D = static_cast<float>(downsample);
    const float BW = static_cast<float>(BufferSize(static_cast<int>(RW), blurSize, downsample));
    const float BH = static_cast<float>(BufferSize(static_cast<int>(RH), blurSize, downsample));

    ActiveRenderTexture::Set(destination);
    Engine::GL::PushMatrix();
    Engine::GL::LoadPixelMatrix(0, W, H, 0);
    screenMaterial().SetColor("_Color", Color(1, 1, 1, rect.intensity));
    // Cuts the padding off again. With B = 6, D = 2 and a 22-texel buffer, 3 texels are skipped on
    // each side and the middle 16 stretch over the 32-pixel width.
    Graphics::DrawTexture(Rect(X, Y, RW, RH), *_buffer,
                          Rect(B / D / BW, B / D / BH, 1 - 2 * B / D / BW, 1 - 2 * B / D / BH), &screenMaterial());
    Engine::GL::PopMatrix();
    ActiveRenderTexture::Reset();
}

}  // namespace Tarq
