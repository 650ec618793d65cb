#pragma once
// The news detail page's picture: a two-sprite view that also keeps a blurred, downsampled copy
// of the front picture on a third sprite. The pictures are always filled, 10 % closer at progress
// 0 and exactly filled at progress 1; the copy's opacity is the progress, so it covers the
// picture as the text is pulled up over it. The copy is made once per picture (a downsampling
// blit, then blurIterations horizontal and vertical passes of the blur shader); only its alpha
// and placement follow the progress. Main thread.
#include <memory>

#include "content/media/SequentialView.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Tarq::Interface::NewsFeed {

class BlurredSequentialView : public SequentialView {
public:
    Sprite* blurImageSprite = nullptr;
    // None: the landed blur shader (passes 1 and 2 blur by "_Parameter" texels).
    const Engine::Shader* blurShader = nullptr;
    std::shared_ptr<Engine::Material> blurMaterial;
    std::shared_ptr<Engine::RenderTexture> blurTexture;
    int downsample = 6;
    int blurIterations = 2;
    float blurSize = 0.01f;

    void Scale(SpriteBase* sprite, Engine::Vector2 textureSize) override;
    void ShowInFront(std::shared_ptr<Engine::Material> material, std::shared_ptr<Engine::Texture> texture) override;
    // A new blurred copy of the texture; the current one when there is no texture.
    std::shared_ptr<Engine::RenderTexture> UpdateBlur(const Engine::Texture* texture);
};

}  // namespace Tarq::Interface::NewsFeed
