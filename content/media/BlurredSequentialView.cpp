/*
 * Places the front picture and its blurred copy with one shared fit, and renders that copy.
 * ShowInFront passes the picture to the base view, has UpdateBlur make the copy and then calls
 * Scale, which takes opacity and visibility from the progress.
 */
#include "content/media/BlurredSequentialView.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "framework/BlurManager.h"

namespace Tarq::Interface::NewsFeed {

using Engine::Vector2;

void BlurredSequentialView::Scale(SpriteBase* sprite, Vector2 textureSize) {
    if (sprite == nullptr || sprite->material == nullptr) return;
    const Vector2 own = size(false);
    if (IsZero(textureSize) || own.x <= 0 || own.y <= 0) return;
    const float P = PixelScale();
    const Vector2 R(textureSize.x / own.x, textureSize.y / own.y);
    const float m = std::min(R.x, R.y);
    const float p = _modeProgress;
    Fit fit;
    // Dividing by the smaller ratio gives 1 on the tighter axis and the excess on the other. A 400
    // by 100 picture in a 200 by 100 view has R = (2, 1) and m = 1, so at progress 1 uvSize is (2,
    // 1) and the offset (0.5, 0).
    fit.uvSize = R / m * (1.1f - 0.1f * p);
    fit.offset = (fit.uvSize - Vector2(1, 1)) * 0.5f;
    fit.designSize = own / P;
    Apply(*sprite, fit);
    if (blurImageSprite && blurImageSprite->material) {
        Apply(*blurImageSprite, fit);
        blurImageSprite->alpha = p;
        blurImageSprite->SetActive(p > 0);
    }
}

void BlurredSequentialView::ShowInFront(std::shared_ptr<Engine::Material> material,
                                        std::shared_ptr<Engine::Texture> texture) {
    SequentialView::ShowInFront(material, texture);
    // Cleared first, because UpdateBlur returns the held copy for a null texture and the previous
    // picture's blur would stay on the sprite.
    blurTexture = nullptr;
    auto blurred = UpdateBlur(texture.get());
    if (blurImageSprite) {
        blurImageSprite->SetMaterial(std::move(material), true);
        blurImageSprite->SetTexture(blurred, true);
        // Placed and shown by the progress now that it has a material.
        if (texture) Scale(Front(), {static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    }
}

std::shared_ptr<Engine::RenderTexture> BlurredSequentialView::UpdateBlur(const Engine::Texture* texture) {
    if (!blurMaterial) blurMaterial = std::make_shared<Engine::Material>(blurShader ? blurShader : BlurManager::BlurShader());
    if (texture == nullptr) return blurTexture;
    const int step = std::max(1, downsample);
    // A picture smaller than the step still gets a copy of one pixel.
    const int w = std::max(1, texture->width() / step);
    const int h = std::max(1, texture->height() / step);
    blurTexture = std::make_shared<Engine::RenderTexture>(w, h, 0, Engine::RenderTextureFormat::ARGB32);
    Engine::Graphics::Blit(*texture, blurTexture.get());
    Engine::RenderTexture temporary(w, h, 0, Engine::RenderTextureFormat::ARGB32);
    for (int i = 0; i < blurIterations; ++i) {
        // The parameter grows by one with each iteration: a copy of 170 by 85 at blurSize 0.01
        // gets 1.7 and 0.85, then 2.7 and 1.85.
        blurMaterial->SetVector("_Parameter", Engine::Vector4(blurSize * w + i, blurSize * h + i, 0, 1));
        Engine::Graphics::Blit(*blurTexture, &temporary, *blurMaterial, 1);
        // The second pass writes back, so the result is in blurTexture after every round and no
        // blit reads its own target.
        Engine::Graphics::Blit(temporary, blurTexture.get(), *blurMaterial, 2);
    }
    return blurTexture;
}

}  // namespace Tarq::Interface::NewsFeed
