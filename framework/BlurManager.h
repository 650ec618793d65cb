#pragma once
// Blurs chosen rectangles of the camera's picture after it has rendered: the padded rectangle
// is drawn into a smaller buffer, blurred in a few iterations and composited back, so that
// panels can sit on a frosted background. Main thread.
#include <vector>

#include "engine/render/Material.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/Signal.h"

namespace Tarq {

enum class BlurType { StandardGauss = 0, SgxGauss = 1, SimpleBlur = 2 };

class BlurManager {
public:
    using BlurManagerDelegate = Engine::Signal<BlurManager*>;

    // A rectangle of the picture in pixels, y downward from the top.
    struct BluredRect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        float intensity = 1;
        BluredRect() = default;
        BluredRect(float x_, float y_, float w, float h, float i = 1) : x(x_), y(y_), width(w), height(h), intensity(i) {}
        operator Engine::Rect() const { return {x, y, width, height}; }
        friend bool operator==(const BluredRect&, const BluredRect&) = default;
    };

    // The shaders that come with the component (framework/shaders/): "Tarq/Blur" (pass 0
    // copies; 1 and 3 blur horizontally, 2 and 4 vertically, by "_Parameter".x texels) and
    // "Tarq/BlurScreen" (the picture times "_Color", alpha-blended). They draw on the GPU.
    static const Engine::Shader* BlurShader();
    static const Engine::Shader* ScreenShader();

    BlurManager(Engine::RenderTexture* screenTexture, const Engine::Shader* blurShader = BlurShader(),
                const Engine::Shader* screenShader = ScreenShader());
    ~BlurManager();
    BlurManager(const BlurManager&) = delete;
    BlurManager& operator=(const BlurManager&) = delete;

    BlurManagerDelegate onBeginBlur;
    BlurManagerDelegate onEndBlur;

    const Engine::Shader* blurShader;
    const Engine::Shader* screenShader;
    BlurType blurType = BlurType::SgxGauss;
    int blurIterations = 3;
    int downsample = 2;
    float blurSize = 3;
    float blurSpread = 0.6f;
    bool needRedraw = true;
    Engine::RenderTexture* screenTexture;
    bool begin = false;
    bool busy = false;

    Engine::Material& blurMaterial();
    Engine::Material& screenMaterial();

    const std::vector<BluredRect>& bluredRects() const { return m_bluredRects; }
    void SetBluredRects(std::vector<BluredRect> rects);

    // The camera has rendered into `destination` (its target texture).
    void OnPostRender(Engine::RenderTexture* destination);

    void FourTapCone(const Engine::RenderTexture& source, Engine::RenderTexture* dest, int iteration);

    // The held blurred buffer of the last rectangle, if any.
    const Engine::RenderTexture* buffer() const { return _buffer; }

    // The buffer size for a rectangle of the given rounded width and height.
    static int BufferSize(int size, float blurSize, int downsample);

private:
    void Blur(const BluredRect& rect, Engine::RenderTexture* destination);
    void BlurLast(const BluredRect& rect, Engine::RenderTexture* destination);
    void ReleaseBuffer();

    std::unique_ptr<Engine::Material> m_BlurMaterial;
    std::vector<BluredRect> lastBluredRects;
    Engine::RenderTexture* _buffer = nullptr;
    std::unique_ptr<Engine::Material> m_ScreenMaterial;
    std::vector<BluredRect> m_bluredRects;
};

}  // namespace Tarq
