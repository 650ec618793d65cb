#pragma once
// Operations on scene objects: the screen rectangle of a renderer's world bounds, the layer of a
// whole hierarchy and the full hierarchy name.
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"

namespace Tarq {

class SceneObjectExtensions {
public:
    // The eight corners projected to the screen, widened by `border` and clamped to the camera's
    // pixel size; the extremes start at the far limits, so the result never leaves the screen.
    static Engine::Rect GetObjectScreenRect(const Engine::Bounds& rendererBounds, const Engine::Camera& cam,
                                            float border);
    // The layer of the object and of every descendant, parent before children.
    static void SetLayerRecursively(Engine::GameObject& object, int layer);
    // The names from the root down to the object, joined with "/" ("A/B/C"; a root: its name).
    static std::string FullName(const Engine::GameObject& object);
};

}  // namespace Tarq
