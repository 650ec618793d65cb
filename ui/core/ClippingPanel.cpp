/*
 * Clips a panel by giving it an orthographic camera whose pixel rectangle is the panel's area on
 * screen. Awake creates or adopts the camera and then lays it out; later layouts refit the
 * rectangle, zoom and position together. While enabled, the panel is registered with the mouse
 * manager.
 */
#include "ui/core/ClippingPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/LayerMask.h"
#include "ui/core/MouseManager.h"

namespace Tarq::Interface {

// Converts a centre-origin rectangle to pixels from the screen's corner. On a 1000-pixel-wide
// screen, pos.x 100 and width 200 give 500 to 700. The min/max keeps the corners ordered even for
// a negative size.
Engine::Rect ClippingPanel::ScreenClipping(Engine::Vector2 pos, Engine::Vector2 sz) {
    float halfW = static_cast<float>(Engine::Screen::width()) / 2;
    float halfH = static_cast<float>(Engine::Screen::height()) / 2;
    float x0 = pos.x - sz.x / 2 + halfW, x1 = pos.x + sz.x / 2 + halfW;
    float y0 = pos.y - sz.y / 2 + halfH, y1 = pos.y + sz.y / 2 + halfH;
    return Engine::Rect::MinMaxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

// Returns the layer already bearing the name, else claims the first unnamed one from 8 to 31.
// Gives -1 for an unknown empty name or when all are taken.
int ClippingPanel::LayerOf(std::string_view name) {
    if (int layer = Engine::LayerMask::NameToLayer(name); layer >= 0) return layer;
    if (name.empty()) return -1;
    // The engine's own names stop below 8; the interface names the free layers above.
    for (int layer = 8; layer < 32; ++layer)
        if (Engine::LayerMask::LayerToName(layer).empty()) {
            Engine::LayerMask::SetLayerName(layer, std::string(name));
            return layer;
        }
    return -1;
}

void ClippingPanel::SetUpCamera() {
    Engine::Camera* c = gameObject().GetComponent<Engine::Camera>();
    if (c == nullptr) {
        // Only a newly added camera gets these three settings; one already on the object keeps its
        // own projection, clear flags and depth.
        c = &gameObject().AddComponent<Engine::Camera>();
        c->orthographic = true;
        c->clearFlags = Engine::CameraClearFlags::Depth;
        c->depth = static_cast<float>(depth);
    }
    clippingCamera = c;
    int l = layer();
    // Without a layer the mask is 0, so the camera draws nothing; shifting by -1 would be
    // undefined.
    c->cullingMask = l >= 0 ? 1 << l : 0;
    c->nearClipPlane = -10000;
    c->farClipPlane = 10000;
    c->allowHDR = c->allowMSAA = c->useOcclusionCulling = false;
}

void ClippingPanel::Awake() {
    SetUpCamera();
    OnLayout();
}

void ClippingPanel::OnLayout() {
    if (clippingCamera == nullptr) return;
    clippingCamera->SetPixelRect(ScreenClipping(_position, _size));
    // The camera may trim a rectangle that leaves the screen: what it reports back holds.
    Engine::Rect r = clippingCamera->pixelRect();
    // Half the pixel height makes one world unit one pixel.
    clippingCamera->orthographicSize = r.height / 2;
    Engine::Vector3 world = transform().position();
    world.x = r.x + r.width / 2 - static_cast<float>(Engine::Screen::width()) / 2;
    world.y = r.y + r.height / 2 - static_cast<float>(Engine::Screen::height()) / 2;
    transform().SetPosition(world);
}

void ClippingPanel::OnEnable() {
    Control::OnEnable();
    MouseManager::RegisterPanel(this);
}

void ClippingPanel::OnDisable() {
    Control::OnDisable();
    MouseManager::UnregisterPanel(this);
}

}  // namespace Tarq::Interface
