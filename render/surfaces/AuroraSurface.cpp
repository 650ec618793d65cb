/*
 * Keeps a separately loaded model in step with its body. Body events supply the apparent-size
 * fade, the wanted active state and the draw order, while the per-frame step advances the
 * animation, refreshes the matrix and light direction and applies that active state. Both paths
 * write the opacity from the same two stored factors, so whichever runs last leaves the same
 * product.
 */
#include "render/surfaces/AuroraSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/UtilsDisplay.h"
#include "render/surfaces/GlobeParameters.h"
#include "resources/helpers/Helper.h"

namespace Tarq::Sky {

void AuroraSurface::Init(Bodies::BaseBody* body) {
    BaseSurface::Init(body);
    alphaAnim.StartAnimation(1.0f, 1.0f, MathLib::Curve::NonLinear, 0);
    // An OnEnable that ran before the base Init had no body to follow, so the links are made here;
    // an inactive surface makes them when it is enabled.
    if (isActiveAndEnabled()) OnEnable();
}

void AuroraSurface::ConfigureLoader() {
    if (prefabLoader) prefabLoader->LoadingComplete = [this](int32_t lod) { LoadingComplete(lod); };
}

void AuroraSurface::LoadResources() {
    if (prefabLoader) prefabLoader->LoadResources();
}

void AuroraSurface::UnloadResources() {
    if (prefabLoader) prefabLoader->UnloadResources();
}

Engine::GameObject* AuroraSurface::Model() const { return prefabLoader ? prefabLoader->lodGameObject.get() : nullptr; }

void AuroraSurface::LoadingComplete(int) {
    Engine::GameObject* model = Model();
    if (model == nullptr) return;
    model->SetParent(&gameObject());
    UtilsDisplay::SetLayerRecursively(model, gameObject().layer());
    UpdateTransformation();
    UpdateMaterial();
}

void AuroraSurface::Show() { FadeShow(alphaAnim, animationTime); }

void AuroraSurface::Hide() { FadeHide(alphaAnim, animationTime); }

// Update calls this from the first frame on, so Model() can still be null here.
void AuroraSurface::UpdateTransformation() {
    const Engine::Matrix4x4 m = mvp1;
    UtilsDisplay::UpdateMaterialRecursively(Model(), [&](Engine::Material& material) { material.SetMatrix("mvp1", m); });
}

float AuroraSurface::Opacity() const { return _distanceFade * alphaAnim.Current() * mainColor.a; }

void AuroraSurface::WriteOpacity() {
    const float opacity = Opacity();
    UtilsDisplay::UpdateMaterialRecursively(Model(), [&](Engine::Material& m) { m.SetFloat(OpacityProperty, opacity); });
}

void AuroraSurface::UpdateMaterial() {
    alphaAnim.Update(Engine::Time::deltaTime());
    if (!LoaderReady()) return;
    WriteOpacity();
    // The Sun's direction in the model's frame: the curtains show on the night side only.
    Engine::GameObject* model = Model();
    // Without a bodyObject the opacity above is still written; only the light direction is left
    // unchanged.
    if (model == nullptr || baseBody == nullptr || !baseBody->bodyObject) return;
    const Engine::Vector3 light = model->transform().InverseTransformDirection(Engine::Vector3(baseBody->bodyObject->LightDirection()));
    UtilsDisplay::UpdateMaterialRecursively(model, [&](Engine::Material& m) {
        m.SetVector(LightDirProperty, {light.x, light.y, light.z, 0});
    });
}

void AuroraSurface::Update() {
    UpdateTransformation();
    UpdateMaterial();
    // The will-render step only records the wanted state, so a change takes effect at the next
    // Update.
    if (Engine::GameObject* model = Model(); model != nullptr && model->activeSelf() != lodGameObjectShouldBeActive)
        model->SetActive(lodGameObjectShouldBeActive);
}

void AuroraSurface::OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info) {
    if (!LoaderReady()) return;
    // A size of 0.275 gives (0.275 - 0.1) / 0.35 = 0.5; at 0.1 or less the fade is 0 and the model
    // goes off.
    _distanceFade = GlobeParameters::ScreenSizeFade(info.verticalScreenSize);
    lodGameObjectShouldBeActive = !Helper::Zero(_distanceFade);
    WriteOpacity();
}

void AuroraSurface::OnTransparentSorted(Bodies::TransparentOrderInfo info) {
    if (!LoaderReady()) return;
    // Order 2 gives 2 * 10 + 3003 = 3023.
    const int queue = info.order * 10 + QueueOffset;
    UtilsDisplay::UpdateMaterialRecursively(Model(), [&](Engine::Material& m) { m.SetRenderQueue(queue); });
}

void AuroraSurface::OnEnable() { _links.Follow(baseBody, this); }

// While unlinked, the last fade and active state stay stored until a new record arrives.
void AuroraSurface::OnDisable() { _links.Reset(); }

}  // namespace Tarq::Sky
