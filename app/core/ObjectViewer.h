#pragma once
// The touch-driven orbit camera of Map and Big: an orientation (a base rotation times a user
// rotation), a distance and a zoom factor. A drag turns the view on a virtual sphere of the
// framed body's radius (a trackball), or, with an axis set, about that axis and the view's
// elevation (a turntable that stops 1.8 degrees short of the poles); a pinch or the wheel zooms
// with elastic limits (an overshoot is compressed, never past half the minimum or twice the
// maximum, and springs back after release); after a release the turn goes on and decays
// (0.944 per frame at the default inertia); rotation and zoom can be animated. The camera is
// placed by the controller: the eye at the target plus (Rotation x back) x CameraDistance x
// userTan. Angles in radians unless said; pointer positions in screen pixels from the bottom-left
// corner. Main thread.
#include <array>
#include <functional>
#include <optional>

#include "engine/math/Vector2.h"
#include "math/AnimatedEntity.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Zandrel {

class ObjectViewer {
public:
    static constexpr double MaxFov = 90;
    // The turntable's elevation limit, 88.2 degrees, and its sine.
    static constexpr double MaxLift = 1.5393804002589986;
    static constexpr double SinMaxLift = 0.9995065603657316;

    double baseFov = 45;  // degrees, universal
    double userTan = 1;
    MathLib::QuaternionD baseRotation = MathLib::QuaternionD::identity;
    MathLib::QuaternionD userRotation = MathLib::QuaternionD::identity;
    double baseSpeed = 0;
    double speedDecrease = 0.9;
    double CameraDistanceCoef = 1;
    double CameraDistance = 5;
    double ColliderRadius = 1;
    std::optional<MathLib::Vector3D> Axis;
    std::optional<double> MinCameraLift;
    MathLib::AnimatedDouble animatedZoom;
    MathLib::AnimatedQuaternionD animatedRotation;
    bool touched = false;
    double targetTan = 1;
    double mouseCoef = 1;
    MathLib::Vector3D mousePos;
    MathLib::Vector3D mouseDelta;
    MathLib::Vector3D deltaAngle;
    MathLib::QuaternionD deltaRotation = MathLib::QuaternionD::identity;
    double MinUserTan = 0.25;
    double MaxUserTan = 2.5;

    double Tan() const;
    // Degrees.
    double FieldOfView() const;
    double UserTan() const { return userTan; }
    void SetUserTan(double value) { userTan = targetTan = value; }
    // The tangent of the vertical half-angle.
    double ScreenTan() const;
    MathLib::QuaternionD Rotation() const { return userRotation * baseRotation; }

    void AnimatedRotation(const MathLib::QuaternionD& rotation, float time);
    void AnimatedZoom(double tan, float time, std::function<void()> onFinish = nullptr);
    void AnimatedRotationAndZoom(const MathLib::QuaternionD& rotation, double tan, float time,
                                 std::function<void()> onFinish = nullptr);
    void AnimatedReset(bool withRotation, std::function<void()> onFinish = nullptr);
    double CalcTime(double tan) const;
    double CalcTime(const MathLib::QuaternionD& rotation) const;
    double CalcTime(const MathLib::QuaternionD& rotation, double tan) const;
    void StopAnimation();

    void OnBegin(Engine::Vector2 pos);
    void OnEnd() { touched = false; }
    void OnMove(Engine::Vector2 pos, Engine::Vector2 delta);
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 delta) { OnMove(pos, delta); }
    void OnMove2(std::array<Engine::Vector2, 2> pos, std::array<Engine::Vector2, 2> delta);
    void OnWheel(float wheel);

    static double MaxGoodTan(double tan, double baseFov);
    // Elastic: inside the limits tan itself; outside, the overshoot compressed within
    // [min / 2, 2 max].
    static double ClampedTan(double tan, double min, double max);

    // The eye at the origin looking along +z at the sphere of ColliderRadius at (0, 0, CameraDistance):
    // the nearer hit of the ray through pos (offsets from the screen centre times scale), or the
    // ray's point on the plane z = CameraDistance and false.
    bool HitTestOnSphere(Engine::Vector2 pos, MathLib::Vector3D& hit, double scale) const;
    // The touched point on the body, world axes.
    bool ScreenToVertex(Engine::Vector2 pos, MathLib::Vector3D& point) const;
    // The current and previous touch points on the sphere (camera axes); false when off it.
    bool ScreenMoveToSphere(Engine::Vector2 pos, Engine::Vector2 delta, MathLib::Vector3D& s1,
                            MathLib::Vector3D& s2) const;

    // One frame of dt seconds.
    void Update(float dt);
    // Back to an orientation and zoom 1 (the viewer parts of a new framing).
    void Reset(const MathLib::QuaternionD& base, std::optional<MathLib::Vector3D> axis, double colliderRadius,
               bool animated);

    // The turntable's elevation of the view over its axis' horizon.
    double Lift() const;

private:
    void UpdateZoom(float k, float dt);
    MathLib::QuaternionD FreeStep(float k);
    MathLib::QuaternionD TurntableStep();
};

}  // namespace Tarq::Zandrel
