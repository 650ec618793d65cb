#pragma once
// Two picture sprites that take turns in front: each new picture goes onto the sprite behind,
// which then comes forward, so that an animator can fade it in over the old one. The view fits
// both sprites at every layout where its size or its progress changed, and shows a sprite only
// while it has a texture and is not transparent. Main thread.
#include <functional>
#include <memory>

#include "content/media/Scaler.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Tarq::Interface {

class SequentialView : public Scaler {
public:
    static constexpr float zOffset = 0.1f;

    SpriteBase* sprite1 = nullptr;
    SpriteBase* sprite2 = nullptr;
    Engine::Vector2 textureSize1{}, textureSize2{};
    // Set (not added to) by the animator that owns the view; called with the new own size.
    std::function<void(Engine::Vector2)> SizeChanged;

    SpriteBase* Front() const { return _firstInFront ? sprite1 : sprite2; }
    SpriteBase* Back() const { return _firstInFront ? sprite2 : sprite1; }

    // The other sprite comes forward with the material and the texture (both at once) and is
    // fitted to the texture.
    virtual void ShowInFront(std::shared_ptr<Engine::Material> material, std::shared_ptr<Engine::Texture> texture);
    void OnLayout() override;

protected:
    void ReplaceSprites();

private:
    bool _firstInFront = false;
    Engine::Vector2 _prevSize{};
};

}  // namespace Tarq::Interface
