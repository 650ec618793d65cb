/*
 * Turns pointer input into a smoothed orientation and zoom for an orbiting camera. The touch
 * handlers only record positions and add to pending amounts (targetTan, deltaRotation,
 * mouseDelta); Update plays these out a share per frame into userTan and userRotation. Free
 * rotation keeps its pending turn in deltaRotation, the turntable in deltaAngle as azimuth (x) and
 * elevation (y). A running animation takes over its own quantity and blocks the matching input.
 * CameraDistance and ColliderRadius must be set before touches are handled, because every drag is
 * measured on that sphere.
 */
#include "app/core/ObjectViewer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Screen.h"
#include "math/MathEx.h"

namespace Tarq::Zandrel {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DegToRad = Pi / 180;

// At least 1, so that the ratios of width and height below never divide by zero.
double ScreenW() { return std::max(1, Engine::Screen::width()); }
double ScreenH() { return std::max(1, Engine::Screen::height()); }
Engine::Vector2 Centre() { return {static_cast<float>(ScreenW() / 2), static_cast<float>(ScreenH() / 2)}; }

Vector3D Flat(Engine::Vector2 v) { return {v.x, v.y, 0}; }

// The unit vector of v, or zero when v is too short to have a direction.
Vector3D DirectionOrZero(const Vector3D& v) { return v.magnitude() > 1e-5 ? v.normalized() : Vector3D::zero; }

// Rounding can push the dot product of two unit vectors just past 1, where acos would return NaN;
// the clamp prevents that.
double AngleBetween(const Vector3D& a, const Vector3D& b) {
    const double c = Vector3D::Dot(a.normalized(), b.normalized());
    return std::acos(std::clamp(c, -1.0, 1.0));
}

}  // namespace

// Zoom scales the tangent, not the angle: with baseFov 45 and userTan 2 it is 0.414 x 2 = 0.828, a
// field of view of 79.3 degrees rather than 90.
double ObjectViewer::Tan() const { return std::tan(baseFov * DegToRad / 2) * userTan; }

double ObjectViewer::FieldOfView() const { return 2 * std::atan(Tan()) / DegToRad; }

double ObjectViewer::ScreenTan() const { return ScreenH() >= ScreenW() ? Tan() : Tan() * ScreenH() / ScreenW(); }

// ---- Animations ---------------------------------------------------------------------------------

void ObjectViewer::AnimatedRotation(const QuaternionD& rotation, float time) {
    // Rotation() is userRotation * baseRotation, so the target for userRotation is the wanted
    // orientation times the inverse of the base. A callback left on the rotation is dropped; in
    // the combined animation the zoom alone carries onFinish.
    animatedRotation.OnFinish = nullptr;
    animatedRotation.StartAnimation(rotation * baseRotation.Inverse(), userRotation, MathLib::Curve::NonLinear, time);
}

void ObjectViewer::AnimatedZoom(double tan, float time, std::function<void()> onFinish) {
    // The limits are widened to include the target, since UpdateZoom would otherwise pull the zoom
    // back inside them afterwards. Setting targetTan as well makes the easing carry on from where
    // the animation ends.
    MaxUserTan = std::max(MaxUserTan, tan);
    MinUserTan = std::min(MinUserTan, tan);
    targetTan = tan;
    animatedZoom.OnFinish = std::move(onFinish);
    animatedZoom.StartAnimation(tan, userTan, MathLib::Curve::NonLinear, time);
}

void ObjectViewer::AnimatedRotationAndZoom(const QuaternionD& rotation, double tan, float time,
                                           std::function<void()> onFinish) {
    AnimatedRotation(rotation, time);
    AnimatedZoom(tan, time, std::move(onFinish));
}

void ObjectViewer::AnimatedReset(bool withRotation, std::function<void()> onFinish) {
    // Pending turns are dropped first, or the inertia of the last drag would go on bending the
    // reset. Rotation and zoom then share the longer of their two times and finish together.
    deltaAngle = Vector3D::zero;
    mouseDelta = Vector3D::zero;
    deltaRotation = QuaternionD::identity;
    double t = CalcTime(1.0);
    if (withRotation) {
        t = std::max(t, CalcTime(baseRotation));
        animatedRotation.OnFinish = nullptr;
        animatedRotation.StartAnimation(QuaternionD::identity, userRotation, MathLib::Curve::NonLinear,
                                        static_cast<float>(t));
    }
    AnimatedZoom(1, static_cast<float>(t), std::move(onFinish));
}

