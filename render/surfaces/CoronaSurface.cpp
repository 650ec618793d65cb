/*
 * Draws the corona in two stages: coronaMaterial shades the ring mesh into a temporary render
 * texture, and planesMaterial shows that texture on the shared plane mesh. Enabling creates
 * whichever of the materials and the mesh is still absent and then runs a first UpdateMaterial.
 * Each UpdateMaterial redraws the image before binding it, because the draw may be what takes the
 * texture. Disabling, destroying and the destructor give the texture back through
 * ReleaseCoronaTexture, which detaches it from planesMaterial first.
 */
#include "render/surfaces/CoronaSurface.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "framework/UtilsDisplay.h"
#include "render/bodies/BodyComponents.h"
#include "render/surfaces/HaloSurface.h"
#include "resources/helpers/Helper.h"
#include "resources/helpers/ProceduralMesh.h"
#include "sky/VisualState.h"

namespace Tarq::Sky {

namespace {

using EngineLib::ProceduralMesh;

// A rotation drawn uniformly from the engine's generator: Shoemake, "Uniform random rotations",
// Graphics Gems III (1992), pp. 124-132.
Engine::Quaternion RandomRotation() {
    // The three draws are separate initialisers, so they run in this order; as arguments of one
    // call their order would be unspecified and a seed could give other planes.
    constexpr float TwoPi = 6.2831853f;
    const float u1 = Engine::Random::value(), u2 = Engine::Random::value(), u3 = Engine::Random::value();
    // a² + b² = 1 keeps the quaternion at unit length: u1 = 0.25 gives a = 0.866 and b = 0.5.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Engine::Quaternion(a * std::sin(TwoPi * u2), a * std::cos(TwoPi * u2), b * std::sin(TwoPi * u3),
                              b * std::cos(TwoPi * u3));
}

}  // namespace

// The base class's members still exist while this body runs, so planesMaterial can still be
// detached from the texture.
CoronaSurface::~CoronaSurface() { ReleaseCoronaTexture(); }

Engine::RenderTextureFormat CoronaSurface::CoronaTextureFormat(int n) {
    constexpr auto Half = Engine::RenderTextureFormat::ARGBHalf;
    const bool halfFloat = supportsRenderTextureFormat ? supportsRenderTextureFormat(Half)
                                                       : UtilsDisplay::SupportsRenderTextureFormat(Half);
    return n >= 512 && halfFloat ? Half : Engine::RenderTextureFormat::Default;
}

// The mesh is shared, so the Seed and Radius of the corona that builds it hold for the others too.
void CoronaSurface::BuildPlaneMesh() {
    PlaneCount = VisualState::SupportHiEarth && VisualState::SupportHiEarth() ? 20 : 10;
    ProceduralMesh::Clear();
    // The planes draw from their own seed, and the sequence outside continues undisturbed.
    Helper::ExecuteInRandomSeed(Seed, [this] {
        for (int i = 0; i < PlaneCount; ++i) {
            const Engine::Quaternion q = RandomRotation();
            const Engine::Vector3 right = q * Engine::Vector3(Radius, 0, 0);
            const Engine::Vector3 up = q * Engine::Vector3(0, Radius, 0);
            // Corners go row by row, not round the edge: with no rotation and Radius 1 they are
            // (-1, 1), (1, 1), (-1, -1), (1, -1). The texture coordinates below must keep this
            // order.
            ProceduralMesh::PushPosition(up - right);
            ProceduralMesh::PushPosition(up + right);
            ProceduralMesh::PushPosition(-up - right);
            ProceduralMesh::PushPosition(right - up);
            ProceduralMesh::PushNormal(q * Engine::Vector3(0, 0, 1), 4);
            ProceduralMesh::PushCoord1(0, 1);
            ProceduralMesh::PushCoord1(1, 1);
            ProceduralMesh::PushCoord1(0, 0);
            ProceduralMesh::PushCoord1(1, 0);
        }
    });
    planeMesh = TakeQuads();
}

void CoronaSurface::OnEnable() {
    GlowSurface::OnEnable();
    if (!planesMaterial) planesMaterial = Helper::CreateTempMaterial("Tarq/CoronaPlanes");
    // Kept across disabling, so the noise and mask textures are bound only on creation; a failed
    // creation is tried again on the next enable.
    if (!coronaMaterial) {
        coronaMaterial = Helper::CreateTempMaterial("Tarq/CoronaGenerator");
        if (coronaMaterial) {
            coronaMaterial->SetTexture("_MainTex", noiseTexture);
            coronaMaterial->SetTexture("_MaskTex", maskTexture);
        }
        DrawWithPlanesMaterial();
    }
    if (!planeMesh) BuildPlaneMesh();
    DrawMesh(planeMesh.get());
    // Draws the image at once, so the planes don't wait for a later update to get their texture.
    UpdateMaterial();
}

