#pragma once
// A planet's ring disk ("Sky/Ring"): turned every frame so that its local -z faces the Sun about
// the ring axis, the planet's shadow on it stretched as the Sun nears the ring plane, fading in
// and out on its own over animationTime. It reports a finished show or hide when its fade starts,
// so the body's action queue moves on while the ring still fades. Main thread.
#include "math/AnimatedEntity.h"
#include "render/bodies/SolidSurface.h"

namespace Tarq::Sky {

class RingSurface : public Bodies::SolidSurface {
public:
    // The logical texture every level's "Shadow" slot loads.
    static constexpr const char* ShadowTextureName = "PlanetRings/Shadow";

    // Stores the host, configures the loader, the fade at 1.
    void Init(Bodies::BaseBody* body) override;
    void Show() override;
    void Hide() override;
    void UpdateMaterial() override;
    // The texture path joined with the tag; the mesh path joined with the tag + "Rings"; the
    // "Shadow" slot from ShadowTextureName.
    void ConfigureLoader() override;
    void LoadingComplete(int lod) override;

    MathLib::AnimatedFloat anim;
    float animationTime = 0.35f;
};

}  // namespace Tarq::Sky
