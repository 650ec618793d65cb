/*
 * Draws a body's atmosphere in two parts: an inner material added to the main surface's renderer,
 * and an outer shell on this object that borrows the main surface's mesh. Init builds the lookup
 * textures and materials, but the inner part joins in only once a main surface reports that it has
 * loaded. UpdateMaterial refreshes light and colour, while OnMainSurfaceWillRender sets what
 * depends on the camera, using the lightDir that UpdateMaterial stored. The end of the file
 * registers this surface and the aurora surface with their editable properties.
 */
#include "render/surfaces/AtmosphereSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "render/bodies/BodyComponents.h"
#include "render/surfaces/AuroraSurface.h"
#include "render/surfaces/GlobeParameters.h"
#include "render/surfaces/LookupTexture.h"
#include "render/surfaces/SurfaceShaders.h"
#include "resources/helpers/Helper.h"

namespace Tarq::Sky {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The inner material hangs on another surface's renderer, so it is taken off here, before the
// members that hold it are destroyed.
AtmosphereSurface::~AtmosphereSurface() { DetachInnerMaterial(); }

void AtmosphereSurface::Init(Bodies::BaseBody* body) {
    BaseSurface::Init(body);
    SurfaceShaders::Register();
    // Without a body there is nothing to subscribe to; the shell is still set up, but the inner
    // part stays unattached.
    if (body != nullptr)
        _loading = body->eventMainSurfaceLoadingComplete.Subscribe(
            [this](int lod, Bodies::BaseSurface* surface) { OnMainSurfaceLoadingComplete(lod, surface); });
    transform().SetLocalScale(Engine::Vector3(ShellScale, ShellScale, ShellScale));

    // Both lookup textures have to be made before the outer material is handed their pointers
    // below.
    RegenerateLightingLut();
    LookupTexture::Regenerate(atmosphereLut, DensityColor, false);

    innerMaterial = Helper::CreateTempMaterial(InnerShaderName);
    outerMaterial = Helper::CreateTempMaterial(OuterShaderName);
    if (outerMaterial) {
        outerMaterial->SetTexture("_AtmosphereLut", atmosphereLut.get());
        outerMaterial->SetTexture("_LightingLut", lightingLut.get());
        outerMaterial->SetFloat("_AtmosphereScale", DensityScale);
    }
    outerRenderer = meshRenderer ? meshRenderer.get() : Helper::GetOrAddComponent<Engine::MeshRenderer>(&gameObject());
    outerMeshFilter = meshFilter ? meshFilter.get() : Helper::GetOrAddComponent<Engine::MeshFilter>(&gameObject());
    if (outerRenderer) outerRenderer->SetSharedMaterial(outerMaterial.get());
    WriteInnerConstants();
    UpdateMaterial();
    // A component enabled before Init gets no second OnEnable, so its links are made here; a
    // disabled one makes them when it is enabled.
    if (isActiveAndEnabled()) _links.Follow(baseBody, this);
}

// Bakes the two lighting gradients into a texture one pixel wide. Each row holds their product,
// with its luminance in alpha; the gradients' own alpha is not stored. Brightness 0.5 grey times
// colour (1, 0.5, 0) gives (0.5, 0.25, 0) and alpha 0.1495 + 0.14675 = 0.29625.
void AtmosphereSurface::RegenerateLightingLut() {
    // The texture is made once and refilled on later calls, so the pointer the outer material
    // holds stays good.
    if (lightingLut == nullptr)
        lightingLut = Helper::CreateTempTexture2D(1, LookupTexture::Height, Engine::TextureFormat::ARGB32, false, false);
    for (int i = 0; i < LookupTexture::Height; ++i) {
        // Dividing by Height, not Height - 1, means the last row samples just short of 1.
        const float x = static_cast<float>(i) / LookupTexture::Height;
        const Engine::Color b = LightingBrightness.Evaluate(x);
        const Engine::Color c = LightingColor.Evaluate(x);
        const float r = b.r * c.r, g = b.g * c.g, bl = b.b * c.b;
        lightingLut->SetPixel(0, i, Engine::Color(r, g, bl, 0.299f * r + 0.587f * g + 0.114f * bl));
    }
    lightingLut->wrapMode = Engine::TextureWrapMode::Clamp;
    lightingLut->Apply();
}

void AtmosphereSurface::WriteInnerConstants() {
    if (!innerMaterial) return;
    // Rayleigh scattering grows with the inverse fourth power of the wavelength: 0.65 gives 1 /
    // 0.1785, about 5.6.
    const auto inverseFourth = [](float w) { return Helper::Reciprocal(w * w * w * w); };
    innerMaterial->SetVector("_InvWaveLength", Engine::Vector4(inverseFourth(waveLength.r), inverseFourth(waveLength.g),
                                                               inverseFourth(waveLength.b), 1));
    innerMaterial->SetFloat("_KrESun", Kr * ESun);
    innerMaterial->SetFloat("_KmESun", Km * ESun);
    innerMaterial->SetFloat("_Kr4PI", Kr * 4 * std::numbers::pi_v<float>);
    innerMaterial->SetFloat("_Km4PI", Km * 4 * std::numbers::pi_v<float>);
    innerMaterial->SetFloat("_ScaleDepth", rayleighScaleDepth);
}

void AtmosphereSurface::UpdateMaterial() {
    const Engine::Color tint = Helper::Brighten(Color, Brightness);
    // The tint supplies only red, green and blue; transparency comes from the surface's main
    // colour and its opacity.
    const Engine::Color color(tint.r, tint.g, tint.b, mainColor.a * _opacity);
    Engine::Vector3 lightPosition;
    if (baseBody != nullptr && baseBody->bodyObject) {
        lightPosition = Engine::Vector3(baseBody->bodyObject->LightPosition());
        // Kept in a member because OnMainSurfaceWillRender needs it too. With no body object the
        // last direction stays in use, while the light position falls back to the origin.
        lightDir = Engine::Vector3(baseBody->bodyObject->LightDirection());
    }
    const Engine::Vector3 local = transform().InverseTransformDirection(lightDir);
    const Engine::Vector4 localLight(local.x, local.y, local.z, 0);
    if (outerMaterial) {
        outerMaterial->SetVector("_LightDir", localLight);
        outerMaterial->SetVector("_LightPosition", Engine::Vector4(lightPosition.x, lightPosition.y, lightPosition.z, 0));
        outerMaterial->SetColor("_Color", color);
        // World points go to local space first and are then rescaled, so that a local distance of
        // OuterRadius() comes out as OuterMeshRadius.
        outerMaterial->SetMatrix("_WorldToLocal",
                                 Helper::Scaling(Helper::Divide(OuterMeshRadius, OuterRadius())) * transform().worldToLocalMatrix());
        Helper::WriteMie(MieSharpness, MieStrength, {outerMaterial.get()});
        Helper::WriteRayleigh(RayleighStrength, {outerMaterial.get()});
        Helper::SetKeywords(outerMaterial.get(), keywordsOn, keywordsOff);
    }
    if (innerMaterial) {
        innerMaterial->SetVector("_LightDir", localLight);
        innerMaterial->SetColor("_Color", color);
        Helper::SetKeywords(innerMaterial.get(), keywordsOn, keywordsOff);
    }
}

void AtmosphereSurface::Update() {
    UpdateMaterial();
    // The flag is set in OnMainSurfaceWillRender, so the shell is switched on or off at the next
    // Update after the fade changes.
    if (outerRenderer && outerRenderer->enabled() != outerRendererShouldBeActive)
        outerRenderer->SetEnabled(outerRendererShouldBeActive);
}

void AtmosphereSurface::OnMainSurfaceLoadingComplete(int, Bodies::BaseSurface* surface) {
    if (surface == nullptr) return;
    // Until this is set, OnMainSurfaceWillRender returns before it reaches the shell's mesh and
    // the inner material.
    innerMeshFilter = surface->meshFilter.get();
    _innerRenderer = surface->meshRenderer.get();
    Helper::AddMaterial(_innerRenderer.get(), innerMaterial.get());
}

void AtmosphereSurface::OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info) {
    const float m = MiddleRadius(), o = OuterRadius();
    // Runs from 0 at the middle radius to 1 at the outer one: with radii 1 and 1.2, a camera at
    // 1.05 gives 0.25. Equal radii would divide by zero, so they count as 0.
    const float altitude = m == o ? 0 : Clamp01((info.localDistance - m) / (o - m));

    const float fade = GlobeParameters::ScreenSizeFade(info.verticalScreenSize);
    outerRendererShouldBeActive = !Helper::Zero(fade);

    float groundThickness = 0, skyThickness = 0;
    // Lengths are passed in units of the outer radius, which is why the second argument is 1.
    Helper::CalculateAtmosphereThicknessAtHorizon(Helper::Divide(InnerMeshRadius, o), 1, Helper::Divide(info.localDistance, o),
                                                  groundThickness, skyThickness);
    // A camera exactly at the outer radius counts as inside.
    if (Helper::Divide(info.localDistance, o) > 1)
        EnableKeyword(OutsideKeyword);
    else
        DisableKeyword(OutsideKeyword);

    Engine::Vector3 toCamera = info.worldCameraPosition - transform().position();
    // A camera at the centre has no direction; the zero vector then samples the brightness
    // gradient at its middle, 0.5.
    toCamera = toCamera.magnitude() < 0.00001f ? Engine::Vector3(0, 0, 0) : toCamera.normalized();
    const float night = LightingBrightness.Evaluate(Engine::Vector3::Dot(toCamera, lightDir) * 0.5f + 0.5f).a;
    // Blends MiddlePower towards OuterPower. At altitude 1 the gradient's alpha no longer matters;
    // at altitude 0.25 with alpha 0.5, u is 0.75 * 0.5 + 0.25 = 0.625.
    const float u = (1 - altitude) * (1 - night) + altitude;
    if (outerMaterial) {
        outerMaterial->SetFloat("_DistanceFade", fade);
        // More fog shortens the horizon length: thickness 0.4 with Fog 0.5 gives 1 / 0.2 = 5.
        outerMaterial->SetFloat("_HorizonLengthRecip", Helper::Reciprocal((1 - Fog) * skyThickness));
        Helper::SetKeywords(outerMaterial.get(), keywordsOn, keywordsOff);
        outerMaterial->SetFloat("_Power", MiddlePower + (OuterPower - MiddlePower) * Clamp01(u));
    }

    Engine::MeshFilter* inner = innerMeshFilter.get();
    if (inner == nullptr) return;
    // Assigned on every call, so the shell follows when the main surface changes its mesh.
    if (outerMeshFilter) outerMeshFilter->SetSharedMesh(inner->sharedMesh());
    // The camera is taken into the main surface's local space, the space of both _CameraPos and
    // _CameraHeight2.
    const Engine::Vector3 c = inner->transform().InverseTransformPoint(info.worldCameraPosition);
    if (innerMaterial) {
        const float scale = Helper::Reciprocal(Height);
        innerMaterial->SetFloat("_OuterRadius", o);
        innerMaterial->SetFloat("_OuterRadius2", o * o);
        innerMaterial->SetFloat("_InnerRadius", InnerMeshRadius);
        innerMaterial->SetFloat("_Scale", scale);
        // With Height 0.025 and a scale depth of 0.25, the scale is 40 and this is 160.
        innerMaterial->SetFloat("_ScaleOverScaleDepth", Helper::Divide(scale, rayleighScaleDepth));
        innerMaterial->SetFloat("_ScaleRadius", inner->transform().lossyScale().x);
        innerMaterial->SetVector("_CameraPos", Engine::Vector4(c.x, c.y, c.z, 0));
        innerMaterial->SetFloat("_CameraHeight2", c.sqrMagnitude());
    }
    // Repeated here so that changes to the wavelength and scattering fields reach the material
    // after Init.
    WriteInnerConstants();
}

