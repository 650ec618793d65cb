#pragma once
// A planet's aurora: a model loaded through the surface's PrefabResourceLoaderObject below the
// surface, kept active only while one mesh unit of the planet covers more than a tenth of half
// the screen height, and faded by two factors at once: the apparent size (f, from 0.1 to 0.45,
// before each draw of the main surface) and the surface's own show and hide animation (a, over
// animationTime). Every material of the model gets "_Opacity" = f × a × the main colour's alpha
// from both the per-frame step and the will-render step, so that neither factor is lost, and the
// render queue 3003 + 10 × the body's transparent order. Main thread.
#include "engine/core/Ref.h"
#include "math/AnimatedEntity.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/BaseSurface.h"
#include "render/surfaces/BodyEventLinks.h"
#include "resources/loader/PrefabResourceLoaderObject.h"

namespace Tarq::Sky {

class AuroraSurface : public Bodies::BaseSurface {
public:
    static constexpr const char* OpacityProperty = "_Opacity";
    // Toward the Sun in the model's frame (the curtains fade out on the day side).
    static constexpr const char* LightDirProperty = "_LightDir";
    static constexpr int QueueOffset = 3003;

    // Host, loader, the animation at 1.
    void Init(Bodies::BaseBody* body) override;
    void Show() override;
    void Hide() override;
    // Steps the show and hide animation (also before the model is there, so that a show or hide
    // always ends); "_Opacity" into the model once it is loaded.
    void UpdateMaterial() override;
    void ConfigureLoader() override;
    void LoadResources() override;
    void UnloadResources() override;
    using BaseSurface::UpdateTransformation;
    // The body's matrix as "mvp1" into every material of the model (it sits at the body's origin),
    // so that the globe in front hides it.
    void UpdateTransformation() override;
    void UpdateFadeColor(Engine::Color) override {}
    bool IsReady() const override { return true; }

    // The loaded model joins the surface's layer; then transformation and material.
    void LoadingComplete(int lod);
    void OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info);
    void OnTransparentSorted(Bodies::TransparentOrderInfo info);

    // The loaded model, null before it is loaded.
    Engine::GameObject* Model() const;
    // f × a × the main colour's alpha.
    float Opacity() const;

    // Set on the template.
    Engine::Ref<PrefabResourceLoaderObject> prefabLoader;
    float animationTime = 0.3f;

    bool lodGameObjectShouldBeActive = false;
    MathLib::AnimatedFloat alphaAnim;

protected:
    // UpdateTransformation, UpdateMaterial, then the model on or off.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool LoaderReady() const { return prefabLoader && prefabLoader->IsReady(); }
    void WriteOpacity();

    float _distanceFade = 0;
    BodyEventLinks _links;
};

}  // namespace Tarq::Sky
