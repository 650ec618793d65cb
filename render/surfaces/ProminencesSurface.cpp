/*
 * Carries the host body's state to the loaded prominence set and its one shared material. The
 * loader's callback puts the set under the surface and fills pro; until then the methods that
 * write to the set find pro empty and leave it. Host events arrive through _links: the will-render
 * one writes the distance fade and leaves a flag, the sorting one writes the render queue. Update
 * then applies that flag to the set's object and pushes the colour, keywords and disc. The colour
 * takes one more step, since the manager itself writes it into the material.
 */
#include "render/surfaces/ProminencesSurface.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/UtilsDisplay.h"
#include "render/bodies/BodyComponents.h"
#include "render/surfaces/GlobeParameters.h"
#include "resources/helpers/Helper.h"

namespace Tarq::Sky {

void ProminencesSurface::Init(Bodies::BaseBody* body) {
    BaseSurface::Init(body);
    alphaAnim.StartAnimation(1.0f, 1.0f, MathLib::Curve::NonLinear, 0);
    // On an instance enabled before Init, OnEnable has run without a host, so the links are made
    // again now that baseBody is set; an inactive one is left to OnEnable.
    if (isActiveAndEnabled()) _links.Follow(baseBody, this);
}

void ProminencesSurface::ConfigureLoader() {
    if (prefabLoader) prefabLoader->LoadingComplete = [this](int32_t lod) { LoadingComplete(lod); };
}

void ProminencesSurface::LoadResources() {
    if (prefabLoader) prefabLoader->LoadResources();
}

void ProminencesSurface::UnloadResources() {
    if (prefabLoader) prefabLoader->UnloadResources();
}

bool ProminencesSurface::IsReady() const { return prefabLoader && prefabLoader->IsReady(); }

void ProminencesSurface::LoadingComplete(int) {
    Engine::GameObject* set = prefabLoader ? prefabLoader->lodGameObject.get() : nullptr;
    if (set != nullptr) {
        // The loader placed it at its own origin: the local placement is kept.
        set->transform().SetParent(&transform(), false);
        UtilsDisplay::SetLayerRecursively(set, gameObject().layer());
        pro = set->GetComponent<ProManager>();
        if (ProManager* manager = pro.get()) manager->SetItemsScale(0.1f);
    }
    UpdateTransformation();
    UpdateMaterial();
}

void ProminencesSurface::Update() {
    UpdateTransformation();
    if (!IsReady()) return;
    if (ProManager* manager = pro.get()) {
        Engine::GameObject& o = manager->gameObject();
        // The flag starts false, so a set that has just loaded is switched off here until a
        // will-render event with an apparent size above 0.1 arrives.
        if (o.activeSelf() != prominenceShouldBeActive) o.SetActive(prominenceShouldBeActive);
    }
    UpdateMaterial();
}

void ProminencesSurface::UpdateMaterial() {
    // Each call moves the fade on by one frame time, whether or not there is a manager to colour.
    const float fade = alphaAnim.Update(Engine::Time::deltaTime());
    ProManager* manager = pro.get();
    if (manager == nullptr) return;
    // All four parts take the fade, so the hue holds: (1, 0.8, 0.6, 1) at 0.5 gives (0.5, 0.4,
    // 0.3, 0.5).
    manager->color = Engine::Color(mainColor.r * fade, mainColor.g * fade, mainColor.b * fade, mainColor.a * fade);
    Helper::SetKeywords(manager->material, keywordsOn, keywordsOff);
    if (manager->material != nullptr && baseBody != nullptr) {
        // The arcs seen across the globe's disc (meshes of radius 0.5, scaled by the host) are dropped:
        // the disc is far brighter than the gas, and the globe's depth cannot hide the far arcs.
        const Engine::Transform& host = baseBody->transform();
        const Engine::Vector3 c = host.position();
        // The radius goes in w: a host scaled to 160 gives 0.5 × 160 = 80. Only the x scale is
        // read, so the host is taken to be scaled evenly.
        manager->material->SetVector("_DiscCentre", Engine::Vector4(c.x, c.y, c.z, 0.5f * host.lossyScale().x));
    }
}

void ProminencesSurface::UpdateFadeColor(Engine::Color color) {
    if (ProManager* manager = pro.get(); manager && manager->material) manager->material->SetColor("_FadeColor", color);
}

void ProminencesSurface::OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info) {
    if (!IsReady()) return;
    const float x = GlobeParameters::ScreenSizeFade(info.verticalScreenSize);
    // A size of 0.275 gives x = 0.175 / 0.35 = 0.5 and a set that should be active; at 0.1 or
    // below x is 0. The object itself is switched in the next Update, not here.
    prominenceShouldBeActive = !Helper::Zero(x);
    if (ProManager* manager = pro.get(); manager && manager->material) manager->material->SetFloat("_DistanceFade", x);
}