void AtmosphereSurface::UpdateTransformation() {
    if (innerMaterial) innerMaterial->SetMatrix("mvp1", mvp1);
    const Engine::Transform& t = transform();
    // The inner material is drawn with the main surface and takes the matrix as it is; the shell
    // must add its own local transform, which carries ShellScale.
    if (outerMaterial)
        outerMaterial->SetMatrix("mvp1", mvp1 * Engine::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale()));
}

void AtmosphereSurface::UpdateFadeColor(Engine::Color color) {
    if (innerMaterial) innerMaterial->SetColor("_FadeColor", color);
    if (outerMaterial) outerMaterial->SetColor("_FadeColor", color);
}

void AtmosphereSurface::OnTransparentSorted(Bodies::TransparentOrderInfo info) {
    // Each step in order moves the queue by ten, so order 3 starts at 30. The offsets place the
    // two materials within that step.
    if (innerMaterial) innerMaterial->SetRenderQueue(info.order * 10 + InnerQueueOffset);
    if (outerMaterial) outerMaterial->SetRenderQueue(info.order * 10 + OuterQueueOffset);
}

void AtmosphereSurface::OnEnable() { _links.Follow(baseBody, this); }

void AtmosphereSurface::OnDisable() { _links.Reset(); }

void AtmosphereSurface::OnDestroy() { DetachInnerMaterial(); }

