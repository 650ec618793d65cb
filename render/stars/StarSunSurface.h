#pragma once
// The Sun drawn as a star sprite in the star field's style (the star quad of StarQuad.h, atlas
// column 1, row 3), sized by how far the camera is from the Sun: large near it, shrinking to the
// size of a bright star far away, or at the Sun's true apparent size when usePixelSize is set. It
// joins its body's transparent order while enabled. Main thread.
#include <memory>

#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "render/bodies/BaseSurface.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky::Stars {

class StarSunSurface : public Bodies::BaseSurface {
public:
    explicit StarSunSurface(Engine::Material* material) : material(material) {}

    Engine::Material* material;
    float scale = 1;
    float selectionTime = 0;
    SolarObject* _sun = nullptr;
    float scaleFactor = 64, minMagnitude = 0, maxMagnitude = 6;
    float scaleMultiplier = 1.2f;
    bool usePixelSize = false;

    static float SunMinRadius();
    static float SunMaxRadius();
    // The sprite radius in pixels (without usePixelSize) for a camera d scene units from the Sun
    // at a universal half-field tangent.
    float SpriteRadius(double d, double universalTan) const;

    void UpdateMaterial() override;
    void UpdateTransformation() override {}
    bool IsReady() const override { return true; }
    void Init(Bodies::BaseBody* body) override;

protected:
    void Awake() override;
    void Update() override { UpdateMaterial(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    std::shared_ptr<Engine::Texture> firstStarTexture;
    Engine::Connection _sorted;
};

}  // namespace Tarq::Sky::Stars
