/*
 * Fits an arc that leaves the start direction sp with a given angular and radial speed and ends at
 * lp. Each constructor fixes the landing point and the start state, then FinishInit publishes the
 * dates, period and size. GetPosition feeds the time left, not the time gone, to the launch's
 * height profile and to a spline, so the launch's slow end becomes the touchdown. All vectors are
 * held in world axes, so the landing point does not turn with the parent.
 */
#include "ephemeris/legs/LandingBodyMath.h"

#include <cmath>
#include <numbers>

#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/LegGeometry.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr double kStep = 0.0001;  // days: the numeric difference along the preceding leg
constexpr const char* kWho = "LandingBodyMath";
}  // namespace

LandingBodyMath::LandingBodyMath(std::shared_ptr<IBodyMath> parent_, const std::shared_ptr<IBodyMath>& from,
                                 const Vector3D& landingLonLatAlt, double startJD_, double finishJD_)
    : parent(std::move(parent_)) {
    // The rotation is taken at the finish date, because the site must be where the parent's spin
    // will have carried it by touchdown.
    lp = LegGeometry::LocalRotation(*parent, finishJD_) *
         MathEx::LonLatDegToDecart(landingLonLatAlt.x, landingLonLatAlt.y);
    h1 = landingLonLatAlt.z;
    landingPos = lp * landingLonLatAlt.z;
    FinishInitFrom(*from, startJD_, finishJD_);
}

LandingBodyMath::LandingBodyMath(std::shared_ptr<IBodyMath> parent_, const std::shared_ptr<IBodyMath>& from,
                                 const std::shared_ptr<IBodyMath>& next, double startJD_, double finishJD_)
    : parent(std::move(parent_)) {
    landingPos = LegGeometry::RelativePosition(*parent, *next, finishJD_, kWho);
    h1 = landingPos.magnitude();
    lp = landingPos.normalized();
    FinishInitFrom(*from, startJD_, finishJD_);
}

LandingBodyMath::LandingBodyMath(std::shared_ptr<IBodyMath> parent_, const Vector3D& landingLonLatAlt,
                                 const Vector3D& fromDir, double startJD_, double finishJD_)
    : parent(std::move(parent_)) {
    const QuaternionD q = LegGeometry::LocalRotation(*parent, finishJD_);
    const Vector3D g = MathEx::LonLatDegToDecart(landingLonLatAlt.x, landingLonLatAlt.y);
    lp = q * g;
    const Vector3D s = q * -(Vector3D(0, 1, 0) - g * g.y).normalized();  // the local southward direction
    landingAxis = Vector3D::Cross(fromDir, lp).normalized();
    // Both signs describe the same plane. The choice must come before sp, which is built from the
    // axis so that turning about it moves sp along fromDir.
    if (Vector3D::Dot(landingAxis, s) < 0) landingAxis = -landingAxis;
    sp = Vector3D::Cross(fromDir, landingAxis).normalized();
    dh = 0;
    dx = LaunchBodyMath::RAS;
    angle = LaunchBodyMath::GetAngle(sp, lp, landingAxis, LaunchBodyMath::RAS, finishJD_ - startJD_);
    h1 = landingLonLatAlt.z;
    h0 = landingLonLatAlt.z * LaunchBodyMath::RH;
    landingPos = lp * landingLonLatAlt.z;
    // The axis is perpendicular to both sp and lp, so the arc already ends on lp and needs no
    // correction.
    corr = QuaternionD::identity;
    FinishInit(startJD_, finishJD_);
}

// Needs lp and h1 from the constructor, since the angle and the correction are measured to lp.
void LandingBodyMath::FinishInitFrom(const IBodyMath& from, double startJD_, double finishJD_) {
    const Vector3D p0 = LegGeometry::RelativePosition(*parent, from, startJD_, kWho);
    h0 = p0.magnitude();
    sp = p0.normalized();
    // The step goes back from the start, so the speeds come from the part of the leg already
    // flown.
    const Vector3D pm = LegGeometry::RelativePosition(*parent, from, startJD_ - kStep, kWho);
    const Vector3D um = pm.normalized();
    landingAxis = Vector3D::Cross(um, sp).normalized();
    // Positive when the leg was descending, as time runs backwards here: a fall from 1.1002 to
    // 1.1001 over the step gives 1 per day.
    dh = (pm.magnitude() - h0) / kStep;
    dx = Vector3D::Angle(um, sp) / kStep;
    angle = LaunchBodyMath::GetAngle(sp, lp, landingAxis, dx, finishJD_ - startJD_);
    // The site seldom lies in the preceding leg's plane, so the plain arc misses it; this is the
    // turn from the arc's end to lp.
    corr = QuaternionD::FromToRotation(QuaternionD::AngleAxis(angle, landingAxis) * sp, lp);
    FinishInit(startJD_, finishJD_);
}

void LandingBodyMath::FinishInit(double startJD_, double finishJD_) {
    startJD = startJD_;
    finishJD = finishJD_;
    curvature = 1000;
    minValidDate = startJD;
    maxValidDate = finishJD;
    // The period belongs to the angular speed at the start, so dx must be set before this call.
    orbitPeriod = 2 * std::numbers::pi / dx;
    orbitSize = h0;
}

Vector3D LandingBodyMath::GetPosition(double jd) {
    // With T = 0 this also keeps the spline from a zero length: later dates end here, earlier ones
    // have b > T.
    if (jd >= finishJD) return landingPos;
    const double T = finishJD - startJD;
    const double b = T - (jd - startJD);  // time left to touchdown
    const double r = LaunchBodyMath::Height(h1, h0, 0, dh, T, b);
    // d is the arc still to go: angle at the start, 0 at touchdown. Before the start it exceeds
    // angle, and the path runs back at the steady rate dx.
    const double d = b > T ? angle + (b - T) * dx : MathEx::Spline(0, angle, 0, dx, T, b);
    const Vector3D p = QuaternionD::AngleAxis(angle - d, landingAxis) * sp;
    // Not clamped before the start; an instant descent (T = 0) has not begun before its start.
    const double f = T > 0 ? LegGeometry::Ease((jd - startJD) / T) : 0;
    // The correction is absent at the start, which keeps the join with the preceding leg exact,
    // and complete at the end.
    return (QuaternionD::Slerp(QuaternionD::identity, corr, f) * p) * r;
}

}  // namespace Tarq::Astronomy
