/*
 * Drives a star's globe from loading to drawing. ConfigureLoader points the loader at the default
 * sphere and routes its material callback to LoadingComplete, which places the globe and fills the
 * material. Before drawing, the surface raises its size record on the host, and the links made in
 * Init or OnEnable let it hear the host's events itself.
 */
#include "render/surfaces/NewStarSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "render/bodies/SolidSurface.h"
#include "render/surfaces/GlobeParameters.h"
#include "render/surfaces/NewSolidSurface.h"
#include "resources/helpers/Helper.h"
#include "resources/loader/LodResourceLoaderHelper.h"

namespace Tarq::Sky {

namespace {

Engine::Vector4 Padded(Engine::Vector3 v) { return {v.x, v.y, v.z, 0}; }

}  // namespace

LodResourceLoaderObject* NewStarSurface::lodLoader() const { return dynamic_cast<LodResourceLoaderObject*>(loader()); }

void NewStarSurface::Init(Bodies::BaseBody* body) {
    BaseLoadingSurface::Init(body);
    // OnEnable may have run before there was a host to follow, so an enabled surface links again
    // now that `baseBody` is stored.
    if (isActiveAndEnabled()) _links.Follow(baseBody, this);
}

void NewStarSurface::OnEnable() { _links.Follow(baseBody, this); }

void NewStarSurface::OnDisable() { _links.Reset(); }

void NewStarSurface::ConfigureLoader() {
    // Asked at call time, so the level follows the host; without a host it is 0.
    if (auto* l = loader()) l->NeededLOD = [this] { return baseBody ? baseBody->LODNumber() : 0; };
    LodResourceLoaderObject* l = lodLoader();
    if (l == nullptr) return;
    l->MaterialLoaded = [this](int32_t lod) { LoadingComplete(lod); };
    l->meshPath = LodResourceLoaderHelper::Combine("Planets", "Default");
    l->meshAndMaterialAreNotSynced = true;
}

void NewStarSurface::LoadingComplete(int) {
    UpdateTransformation();
    UpdateMaterial();
    UpdateColors();
}

void NewStarSurface::UpdateColors() {
    Engine::Material* material = SharedMaterial();
    // Colours set before the material exists are not lost, because LoadingComplete calls this
    // again.
    if (material == nullptr) return;
    material->SetFloat("_Power", Power);
    material->SetVector("_DetailColor", Padded(detailColor));
    material->SetVector("_Detail2Color", Padded(detail2Color));
    material->SetVector("_ActivityColor", Padded(activityColor));
}

void NewStarSurface::UpdateMaterial() {
    if (Engine::Material* material = SharedMaterial()) {
        // The star fades through its density: at opacity 0.5 a Density of 10 is written as 5.
        material->SetFloat("_Density", _opacity * Density);
        material->SetVector("_AnimPhase", GlobeParameters::AnimPhase(Engine::Time::time(), AnimationSpeed));
    }
    BaseSurface::UpdateMaterial();
}

void NewStarSurface::OnWillRenderObject() {
    const Engine::Camera* camera = Engine::Camera::current();
    if (camera == nullptr) return;
    NewSolidSurface::FillWillRenderInfo(info, transform(), *camera);
    if (baseBody != nullptr) baseBody->RaiseMainSurfaceWillRender(info);
}

void NewStarSurface::OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& record) {
    SwitchFakeDistance(record.verticalScreenSize, SharedMaterial());
}

void NewStarSurface::OnTransparentSorted(Bodies::TransparentOrderInfo order) {
    // Each place in the order moves the queue by a whole step: order 2 with offset 1 gives the
    // base plus two steps plus 1.
    if (Engine::Material* material = SharedMaterial())
        material->SetRenderQueue(Bodies::SolidSurface::BaseRenderQueue + Bodies::SolidSurface::RenderQueueStep * order.order +
                                 RenderQueueOffset);
}

}  // namespace Tarq::Sky
