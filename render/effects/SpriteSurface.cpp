/*
 * Keeps a sprite's material in step with its body: Update rewrites scale and colour, a signal
 * subscription moves the render queue, and OnWillRenderObject can replace the scale just before a
 * camera draws.
 */
#include "render/effects/SpriteSurface.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/UtilsDisplay.h"
#include "render/bodies/BaseBody.h"

namespace Tarq::Sky {

void SpriteSurface::Init(Bodies::BaseBody* body) {
    BaseSurface::Init(body);
    if (isActiveAndEnabled()) FollowTransparentOrder();
}

void SpriteSurface::OnEnable() { FollowTransparentOrder(); }

void SpriteSurface::OnDisable() { _sortConnection.reset(); }

void SpriteSurface::FollowTransparentOrder() {
    // Init and OnEnable may come in either order, so both try: the first call with a body
    // subscribes, and a later one finds the connection and returns.
    if (baseBody == nullptr || _sortConnection.connected()) return;
    _sortConnection = baseBody->eventTransparentSort.Subscribe([this](Bodies::TransparentOrderInfo info) {
        if (Engine::Material* m = SharedMaterial()) m->SetRenderQueue(info.order * 10 + 2000);
    });
}

void SpriteSurface::Update() {
    UpdateTransformation();
    UpdateMaterial();
}

void SpriteSurface::UpdateMaterial() {
    const SolarObject* obj = solarObject();
    Engine::Material* m = OwnMaterial();
    if (obj == nullptr || m == nullptr) return;
    const int height = Engine::Screen::height();
    // A share of the screen height: 20 pixels on a 1000-pixel screen give 0.02; a height of 0
    // gives 0 instead of a division by zero.
    m->SetFloat("_Scale", height > 0 ? obj->MinAllowablePixelSize / static_cast<float>(height) : 0.0f);
    m->SetColor("_Color", Engine::Color(mainColor.r, mainColor.g, mainColor.b,
                                        mainColor.a * opacity() * obj->ExternalAlpha()));
}

void SpriteSurface::OnWillRenderObject() {
    Engine::Camera* camera = Engine::Camera::current();
    if (!noPixelScale || camera == nullptr) return;
    const int cameraPixelHeight = camera->pixelHeight();
    const SolarObject* obj = solarObject();
    Engine::Material* m = OwnMaterial();
    if (obj == nullptr || m == nullptr) return;
    const float pixels = UtilsDisplay::NotRoundedPixelScale(1) * static_cast<float>(cameraPixelHeight);
    m->SetFloat("_Scale", pixels > 0 ? obj->MinAllowablePixelSize / pixels : 0.0f);
}

}  // namespace Tarq::Sky
