#pragma once
// A scene object's place: position, rotation and scale relative to its parent object (the
// object's parent in the scene tree), and the world values they compose to. Every GameObject has
// exactly one. World values are computed on each call from the chain of parents (trees here are
// shallow, and nothing needs to be invalidated when a parent moves). Main thread.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }
    // The parent object's transform, null for a root.
    Transform* parent() const;
    // Changes the parent object; with worldPositionStays the world pose is kept (the local values
    // change), otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p) { _localPosition = p; }
    void SetLocalRotation(const Quaternion& q) { _localRotation = q; }
    void SetLocalScale(const Vector3& s) { _localScale = s; }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { _localRotation = Quaternion::Euler(degrees); }

    Vector3 position() const;
    Quaternion rotation() const;
    // The product of the scales up the chain (exact when no parent is rotated and scaled unevenly).
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    // Rotates so that forward points at the target and up lies in the plane of forward and worldUp.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

private:
    GameObject& _owner;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{0, 0, 0, 1};
    Vector3 _localScale{1, 1, 1};
};

}  // namespace Engine
