#pragma once
// A picture cropped to its control's proportions: a plain control that shows a texture through
// its child sprite "Sprite", whose texture rectangle it sets (in fractions of the texture) and
// whose design size it gives, by a crop rule. The crop waits until the child has a texture and
// the control and the texture have a size. Main thread.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "ui/core/Control.h"

namespace Engine {
class Texture;
}

namespace Tarq::Interface {

class SpriteBase;

enum class CropMode { CropAll = 0, CropX = 1, CropY = 2, HorizontalBanner = 3 };

class CroppedSprite : public Control {
public:
    float textureAspect = 1;
    CropMode cropMode = CropMode::CropAll;
    CropMode LastCropMode = CropMode::CropAll;
    float _tWidth = 0, _tHeight = 0;
    bool cropRequired = true;
    Engine::Vector2 _prevSize{};
    SpriteBase* _sprite = nullptr;

    bool SetTexture(const std::string& folder, const std::string& name);
    bool SetTexture(std::shared_ptr<Engine::Texture> texture);
    Engine::Vector2 ImageSize() const;
    float TextureAspect() const { return textureAspect; }
    void SetTextureAspect(float aspect) { textureAspect = aspect; }

    void OnLayout() override;
    bool PrepareTextureSize();
    void Crop();

protected:
    void Awake() override;
};

}  // namespace Tarq::Interface
