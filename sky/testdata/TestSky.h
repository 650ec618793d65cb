/*
 * Supplies fixed or directly settable answers to the viewer and sky-object interfaces, so a test
 * controls its inputs without a real camera or ephemeris. A test writes the viewer's public
 * fields, and the overrides read them back on the next call; the other answers are constants.
 * Objects carry the type and body given at construction, and the viewer can point at one as its
 * tracked object.
 */
#pragma once
// Small stand-ins for tests: a viewer with a settable rotation, field tangent and tracked object, a
// sky object of any type, and a solar object over a body model.
#include "sky/BaseSolarObject.h"
#include "sky/IViewer.h"
#include "sky/SkyObject.h"

namespace Tarq::Sky::Testing {

class TestViewer : public IViewer {
public:
    MathLib::QuaternionD rotation = MathLib::QuaternionD::identity;
    // Feeds both Tan and UniversalTan. The default 1 is the tangent of 45 degrees, half the
    // 90-degree field; changing it leaves the reported field and UniversalCos as they are.
    double tan = 1;
    // Not owned: the object has to outlive its use through this viewer. Null means that nothing is
    // tracked.
    const SkyObject* tracked = nullptr;
    MathLib::Vector3D position;

    MathLib::Vector3D Position() const override { return position; }
    MathLib::Vector3D ZeroPoint() const override { return MathLib::Vector3D::zero; }
    MathLib::QuaternionD Rotation() const override { return rotation; }
    // Derived from rotation on each call, so Forward and Up stay consistent with it after a test
    // changes it.
    MathLib::Vector3D Forward() const override { return rotation * MathLib::Vector3D::forward; }
    MathLib::Vector3D Up() const override { return rotation * MathLib::Vector3D::up; }
    float UniversalFieldOfView() const override { return 90; }
    float FieldOfView() const override { return 90; }
    float Scale() const override { return 0; }
    float MaxFOV() const override { return 90; }
    double UniversalTan() const override { return tan; }
    double Tan() const override { return tan; }
    double UniversalCos() const override { return 0.7071067811865476; }
    double Near() const override { return 0.5; }
    double Far() const override { return 1.5; }
    // Must equal Far minus Near: 1.5 - 0.5 = 1.
    double FarMNear() const override { return 1; }
    float Height() const override { return 1000; }
    float UniversalHeight() const override { return 1000; }
    // Identity projection: position, rotation and tan have no effect on the screen point.
    MathLib::Vector3D WorldToScreenCenteredPoint(const MathLib::Vector3D& world) const override { return world; }
    const SkyObject* TrackedObject() const override { return tracked; }
    bool IsNeeded(const SkyObject&) const override { return true; }
    bool IsVisible(const SkyObject&) const override { return true; }
    float PixelSize(const SkyObject&) const override { return 1; }
    double SurfaceRadius(const SkyObject&) const override { return 1; }
    double TargetFov(const SkyObject&) const override { return 1; }
    int LODNumber(const SolarObject&) const override { return 1; }
    float LODCoef(const SolarObject&, float, float) const override { return 1; }
    float TrajectoryAlpha(const ITrajectoryObject&) const override { return 1; }
};

// A sky object of a given type; with a body it stands for a solar object.
class TestObject : public SkyObject {
public:
    TestObject(int id, SkyObjectType t, std::string name = "", BaseSolarObject* body = nullptr)
        : _type(t), _body(body) {
        SetId(id);
        SetName(std::move(name));
    }
    SkyObjectType type() const override { return _type; }
    float GetMagnitude(const SkyObject*, double, const INavigator&) override { return 0; }
    BaseSolarObject* SolarBody() const override { return _body; }

private:
    SkyObjectType _type;
    // Borrowed, never deleted here; null for an object without a solar body.
    BaseSolarObject* _body;
};

}  // namespace Tarq::Sky::Testing
