#pragma once
// A cloud globe over a body ("Sky/Clouds"): the cloud map drifts slowly (GlobeParameters::
// CloudsOffset, from the time since the scene was loaded) and is tinted from the body colour.
// Main thread.
#include "engine/math/Vector2.h"
#include "render/bodies/SolidSurface.h"

namespace Tarq::Sky {

class CloudsSurface : public Bodies::SolidSurface {
public:
    void UpdateMaterial() override;
    void UpdateColors(Engine::Color color) override;

    Engine::Vector2 CloudsOffset() const { return _cloudsOffset; }
    void SetCloudsOffset(Engine::Vector2 offset) { _cloudsOffset = offset; }
    Engine::Color CloudsColor() const { return _cloudsColor; }
    // Stores (0.196 r, 0.156 g, 0.117 b, a).
    void SetCloudsColor(Engine::Color color);

private:
    Engine::Vector2 _cloudsOffset{0, 0};
    Engine::Color _cloudsColor{0, 0, 0, 1};
};

}  // namespace Tarq::Sky
