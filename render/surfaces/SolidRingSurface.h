#pragma once
// The globes that receive their ring's shadow: SolidRingSurface (a plain lit globe, with the
// lighting lookup of the globes, as Uranus's) and
// FlowRingSurface (a globe with cloud bands). Each frame "RINGSHADOW_ON" goes on and the shadow
// matrix, the ring's radii ("shadowValues") and its transparency texture reach the shader
// (RingShadow.h). Main thread.
#include "engine/render/Texture.h"
#include "render/bodies/SolidSurface.h"
#include "render/surfaces/FlowSurface.h"
#include "render/surfaces/NewSolidSurface.h"

namespace Tarq::Sky {

// The ring-shadow parameters a globe writes, from its provider.
struct RingShadowGlobe {
    Engine::Texture* shadowTexture = nullptr;  // set on the template
    float maxRingRadius = 40;                  // before the provider's radius scale
    float minRingRadius = 20;

    void Write(Bodies::SolidSurface& surface) const;
};

class SolidRingSurface : public NewSolidSurface, public RingShadowGlobe {
public:
    void UpdateMaterial() override;
};

class FlowRingSurface : public FlowSurface, public RingShadowGlobe {
public:
    void UpdateMaterial() override;
};

}  // namespace Tarq::Sky
