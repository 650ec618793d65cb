#pragma once
// A planet's atmosphere in two layers. The inner layer is an extra material ("Tarq/AtmosphereInner")
// added to the planet's own globe renderer once its mesh has loaded: the haze over the ground,
// from O'Neil's real-time scattering (GPU Gems 2, chapter 16), whose radii, wavelengths and
// constants this surface writes. The outer layer is a shell ("Tarq/AtmosphereOuter") drawn with
// the planet's mesh on this surface's own object, scaled 3 % larger than the planet: the glowing
// limb, from the density and lighting lookups, Mie and Rayleigh terms and a horizon fade. It is
// drawn only while one mesh unit covers more than a tenth of half the screen height, and fades
// in up to 0.45 ("_DistanceFade").
//
// Radii are in the planet mesh's units (the main surface's frame); the outer shader's frame
// ("_WorldToLocal") scales the shell so that the top of the atmosphere is the unit sphere when
// OuterMeshRadius is the shell's scale relative to the planet (1.03). Main thread.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/BaseSurface.h"
#include "render/surfaces/BodyEventLinks.h"

namespace Tarq::Sky {

class AtmosphereSurface : public Bodies::BaseSurface {
public:
    static constexpr float ShellScale = 1.03f;
    static constexpr const char* InnerShaderName = "Tarq/AtmosphereInner";
    static constexpr const char* OuterShaderName = "Tarq/AtmosphereOuter";
    // On while the camera is above the top of the atmosphere.
    static constexpr const char* OutsideKeyword = "SGT_A";
    static constexpr int InnerQueueOffset = 2002;
    static constexpr int OuterQueueOffset = 2000;

    ~AtmosphereSurface() override;

    // Host, the main surface's loading event, the shell's scale, both lookups, both materials and
    // the inner constants, then UpdateMaterial.
    void Init(Bodies::BaseBody* body) override;
    // Tint, alpha, light and keywords into both materials; the Mie and Rayleigh terms.
    void UpdateMaterial() override;
    // The body's matrix: "mvp1" of the inner layer (drawn with the globe's mesh in the body's
    // frame) and, times the shell's own scale, of the outer layer, so that both share the
    // globe's depth.
    using BaseSurface::UpdateTransformation;
    void UpdateTransformation() override;
    void UpdateFadeColor(Engine::Color color) override;
    bool IsReady() const override { return innerMeshFilter.get() != nullptr; }

    void OnMainSurfaceLoadingComplete(int lod, Bodies::BaseSurface* surface);
    void OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info);
    void OnTransparentSorted(Bodies::TransparentOrderInfo info);

    float OuterRadius() const { return InnerMeshRadius + Height; }
    float MiddleHeight() const { return MiddleRatio * Height; }
    float MiddleRadius() const { return InnerMeshRadius + MiddleHeight(); }

    // Set on the template.
    Engine::Color Color{1, 1, 1, 1};
    float Brightness = 1;
    Engine::Gradient LightingBrightness;
    Engine::Gradient LightingColor;
    float MieSharpness = 2;
    float MieStrength = 1;
    float RayleighStrength = 0.1f;
    float MiddlePower = 0;
    float OuterPower = 3;
    float MiddleRatio = 0.5f;
    float OuterMeshRadius = 1;
    float InnerMeshRadius = 1;
    Engine::Gradient DensityColor;
    float DensityScale = 1;
    float Height = 0.1f;
    float Fog = 0;
    // Micrometres of red, green and blue.
    Engine::Color waveLength{0.65f, 0.57f, 0.475f, 1};
    float ESun = 15;
    float Kr = 0.0025f;
    float Km = 0.0015f;
    float rayleighScaleDepth = 0.25f;

    std::unique_ptr<Engine::Material> innerMaterial;
    std::unique_ptr<Engine::Material> outerMaterial;
    std::unique_ptr<Engine::Texture2D> atmosphereLut;
    std::unique_ptr<Engine::Texture2D> lightingLut;
    // From the body toward the light.
    Engine::Vector3 lightDir{0, 0, 1};
    Engine::Ref<Engine::MeshRenderer> outerRenderer;
    Engine::Ref<Engine::MeshFilter> outerMeshFilter;
    Engine::Ref<Engine::MeshFilter> innerMeshFilter;
    bool outerRendererShouldBeActive = false;

protected:
    // UpdateMaterial, then the shell's renderer on or off.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegenerateLightingLut();
    void WriteInnerConstants();
    // The inner material leaves the globe's renderer with this surface: the renderer does not own it.
    void DetachInnerMaterial();

    Engine::Ref<Engine::MeshRenderer> _innerRenderer;
    Engine::Connection _loading;
    BodyEventLinks _links;
};

// The atmosphere and aurora surfaces for the surface templates ("AtmosphereSurface" with every
// setting above by its name; "AuroraSurface" with "prefabLoader" and "animationTime"); idempotent.
void RegisterAtmosphereSurfaces();

}  // namespace Tarq::Sky
