/*
 * Implements the numeric helpers as stateless functions; the only outside inputs are the engine's
 * screen size and random source, read at the moment of the call. The angle helpers build on one
 * remainder rule, the scalar steppers share one template, and the world-to-screen projections go
 * through WorldToSquarePoint, which alone decides whether a direction is behind the camera. Later
 * projection stages only rescale its result, and must pass its negative z through untouched so
 * that callers can recognise that case.
 */
#include "math/MathEx.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Random.h"
#include "engine/platform/Screen.h"

namespace Tarq::MathLib {

// fmod keeps the sign of its first argument, so a negative a is mirrored, reduced and subtracted
// from b: for (-7.5, 5), fmod(7.5, 5) = 2.5 and 5 - 2.5 = 2.5.
double MathEx::Remainder(double a, double b) {
    if (a >= 0) return std::fmod(a, b);
    double r = std::fmod(-a, b);
    // Without the zero case an exact negative multiple such as (-10, 5) would give b instead of 0.
    return r == 0 ? 0.0 : b - r;
}

int MathEx::Remainder(int a, int b) {
    if (b == 0) return 0;
    // Widened so that the most negative int can be negated.
    int64_t wa = a, wb = b;
    if (wa >= 0) return static_cast<int>(wa % wb);
    // For (-7, 3): 7 % 3 = 1 and 3 - 1 = 2.
    int64_t r = (-wa) % wb;
    return r == 0 ? 0 : static_cast<int>(wb - r);
}

double MathEx::CircleRemainder(double a) { return Remainder(a, TwoPI); }
double MathEx::CircleRemainder(double a, double period) { return Remainder(a, period); }

float MathEx::CircleRemainder(float a) { return CircleRemainder(a, TwoPIf); }

// Same rule as the double Remainder, but worked in single precision throughout.
float MathEx::CircleRemainder(float a, float period) {
    if (a >= 0) return std::fmod(a, period);
    float r = std::fmod(-a, period);
    return r == 0 ? 0.0f : period - r;
}

// Remainder gives a value from 0 to TwoPI, and only the part above PI is shifted down a turn. That
// makes PI the kept end of the range: -PI becomes TwoPI - PI = PI and stays there.
double MathEx::toPI(double x) {
    double r = Remainder(x, TwoPI);
    return r > PI ? r - TwoPI : r;
}

// The upper bound is applied last, which is why it wins over a larger lower bound. Both
// comparisons are false for NaN, so NaN passes through.
double MathEx::clamp(double x, double minValue, double maxValue) {
    double v = x < minValue ? minValue : x;
    return v > maxValue ? maxValue : v;
}

float MathEx::clamp(float x, float minValue, float maxValue) {
    float v = x < minValue ? minValue : x;
    return v > maxValue ? maxValue : v;
}

double MathEx::ClampRubber(double val, double min, double max, double min2, double max2) {
    double c = clamp(val, min, max);
    // NaN needs its own test because it never compares equal, not even to the clamped copy of
    // itself.
    if (c == val || std::isnan(val)) return val;
    // The overshoot relative to a bound of 0 is undefined: hold the bound.
    if (c == 0) return clamp(c, min2, max2);
    // r is the overshoot as a fraction of the violated bound. For val 15 and max 10, r = 0.5, m =
    // 0.5 / 1.5 = 1/3 and the result is 10 * 4/3 = 13.33 before the outer clamp. m stays below 1
    // in exact arithmetic, which limits the result to between 0 and twice the bound.
    double r = val / c - 1;
    double s = r > 0 ? 1.0 : (r < 0 ? -1.0 : 0.0);
    double m = std::abs(r) / (std::abs(r) + 1);
    return clamp(c * (1 + s * m), min2, max2);
}

float MathEx::RemapToRange(float val, float oldMin, float oldMax, float min, float max) {
    float v = val;
    if (v < oldMin)
        v = oldMin;
    else if (v > oldMax)
        v = oldMax;
    return min + (max - min) * (v - oldMin) / (oldMax - oldMin);
}

// The input is held inside the old range, so the output never extrapolates. The new range may run
// backwards: 2.5 from [0, 10] to [1, -1] gives 1 - 2 * 0.25 = 0.5. oldMin and oldMax must differ,
// as their difference is the divisor.
double MathEx::RemapToRange(double val, double oldMin, double oldMax, double min, double max) {
    double v = clamp(val, oldMin, oldMax);
    return min + (max - min) * (v - oldMin) / (oldMax - oldMin);
}

float MathEx::Interpolate(float val, std::span<const float> xs, std::span<const float> ys) {
    if (val <= xs[0]) return ys[0];
    // Starting at 1 guarantees a left neighbour for the segment. The search stops at the first
    // knot not below val, so a val equal to a knot takes that knot's y.
    size_t i = 1;
    while (i < xs.size() && xs[i] < val) ++i;
    // Reached when val is above the last knot, and also for a one-entry table.
    if (i >= xs.size()) return ys[ys.size() - 1];
    float x0 = xs[i - 1], x1 = xs[i], y0 = ys[i - 1], y1 = ys[i];
    float v = clamp(val, x0, x1);
    return y0 + (v - x0) / (x1 - x0) * (y1 - y0);
}

// At t = T the slope terms cancel and 3 * (x1 - x0) + 2 * (x0 - x1) leaves x1 - x0, so the curve
// ends on x1. T must not be 0, and t is not clamped, so values outside [0, T] extrapolate.
double MathEx::Spline(double x0, double x1, double s0, double s1, double T, double t) {
    double T2 = T * T, T3 = T2 * T;
    return x0 + s0 * t + (3 * (x1 - x0) / T2 - s1 / T - 2 * s0 / T) * t * t +
           ((s0 + s1) / T2 + 2 * (x0 - x1) / T3) * t * t * t;
}

// Quadratic Bezier by repeated interpolation: p runs from a to b, the second point from b to c,
// and the result lies between them. For t = 0.5 and (1, 5, 3) these are 3 and 4, giving 3.5.
float MathEx::RemapQuadratic01(float t, float a, float b, float c) {
    float u = clamp01(t);
    float p = a + (b - a) * u;
    return p + u * (b + (c - b) * u - p);
}

// One more interpolation level over two quadratics that share the control points b and c.
float MathEx::RemapCubic01(float t, float a, float b, float c, float d) {
    float q1 = RemapQuadratic01(t, a, b, c);
    float q2 = RemapQuadratic01(t, b, c, d);
    return q1 + (q2 - q1) * clamp01(t);
}

namespace {

// Moves value by at most step and stops on target instead of passing it. Equality is tested before
// moving, so the call that lands on target still returns false and the next one returns true. step
// is an amount per call; no frame time enters here.
template <typename T>
bool Step(T& value, T target, T step) {
    if (value == target) return true;
    if (value < target) {
        value += step;
        if (value > target) value = target;
    } else if (value > target) {
        value -= step;
        if (value < target) value = target;
    }
    return false;
}

}  // namespace

bool MathEx::go_to(float& value, float target, float speed) { return Step(value, target, speed); }
bool MathEx::go_to(double& value, double target, double speed) { return Step(value, target, speed); }

// The step shrinks with the gap, which eases the approach; minval puts a floor under it so the end
// is reached instead of approached ever more slowly. With speed 0.5 and minval 1, a gap of 10
// moves 5, while a gap of 0.1 asks for 0.5 and stops on target.
bool MathEx::go_to_advanced(float& value, float target, float speed, float minval) {
    float gap = std::abs(value - target);
    return Step(value, target, (gap > minval ? gap : minval) * speed);
}

// Only lengths are compared, so the caller has to aim speed at target. Unlike the scalar form, the
// call that arrives returns true at once.
bool MathEx::go_to(Engine::Vector3& value, const Engine::Vector3& target, const Engine::Vector3& speed) {
    if ((target - value).magnitude() <= speed.magnitude()) {
        value = target;
        return true;
    }
    value += speed;
    return false;
}

bool MathEx::go_to(Engine::Color& value, const Engine::Color& target, float step) {
    Engine::Color d = target - value;
    float l = std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    // Testing this before the division also covers a zero gap for any step of 0 or more.
    if (step >= l) {
        value = target;
        return true;
    }
    value = value + d * (step / l);
    return false;
}

// A zero vector is left as it is, which avoids dividing by zero.
void MathEx::normalize(Engine::Vector2& v) {
    float m = v.magnitude();
    if (m != 0) v = v / m;
}

float MathEx::SqrDistance(const Engine::Vector3& a, const Engine::Vector3& b) { return (a - b).sqrMagnitude(); }
float MathEx::Distance(const Engine::Vector3& a, const Engine::Vector3& b) { return (a - b).magnitude(); }

// Order matters: scale in local axes, then rotate, then move. InverseTransformPoint undoes the
// three in reverse.
Vector3D MathEx::TransformPoint(const Vector3D& point, const Vector3D& position, const QuaternionD& rotation,
                                const Vector3D& lossyScale) {
    return position + rotation * Vector3D::Scale(point, lossyScale);
}

Vector3D MathEx::InverseTransformPoint(const Vector3D& point, const Vector3D& position, const QuaternionD& rotation,
                                       const Vector3D& lossyScale) {
    // The conjugate equals the inverse only for a unit quaternion, so rotation must be normalised.
    Vector3D p = QuaternionD::Conjugate(rotation) * (point - position);
    return {p.x * (1.0 / lossyScale.x), p.y * (1.0 / lossyScale.y), p.z * (1.0 / lossyScale.z)};
}

// Expresses the view in the navigator's frame and compares the heights of its forward and up axes.
// A pure upward pitch by x gives sin x and cos x, so atan2 returns x, even beyond a right angle.
double MathEx::RotationLiftOverHorizont(const QuaternionD& rot, const QuaternionD& navigatorRot) {
    QuaternionD r = QuaternionD::Conjugate(navigatorRot) * rot;
    Vector3D f = r * Vector3D(0, 0, 1);
    Vector3D u = r * Vector3D(0, 1, 0);
    return toPI(std::atan2(f.y, u.y));
}

std::array<Engine::Vector3, 2> MathEx::CircleTangents(const Engine::Vector3& A, const Engine::Vector3& C,
                                                      const Engine::Vector3& S, float R) {
    float d = (A - C).magnitude();
    Engine::Vector3 a = (A - C).normalized();
    Engine::Vector3 s = (A - S).normalized();
    // The double cross product is perpendicular to a and lies in the plane of a and s. S must
    // therefore be off the line through A and C, or the plane is undefined.
    Engine::Vector3 p = Engine::Vector3::Cross(a, Engine::Vector3::Cross(a, s)).normalized();
    // The components along and across the axis satisfy ka * ka + kb * kb = R * R. For d = 5 and R
    // = 3 they are -1.8 and 2.4, a vector of length 3.
    float ka = -R * R / d;
    float kb = R * std::sqrt(d * d - R * R) / d;
    return {a * ka + p * kb, a * ka - p * kb};
}

Engine::Vector3 MathEx::CircleTangent(const Engine::Vector3& A, const Engine::Vector3& C, const Engine::Vector3& S,
                                      float R) {
    return CircleTangents(A, C, S, R)[0];
}

std::array<Engine::Vector3, 2> MathEx::CircleTangent(const Engine::Vector3& C, const Engine::Vector3& S, float R,
                                                     float R2) {
    float d = (S - C).magnitude();
    Engine::Vector3 a = (S - C).normalized();
    // Normalising discards the size of R, so only its sign counts here, choosing which side comes
    // first; the length of the results comes from R2.
    Engine::Vector3 p = Engine::Vector3::Cross(a, Engine::Vector3::Cross(a, Engine::Vector3(0, 0, -R))).normalized();
    float ka = -R2 / d;
    float kb = std::sqrt(R2 * (d * d - R2)) / d;
    return {a * ka + p * kb, a * ka - p * kb};
}

Vector3D MathEx::LonLatRadToDecart(double lon, double lat) {
    return {std::cos(lon) * std::cos(lat), std::sin(lat), std::sin(lon) * std::cos(lat)};
}

Vector3D MathEx::LonLatDegToDecart(double lon, double lat) {
    return LonLatRadToDecart(lon * 0.017453292519943295, lat * 0.017453292519943295);
}

// Both angles depend on ratios alone, so the length of v cancels. The square root is never
// negative, which keeps lat within a quarter turn of the equator.
void MathEx::DecartToLonLatRad(const Vector3D& v, double& lon, double& lat) {
    lon = std::atan2(v.z, v.x);
    lat = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
}

void MathEx::DecartToLonLatDeg(const Vector3D& v, double& lon, double& lat) {
    DecartToLonLatRad(v, lon, lat);
    lon *= Rad2Deg;
    lat *= Rad2Deg;
}

Engine::Vector2 MathEx::DecartToLonLatRad(const Engine::Vector3& pos) {
    double lon, lat;
    DecartToLonLatRad(Vector3D(pos), lon, lat);
    return {static_cast<float>(lon), static_cast<float>(lat)};
}

Engine::Vector2 MathEx::DecartToLonLatDeg(const Engine::Vector3& pos) {
    double lon, lat;
    DecartToLonLatDeg(Vector3D(pos), lon, lat);
    return {static_cast<float>(lon), static_cast<float>(lat)};
}

// Lags the newer longitude by 90 degrees, up to whole turns: +z is 0 here and 90 there.
void MathEx::OldDecartToLonLatRad(const Vector3D& v, double& lon, double& lat) {
    lon = -std::atan2(v.x, v.z);
    lat = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
}

Engine::Vector2 MathEx::OldDecartToLonLatDeg(const Engine::Vector3& pos) {
    double lon, lat;
    OldDecartToLonLatRad(Vector3D(pos), lon, lat);
    return {static_cast<float>(lon * Rad2Deg), static_cast<float>(lat * Rad2Deg)};
}

// No camera position is subtracted, so world is taken relative to the camera.
Vector3D MathEx::WorldToSquarePoint(const Vector3D& world, const QuaternionD& q, double cameraTan) {
    Vector3D p = QuaternionD::Conjugate(q) * world;
    // Tested before dividing: a zero depth has no projection, and a negative one would show up
    // mirrored in front.
    if (p.z <= 0) return {0, 0, -1};
    double k = (1.0 / cameraTan) / p.z;
    return {p.x * k, p.y * k, 1};
}

// Rebuilds the direction at depth 1, so a round trip returns the original divided by its depth,
// not the original length.
Vector3D MathEx::SquareToWorldPoint(const Vector3D& square, const QuaternionD& q, double cameraTan) {
    return q * Vector3D(square.x * cameraTan, square.y * cameraTan, 1);
}

namespace {
// Returning double keeps the halves and ratios below out of integer arithmetic.
double W() { return Engine::Screen::width(); }
double H() { return Engine::Screen::height(); }
}  // namespace

Vector3D MathEx::WorldToScreenPoint(const Vector3D& world, const QuaternionD& q, double cameraTan) {
    Vector3D s = WorldToSquarePoint(world, q, cameraTan);
    if (s.z <= 0) return s;
    // x is scaled by the height too, keeping pixels square. At 800 by 600 the right edge has s.x =
    // 4/3, giving 400 + 400 = 800.
    return {W() / 2 + s.x * H() / 2, H() / 2 + s.y * H() / 2, 1};
}

Vector3D MathEx::ScreenToWorldPoint(const Vector3D& p, const QuaternionD& q, double cameraTan) {
    return q * Vector3D((2 * p.x - W()) / H() * cameraTan, (2 * p.y / H() - 1) * cameraTan, 1);
}

Vector3D MathEx::WorldToScreenCenteredPoint(const Vector3D& world, const QuaternionD& q, double cameraTan,
                                            double screenHeight) {
    Vector3D s = WorldToSquarePoint(world, q, cameraTan);
    if (s.z <= 0) return s;
    return {s.x * screenHeight / 2, s.y * screenHeight / 2, 1};
}

Vector3D MathEx::WorldToScreenCenteredPoint(const Vector3D& world, const QuaternionD& q, double cameraTan) {
    return WorldToScreenCenteredPoint(world, q, cameraTan, H());
}

Vector3D MathEx::ScreenCenteredToWorldPoint(const Vector3D& p, const QuaternionD& q, double cameraTan) {
    return q * Vector3D(2 * p.x / H() * cameraTan, 2 * p.y / H() * cameraTan, 1);
}

Vector3D MathEx::WorldToViewportPoint(const Vector3D& world, const QuaternionD& q, double cameraTan) {
    Vector3D s = WorldToSquarePoint(world, q, cameraTan);
    if (s.z <= 0) return s;
    // H / W turns the right edge s.x = W / H into 1, and then (1 + 1) / 2 = 1. z is 1 for each
    // visible point.
    return {(s.x * H() / W() + 1) / 2, (s.y + 1) / 2, (s.z + 1) / 2};
}

Vector3D MathEx::ViewportToWorldPoint(const Vector3D& p, const QuaternionD& q, double cameraTan) {
    return q * Vector3D((2 * p.x - 1) * W() / H() * cameraTan, (2 * p.y - 1) * cameraTan, 1);
}

double MathEx::DistanceFromScreenBorders(const Vector3D& p) {
    if (p.z <= 0) return 3.4028234663852886e38;
    // The larger excess decides. On 800 by 600, (350, 0) gives -50 and -300, so the result is -50
    // / 300.
    double dx = std::abs(p.x) - W() / 2, dy = std::abs(p.y) - H() / 2;
    return (dx > dy ? dx : dy) / (H() / 2);
}

// Points exactly on a border count as outside. The behind-camera result (0, 0, -1) passes, so a
// caller that cares must check z first.
bool MathEx::CheckIsOnScreen(const Engine::Vector3& p) {
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    return std::abs(p.x) < w / 2 && std::abs(p.y) < h / 2;
}

float MathEx::SRandomValue() { return 2 * Engine::Random::value() - 1; }

}  // namespace Tarq::MathLib
