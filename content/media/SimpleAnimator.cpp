/*
 * Shows pictures on one sprite and reports the changes. Animate loads the sprite and raises the
 * events, while OnLayout does the fitting from the stored texture size.
 */
#include "content/media/SimpleAnimator.h"

#include "engine/render/Texture2D.h"

namespace Tarq::Interface {

void SimpleAnimator::Start() {
    Scaler::Start();
    if (sprite) sprite->SetActive(false);
}

void SimpleAnimator::ResetView() {
    if (sprite) sprite->SetActive(false);
    // Forgotten without a PictureHid event, so the next Animate reports just the new picture as
    // ready.
    _previous = nullptr;
    _currentTextureSize = {};
}

void SimpleAnimator::Animate(std::shared_ptr<Engine::Material> material, TexturePtr texture) {
    if (sprite) {
        // Applied at the sprite's next layout.
        sprite->SetMaterial(std::move(material), false);
        sprite->SetTexture(texture, false);
        sprite->SetActive(true);
    }
    _currentTextureSize = texture ? Engine::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                                  : Engine::Vector2();
    // The old picture is reported before the new one; after Start or ResetView there is no old
    // one.
    if (_previous) _pictureHid.Raise(_previous);
    _previous = texture;
    _pictureReady.Raise(texture);
}

void SimpleAnimator::OnLayout() {
    const Engine::Vector2 own = size(false);
    const Engine::Vector2 d = own - _prevSize;
    // A blocked change leaves _prevSize as it was, so it is reported at the first layout after the
    // block ends.
    if (!BlockViewSizeChanged && d.x * d.x + d.y * d.y >= 1e-10f) {
        _prevSize = own;
        _viewSizeChanged.Raise(own);
    }
    Scale(sprite, _currentTextureSize);
}

}  // namespace Tarq::Interface