void CoronaSurface::OnDisable() {
    GlowSurface::OnDisable();
    ReleaseCoronaTexture();
}

void CoronaSurface::OnDestroy() {
    ReleaseCoronaTexture();
    coronaMaterial.reset();
    GlowSurface::OnDestroy();
}

// Does nothing when no texture is held, so the disable, destroy and destructor paths can follow
// one another.
void CoronaSurface::ReleaseCoronaTexture() {
    if (coronaTexture == nullptr) return;
    // Clears the slot only if it still holds this texture; a different one set there stays.
    if (planesMaterial && planesMaterial->GetTexture("_MainTex") == coronaTexture)
        planesMaterial->SetTexture("_MainTex", nullptr);
    Engine::RenderTexture::ReleaseTemporary(coronaTexture);
    coronaTexture = nullptr;
}

void CoronaSurface::RenderCorona() {
    if (!coronaMaterial) return;
    coronaMaterial->SetColor("_Color", mainColor);
    Engine::RenderTexture* previous = Engine::RenderTexture::active();
    if (coronaTexture == nullptr) {
        // The resolution is read only when a texture is taken, so a changed setting shows after
        // the next disable and enable. Values below 1 fall back to 256.
        int n = VisualState::StarCoronaResolution ? VisualState::StarCoronaResolution() : DefaultResolution;
        if (n < 1) n = DefaultResolution;
        coronaTexture = Engine::RenderTexture::GetTemporary(n, n, 0, CoronaTextureFormat(n));
    }
    Engine::RenderTexture::SetActive(coronaTexture);
    coronaMaterial->SetPass(0);
    Engine::GL::PushMatrix();
    Engine::GL::LoadOrtho();
    // Must follow SetActive, or it would wipe the caller's target. The texture is reused between
    // frames, so without the clear the old image would remain under the new one.
    Engine::GL::Clear(false, true, Engine::Color(0, 0, 0, 0));
    // Scale 0.5 and offset 0.5 take mesh coordinates -1..1 to the 0..1 square of LoadOrtho: -1
    // becomes 0 and 1 becomes 1. Without a ring mesh the image stays fully transparent.
    if (ringMesh != nullptr)
        Engine::Graphics::DrawMeshNow(*ringMesh, Engine::Matrix4x4::TRS(Engine::Vector3(0.5f, 0.5f, 0),
                                                                         Engine::Quaternion::identity(),
                                                                         Engine::Vector3(0.5f, 0.5f, 0.5f)));
    Engine::GL::PopMatrix();
    Engine::RenderTexture::SetActive(previous);
}

void CoronaSurface::UpdateMaterial() {
    RenderCorona();
    // Advanced before the material check, so the fade moves on even without a planes material.
    const float a = AdvanceFade();
    if (!planesMaterial) return;
    planesMaterial->SetTexture("_MainTex", coronaTexture);
    planesMaterial->SetFloat("_FadePower", FadePower);
    planesMaterial->SetFloat("_ClipPower", ClipPower);
    // The host's globe (meshes of radius 0.5, scaled by the host) hides the planes across its disc.
    planesMaterial->SetFloat("_DiscRadius", baseBody ? 0.5f * baseBody->transform().lossyScale().x : 0.0f);
    WritePlaneParameters(mainColor, a);
}

void RegisterCoronaComponents() {
    // The initialiser of a local static runs on the first call only, which keeps later calls from
    // registering again.
    static const bool once = [] {
        using Engine::ComponentRegistry;
        Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<CoronaSurface>("CoronaSurface"))
            .Field("Seed", &CoronaSurface::Seed)
            .Field("Radius", &CoronaSurface::Radius)
            .Field("FadePower", &CoronaSurface::FadePower)
            .Field("ClipPower", &CoronaSurface::ClipPower)
            .Field<float>("animationTime", &CoronaSurface::animationTime)
            .Field("ringMesh", &CoronaSurface::ringMesh)
            .Field("noiseTexture", &CoronaSurface::noiseTexture)
            .Field("maskTexture", &CoronaSurface::maskTexture);
        Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<HaloSurface>("HaloSurface"))
            .Field("texture", &HaloSurface::texture)
            .Field("color", &HaloSurface::color)
            .Field("Radius", &HaloSurface::Radius)
            .Field<float>("animationTime", &HaloSurface::animationTime);
        return true;
    }();
    (void)once;
}

}  // namespace Tarq::Sky
