#pragma once
// Ray casts against the colliders of the scene. A collider takes part while its component is
// active and enabled (it registers itself then) and follows its object's transform at the
// moment of the cast. A ray hits a collider where it enters it: a ray that starts inside a
// collider does not hit that one. The nearest hit within the maximum distance is reported; any
// collider counts (no triggers, no materials). Main thread.
#include <limits>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length, or zero when made from a zero direction
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, facing the ray's side of the surface
    float distance = 0;
    Collider* collider = nullptr;
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Whether a ray from `origin` along `direction` hits a collider on a layer of `layerMask`
    // within `maxDistance`; a zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    // The same, with the nearest hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);

    // The colliders taking part now, in the order they were enabled.
    static const std::vector<Collider*>& colliders();

private:
    friend class Collider;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
};

}  // namespace Engine
