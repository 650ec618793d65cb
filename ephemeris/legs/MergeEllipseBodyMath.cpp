/*
 * Reduces two orbits to radii, directions, normals and speeds, and sweeps one arc between them.
 * The constructor samples both neighbours and fixes the total angle; a non-zero E then switches
 * GetPosition from a splined radius to a growing ellipse. Both modes draw their progress from
 * Theta and turn the start direction about a normal that tilts with it toward the next orbit's
 * plane.
 */
#include "ephemeris/legs/MergeEllipseBodyMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "ephemeris/SatelliteBodyMath.h"
#include "ephemeris/legs/LegGeometry.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr const char* kWho = "MergeEllipseBodyMath";

// The whole turns that the mean angular speed covers in the interval, rounded.
double WholeTurns(double D, double speed1, double speed2) {
    // Adding a half before truncating rounds to nearest: 0.1 day at a mean 105 rad/day is 10.5 rad
    // or 1.67 turns, giving 2.
    return std::trunc(D * (speed1 + speed2) / 2 / kTwoPi + 0.5);
}

}  // namespace

MergeEllipseBodyMath::MergeEllipseBodyMath(std::shared_ptr<IBodyMath> parent_, std::shared_ptr<IBodyMath> from_,
                                           std::shared_ptr<IBodyMath> next_, double startJD_, double finishJD_)
    : parent(std::move(parent_)),
      from(std::move(from_)),
      next(std::move(next_)),
      startJD(startJD_),
      finishJD(finishJD_) {
    // No 0.0001-day cap here, unlike the two-point legs.
    const double inf = std::numeric_limits<double>::infinity();
    const double hf = LegGeometry::NeighbourStep(*from, startJD, inf);
    const double hn = LegGeometry::NeighbourStep(*next, finishJD, inf);
    const Vector3D q1 = LegGeometry::RelativePosition(*parent, *from, startJD, kWho);
    // from is sampled backwards and next forwards, so both differences use the neighbours outside
    // the blended interval.
    const Vector3D qb = LegGeometry::RelativePosition(*parent, *from, startJD - hf, kWho);
    const Vector3D q2 = LegGeometry::RelativePosition(*parent, *next, finishJD, kWho);
    const Vector3D qa = LegGeometry::RelativePosition(*parent, *next, finishJD + hn, kWho);
    h1 = q1.magnitude();
    h2 = q2.magnitude();
    p1 = q1.normalized();
    p2 = q2.normalized();
    dh1 = (h1 - qb.magnitude()) / hf;
    dh2 = (qa.magnitude() - h2) / hn;
    angleSpeed1 = Vector3D::Angle(qb, p1) / hf;
    angleSpeed2 = Vector3D::Angle(p2, qa) / hn;
    n1 = Vector3D::Cross(qb, p1).normalized();
    n2 = Vector3D::Cross(p2, qa).normalized();
    axisCorr = QuaternionD::FromToRotation(n1, n2);
    // Turning n1 onto n2 carries p1 into the next orbit's plane, so the angle to p2 is measured
    // within one plane.
    const Vector3D f = axisCorr * p1;
    double a = Vector3D::Angle(f, p2);
    // Angle is unsigned; when p2 lies a quarter turn behind f about n2, the forward sweep is three
    // quarters.
    if (Vector3D::Dot(n2, Vector3D::Cross(f, p2)) < 0) a = kTwoPi - a;
    const double D = finishJD - startJD;
    angle = a + kTwoPi * WholeTurns(D, angleSpeed1, angleSpeed2);

    const double Pnext = next->OrbitPeriod(finishJD);
    if (const auto* satellite = dynamic_cast<const SatelliteBodyMath*>(next.get())) {
        const double e = satellite->Eccentricity();
        if (e > 0.01) {
            double as = next->OrbitSize(finishJD);       // the semi-major axis
            double x = ((1 - e * e) * as / h2 - 1) / e;  // cosine of the end point's true anomaly
            if (std::fabs(x) > 1) {
                const double rh = next->GetPosition(finishJD + Pnext / 2).magnitude();
                x = (1 - 2 / (h2 / rh + 1)) / e;
                as = h2 * (1 - e * x) / (1 - e * e);
            }
            // If x is still no valid cosine, E stays 0 and the leg keeps the circular mode.
            if (std::fabs(x) <= 1) {
                E = e;
                A = as;
                Fi = std::acos(x);
                // acos only yields 0 to pi, so a radius shrinking just after the joint selects the
                // negative, inbound half.
                if (qa.magnitude() < h2) Fi = -Fi;  // moving toward the periapsis
                Fi0 = std::atan2(h2 * std::sin(Fi) / std::sqrt(1 - e * e), h2 * std::cos(Fi) + e * A);
                angleSpeed2 = kTwoPi / Pnext;
                // The replaced end speed can change the rounded turn count, so the total angle is
                // rebuilt with it.
                const double k = WholeTurns(D, angleSpeed1, angleSpeed2);
                angle = a + kTwoPi * k;
                // The path starts circular, where both anomalies equal Fi - a, and ends at Fi0;
                // the span is the difference plus the turns.
                angle0 = a + Fi0 - Fi + kTwoPi * k;
            }
        }
    }
    orbitPeriod = Pnext;
    orbitSize = next->OrbitSize(finishJD);
    minValidDate = startJD;
    maxValidDate = finishJD;
}

