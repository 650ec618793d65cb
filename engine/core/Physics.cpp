#include "engine/core/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Collider.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

std::vector<Collider*>& Registered() {
    static std::vector<Collider*> colliders;
    return colliders;
}

}  // namespace

void Physics::Register(Collider& collider) {
    auto& all = Registered();
    if (std::find(all.begin(), all.end(), &collider) == all.end()) all.push_back(&collider);
}

void Physics::Unregister(Collider& collider) { std::erase(Registered(), &collider); }

const std::vector<Collider*>& Physics::colliders() { return Registered(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    const Ray ray(origin, direction);
    if (ray.direction == Vector3() || !(maxDistance >= 0)) return false;
    std::optional<RaycastHit> nearest;
    for (Collider* c : Registered()) {
        if ((layerMask & (1 << c->gameObject().layer())) == 0) continue;
        auto h = c->Raycast(ray, maxDistance);
        if (h && (!nearest || h->distance < nearest->distance)) nearest = h;
    }
    if (nearest) hit = *nearest;
    return nearest.has_value();
}

// Ray and sphere: |o + t d - c|^2 = r^2 with |d| = 1 (Ericson, Real-Time Collision Detection, 5.3.2).
std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) {
    const Transform& t = transform();
    const Vector3 c = t.TransformPoint(center);
    const Vector3 s = t.lossyScale();
    const float r = std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const Vector3 m = ray.origin - c;
    const float b = Vector3::Dot(m, ray.direction);
    const float q = Vector3::Dot(m, m) - r * r;
    if (q >= 0 && b > 0) return std::nullopt;  // outside and pointing away
    const float discriminant = b * b - q;
    if (discriminant < 0) return std::nullopt;
    const float distance = -b - std::sqrt(discriminant);
    if (distance < 0 || distance > maxDistance) return std::nullopt;  // starts inside, or too far
    RaycastHit hit;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = (hit.point - c).normalized();
    hit.collider = this;
    return hit;
}

// Ray and box by slabs in the box's local space, where the ray's parameter is the same world
// distance since the ray's local form is the affine image of its world form (Ericson, 5.3.3).
std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) {
    const Matrix4x4 toLocal = transform().worldToLocalMatrix();
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
    const float lo[3] = {center.x - std::abs(size.x) / 2, center.y - std::abs(size.y) / 2, center.z - std::abs(size.z) / 2};
    const float hi[3] = {center.x + std::abs(size.x) / 2, center.y + std::abs(size.y) / 2, center.z + std::abs(size.z) / 2};
    float enter = -Physics::Infinity, leave = Physics::Infinity;
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return std::nullopt;  // parallel, outside the slab
            continue;
        }
        float t1 = (lo[i] - origin[i]) / dir[i], t2 = (hi[i] - origin[i]) / dir[i];
        float s = -1;  // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    if (axis < 0 || enter < 0 || enter > maxDistance) return std::nullopt;  // inside, or too far
    RaycastHit hit;
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    // A local face normal turns into the world by the transpose of the world-to-local matrix.
    hit.normal = Vector3(toLocal(axis, 0), toLocal(axis, 1), toLocal(axis, 2)) * side;
    hit.normal = hit.normal.normalized();
    hit.collider = this;
    return hit;
}

}  // namespace Engine
