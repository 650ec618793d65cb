#include "ephemeris/legs/LaunchBodyMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/legs/LegGeometry.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kStep = 0.0001;  // days: the numeric difference along the next leg
constexpr const char* kWho = "LaunchBodyMath";

}  // namespace

LaunchBodyMath::LaunchBodyMath(std::shared_ptr<IBodyMath> parent_, std::shared_ptr<IBodyMath> next_, double launchJD_,
                               double mergeJD_, const Vector3D& launchLonLatAlt, double launchInclination) {
    parent = std::move(parent_);
    launchJD = launchJD_;
    SetLaunchPoint(launchLonLatAlt);
    const QuaternionD q = LocalRotation(*parent, launchJD);
    Vector3D u = q * Vector3D(0, 1, 0);  // the parent's north pole in world axes
    if (std::fabs(launchInclination) > 90) u = -u;
    Vector3D v;
    const double lat = launchLonLatAlt.y;
    if (std::fabs(launchInclination) <= std::fabs(lat)) {
        // The plane cannot be reached: the arc leaves due east.
        v = u - lp * Vector3D::Dot(u, lp);
    } else {
        const double i = launchInclination * MathEx::Deg2Rad, phi = lat * MathEx::Deg2Rad;
        // A retrograde plane reaches only 180 - i degrees of latitude: from higher up the launch
        // point stands at the plane's extreme (beta = 0) instead of making acos undefined.
        const double beta = std::acos(std::clamp(std::sin(phi) / std::sin(i), -1.0, 1.0));
        const double lambda = std::atan2(std::cos(i) * std::cos(beta), std::sin(beta));
        // The northernmost point of the target plane; its latitude argument is the inclination itself.
        const Vector3D w =
            q * MathEx::LonLatDegToDecart(launchLonLatAlt.x + (std::numbers::pi / 2 - lambda) * 57.29577951308232,
                                          launchInclination);
        v = u - w * Vector3D::Dot(u, w);
    }
    launchAxis = -v.normalized();
    FinishInit(parent, std::move(next_), launchJD_, mergeJD_);
}

LaunchBodyMath::LaunchBodyMath(std::shared_ptr<IBodyMath> parent_, std::shared_ptr<IBodyMath> next_,
                               const Vector3D& launchLonLatAlt, const Vector3D& up, double launchJD_, double mergeJD_) {
    parent = std::move(parent_);
    launchJD = launchJD_;
    SetLaunchPoint(launchLonLatAlt);
    const Vector3D p = LegGeometry::RelativePosition(*parent, *next_, mergeJD_, kWho);
    launchAxis = Vector3D::Cross(p, lp).normalized();
    if (Vector3D::Dot(Vector3D::Cross(lp, up), launchAxis) < 0) launchAxis = -launchAxis;
    FinishInit(parent, std::move(next_), launchJD_, mergeJD_);
}

LaunchBodyMath::LaunchBodyMath(std::shared_ptr<IBodyMath> parent_, const std::shared_ptr<IBodyMath>& from,
                               std::shared_ptr<IBodyMath> next_, double launchJD_, double mergeJD_) {
    parent = std::move(parent_);
    launchPos = LegGeometry::RelativePosition(*parent, *from, launchJD_, kWho);
    h1 = launchPos.magnitude();
    lp = launchPos.normalized();
    launchAxis = Vector3D::zero;  // chosen from the next orbit
    FinishInit(parent, std::move(next_), launchJD_, mergeJD_);
}

LaunchBodyMath::LaunchBodyMath(std::shared_ptr<IBodyMath> parent_, const Vector3D& launchLonLatAlt,
                               const Vector3D& toDir, const Vector3D& up, double launchJD_, double mergeJD_) {
    parent = std::move(parent_);
    launchJD = launchJD_;
    SetLaunchPoint(launchLonLatAlt);
    FinishInit(parent, nullptr, launchJD_, mergeJD_);
    launchAxis = Vector3D::Cross(toDir, lp).normalized();
    if (Vector3D::Dot(Vector3D::Cross(lp, up), launchAxis) < 0) launchAxis = -launchAxis;
    const Vector3D w = Vector3D::Cross(toDir, launchAxis).normalized();
    angle = GetAngle(lp, w, launchAxis, RAS, T);
    // An instant leg keeps the reference speed; the period stays the one FinishInit gave.
    dx = T > 0 ? angle / T : RAS;
}

void LaunchBodyMath::SetLaunchPoint(const Vector3D& launchLonLatAlt) {
    const QuaternionD q = LocalRotation(*parent, launchJD);
    lp = q * MathEx::LonLatDegToDecart(launchLonLatAlt.x, launchLonLatAlt.y);
    h1 = launchLonLatAlt.z;
    launchPos = lp * launchLonLatAlt.z;
}

