#pragma once
// The Sun's prominences: a surface that loads the prominence set (ProManager.h) through its
// PrefabResourceLoaderObject, puts it under itself on its own layer with the emitters scaled to
// 0.1, and then, every frame the set is loaded, colours it with the surface's colour and fade.
// The set shows only while the Sun is large enough on the screen: from the host's will-render
// information, x = clamp01((verticalScreenSize - 0.1) / 0.35) is written as "_DistanceFade" and
// the manager's object is active while x is not zero (an apparent size above 0.1, full strength
// from 0.45). The shared material takes the host's transparent order as its render queue
// (2000 + 10 × order + RenderQueueOffset). The set is drawn by its own transforms: the surface
// has no matrix of its own to write. Show and Hide fade over animationTime. Main thread.
#include "engine/core/Ref.h"
#include "math/AnimatedEntity.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/BaseSurface.h"
#include "render/surfaces/BodyEventLinks.h"
#include "render/surfaces/ProManager.h"
#include "resources/loader/PrefabResourceLoaderObject.h"

namespace Tarq::Sky {

class ProminencesSurface : public Bodies::BaseSurface {
public:
    // Stores the host and hears the loader, sets the fade to 1 at once, follows the host's events.
    void Init(Bodies::BaseBody* body) override;
    void Show() override;
    void Hide() override;
    // The manager's colour = mainColor × the fade advanced by the frame time; the keywords onto
    // the manager's material.
    void UpdateMaterial() override;
    void ConfigureLoader() override;
    void LoadResources() override;
    void UnloadResources() override;
    void UpdateTransformation() override {}
    using BaseSurface::UpdateTransformation;
    void UpdateFadeColor(Engine::Color color) override;
    bool IsReady() const override;

    // The loaded set goes under this surface, on its layer, with ItemsScale 0.1.
    void LoadingComplete(int lod);
    // Only while the loader is ready: the apparent-size switch and "_DistanceFade".
    void OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info);
    void OnTransparentSorted(Bodies::TransparentOrderInfo info);

    // Set on the template.
    int RenderQueueOffset = 0;
    Engine::Ref<PrefabResourceLoaderObject> prefabLoader;
    Engine::Ref<ProManager> pro;
    bool prominenceShouldBeActive = false;
    MathLib::AnimatedFloat alphaAnim;
    float animationTime = 0.3f;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    BodyEventLinks _links;
};

// Registers ProManager, ProEmmiter, ProItem and ProminencesSurface for the templates (called by
// RegisterSurfaceComponents). Template fields: the manager's "color", "material", "textureWidth",
// "curveVisibility", "alphaOverLifetime"; the emitter's fields under their own names ("prefab" an
// item template by name or inline, "manager" the path of the manager's object); the surface's
// "RenderQueueOffset", "prefabLoader" (the path of the loader's object) and "animationTime".
void RegisterProminenceComponents();

}  // namespace Tarq::Sky
