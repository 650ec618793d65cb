#pragma once
// Static numeric helpers: positive remainders and angle wrapping, clamps and remaps, per-frame
// stepping toward a target, longitude/latitude and Cartesian directions, cubic curves, and the
// projection between world directions and screen points for a camera given by its rotation and the
// tangent of its half vertical field of view.
//
// Conventions: radians unless a name says Deg. (lon, lat) = (0, 90 deg) is +y; lon 0 lies along +x
// and lon 90 deg along +z. The camera's local axes are x right, y up, z forward. Screen points have
// their origin at the bottom-left corner (y up), screen-centred points at the screen centre; the
// screen size is the engine's. "Behind the camera" is a camera-space depth of 0 or less, for which
// the forward projections return (0, 0, -1).
#include <array>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::MathLib {

class MathEx {
public:
    static constexpr double Deg2Rad = 0.017453292519943295;
    static constexpr double Rad2Deg = 57.29577951308232;
    static constexpr double PI = 3.141592653589793;
    static constexpr double TwoPI = 6.283185307179586;
    static constexpr float TwoPIf = 6.2831855f;

    // --- Remainders and angle wrapping. For b > 0 the result lies in [0, b], b itself only when a
    // tiny negative a rounds up to it.
    static double Remainder(double a, double b);
    // The integer form; 0 for b = 0.
    static int Remainder(int a, int b);
    static double CircleRemainder(double a);
    static float CircleRemainder(float a);
    static double CircleRemainder(double a, double period);
    static float CircleRemainder(float a, float period);
    // x wrapped into (-pi, pi].
    static double toPI(double x);

    // --- Clamps, remaps and curves.
    // maxValue wins when minValue > maxValue; a NaN x stays NaN.
    static double clamp(double x, double minValue, double maxValue);
    static float clamp(float x, float minValue, float maxValue);
    static double clamp01(double x) { return clamp(x, 0.0, 1.0); }
    static float clamp01(float x) { return clamp(x, 0.0f, 1.0f); }
    // Soft clamp: an overshoot beyond a bound is compressed toward twice the bound, an undershoot
    // toward 0, then clamped to [min2, max2]. A violated bound of 0 gives that bound (clamped).
    static double ClampRubber(double val, double min, double max, double min2, double max2);
    static float RemapToRange(float val, float oldMin, float oldMax, float min, float max);
    static double RemapToRange(double val, double oldMin, double oldMax, double min, double max);
    // Piecewise-linear lookup; xs ascending, ys as long, both non-empty.
    static float Interpolate(float val, std::span<const float> xs, std::span<const float> ys);
    // Cubic Hermite on [0, T]: x0 at 0, x1 at T, slopes s0 and s1.
    static double Spline(double x0, double x1, double s0, double s1, double T, double t);
    static float RemapQuadratic01(float t, float a, float b, float c);
    static float RemapCubic01(float t, float a, float b, float c, float d);

    // --- Stepping toward a target, once per frame. value changes in place; the result is true only
    // when value already equalled target on entry (NaN: nothing changes, false).
    static bool go_to(float& value, float target, float speed);
    static bool go_to(double& value, double target, double speed);
    // Step max(|value - target|, minval) * speed.
    static bool go_to_advanced(float& value, float target, float speed, float minval);
    // Adds the speed vector itself; arrives (true) when the gap is no longer than the speed.
    static bool go_to(Engine::Vector3& value, const Engine::Vector3& target, const Engine::Vector3& speed);
    // Moves by step along the straight line in RGBA; arrives (true) when step covers the gap.
    static bool go_to(Engine::Color& value, const Engine::Color& target, float step);

    // --- Geometry.
    static void normalize(Engine::Vector2& v);
    static float SqrDistance(const Engine::Vector3& a, const Engine::Vector3& b);
    static float Distance(const Engine::Vector3& a, const Engine::Vector3& b);
    static Vector3D TransformPoint(const Vector3D& point, const Vector3D& position, const QuaternionD& rotation,
                                   const Vector3D& lossyScale);
    static Vector3D InverseTransformPoint(const Vector3D& point, const Vector3D& position, const QuaternionD& rotation,
                                          const Vector3D& lossyScale);
    // Tilt of the view above the navigator's horizon, in (-pi, pi].
    static double RotationLiftOverHorizont(const QuaternionD& rot, const QuaternionD& navigatorRot);
    // Vectors of length R from a point of tangency of a tangent through A to the centre C; S fixes
    // the plane. NaN when A lies inside the circle.
    static Engine::Vector3 CircleTangent(const Engine::Vector3& A, const Engine::Vector3& C, const Engine::Vector3& S,
                                         float R);
    static std::array<Engine::Vector3, 2> CircleTangents(const Engine::Vector3& A, const Engine::Vector3& C,
                                                         const Engine::Vector3& S, float R);
    // The pair for centre C and point S with squared radius R2, in the plane of S - C and z.
    static std::array<Engine::Vector3, 2> CircleTangent(const Engine::Vector3& C, const Engine::Vector3& S, float R,
                                                        float R2);

    // --- Longitude, latitude and Cartesian directions.
    static Vector3D LonLatRadToDecart(double lon, double lat);
    static Vector3D LonLatDegToDecart(double lon, double lat);
    // v need not be a unit vector; lon in (-pi, pi], lat in [-pi/2, pi/2].
    static void DecartToLonLatRad(const Vector3D& v, double& lon, double& lat);
    static void DecartToLonLatDeg(const Vector3D& v, double& lon, double& lat);
    // (lon, lat).
    static Engine::Vector2 DecartToLonLatRad(const Engine::Vector3& pos);
    static Engine::Vector2 DecartToLonLatDeg(const Engine::Vector3& pos);
    // The older convention: lon 0 along +z, lon 90 deg along -x.
    static void OldDecartToLonLatRad(const Vector3D& v, double& lon, double& lat);
    static Engine::Vector2 OldDecartToLonLatDeg(const Engine::Vector3& pos);

    // --- Camera projection. Inverse projections return directions of camera-space depth 1.
    // Square coordinates: camera space over cameraTan * depth, so the view's top edge is y = 1.
    static Vector3D WorldToSquarePoint(const Vector3D& world, const QuaternionD& q, double cameraTan);
    static Vector3D SquareToWorldPoint(const Vector3D& square, const QuaternionD& q, double cameraTan);
    static Vector3D WorldToScreenPoint(const Vector3D& world, const QuaternionD& q, double cameraTan);
    static Vector3D ScreenToWorldPoint(const Vector3D& screen, const QuaternionD& q, double cameraTan);
    static Vector3D WorldToScreenCenteredPoint(const Vector3D& world, const QuaternionD& q, double cameraTan,
                                               double screenHeight);
    static Vector3D WorldToScreenCenteredPoint(const Vector3D& world, const QuaternionD& q, double cameraTan);
    static Vector3D ScreenCenteredToWorldPoint(const Vector3D& screenCentered, const QuaternionD& q, double cameraTan);
    static Vector3D WorldToViewportPoint(const Vector3D& world, const QuaternionD& q, double cameraTan);
    static Vector3D ViewportToWorldPoint(const Vector3D& viewport, const QuaternionD& q, double cameraTan);
    // Negative inside the screen (depth inside the nearest border in half screen heights), positive
    // outside; the largest float behind the camera.
    static double DistanceFromScreenBorders(const Vector3D& screenCenteredPos);
    // z is ignored.
    static bool CheckIsOnScreen(const Engine::Vector3& screenCenteredPos);

    // Uniform in [-1, 1] from the engine's random source.
    static float SRandomValue();
};

}  // namespace Tarq::MathLib