void LaunchBodyMath::FinishInit(std::shared_ptr<IBodyMath> parent_, std::shared_ptr<IBodyMath> next_, double launchJD_,
                                double mergeJD_) {
    parent = std::move(parent_);
    next = std::move(next_);
    launchJD = launchJD_;
    mergeJD = mergeJD_;
    T = mergeJD - launchJD;
    axisCorr = posCorr = QuaternionD::identity;
    if (next) {
        const Vector3D p2 = LegGeometry::RelativePosition(*parent, *next, mergeJD, kWho);
        h2 = p2.magnitude();
        const Vector3D p3 = LegGeometry::RelativePosition(*parent, *next, mergeJD + kStep, kWho);
        dh = (p3.magnitude() - h2) / kStep;
        dx = Vector3D::Angle(p2, p3) / kStep;
        Vector3D n = Vector3D::Cross(p2, p3).normalized();
        if (n.sqrMagnitude() == 0) {
            // The next leg does not move over the step, so it has no orbit normal: keep the launch's
            // own axis, else the plane through the launch point and the target, else any plane
            // through the launch point.
            n = launchAxis.sqrMagnitude() > 0 ? launchAxis.normalized() : Vector3D::Cross(lp, p2).normalized();
            if (n.sqrMagnitude() == 0) n = lp.orthogonal().normalized();
        }
        if (launchAxis.sqrMagnitude() < 1e-20) {
            launchAxis = (n - lp * Vector3D::Dot(n, lp)).normalized();
            if (Vector3D::Dot(n, launchAxis) < 0) launchAxis = -launchAxis;
        }
        axisCorr = QuaternionD::FromToRotation(launchAxis, n);
        const Vector3D v = axisCorr * lp;
        const Vector3D u = p2.normalized();
        angle = GetAngle(v, u, n, (dx + RAS) / 2, T);
        posCorr = QuaternionD::FromToRotation(QuaternionD::AngleAxis(angle, n) * v, u);
    } else {
        dh = 0;
        dx = RAS;
        angle = T * RAS;
        h2 = h1 * RH;
    }
    curvature = 1000;
    // An instant leg (T = 0) has the period of its end speed, the limit of T 2 pi / angle.
    orbitPeriod = T > 0 ? T * kTwoPi / angle : kTwoPi / dx;
    orbitSize = h2;
    minValidDate = launchJD;
}

void LaunchBodyMath::SetAxisCorrection(IBodyMath& target) {
    const Vector3D a = LegGeometry::RelativePosition(*parent, target, launchJD, kWho);
    const Vector3D b =
        LegGeometry::RelativePosition(*parent, target, launchJD + target.OrbitPeriod(launchJD) / 1000, kWho);
    Vector3D n = Vector3D::Cross(a, b).normalized();
    if (Vector3D::Dot(n, launchAxis) < 0) n = -n;
    axisCorr = QuaternionD::FromToRotation(launchAxis, n);
    posCorr = QuaternionD::identity;
}

QuaternionD LaunchBodyMath::LocalRotation(IBodyMath& body, double jd) { return LegGeometry::LocalRotation(body, jd); }

double LaunchBodyMath::Height(double h1, double h2, double, double dh, double T, double t) {
    if (t > T) return h2 + (t - T) * dh;
    double a = std::clamp(T / 2, 0.007, 0.035);  // the rise time
    double c = T - a;
    if (dh > 0) {
        const double m = std::max((h2 - h1) / 2, h2 - 1.03 * h1);
        c = std::min(c, 2 * m / dh);
    }
    const double b = T - c;  // start of the final climb
    a = std::min(a, b);
    const double H = h2 - c * dh / 2 - h1;
    if (t < a) return h1 + H * std::sin(t / a * std::numbers::pi / 2);
    // A final climb of no length (c = 0) adds nothing at its one instant.
    if (t < b || c <= 0) return h1 + H;
    return h1 + H + (t - b) * (t - b) * dh / (2 * c);
}

double LaunchBodyMath::Angle(double angle, double dx, double T, double t) {
    if (t > T) return (t - T) * dx + angle;
    return MathEx::Spline(0, angle, 0, dx, T, t);
}

double LaunchBodyMath::GetAngle(const Vector3D& p1, const Vector3D& p2, const Vector3D& axis, double dx, double T) {
    double a = Vector3D::Angle(p1, p2);
    if (Vector3D::Dot(axis, Vector3D::Cross(p1, p2)) < 0) a = kTwoPi - a;
    const double n = std::floor(std::max(0.0, dx * T - a) / kTwoPi + 0.5);
    return a + kTwoPi * n;
}

Vector3D LaunchBodyMath::GetPosition(double jd) {
    if (jd <= launchJD) return launchPos;  // the point does not follow the parent's rotation before launch
    if (jd >= mergeJD && next) return LegGeometry::RelativePosition(*parent, *next, jd, kWho);
    const double t = jd - launchJD;
    const double r = Height(h1, h2, 0, dh, T, t);
    const double theta = Angle(angle, dx, T, t);
    const double f = LegGeometry::Ease(std::clamp(T > 0 ? t / T : 1.0, 0.0, 1.0));
    const QuaternionD qa = QuaternionD::Slerp(QuaternionD::identity, axisCorr, f);
    Vector3D p = qa * lp;
    const Vector3D axis = qa * launchAxis;
    p = QuaternionD::AngleAxis(theta, axis) * p;
    return (QuaternionD::Slerp(QuaternionD::identity, posCorr, f) * p) * r;
}

}  // namespace Tarq::Astronomy