// The square root of the zoom change as a share of the range on that side, with the range taken as
// at least 0.5. From userTan 2 to 1 with a maximum of 2.5 it is sqrt(1 / 1.5) = 0.82. One of the
// two terms is negative or both are zero, and the 0.0 keeps the root valid.
double ObjectViewer::CalcTime(double tan) const {
    return std::sqrt(std::max({(userTan - tan) / std::max(0.5, MaxUserTan - tan),
                               (tan - userTan) / std::max(0.5, tan - MinUserTan), 0.0}));
}

double ObjectViewer::CalcTime(const QuaternionD& rotation) const {
    // Half a turn gives 1 and a quarter turn sqrt(0.5) = 0.71, so short turns are not over too
    // abruptly.
    const double angle = std::abs(MathEx::toPI(QuaternionD::Angle(rotation, Rotation())));
    return std::sqrt(angle / Pi);
}

double ObjectViewer::CalcTime(const QuaternionD& rotation, double tan) const {
    return std::max(CalcTime(rotation), CalcTime(tan));
}

void ObjectViewer::StopAnimation() {
    animatedRotation.StopAnimation();
    animatedZoom.StopAnimation();
    deltaAngle = Vector3D::zero;
    mouseDelta = Vector3D::zero;
    deltaRotation = QuaternionD::identity;
    // Without this the next UpdateZoom would go on easing towards the old target.
    targetTan = userTan;
}

// ---- Touches ------------------------------------------------------------------------------------

void ObjectViewer::OnBegin(Engine::Vector2 pos) {
    touched = true;
    mouseCoef = 1;
    mousePos = Flat(pos);
    deltaAngle = Vector3D::zero;
    mouseDelta = Vector3D::zero;
    deltaRotation = QuaternionD::identity;
    Vector3D hit;
    const double D = CameraDistance, R = ColliderRadius;
    if (!HitTestOnSphere(pos, hit, 1) && R < D) {
        // Off the body: offsets are scaled so that the start lies on its outline.
        const double off = Vector3D::Distance(hit, Vector3D(0, 0, D));
        // Seen from the eye, the outline of the sphere has radius D x tan(asin(R / D)) on the
        // plane z = D: 1.02 for D = 5 and R = 1. A touch at 2.04 gets the factor 0.5. R < D,
        // checked above, keeps asin in its domain.
        if (off > 0) mouseCoef = D * std::tan(std::asin(R / D)) / off;
    }
}

void ObjectViewer::OnMove(Engine::Vector2 pos, Engine::Vector2 delta) {
    if (animatedRotation.Processing()) return;
    // Holds the latest move until Update uses and clears it.
    mousePos = Flat(pos);
    mouseDelta = Flat(delta);
}

void ObjectViewer::OnMove2(std::array<Engine::Vector2, 2> pos, std::array<Engine::Vector2, 2> delta) {
    const Vector3D p0 = Flat(pos[0]), p1 = Flat(pos[1]), q0 = Flat(pos[0] - delta[0]), q1 = Flat(pos[1] - delta[1]);
    if (!animatedZoom.Processing()) {
        const double tan = ScreenTan();
        const QuaternionD id = QuaternionD::identity;
        // The pinch is measured as the angle between the two finger rays, not in pixels. Going
        // from 0.1 to 0.2 radians halves targetTan. No limit is applied here; UpdateZoom does
        // that.
        const double before = AngleBetween(MathEx::ScreenToWorldPoint(q0, id, tan), MathEx::ScreenToWorldPoint(q1, id, tan));
        const double now = AngleBetween(MathEx::ScreenToWorldPoint(p0, id, tan), MathEx::ScreenToWorldPoint(p1, id, tan));
        // Spreading the fingers brings the camera closer.
        if (now > 0) targetTan = before / now * targetTan;
    }
    // Twisting two fingers rolls the free view about its line of sight. With an axis set the roll
    // is fixed by that axis, so the twist is ignored.
    if (!animatedRotation.Processing() && !Axis) {
        const Vector3D a = DirectionOrZero(p0 - p1), b = DirectionOrZero(q0 - q1);
        if (a != Vector3D::zero && b != Vector3D::zero)
            deltaRotation = QuaternionD::FromToRotation(Rotation() * a, Rotation() * b) * deltaRotation;
    }
}