void ProminencesSurface::OnTransparentSorted(Bodies::TransparentOrderInfo info) {
    // Order 3 with an offset of 2 gives 2032; the step of 10 leaves offsets 0 to 9 inside one
    // order's band.
    if (ProManager* manager = pro.get(); manager && manager->material)
        manager->material->SetRenderQueue(2000 + 10 * info.order + RenderQueueOffset);
}

void ProminencesSurface::Show() { FadeShow(alphaAnim, animationTime); }

void ProminencesSurface::Hide() { FadeHide(alphaAnim, animationTime); }

void ProminencesSurface::OnEnable() { _links.Follow(baseBody, this); }

void ProminencesSurface::OnDisable() { _links.Reset(); }

void RegisterProminenceComponents() {
    // A static's initialiser runs once, so a repeated call registers nothing again.
    static const bool once = [] {
        using Engine::ComponentRegistry;
        ComponentRegistry::Register<ProItem>("ProItem");
        ComponentRegistry::Register<ProEmmiter>("ProEmmiter")
            .Field("count", &ProEmmiter::count)
            .Field("prefab", &ProEmmiter::prefab)
            .Field("durationMin", &ProEmmiter::durationMin)
            .Field("durationMax", &ProEmmiter::durationMax)
            .Field("rotationMin", &ProEmmiter::rotationMin)
            .Field("rotationMax", &ProEmmiter::rotationMax)
            .Field("scaleMin", &ProEmmiter::scaleMin)
            .Field("scaleMax", &ProEmmiter::scaleMax)
            .Field("delayMin", &ProEmmiter::delayMin)
            .Field("delayMax", &ProEmmiter::delayMax)
            .Field("lifeTimeMin", &ProEmmiter::lifeTimeMin)
            .Field("lifeTimeMax", &ProEmmiter::lifeTimeMax)
            .Property<Engine::GameObject*>("manager", [](ProEmmiter& e, Engine::GameObject* o) {
                e.manager = o ? o->GetComponent<ProManager>() : nullptr;
            });
        ComponentRegistry::Register<ProManager>("ProManager")
            .Field("color", &ProManager::color)
            .Field("material", &ProManager::material)
            .Field("textureWidth", &ProManager::textureWidth)
            .Field("curveVisibility", &ProManager::curveVisibility)
            .Field("alphaOverLifetime", &ProManager::alphaOverLifetime);
        Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<ProminencesSurface>("ProminencesSurface"))
            .Field("RenderQueueOffset", &ProminencesSurface::RenderQueueOffset)
            .Field("animationTime", &ProminencesSurface::animationTime)
            .Property<Engine::GameObject*>("prefabLoader", [](ProminencesSurface& s, Engine::GameObject* o) {
                s.prefabLoader = o ? o->GetComponent<PrefabResourceLoaderObject>() : nullptr;
            });
        return true;
    }();
    (void)once;
}

}  // namespace Tarq::Sky
