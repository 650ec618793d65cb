/*
 * Implements the screen rectangle by projecting the corners of a box, and two hierarchy walks: one
 * down through the children by recursion, one up through the parents.
 */
#include "framework/SceneObjectExtensions.h"

#include <algorithm>

namespace Tarq {

Engine::Rect SceneObjectExtensions::GetObjectScreenRect(const Engine::Bounds& b, const Engine::Camera& cam,
                                                        float border) {
    const float width = static_cast<float>(cam.pixelWidth());
    const float height = static_cast<float>(cam.pixelHeight());
    // If all corners lie beyond the right edge, say x from 900 to 950 on a width of 800 with
    // border 0, minX stays 800 and maxX is clamped to 800, leaving zero width.
    float minX = width, minY = height, maxX = 0, maxY = 0;
    const Engine::Vector3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the high or low x, y and z: i = 5 gives hi.x, lo.y, hi.z.
        Engine::Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        Engine::Vector3 s = cam.WorldToScreenPoint(corner);
        minX = std::min(minX, s.x);
        minY = std::min(minY, s.y);
        maxX = std::max(maxX, s.x);
        maxY = std::max(maxY, s.y);
    }
    minX = std::clamp(minX - border, 0.0f, width);
    minY = std::clamp(minY - border, 0.0f, height);
    maxX = std::clamp(maxX + border, 0.0f, width);
    maxY = std::clamp(maxY + border, 0.0f, height);
    return Engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
}

void SceneObjectExtensions::SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Engine::GameObject* child : object.children()) SetLayerRecursively(*child, layer);
}

std::string SceneObjectExtensions::FullName(const Engine::GameObject& object) {
    std::string name = object.name();
    // Each parent goes in front: "C", then "B/C", then "A/B/C".
    for (const Engine::GameObject* p = object.parent(); p != nullptr; p = p->parent()) name = p->name() + "/" + name;
    return name;
}

}  // namespace Tarq
