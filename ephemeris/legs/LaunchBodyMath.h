#pragma once
// The ascent of a spacecraft from a point on a body's surface (or from another leg) into the
// following leg. No dynamics are integrated: the path is a great-circle arc about the parent's
// centre, swept with a cubic angle profile and a smooth radius profile whose end conditions
// (position, radial and angular speed) come from numeric differences of the next leg's positions,
// with two rotations blended in over the leg (one turns the arc's axis onto the next orbit's
// normal, one removes the remaining end error), so the trajectory joins the next leg without a
// kink. Positions are relative to the parent, world axes, Earth radii; neighbours are read through
// their orbit caches, so they must be wrapped in orbit segments before a launch is built.
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class LaunchBodyMath : public BaseBodyMath {
public:
    static constexpr double RH = 1.03;                 // end radius / start radius without a next leg
    static constexpr double RP = 0.06;                 // days: period of the reference orbit
    static constexpr double LT = 0.007;                // days: shortest rise time of the radius profile
    static constexpr double RAS = 104.71975511965978;  // rad/day: 2 pi / RP

    // From a surface point (longitude, latitude in degrees, distance from the centre in world
    // units) into the plane of the given inclination (degrees; above 90 retrograde). next may be null.
    LaunchBodyMath(std::shared_ptr<IBodyMath> parent, std::shared_ptr<IBodyMath> next, double launchJD, double mergeJD,
                   const MathLib::Vector3D& launchLonLatAlt, double launchInclination);
    // From a surface point toward the next leg's position at the merge; up chooses the sense.
    LaunchBodyMath(std::shared_ptr<IBodyMath> parent, std::shared_ptr<IBodyMath> next,
                   const MathLib::Vector3D& launchLonLatAlt, const MathLib::Vector3D& up, double launchJD,
                   double mergeJD);
    // From another leg's position at launchJD (a parking orbit, for example).
    LaunchBodyMath(std::shared_ptr<IBodyMath> parent, const std::shared_ptr<IBodyMath>& from,
                   std::shared_ptr<IBodyMath> next, double launchJD, double mergeJD);
    // From a surface point with no next leg, ending a quarter turn before the direction toDir,
    // where the motion points along toDir.
    LaunchBodyMath(std::shared_ptr<IBodyMath> parent, const MathLib::Vector3D& launchLonLatAlt,
                   const MathLib::Vector3D& toDir, const MathLib::Vector3D& up, double launchJD, double mergeJD);

    // Re-aims the axis correction at target's orbit (its normal from two positions a thousandth of
    // its period apart at the launch).
    void SetAxisCorrection(IBodyMath& target);

    // Body-fixed to world at jd.
    static MathLib::QuaternionD LocalRotation(IBodyMath& body, double jd);
    // Distance from the centre t days after launch: a quick rise, a coast and a final climb that
    // reaches h2 with slope dh at t = T; linear beyond T. dx is not used.
    static double Height(double h1, double h2, double dx, double dh, double T, double t);
    // Swept angle: a cubic from 0 (slope 0) to angle (slope dx) over T, linear beyond.
    static double Angle(double angle, double dx, double T, double t);
    // The angle from p1 to p2 turning positively about axis, in [0, 2 pi], plus the whole turns
    // that bring it closest to what the speed dx covers in T.
    static double GetAngle(const MathLib::Vector3D& p1, const MathLib::Vector3D& p2, const MathLib::Vector3D& axis,
                           double dx, double T);

    MathLib::Vector3D GetPosition(double jd) override;

    std::shared_ptr<IBodyMath> parent;
    std::shared_ptr<IBodyMath> next;
    double launchJD = 0;
    MathLib::Vector3D launchPos;
    MathLib::Vector3D launchAxis;
    double mergeJD = 0;
    double T = 0;
    double dx = 0;
    double angle = 0;
    double dh = 0;
    double h1 = 0;
    double h2 = 0;
    MathLib::Vector3D lp;
    MathLib::QuaternionD axisCorr = MathLib::QuaternionD::identity;
    MathLib::QuaternionD posCorr = MathLib::QuaternionD::identity;

private:
    // The surface point's unit vector, distance and position at launchJD.
    void SetLaunchPoint(const MathLib::Vector3D& launchLonLatAlt);
    void FinishInit(std::shared_ptr<IBodyMath> parent, std::shared_ptr<IBodyMath> next, double launchJD,
                    double mergeJD);
};

}  // namespace Tarq::Astronomy
