/*
 * Composes world position, rotation and scale from the local values by walking up the parents on
 * each call. Setters given world values do the reverse and convert them into the parent's space,
 * so just local values are stored. The parent link itself belongs to the GameObject, and SetParent
 * changes it there.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

// A zero divisor gives 0 instead of infinity, so a flattened axis stays flat.
Vector3 Divide(const Vector3& a, const Vector3& b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f, b.z != 0 ? a.z / b.z : 0.0f};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // World values are read before the parent changes, since afterwards they would be computed
    // from the new chain.
    Vector3 p = position();
    Quaternion q = rotation();
    Vector3 s = lossyScale();
    _owner.SetParent(parent ? &parent->gameObject() : nullptr);
    if (!worldPositionStays) return;
    SetPositionAndRotation(p, q);
    Transform* now = this->parent();
    // A world scale of 6 under a parent of scale 2 gives a local scale of 3.
    _localScale = now ? Divide(s, now->lossyScale()) : s;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->localToWorldMatrix().MultiplyPoint3x4(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * _localRotation : _localRotation;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    if (!p) return _localScale;
    Vector3 s = p->lossyScale();
    return {s.x * _localScale.x, s.y * _localScale.y, s.z * _localScale.z};
}

void Transform::SetPosition(const Vector3& p) {
    Transform* up = parent();
    _localPosition = up ? up->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* up = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    _localRotation = up ? Quaternion::Inverse(up->rotation()) * q : q;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    SetRotation(Quaternion::LookRotation(target - position(), worldUp));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // (T R S)^-1 = S^-1 R^-1 T^-1, composed down from the root.
    Vector3 inv = Divide(Vector3(1, 1, 1), _localScale);
    Matrix4x4 local = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity(), inv) *
                      Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::Inverse(_localRotation), Vector3(1, 1, 1)) *
                      Matrix4x4::TRS(-_localPosition, Quaternion::identity(), Vector3(1, 1, 1));
    Transform* p = parent();
    // Matrices apply from right to left: a point first goes into the parent's space, then into
    // this one.
    return p ? local * p->worldToLocalMatrix() : local;
}

}  // namespace Engine
