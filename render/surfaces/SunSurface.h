#pragma once
// The Sun's textured globe (the surface "Sun", on the shader "Sky/Sun"): two granulation maps
// scroll in opposite directions over the brightness gradient "Textures/Gradient", the detail maps
// coming at the host's level from the packaged bundles "Stars/Detail/StarDetailL|R" + level. A
// separate glow object, the crown (on "Sky/SunCrown"), is held between the Sun and the camera and
// sized to the Sun's visible rim; it fades in over half a second while the Sun's intensity is
// nil. Unlike the other solid globes it does not follow the host's transparent order, and writes
// neither light direction nor shadow. Main thread.
#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "math/AnimatedEntity.h"
#include "render/bodies/SolidSurface.h"

namespace Tarq::Sky {

class SunSurface : public Bodies::SolidSurface, public Engine::RenderObjectEvents {
public:
    // Compared with 0.001 to fade the crown in or out; nothing changes it.
    static inline float sunIntensity = 0;

    // Stores the host, configures the loader, loads the gradient.
    void Init(Bodies::BaseBody* body) override;
    // Keywords, gradient, detail offsets and "_Color" into the own material; the crown's colour
    // and fade.
    void UpdateMaterial() override;
    // That of SolidSurface, then the detail texture slots by level.
    void ConfigureLoader() override;
    // "mvp1", then the crown's fade and placement.
    void UpdateTransformation() override;
    using Bodies::SolidSurface::UpdateTransformation;
    // "_AAFactor" = 1 + 5 × clamp01(the provider's PixelSize / the camera's pixel height).
    void OnWillRenderObject() override;

    // Places a flat glow object (its plane the local xz plane) so that it covers the visible disc
    // of a sphere of `radius` at basePosition seen from cameraPosition at cameraDistance: e =
    // radius² / distance toward the camera (the plane of the visible rim) plus `shift`, scaled
    // to the rim's radius as seen through that point. Logs "PlaceObjectBeforeCamera error
    // (<name>)" and moves nothing when the scale is not a number (a camera inside the sphere);
    // does nothing for a distance ≤ 0.
    static void PlaceObjectBeforeCamera(float radius, float shift, Engine::Vector3 cameraPosition, float cameraDistance,
                                        Engine::Vector3 basePosition, Engine::Transform& transformObject);

    // Set on the template; may be absent. A child of the surface's own object, gone with it.
    Engine::Transform* glowTransform = nullptr;
    float Speed = 0.3f;
    MathLib::AnimatedFloat crownVisibility;
    std::shared_ptr<Engine::Texture> gradientTexture;

protected:
    void OnEnable() override { UpdateMaterial(); }
};

}  // namespace Tarq::Sky
