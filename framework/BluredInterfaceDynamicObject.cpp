/*
 * Clips a camera's normalised viewport and passes it to a material before rendering, and sets a
 * fixed pixel viewport for another camera.
 */
#include "framework/BluredInterfaceDynamicObject.h"

#include "engine/render/GL.h"

namespace Tarq {

Engine::Rect BluredInterfaceDynamicObject::ClipViewport(Engine::Rect r) {
    if (r.x < 0) {
        // The width is reduced before x is zeroed, because the negative x is the amount to cut
        // off.
        r.width += r.x;
        r.x = 0;
    } else if (r.x + r.width > 1) {
        r.width -= r.x + r.width - 1;
    }
    if (r.y < 0) {
        r.height += r.y;
        r.y = 0;
    } else if (r.y + r.height > 1) {
        r.height -= r.y + r.height - 1;
    }
    return r;
}

void BluredInterfaceDynamicObject::OnWillRenderObject(const Engine::Rect& cameraViewport) {
    if (mainMaterial == nullptr) return;
    Engine::Rect r = ClipViewport(cameraViewport);
    mainMaterial->SetVector("_ViewPort", Engine::Vector4(r.x, r.y, r.width, r.height));
}

void CameraViewPortFix::OnPreRender() { Engine::GL::Viewport(rect); }

}  // namespace Tarq