void ObjectViewer::OnWheel(float wheel) {
    if (animatedZoom.Processing()) return;
    // One unit of wheel halves the factor and minus one doubles it, so two half steps equal one
    // whole step.
    targetTan *= std::pow(2.0, -static_cast<double>(wheel));
}

// ---- Geometry -----------------------------------------------------------------------------------

double ObjectViewer::MaxGoodTan(double tan, double fov) {
    // The upper bound is 4.83 for fov 45. std::clamp needs it to be at least 1, which holds for
    // fov up to about 126.8 degrees.
    return std::clamp(tan, 1.0, 2 * std::tan(MaxFov * DegToRad / 2) / std::tan(fov * DegToRad / 2));
}

double ObjectViewer::ClampedTan(double tan, double min, double max) {
    const double c = std::clamp(tan, min, max);
    if (c == tan) return tan;
    // r is the relative overshoot, and |r| / (|r| + 1) compresses it. With limits 0.25 and 2.5, a
    // tan of 5 gives r = 1 and 2.5 x 1.5 = 3.75; 0.125 gives r = -0.5 and 0.25 x 2 / 3 = 0.167.
    const double r = tan / c - 1;
    const double sign = r > 0 ? 1 : -1;
    return std::clamp(c * (1 + sign * std::abs(r) / (std::abs(r) + 1)), min / 2, 2 * max);
}

bool ObjectViewer::HitTestOnSphere(Engine::Vector2 pos, Vector3D& hit, double scale) const {
    const double D = CameraDistance, R = ColliderRadius;
    const Vector3D p = Flat(pos - Centre()) * scale;
    Vector3D v = MathEx::ScreenCenteredToWorldPoint(p, QuaternionD::identity, ScreenTan());
    v = v * (D / v.z);
    const double e = v.x * v.x + v.y * v.y;
    // The discriminant, divided by four, of |t v - (0, 0, D)| = R with v on the plane z = D. The
    // smaller root t is the nearer hit: at the screen centre with D = 5 and R = 1, disc = 25 and t
    // = (25 - 5) / 25 = 0.8, so z = 4 = D - R.
    const double disc = R * R * (D * D + e) - e * D * D;
    if (disc >= 0) {
        hit = v * ((D * D - std::sqrt(disc)) / (D * D + e));
        return true;
    }
    hit = v;
    return false;
}

bool ObjectViewer::ScreenToVertex(Engine::Vector2 pos, Vector3D& point) const {
    Vector3D hit;
    if (!HitTestOnSphere(pos, hit, 1)) return false;
    // Relative to the body's centre, so its length is ColliderRadius.
    point = Rotation() * (hit - Vector3D(0, 0, CameraDistance));
    return true;
}

bool ObjectViewer::ScreenMoveToSphere(Engine::Vector2 pos, Engine::Vector2 delta, Vector3D& s1, Vector3D& s2) const {
    // Equal vectors mean no turn, so the outputs are harmless to use after a false return.
    s1 = s2 = Vector3D(0, 0, -1);
    const double D = CameraDistance, R = ColliderRadius;
    if (!Axis) {
        // A trackball: the drag turns about the axis perpendicular to it through the centre.
        const Engine::Vector2 c = Centre();
        const Vector3D off = Flat(pos - c), d = Flat(delta);
        if (d.magnitude() > 1e-9) {
            const Vector3D dir = d.normalized();
            // The offset is laid along the drag direction with its length and side kept: offset
            // (3, 4) dragged along +x becomes (5, 0). Current and previous points then lie on one
            // line through the centre.
            const double along = Vector3D::Dot(off, dir) >= 0 ? off.magnitude() : -off.magnitude();
            pos = c + Engine::Vector2(static_cast<float>(dir.x * along), static_cast<float>(dir.y * along));
        }
    }
    Vector3D h1, h2;
    bool ok = HitTestOnSphere(pos, h1, mouseCoef) && HitTestOnSphere(pos - delta, h2, mouseCoef);
    if (!ok) {
        // A miss of either point repeats both with one smaller scale, as differing scales would
        // add a false turn. The scale brings the middle of a longer-side edge onto the outline or
        // inside it; a corner of a portrait screen can still miss.
        const double scale = std::tan(std::asin(MathEx::clamp01(R / D))) / (Tan() * std::max(ScreenW(), ScreenH()) / ScreenH());
        ok = HitTestOnSphere(pos, h1, scale) && HitTestOnSphere(pos - delta, h2, scale);
        if (!ok) return false;
    }
    s1 = (h1 - Vector3D(0, 0, D)).normalized();
    s2 = (h2 - Vector3D(0, 0, D)).normalized();
    return true;
}

