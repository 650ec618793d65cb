/*
 * Runs the exchange of the two sprites and their fitting. ShowInFront flips which sprite is in
 * front, loads it and records its texture size; OnLayout later refits both sprites from the
 * recorded sizes.
 */
#include "content/media/SequentialView.h"

namespace Tarq::Interface {

namespace {
void SetDepth(SpriteBase* sprite, float z) {
    if (!sprite) return;
    Engine::Vector3 p = sprite->transform().localPosition();
    p.z = z;
    sprite->transform().SetLocalPosition(p);
}
}  // namespace

void SequentialView::ReplaceSprites() {
    // Flipped first, because Front() and Back() read this flag.
    _firstInFront = !_firstInFront;
    // The front sprite is the one nearer to the viewer.
    SetDepth(Front(), -zOffset);
    SetDepth(Back(), zOffset);
}

void SequentialView::ShowInFront(std::shared_ptr<Engine::Material> material, std::shared_ptr<Engine::Texture> texture) {
    ReplaceSprites();
    SpriteBase* front = Front();
    if (!front) return;
    // Read before the texture is moved into the sprite, which leaves the pointer null.
    const Engine::Vector2 textureSize =
        texture ? Engine::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                : Engine::Vector2();
    front->SetMaterial(std::move(material), true);
    front->SetTexture(std::move(texture), true);
    Scale(front, textureSize);
    (front == sprite1 ? textureSize1 : textureSize2) = textureSize;
}

void SequentialView::OnLayout() {
    const Engine::Vector2 own = size(false);
    const Engine::Vector2 d = own - _prevSize;
    // Squared length, so a change below 0.00001 in size does not count.
    const bool resized = d.x * d.x + d.y * d.y >= 1e-10f;
    // Called before the fit, so a scale mode or progress set by the handler already counts in this
    // pass.
    if (resized && SizeChanged) SizeChanged(own);
    if (resized || _needScale) {
        _prevSize = own;
        _needScale = false;
        Scale(sprite1, textureSize1);
        Scale(sprite2, textureSize2);
    }
    for (SpriteBase* s : {sprite1, sprite2})
        if (s) s->SetActive(s->alpha > 0 && s->OptionalTexture() != nullptr);
}

}  // namespace Tarq::Interface
