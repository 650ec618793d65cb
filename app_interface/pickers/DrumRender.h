#pragma once
// Draws drums through a camera of their own into a texture that a sprite shows: when first active
// it makes a render texture of the sprite's size in pixels (24-bit depth, 8-bit ARGB colour), the
// target of `cam` and the sprite's texture, cleared to transparent black. Main thread.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "ui/core/Control.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface {

class DrumRender : public Control {
public:
    SpriteBase* sprite = nullptr;
    Engine::Camera* cam = nullptr;
    std::shared_ptr<Engine::RenderTexture> texture;

protected:
    // Nothing at creation: the texture waits for the sprite's laid-out size.
    void Awake() override {}
    void OnEnable() override;
    void Update() override;

private:
    void MakeTexture();
};

}  // namespace Tarq::Interface