double ObjectViewer::Lift() const {
    if (!Axis) return 0;
    const Vector3D up = Axis->normalized();
    Vector3D ortho = Vector3D::Cross(up, Vector3D(1, 0, 0));
    // An axis parallel to x makes the first cross product vanish, so z takes its place.
    // TurntableStep builds its frame the same way, and the two must agree for Lift to match the
    // elevation limited there.
    if (ortho.magnitude() < 1e-6) ortho = Vector3D::Cross(up, Vector3D(0, 0, 1));
    return MathEx::RotationLiftOverHorizont(Rotation(), QuaternionD::LookRotation(ortho.normalized(), up));
}

// ---- One frame ----------------------------------------------------------------------------------

void ObjectViewer::UpdateZoom(float k, float dt) {
    if (animatedZoom.Processing()) {
        userTan = animatedZoom.Update(dt);
        return;
    }
    // Each frame covers the share k of what is left: from 1 towards 2 with k = 0.2 it goes to 1.2,
    // then 1.36.
    userTan = k * ClampedTan(targetTan, MinUserTan, MaxUserTan) + (1 - k) * userTan;
    // Springs back into the limits once no finger holds it out.
    if (!touched) targetTan = (1 - k) * targetTan + k * std::clamp(targetTan, MinUserTan, MaxUserTan);
}

QuaternionD ObjectViewer::FreeStep(float k) {
    QuaternionD q1 = QuaternionD::identity;
    if (touched) {
        Vector3D s1, s2;
        if (ScreenMoveToSphere(Engine::Vector2(static_cast<float>(mousePos.x), static_cast<float>(mousePos.y)),
                               Engine::Vector2(static_cast<float>(mouseDelta.x), static_cast<float>(mouseDelta.y)), s1, s2))
            q1 = QuaternionD::FromToRotation(Rotation() * s1, Rotation() * s2);
    } else {
        // Inertia feeds back part of the pending turn. At speedDecrease 0.9 the turn grows by 0.18
        // and the share 0.2 is then played, leaving 1.18 x 0.8 = 0.944 of it.
        q1 = QuaternionD::Slerp(QuaternionD::identity, deltaRotation, 0.2 * speedDecrease).normalized();
    }
    deltaRotation = (q1 * deltaRotation).normalized();
    Vector3D axis;
    double phi = 0;
    deltaRotation.GetAxisAngleAbs(axis, phi);
    // Below 0.09 degrees the whole remainder is applied at once, so the decay ends instead of
    // trailing on.
    if (phi > Pi / 2000) {
        deltaRotation = QuaternionD::AngleAxis((1 - k) * phi, axis);
        return QuaternionD::AngleAxis(k * phi, axis);
    }
    const QuaternionD q = deltaRotation;
    deltaRotation = QuaternionD::identity;
    return q;
}

