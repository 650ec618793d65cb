#pragma once
// The Sun's corona: a cloud of transparent planes through the Sun ("Tarq/CoronaPlanes"), in
// random orientations fixed by Seed, textured with a corona image that the surface draws itself
// every frame into a temporary render texture: the ring mesh shaded with the noise and mask
// textures by "Tarq/CoronaGenerator". The planes are one mesh shared by every corona of the run,
// built on the first enable: 20 planes where the device shows the high-resolution Earth, else 10.
// Drawn just after the body's solid surfaces of the same order (2001 + 10 × order). The render
// texture lives from the first frame after enable to the next disable. Main thread.
#include <functional>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "render/surfaces/GlowSurface.h"

namespace Tarq::Sky {

class CoronaSurface : public GlowSurface {
public:
    static constexpr int DefaultResolution = 256;

    // Set on the template.
    int Seed = 0;
    int PlaneCount = 8;
    float Radius = 1;
    float FadePower = 2;
    float ClipPower = 2;
    Engine::Mesh* ringMesh = nullptr;
    Engine::Texture* noiseTexture = nullptr;
    Engine::Texture* maskTexture = nullptr;

    // The planes, built once and shared (tests reset it to build again).
    static inline std::unique_ptr<Engine::Mesh> planeMesh;
    Engine::RenderTexture* coronaTexture = nullptr;
    std::unique_ptr<Engine::Material> coronaMaterial;
    // Whether the device renders into a format (the framework's check; tests stand in for a
    // device without one).
    static inline std::function<bool(Engine::RenderTextureFormat)> supportsRenderTextureFormat;

    ~CoronaSurface() override;

    // RenderCorona, the fade advanced, the planes' parameters and the keyword lists.
    void UpdateMaterial() override;
    int RenderQueueBase() const override { return 2001; }

    // Draws the corona image (taking the render texture first if need be) and restores the
    // active target.
    void RenderCorona();
    // Sets PlaneCount and builds the shared plane mesh from Seed and Radius.
    void BuildPlaneMesh();
    // The corona image's format for a side of n pixels: half-float from 512 up where the device
    // renders into it, else the default.
    static Engine::RenderTextureFormat CoronaTextureFormat(int n);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseCoronaTexture();
};

// Registers CoronaSurface and HaloSurface for the surface templates (with the common surface
// properties, after RegisterBodyComponents): the corona's "Seed", "Radius", "FadePower",
// "ClipPower", "animationTime", "ringMesh", "noiseTexture", "maskTexture"; the halo's "texture",
// "color", "Radius", "animationTime". Idempotent.
void RegisterCoronaComponents();

}  // namespace Tarq::Sky