double MergeEllipseBodyMath::Theta(double t) const {
    return MathEx::Spline(0, angle, angleSpeed1, angleSpeed2, finishJD - startJD, t);
}

Vector3D MergeEllipseBodyMath::GetPosition(double jd) {
    // These two tests cover every date when the interval has no length, so the divisions by D
    // below are not reached.
    if (jd < startJD) return LegGeometry::RelativePosition(*parent, *from, jd, kWho);
    if (jd >= finishJD) return LegGeometry::RelativePosition(*parent, *next, jd, kWho);
    const double D = finishJD - startJD;
    const double t = jd - startJD;
    double theta = Theta(t);
    double r;
    if (E == 0) {
        // Steep end slopes could push the spline far out: radii 1 and 1.1 confine it to 1 through
        // 1.15.
        const double lo = std::min(h1, h2), hi = std::max(h1, h2);
        r = std::clamp(MathEx::Spline(h1, h2, dh1, dh2, D, t), lo, hi + (hi - lo) / 2);
    } else {
        const double s = angle != 0 ? D * theta / angle : t;  // the progress in days
        // Capping at D makes the ellipse reach full E and A no later than the joint.
        const double m = std::min(A / h1, D);                 // the ratio A / h1 is used as a number of days
        double e = E, aa = A;
        if (s < m) {  // grown from a circle of radius h1
            e = s * E / m;
            aa = s * A / m + (1 - s / m) * h1;
        }
        const double eta = Fi0 - (1 - s / D) * angle0;
        const double nu = std::atan2(std::sqrt(1 - e * e) * aa * std::sin(eta), aa * std::cos(eta) - e * aa);
        r = aa * (1 - e * e) / (e * std::cos(nu) + 1);
        // nu wraps at pi, which shifts theta by whole turns and leaves the position unchanged. At
        // the joint nu equals Fi, so theta is the full angle.
        theta = nu + angle - Fi;
    }
    // Ease is flat at both ends, so the plane's tilt adds no velocity at the joints. At the end q
    // takes p1 to f, and the sweep brings it to p2.
    const double f = LegGeometry::Ease(t / D);
    const QuaternionD q = QuaternionD::Slerp(QuaternionD::identity, axisCorr, f);
    const Vector3D n = q * n1;
    const Vector3D p = q * p1;
    return (QuaternionD::AngleAxis(theta, n) * p) * r;
}

double MergeEllipseBodyMath::OrbitPeriod(double jd) {
    if (jd < startJD + 0.0005) return from->OrbitPeriod(jd);
    if (jd > finishJD - 0.0005) return next->OrbitPeriod(jd);
    const double t = jd - startJD;
    // The numerator is 2 pi times the 0.001-day window: a sweep of 0.1 rad gives about 0.063 day.
    // The tests above keep the window inside the interval.
    return 0.006283185307179587 / std::fabs(Theta(t - 0.0005) - Theta(t + 0.0005));
}

}  // namespace Tarq::Astronomy
