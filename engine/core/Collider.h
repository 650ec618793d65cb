#pragma once
// The collider components of the scene's ray casts: a sphere and a box, both placed in their
// object's local space (centre and size scale and turn with the transform). A sphere's radius
// scales with the largest of the object's world scale factors.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Physics.h"

namespace Engine {

class Collider : public Component {
public:
    // Where `ray` enters this collider within `maxDistance`; none when it does not, or when it
    // starts inside.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) = 0;

protected:
    void OnEnable() override { Physics::Register(*this); }
    void OnDisable() override { Physics::Unregister(*this); }
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) override;
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) override;
};

}  // namespace Engine
