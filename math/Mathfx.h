#pragma once
// Single-precision helpers on the engine's types: quaternion conversions between handed frames,
// angle arithmetic on a circle (radians, full turn 6.2831855), interpolation and smoothing, and 2D
// segment intersection.
#include <random>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarq::MathLib {

class Mathfx {
public:
    static Engine::Quaternion Conjugate(const Engine::Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Mirrored in the plane x = 0.
    static Engine::Quaternion Rh2Lh2(const Engine::Quaternion& q) { return {q.x, -q.y, -q.z, q.w}; }
    static Engine::Quaternion Rh2LhAndConjugate(const Engine::Quaternion& q) { return {-q.x, q.y, q.z, q.w}; }
    // The same mirror through the engine's Euler angles.
    static Engine::Quaternion Rh2Lh(const Engine::Quaternion& q);
    // The rotation of a pure rotation matrix.
    static Engine::Quaternion QuaternionFromMatrix(const Engine::Matrix4x4& m);

    // value is not clamped.
    static double Lerp(double start, double end, float value) { return value * end + (1 - value) * start; }
    static double Clamp(double v, double min, double max) { return v < min ? min : (v > max ? max : v); }
    // Without clamping.
    static float remap_to_range(float val, float old_min, float old_max, float min, float max) {
        return (val - old_min) / (old_max - old_min) * (max - min) + min;
    }
    // In [min, max) in steps of 1/100000 of the range.
    static float RandomNumber(std::mt19937& random, float min, float max);

    // The representative of fromAngle (modulo a full turn) nearest to toAngle.
    static float CorrectFromAngle(float fromAngle, float toAngle);
    // The signed shorter difference from fromAngle to toAngle.
    static float CorrectFromAngle2(float fromAngle, float toAngle);
    static float FindNearestAngle(float fromAngle, float toAngle);
    // +1 when the shorter way goes toward larger angles, else -1 (also for equal angles).
    static int RotateDirection(float fromAngle, float toAngle);
    // Weighted mean on the circle of two angles in degrees (coef weighs a1), in [0, 360).
    static float RecalcMediumAngleInDegrees(float a1, float a2, float coef);
    // One smoothing step with the frame's time step; true (and speed 0) when val is already target.
    static bool SmoothDamp(float& val, float target, float& speed, float time);

    static Engine::Vector3 TransformPoint(const Engine::Vector3& point, const Engine::Vector3& position,
                                          const Engine::Quaternion& rotation, const Engine::Vector3& lossyScale);
    static Engine::Vector3 InverseTransformPoint(const Engine::Vector3& point, const Engine::Vector3& position,
                                                 const Engine::Quaternion& rotation, const Engine::Vector3& lossyScale);

    // Whether the segments p1p2 and p3p4 meet, endpoints included; parallel segments never do.
    static bool FasterLineSegmentIntersection(const Engine::Vector2& p1, const Engine::Vector2& p2,
                                              const Engine::Vector2& p3, const Engine::Vector2& p4);
    // The same with a bounding-box rejection first; when they meet, writes the crossing point.
    static bool LineIntersection(const Engine::Vector2& p1, const Engine::Vector2& p2, const Engine::Vector2& p3,
                                 const Engine::Vector2& p4, Engine::Vector2& intersection);

private:
    static bool SameSign(float a, float b) { return a * b >= 0; }
};

}  // namespace Tarq::MathLib