// Called from both OnDestroy and the destructor. Clearing the renderer makes the second call do
// nothing.
void AtmosphereSurface::DetachInnerMaterial() {
    if (auto* renderer = _innerRenderer.get(); renderer != nullptr && innerMaterial)
        Helper::RemoveMaterial(renderer, innerMaterial.get());
    _innerRenderer = nullptr;
}

void RegisterAtmosphereSurfaces() {
    // The static initialiser runs the registration once, however often the function is called.
    static const bool once = [] {
        using A = AtmosphereSurface;
        Bodies::RegisterSurfaceProperties(Engine::ComponentRegistry::Register<A>("AtmosphereSurface"))
            .Field<Engine::Color>("Color", &A::Color)
            .Field<float>("Brightness", &A::Brightness)
            .Field<Engine::Gradient>("LightingBrightness", &A::LightingBrightness)
            .Field<Engine::Gradient>("LightingColor", &A::LightingColor)
            .Field<float>("MieSharpness", &A::MieSharpness)
            .Field<float>("MieStrength", &A::MieStrength)
            .Field<float>("RayleighStrength", &A::RayleighStrength)
            .Field<float>("MiddlePower", &A::MiddlePower)
            .Field<float>("OuterPower", &A::OuterPower)
            .Field<float>("MiddleRatio", &A::MiddleRatio)
            .Field<float>("OuterMeshRadius", &A::OuterMeshRadius)
            .Field<float>("InnerMeshRadius", &A::InnerMeshRadius)
            .Field<Engine::Gradient>("DensityColor", &A::DensityColor)
            .Field<float>("DensityScale", &A::DensityScale)
            .Field<float>("Height", &A::Height)
            .Field<float>("Fog", &A::Fog)
            .Field<Engine::Color>("waveLength", &A::waveLength)
            .Field<float>("ESun", &A::ESun)
            .Field<float>("Kr", &A::Kr)
            .Field<float>("Km", &A::Km)
            .Field<float>("rayleighScaleDepth", &A::rayleighScaleDepth);
        Bodies::RegisterSurfaceProperties(Engine::ComponentRegistry::Register<AuroraSurface>("AuroraSurface"))
            .Property<Engine::GameObject*>("prefabLoader",
                                           [](AuroraSurface& s, Engine::GameObject* o) {
                                               // The property is set with a game object, but the
                                               // surface keeps that object's loader component; a
                                               // null object clears it.
                                               s.prefabLoader = o ? o->GetComponent<PrefabResourceLoaderObject>() : nullptr;
                                           })
            .Field<float>("animationTime", &AuroraSurface::animationTime);
        return true;
    }();
    (void)once;
}

}  // namespace Tarq::Sky
