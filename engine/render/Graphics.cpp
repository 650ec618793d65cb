#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

const ShaderPass* PassOf(const Material* material, int pass) {
    if (material == nullptr || material->shader() == nullptr) return nullptr;
    const auto& passes = material->shader()->passes;
    if (pass < 0) pass = 0;
    return pass < static_cast<int>(passes.size()) ? &passes[static_cast<size_t>(pass)] : nullptr;
}

void Put(RenderTexture& dest, int x, int y, Color c, BlendMode blend) {
    if (blend == BlendMode::Alpha) {
        Color under = dest.GetPixel(x, y);
        float a = c.a;
        c = Color(c.r * a + under.r * (1 - a), c.g * a + under.g * (1 - a), c.b * a + under.b * (1 - a),
                  a + under.a * (1 - a));
    }
    dest.SetPixel(x, y, c);
}

Color Shade(const ShaderPass* pass, const RenderTexture& source, float u, float v, const Material* material) {
    if (pass != nullptr && pass->fragment) return pass->fragment(source, u, v, *material);
    return source.Sample(u, v);
}

}  // namespace

void Graphics::Blit(const RenderTexture& source, RenderTexture* dest) {
    if (dest == nullptr) return;
    for (int y = 0; y < dest->height(); ++y)
        for (int x = 0; x < dest->width(); ++x)
            dest->SetPixel(x, y, source.Sample((static_cast<float>(x) + 0.5f) / static_cast<float>(dest->width()),
                                               (static_cast<float>(y) + 0.5f) / static_cast<float>(dest->height())));
}

void Graphics::Blit(const RenderTexture& source, RenderTexture* dest, const Material& material, int pass) {
    if (dest == nullptr) return;
    const ShaderPass* p = PassOf(&material, pass);
    BlendMode blend = p ? p->blend : BlendMode::Opaque;
    for (int y = 0; y < dest->height(); ++y)
        for (int x = 0; x < dest->width(); ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(dest->width());
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(dest->height());
            Put(*dest, x, y, Shade(p, source, u, v, &material), blend);
        }
}

void Graphics::BlitMultiTap(const RenderTexture& source, RenderTexture* dest, const Material& material,
                            const std::vector<Vector2>& offsets) {
    if (dest == nullptr || offsets.empty()) return;
    float n = static_cast<float>(offsets.size());
    for (int y = 0; y < dest->height(); ++y)
        for (int x = 0; x < dest->width(); ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(dest->width());
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(dest->height());
            Color sum;
            for (const Vector2& o : offsets)
                sum = sum + source.Sample(u + o.x / static_cast<float>(source.width()),
                                          v + o.y / static_cast<float>(source.height()));
            dest->SetPixel(x, y, sum * (1 / n));
        }
}

void Graphics::DrawTexture(const Rect& screenRect, const RenderTexture& texture, const Rect& sourceRect,
                           const Material* material, int pass) {
    RenderTexture* target = RenderTexture::active();
    if (target == nullptr || screenRect.width <= 0 || screenRect.height <= 0) return;
    const ShaderPass* p = PassOf(material, pass);
    BlendMode blend = p ? p->blend : BlendMode::Opaque;
    const float H = static_cast<float>(target->height());
    int x0 = std::max(0, static_cast<int>(std::ceil(screenRect.x - 0.5f)));
    int x1 = std::min(target->width(), static_cast<int>(std::ceil(screenRect.xMax() - 0.5f)));
    int top0 = std::max(0, static_cast<int>(std::ceil(screenRect.y - 0.5f)));
    int top1 = std::min(target->height(), static_cast<int>(std::ceil(screenRect.yMax() - 0.5f)));
    for (int row = top0; row < top1; ++row) {
        float cy = static_cast<float>(row) + 0.5f;  // from the top
        float v = sourceRect.y + (1 - (cy - screenRect.y) / screenRect.height) * sourceRect.height;
        int y = static_cast<int>(H) - 1 - row;
        for (int x = x0; x < x1; ++x) {
            float cx = static_cast<float>(x) + 0.5f;
            float u = sourceRect.x + (cx - screenRect.x) / screenRect.width * sourceRect.width;
            Put(*target, x, y, Shade(p, texture, u, v, material), blend);
        }
    }
}

}  // namespace Engine
