#pragma once
// Tells the object's material which part of the screen the rendering camera covers, as the
// camera's normalised viewport clipped to 0..1 ("_ViewPort" = x, y, width, height).
#include "engine/render/Material.h"
#include "engine/math/Rect.h"

namespace Tarq {

class BluredInterfaceDynamicObject {
public:
    explicit BluredInterfaceDynamicObject(Engine::Material* material) : mainMaterial(material) {}

    // A camera with this normalised viewport is about to render the object.
    void OnWillRenderObject(const Engine::Rect& cameraViewport);

    static Engine::Rect ClipViewport(Engine::Rect viewport);

    Engine::Material* mainMaterial;
};

// Forces the immediate-mode viewport to a fixed pixel rectangle before its camera renders.
class CameraViewPortFix {
public:
    explicit CameraViewPortFix(Engine::Rect rect_) : rect(rect_) {}
    void OnPreRender();
    Engine::Rect rect;
};

}  // namespace Tarq
