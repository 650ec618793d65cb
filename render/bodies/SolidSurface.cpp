/*
 * Draws a body's globe: it chooses texture and mesh folders for the object, keeps tint, light
 * direction and shadow strength current in its own material, and matches the default sphere's
 * detail to the size on screen. ConfigureLoader gives the loader its callbacks; a loaded material
 * then leads through LoadingComplete to the transformation, the material and the globe.
 * Separately, the body's sort event sets the render queue while the surface is enabled.
 */
#include "render/bodies/SolidSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "render/bodies/BaseBody.h"
#include "render/surfaces/GlobeDetail.h"
#include "resources/loader/LodResourceLoaderHelper.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyUtils.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky::Bodies {

namespace {

std::string JoinPath(const std::string& a, const std::string& b) { return LodResourceLoaderHelper::Combine(a, b); }

// Doubles as a marker: ChooseGlobe compares the loader's mesh path with it to tell the shared
// sphere from a custom mesh.
const std::string& DefaultSphere() {
    static const std::string path = JoinPath("Planets", "Default");
    return path;
}

}  // namespace

LodResourceLoaderObject* SolidSurface::lodLoader() const { return dynamic_cast<LodResourceLoaderObject*>(loader()); }

// Init and OnEnable may come in either order; whichever finds both the body and an enabled surface
// subscribes.
void SolidSurface::Init(BaseBody* body) {
    BaseLoadingSurface::Init(body);
    if (isActiveAndEnabled()) FollowTransparentOrder();
}

void SolidSurface::OnEnable() { FollowTransparentOrder(); }

// Dropping the connection stops the callbacks and lets the next OnEnable subscribe again.
void SolidSurface::OnDisable() { _sortConnection.reset(); }

void SolidSurface::FollowTransparentOrder() {
    // Prevents a second subscription, which would set the queue twice per sort.
    if (baseBody == nullptr || _sortConnection.connected()) return;
    _sortConnection = baseBody->eventTransparentSort.Subscribe([this](TransparentOrderInfo info) { OnTransparentSorted(info); });
}

void SolidSurface::OnTransparentSorted(TransparentOrderInfo info) {
    if (auto* material = SharedMaterial())
        material->SetRenderQueue(BaseRenderQueue + RenderQueueStep * info.order + RenderQueueOffset);
}

void SolidSurface::ConfigureLoader() {
    // Set for any kind of loader, before the return for those without levels of detail.
    if (auto* l = loader()) l->NeededLOD = [this] { return baseBody ? baseBody->LODNumber() : 0; };
    LodResourceLoaderObject* l = lodLoader();
    if (l == nullptr) return;
    l->MaterialLoaded = [this](int32_t lod) { LoadingComplete(lod); };
    const SolarObject* obj = solarObject();
    if (obj == nullptr) return;
    const std::string tag = obj->tag();
    const bool custom = obj->ObjectModelType == ModelType::Custom;
    if (obj->IsMoon) {
        l->texturesPath = JoinPath("Moons", tag);
        l->meshPath = custom ? JoinPath("Moons", tag) : DefaultSphere();
    } else {
        l->texturesPath = JoinPath(texturePath, tag);
        l->meshPath = custom ? JoinPath("Planets", tag) : DefaultSphere();
    }
    // A custom mesh belongs to the body like its textures, while the default sphere is shared and
    // arrives independently of them.
    l->meshAndMaterialAreNotSynced = !custom;
}

void SolidSurface::LoadingComplete(int lod) {
    UpdateTransformation();
    UpdateMaterial();
    ChooseGlobe();
}

void SolidSurface::Update() {
    BaseLoadingSurface::Update();
    ChooseGlobe();
}

// Leaves custom meshes alone. A drawn diameter of 100 pixels asks for the detail of a radius of
// 50.
void SolidSurface::ChooseGlobe() {
    const LodResourceLoaderObject* l = lodLoader();
    if (l == nullptr || l->meshPath != DefaultSphere() || baseBody == nullptr || !baseBody->bodyObject) return;
    auto* filter = GetComponent<Engine::MeshFilter>();
    // Before the loader shows a mesh (or once it has taken it away) there is nothing to draw.
    if (filter == nullptr || filter->sharedMesh() == nullptr) return;
    // The provider's size is the diameter the body is drawn at.
    GlobeDetail::Packaged().Choose(*filter, 0.5f * baseBody->bodyObject->PixelSize());
}

void SolidSurface::UpdateMaterial() {
    BaseLoadingSurface::UpdateMaterial();
    if (baseBody != nullptr && baseBody->bodyObject) UpdateLightDir(baseBody->bodyObject->LightDirection());
    SolarObject* obj = solarObject();
    Engine::Color color = mainColor;
    // The factors multiply: alpha 1, opacity 0.5 and external alpha 0.4 give 0.2, or 0.5 where the
    // landing exception applies.
    color.a *= _opacity;
    // The body a mission of the info view stands on keeps its full alpha.
    if (obj != nullptr && !obj->HasLandingMission(InfoState::skyObject) && !obj->HasLandingMission(InfoState::prevSkyObject))
        color.a *= obj->ExternalAlpha();
    UpdateColors(color);
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (obj != nullptr && obj->baseObject() != nullptr && viewer != nullptr)
        UpdateShadowIntensity(*obj->baseObject(), viewer->Position());
}

void SolidSurface::UpdateShadowIntensity(BaseSolarObject& obj, const MathLib::Vector3D& observer) {
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr) return;
    const MathLib::Vector3D body = obj.GetPosition(TimeManager::Instance().JD(), viewer->ZeroPoint());
    // The apparent radius as a fraction of half the view.
    const float p = SkyUtils::PixelSizeByRadius(1, viewer->UniversalTan(), obj.Radius(), (observer - body).magnitude());
    // The result stays between 0.2 and 0.5: a product of 1 or less gives 0.2, 1.5 gives 0.35, and
    // 2 or more gives 0.5.
    const float s = std::clamp(static_cast<float>(InfoState::InfoScreenGap()) * p - 1.0f, 0.0f, 1.0f) * 0.3f + 0.2f;
    _shadow = s;
    UpdateShadowIntensity(s);
}

void SolidSurface::UpdateShadowIntensity(float shadow) {
    _shadow = shadow;
    // The two weights add up to 1, so 0.2 is sent as (0.2, 0.8).
    if (auto* material = OwnMaterial()) material->SetVector("_ShadowIntensity", {shadow, 1 - shadow, 0, 0});
}

void SolidSurface::UpdateColors(Engine::Color color) {
    if (auto* material = OwnMaterial()) material->SetColor("_Color", color);
}

void SolidSurface::UpdateLightDir(const MathLib::Vector3D& light) {
    // The direction is turned into the globe's own axes, so it has to be computed again whenever
    // the body rotates.
    const Engine::Vector3 local = transform().InverseTransformDirection(Engine::Vector3(light));
    if (auto* material = OwnMaterial()) material->SetVector("_LightDir", {local.x, local.y, local.z, 0});
}

}  // namespace Tarq::Sky::Bodies