QuaternionD ObjectViewer::TurntableStep() {
    // Axis must be set here; Update calls this only when it is.
    const Vector3D up = Axis->normalized();
    Vector3D ortho = Vector3D::Cross(up, Vector3D(1, 0, 0));
    if (ortho.magnitude() < 1e-6) ortho = Vector3D::Cross(up, Vector3D(0, 0, 1));
    const QuaternionD F = QuaternionD::LookRotation(ortho.normalized(), up);
    const double lift = MathEx::RotationLiftOverHorizont(Rotation(), F);
    double dElev = 0, dAz = 0;
    if (touched) {
        Vector3D s1, s2;
        if (ScreenMoveToSphere(Engine::Vector2(static_cast<float>(mousePos.x), static_cast<float>(mousePos.y)),
                               Engine::Vector2(static_cast<float>(mouseDelta.x), static_cast<float>(mouseDelta.y)), s1, s2)) {
            dElev = std::asin(std::clamp(s1.y, -1.0, 1.0)) - std::asin(std::clamp(s2.y, -1.0, 1.0));
            const QuaternionD toFrame = F.Inverse() * Rotation();
            const Vector3D w1 = toFrame * s1, w2 = toFrame * s2;
            // Azimuth drags fade out close to the poles.
            const double damp = MathEx::clamp01((SinMaxLift - std::max(std::abs(w1.y), std::abs(w2.y))) * 10 / userTan);
            // Previous minus current azimuth, wrapped so that crossing the +-pi seam is not taken
            // for a full turn. At userTan 1 the damping starts at a height of about 0.9 on the
            // unit sphere and reaches zero at SinMaxLift.
            dAz = MathEx::toPI(std::atan2(w2.x, w2.z) - std::atan2(w1.x, w1.z)) * damp;
        }
    } else {
        dElev = 0.2 * speedDecrease * deltaAngle.y;
        dAz = 0.2 * speedDecrease * deltaAngle.x;
    }
    // Limiting the optional bound to +-MaxLift keeps it from falling below the lower bound
    // -MaxLift, as std::clamp requires.
    const double upper = MinCameraLift ? std::clamp(*MinCameraLift, -MaxLift, MaxLift) : MaxLift;
    deltaAngle.x = MathEx::toPI(deltaAngle.x + dAz);
    // The whole pending elevation is limited, not just this frame's step, so inertia cannot carry
    // the view past the limit. At lift 1.5 with no other bound, at most 0.039 more may be pending.
    deltaAngle.y = std::clamp(deltaAngle.y + dElev, -MaxLift - lift, upper - lift);
    Vector3D s;
    // The cut-off follows the zoom so that the final jump stays small on screen: 0.0225 degrees at
    // a field of view of 45.
    if (deltaAngle.magnitude() <= FieldOfView() * 5e-4 * DegToRad) {
        s = deltaAngle;
        deltaAngle = Vector3D::zero;
    } else {
        s = deltaAngle * 0.2;
        deltaAngle = deltaAngle * 0.8;
    }
    // The elevation, about the camera's own horizontal axis, is applied first and the azimuth
    // about the fixed axis second.
    return QuaternionD::AngleAxis(s.x, up) * QuaternionD::AngleAxis(s.y, Rotation() * Vector3D(-1, 0, 0));
}

void ObjectViewer::Update(float dt) {
    // k is 0.2 up to 20 ms per frame, 0.4 at 40 ms, and reaches its cap of 1 at 100 ms, so a slow
    // frame cannot overshoot the target.
    const float k = std::min(1.0f, 0.2f * std::max(1.0f, 50 * dt));
    UpdateZoom(k, dt);
    // Read once, before the animation advances, so that the choice of step and the way it is
    // applied agree within the frame.
    const bool animating = animatedRotation.Processing();
    const QuaternionD q = (!Axis || animating) ? FreeStep(k) : TurntableStep();
    if (animating) {
        // A drag during the animation bends it instead of fighting it.
        animatedRotation.src = q * animatedRotation.src;
        userRotation = animatedRotation.Update(dt);
    } else {
        userRotation = (q * userRotation).normalized();
    }
    // Otherwise a finger held still would repeat its last move every frame.
    mouseDelta = Vector3D::zero;
    if (!touched && baseSpeed != 0) {
        const Vector3D axis = Axis ? *Axis : Rotation() * Vector3D(0, 1, 0);
        userRotation = QuaternionD::AngleAxis(baseSpeed * dt, axis) * userRotation;
    }
}

void ObjectViewer::Reset(const QuaternionD& base, std::optional<Vector3D> axis, double colliderRadius, bool animated) {
    StopAnimation();
    Axis = axis;
    targetTan = userTan = 1;
    // When animated, both rotations stay as they are, so that an AnimatedRotation started next
    // begins at the current view.
    if (!animated) {
        baseRotation = base;
        userRotation = QuaternionD::identity;
    }
    ColliderRadius = colliderRadius;
    baseSpeed = 0;
    speedDecrease = 0.9;
}

}  // namespace Tarq::Zandrel
