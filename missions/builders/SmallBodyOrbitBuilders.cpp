/*
 * Chains the segments of four missions to asteroids and Ceres, from launch to the last leg.
 * Cruises come from tables, and orbits near a body from tables or from an ellipse whose shape is
 * computed for each date by callbacks. To make neighbours agree at a switch date, a table is bent
 * or given a fading offset. A segment shares its leg, so a bend made after the segment was created
 * still takes effect; a position read from a leg, however, depends on which callbacks and bends
 * were set by then.
 */
#include "missions/builders/SmallBodyOrbitBuilders.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/LandingBodyMath.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "ephemeris/legs/TwoPointCircleBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "math/MathEx.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using Astronomy::AstroConstants;
using Astronomy::BodyMath;
using Astronomy::DynamicEllipseBodyMath;
using Astronomy::LandingBodyMath;
using Astronomy::LaunchBodyMath;
using Astronomy::MultiEllipseBodyMath;
using Astronomy::SplineBodyMath;
using Astronomy::StationaryBodyMath;
using Astronomy::TwoPointCircleBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

constexpr double pi = std::numbers::pi;

// The pair (a, b) of keys around jd and the fraction t between them; false outside the keys
// (value then holds the first or last value).
bool Bracket(double jd, std::span<const double> data, double& ya, double& yb, double& t, double& value) {
    // The data is a flat list of key, value, key, value, with keys rising. Below the first key the
    // first value is returned, from the last key on the last one, so a single pair acts as a
    // constant.
    const std::size_t n = data.size() / 2;
    if (n == 0) {
        value = 0;
        return false;
    }
    if (jd < data[0]) {
        value = data[1];
        return false;
    }
    std::size_t i = 0;
    while (i + 1 < n && data[2 * (i + 1)] <= jd) ++i;
    if (i + 1 >= n) {
        value = data[2 * n - 1];
        return false;
    }
    // Here ka <= jd < kb, so t is in [0, 1) and the division cannot be by zero, even with a
    // repeated key: the search has already moved past the earlier of the two.
    const double ka = data[2 * i], kb = data[2 * i + 2];
    ya = data[2 * i + 1];
    yb = data[2 * i + 3];
    t = (jd - ka) / (kb - ka);
    return true;
}

// The asteroid's heliocentric position.
Vector3D At(SolarObject& body, double jd) { return body.baseObject()->GetPosition(jd, Vector3D::zero); }

}  // namespace

double OsirisOrbitBuilder::GetValue(double jd, std::span<const double> data) {
    double ya = 0, yb = 0, t = 0, value = 0;
    if (!Bracket(jd, data, ya, yb, t, value)) return value;
    double w = t;
    // A step that crosses 0.5 follows a quarter sine, steepest at its low end: it falls slowly and
    // then fast, or rises fast and then levels off. Falling from 10 to 0, halfway in time w is
    // 0.293 and the value 7.07. Other steps are linear.
    if (ya > 0.5 && yb < 0.5)
        w = 1 - std::sin((1 - t) * pi / 2);
    else if (ya < 0.5 && yb > 0.5)
        w = std::sin(t * pi / 2);
    return (1 - w) * ya + w * yb;
}

double HayabusaOrbitBuilder::GetValue(double jd, std::span<const double> data) {
    double ya = 0, yb = 0, t = 0, value = 0;
    if (!Bracket(jd, data, ya, yb, t, value)) return value;
    // Half a cosine has zero slope at both ends, so the curve passes each key without a kink. A
    // quarter of the way w is 0.146.
    const double w = 0.5 - 0.5 * std::cos(t * pi);
    return (1 - w) * ya + w * yb;
}

// ---- OSIRIS-REx -------------------------------------------------------------------------------------

OrbitBuilder::Orbits OsirisOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                      SolarObject* parent) {
    constexpr double arrivalJD = 2458455.5, sampleJD = 2459051, ecc = 0.13513513513513511;
    constexpr double siteLon = -113.636667, siteLat = 40.494167;
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    SolarObject& asteroid = Lookup(SkyObjectType::Asteroid, 2101955, "asteroid");
    const Leg earthLeg = LegOf(earth);
    const std::string name = obj.name();
    const double R = asteroid.baseObject()->Radius() * AstroConstants::EarthRadiusKM;

    auto T1 = SplineTable("MissionOrbits/" + name + "1");
    auto T2 = SplineTable("MissionOrbits/" + name + "2");
    const double returnJD = T2->LastJD();
    // The capsule lands 15 minutes after the return table ends (the record's own end is not used).
    const double stopJD = returnJD + 0.010416666666666666;
    // The orbit below has a period of one day, counted from arrival. Cutting the odd part of a day
    // puts departure a whole number of turns later, at the same point of the ellipse: a table
    // starting 800.4 days after arrival gives a departure at 800.
    const double departureJD = T2->FirstJD() - MathEx::Remainder(T2->FirstJD() - arrivalJD, 1.0);
    const double speedupJD = departureJD - 30, liftJD = sampleJD + 1;
    // The schedule's keys only increase when the departure comes more than 31 days after the
    // sample; otherwise the interpolation would run backwards.
    if (!(departureJD > sampleJD + 31)) {
        Engine::Log::Error("OsirisOrbitBuilder.CreateOrbits: " + name + " departs " +
                           std::to_string(departureJD - sampleJD) + " days after its sample, not more than 31");
        throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " departs too soon after its sample");
    }

    auto spline1 = Segment(name + " spline1", sun.baseObject(), Type::Passing, T1, false, 0, missionData.launchJD + 0.03,
                           arrivalJD);
    // Arrive 10 km from the asteroid, square to the approach in the approach's plane.
    auto rel = [&](double jd) { return T1->GetPosition(jd) - At(asteroid, jd); };
    // Three points relative to the asteroid, at arrival, 6 minutes before and 5 hours before, fix
    // the plane of the approach. P0 and P1 are then flattened onto the parallel plane through the
    // asteroid's centre, so that their difference is the direction of motion within it.
    Vector3D P0 = rel(arrivalJD), P1 = rel(arrivalJD - 0.004166666666666667);
    const Vector3D P2 = rel(arrivalJD - 0.20833333333333334);
    Vector3D n = Unit(Vector3D::Cross(P0 - P1, P2 - P1));
    P0 = P0 - n * Vector3D::Dot(P0, n);
    P1 = P1 - n * Vector3D::Dot(P1, n);
    if (n.y > 0) n = -n;
    // 0.00157 Earth radii is 10 km, the pericenter of the ellipse below. That ellipse is laid out
    // from the same offset and normal, which is what makes the cruise and the orbit meet.
    const Vector3D offset = -(QuaternionD::AngleAxis(pi / 2, n) * Unit(P0 - P1)) * 0.0015696123057604772;
    T1->FinishCorrection(At(asteroid, arrivalJD) + offset, arrivalJD, 100);

    EllipticalOrbit ellipse(10, ecc, 0, 0, 0, 0, 1, arrivalJD);
    const QuaternionD planeRotation = EllipticalOrbit::PlaneRotation(Unit(offset), n);
    ellipse.orbitPlaneRotation = planeRotation;
    auto orbitLeg = std::make_shared<DynamicEllipseBodyMath>(ellipse, BodyMath::EclipticFrame());
    auto around = Segment(name + " around " + asteroid.name(), asteroid.baseObject(), Type::Orbiting, orbitLeg, false,
                          0, arrivalJD, departureJD);
    // Pairs of date and pericenter in km, which have to stay in rising order of date. The steps
    // before the sample come 4 h 18 min, 20 min and 10 min ahead of it, and the pericenter equals
    // R on the sample date itself.
    const std::vector<double> schedule{arrivalJD, 10, 2458550, R + 5, 2458557, R + 3.8, 2458572, R + 3.7,
                                       2458578, R + 3, 2458585, R + 3, 2458592, R + 3.8, 2458599, R + 5,
                                       sampleJD - 0.17916666666666667, R + 0.7, sampleJD - 0.013888888888888888,
                                       R + 0.125, sampleJD - 0.006944444444444444, R + 0.055, sampleJD, R,
                                       sampleJD + 1, R + 3, speedupJD, R + 5, departureJD, R + 10};
    orbitLeg->GetPericenter = [schedule](double jd) { return GetValue(jd, schedule); };
    orbitLeg->GetEccentricity = [=](double jd) {
        // k stays 1 until 30 days before departure and then falls to 0, stretching the ellipse
        // toward 0.95. With 15 days left the eccentricity is 0.543.
        const double k = MathEx::clamp01((departureJD - jd) / (departureJD - speedupJD));
        return k * ecc + (1 - k) * 0.95;
    };
    // The second key of the schedule, 2458550. The plane ends its first turn then, so putting
    // another key in front of it would move that turn as well.
    const double descentJD = schedule[2];
    // s is the asteroid's spin axis. A normal square to both s and the arrival offset gives a
    // plane through the poles that keeps the old direction of pericenter.
    const Vector3D s = asteroid.baseObject()->GetLocalRotation(descentJD) * Vector3D::up;
    const QuaternionD descentPlaneRotation = EllipticalOrbit::PlaneRotation(Unit(offset), Unit(Vector3D::Cross(s, offset)));
    // Positions relative to the asteroid at departure and a day later give the outward plane and
    // direction. Pericenter is set square to that motion, so that the craft, at pericenter on
    // departure, moves along its way out. These reads come before the table's start is bent, which
    // would change them.
    const Vector3D v = T2->GetPosition(departureJD) - At(asteroid, departureJD);
    const Vector3D w = T2->GetPosition(departureJD + 1) - At(asteroid, departureJD + 1);
    Vector3D u = Unit(Vector3D::Cross(v, w));
    if (u.y < 0) u = -u;
    const QuaternionD departurePlaneRotation = EllipticalOrbit::PlaneRotation(Unit(Vector3D::Cross(w - v, u)), u);
    orbitLeg->GetPlaneRotation = [=](double jd) {
        // Both branches give the descent plane at the sample date, so there is no jump: the first
        // turn is over by then and the second starts one day after, at liftJD.
        if (jd < sampleJD)
            return QuaternionD::Slerp(planeRotation, descentPlaneRotation,
                                      MathEx::clamp01((jd - arrivalJD) / (descentJD - arrivalJD)));
        return QuaternionD::Slerp(descentPlaneRotation, departurePlaneRotation,
                                  MathEx::clamp01((jd - liftJD) / (departureJD - liftJD)));
    };

    auto spline2 = Segment(name + " spline2", sun.baseObject(), Type::Passing, T2, false, 0, departureJD, returnJD);
    // Departure was rounded to whole turns and can fall before the table's first date.
    T2->SetMinValidDate(departureJD);
    T2->StartCorrection(RealPosition(*orbitLeg, departureJD), departureJD, 100);
    // Home onto the landing site's side of the Earth at the capsule's landing.
    Vector3D X, S;
    TwoPointSplineBodyMath::SetStartXS(*earthLeg, *T2, returnJD, X, S);
    const Vector3D F = LaunchBodyMath::LocalRotation(*earthLeg, stopJD) * MathEx::LonLatDegToDecart(siteLon, siteLat);
    // The double cross product keeps the part of F that is square to the approach velocity S. With
    // S along x and F = (0.6, 0.8, 0) it gives N = (0, 1, 0).
    const Vector3D N = -Unit(Vector3D::Cross(S, Unit(Vector3D::Cross(S, F))));
    T2->FinishCorrection(earth.baseObject()->GetPosition(returnJD, Vector3D::zero) + N * MagicStationaryLift, returnJD, 30);
    auto landingLeg = std::make_shared<LandingBodyMath>(earthLeg, T2, Vector3D(siteLon, siteLat, MagicStationaryLift),
                                                        returnJD, stopJD);
    auto landing = Segment(name + " landing", earth.baseObject(), Type::Orbiting, landingLeg, false, 0, returnJD, stopJD);
    auto launchLeg = std::make_shared<LaunchBodyMath>(earthLeg, T1, missionData.launchJD, missionData.launchJD + 0.03,
                                                      LaunchLonLatAlt(missionData), 0);
    auto launch = Segment(name + " launch", earth.baseObject(), Type::Orbiting, launchLeg, false, 0, missionData.launchJD,
                          missionData.launchJD + 0.03);
    return {launch, spline1, around, spline2, landing};
}

// ---- Hayabusa2 --------------------------------------------------------------------------------------

OrbitBuilder::Orbits HayabusaOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                        SolarObject* parent) {
    constexpr double insertionJD = 2458296.8993055555, earthJD = 2459185;
    SolarObject& asteroid = Require(parent, missionData);
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    const std::string name = obj.name();
    const double R = asteroid.baseObject()->Radius() * AstroConstants::EarthRadiusKM;

    EllipticalOrbit ellipseTarget(20, 0.9, -5, 90, 0, 0, 1, insertionJD);
    auto target = std::make_shared<DynamicEllipseBodyMath>(ellipseTarget, BodyMath::EclipticFrame());
    // As the orbit's period is one day, departure is moved back to a whole number of turns after
    // insertion: 2458824 becomes 2458823.8993, 527 days on.
    const double departureJD = 2458824 - MathEx::Remainder(2458824 - insertionJD, 1.0);
    const std::vector<double> schedule{
        insertionJD, 20, 2458320, R + 6, 2458332, R + 5, 2458336, R + 0.851, 2458363, R + 20, 2458374, R + 0.6,
        2458383, R + 0.055, 2458395, R + 0.051, 2458407, R + 0.0223, 2458417, R + 0.012, 2458424, R + 2.2,
        2458454, R + 110, 2458494, R + 20, 2458535.675694444, R + 20, 2458536.4625, R, 2458536.9006944443, R + 17,
        2458674.7708333335, R + 20, 2458675.5208333335, R, 2458676.2708333335, R + 20};
    // The orbit becomes a circle within 7 days of insertion. From then on pericenter and distance
    // are the same, and the schedule reads directly as the distance from the centre: R + 0.0223 is
    // 22 m above R.
    target->GetEccentricity = [](double jd) { return (1 - MathEx::clamp01((jd - insertionJD) / 7)) * 0.9; };
    target->GetPericenter = [schedule](double jd) { return GetValue(jd, schedule); };
    // The plane turns over the last week before departure.
    target->GetInclination = [departureJD](double jd) {
        // Halfway through that week the inclination is -15 and the node 170. Both callbacks must
        // use the same k for the plane to turn in one movement.
        const double k = MathEx::clamp01((departureJD - jd) / 7);
        return k * -5 + (1 - k) * -25;
    };
    target->GetAscendingNode = [departureJD](double jd) {
        const double k = MathEx::clamp01((departureJD - jd) / 7);
        return (1 - k) * 250 + k * 90;
    };
    auto targetSegment = Segment(name + " target", asteroid.baseObject(), Type::Orbiting, target, false, 0, insertionJD,
                                 departureJD);

    auto cruise = EllipseTable("MissionOrbits/" + name + "Elements");
    // The gap between the orbit about the asteroid and the table at insertion. It is measured
    // before GetCorrection is set, since the table would otherwise already include it, and after
    // the target's callbacks, which shape the position to be met.
    const Vector3D correction =
        target->GetPosition(insertionJD) - (cruise->GetPosition(insertionJD) - LegOf(asteroid)->GetPosition(insertionJD));
    cruise->GetCorrection = [=](double jd) {
        // Full at insertion, half 50 days earlier, nothing 100 days or more before, so the early
        // cruise stays as tabulated.
        return correction * (1 - MathEx::clamp01((insertionJD - jd) / 100));
    };
    auto ellipses = Segment(name + " ellipses", sun.baseObject(), Type::Orbiting, cruise, false, 0, cruise->FirstJD(),
                            insertionJD);
    auto launch = CreateLaunch(missionData, *earth.baseObject(), cruise, cruise->FirstJD());

    // Back to the Earth's night side, just above the surface.
    Vector3D X1, S1, X2, S2;
    TwoPointSplineBodyMath::SetStartXS(*LegOf(sun), *target, departureJD, X1, S1);
    TwoPointSplineBodyMath::SetFinishXS(*LegOf(sun), *LegOf(earth), earthJD, X2, S2);
    X2 = X2 + Unit(X2) * (earth.baseObject()->Radius() * MagicStationaryLift);
    auto home = std::make_shared<TwoPointCircleBodyMath>(X1, X2, S1, S2, departureJD, earthJD);
    home->SetMaxValidDate(earthJD);
    auto circle = Segment(name + " circle", sun.baseObject(), Type::Orbiting, home, false, 0, departureJD, earthJD);
    return {launch, ellipses, targetSegment, circle};
}

// ---- NEAR Shoemaker ---------------------------------------------------------------------------------

OrbitBuilder::Orbits ShoemakerOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                         SolarObject* parent) {
    SolarObject& asteroid = Require(parent, missionData);
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    BaseSolarObject* asteroidNode = asteroid.baseObject();
    const std::string name = NameOf(missionData);
    auto C = SplineTable("MissionOrbits/" + name + "Sun");
    auto T = SplineTable("MissionOrbits/" + name + "Target");
    const double first = C->FirstJD(), r = T->FirstJD(), j2 = T->LastJD(), m = r - 20;
    const double j1 = missionData.launchJD + 0.03;
    if (!(j1 < first && first < m))
        throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " has its tables out of order");

    auto splineSun = Segment(name + " splineSun", sun.baseObject(), Type::Passing, C, false, 0, first, m);
    // Off the Earth along its motion at 80 Earth radii a day, onto the cruise table's start.
    Vector3D X2, S2, XE, SE;
    TwoPointSplineBodyMath::SetFinishXS(*LegOf(sun), *C, first, X2, S2);
    TwoPointSplineBodyMath::SetFinishXS(*LegOf(sun), *LegOf(earth), j1, XE, SE);
    // 80 Earth radii a day is about 5.9 km/s on top of the Earth's own velocity SE. The start is
    // moved 1.03 Earth radii sideways, square to that motion, to lie just outside the planet
    // rather than at its centre.
    const Vector3D v = Unit(SE) * 80;
    const Vector3D X1 = XE + Unit(Vector3D::Cross(v, Vector3D::down)) * 1.03;
    auto circleLeg = std::make_shared<TwoPointCircleBodyMath>(X1, X2, SE + v, S2, j1, first);
    auto circle = Segment(name + " circle", sun.baseObject(), Type::Passing, circleLeg, false, 0, j1, first);
    auto launchLeg = std::make_shared<LaunchBodyMath>(LegOf(earth), circleLeg, missionData.launchJD, j1,
                                                      LaunchLonLatAlt(missionData), 40);
    auto launch = Segment(name + " launch", earth.baseObject(), Type::Orbiting, launchLeg, false, 0,
                          missionData.launchJD, j1);

    auto splineTarget = Segment(name + " splineTarget", asteroidNode, Type::Orbiting, T, false, 0, r, j2);
    SolarOrbit* inForce = asteroidNode->OrbitByJD(m);
    if (!inForce) throw MissionBuildError(MissionBuildError::Reason::MissingBody, asteroid.name() + " has no orbit");
    const Leg asteroidLeg = inForce->bodyMath;
    // The bend is aimed at r although the cruise segment ends at m, 20 days earlier: the merge leg
    // reads both tables between m and r and goes from one to the other.
    C->FinishCorrection(*T, r, 300);
    auto mergeLeg = std::make_shared<TwoPointSplineBodyMath>(asteroidLeg, C, T, m, r);
    auto merge = Segment(name + " merge", asteroidNode, Type::Orbiting, mergeLeg, false, 0, m, r);

    // Rest where the table ends, held in the asteroid's body-fixed frame.
    const Vector3D p = QuaternionD::Inverse(asteroidNode->GetLocalRotation(j2)) * T->GetPosition(j2);
    double lon = 0, lat = 0;
    MathEx::DecartToLonLatDeg(p, lon, lat);
    if (!std::isfinite(lon) || !std::isfinite(lat) || !(p.magnitude() > 0))
        throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " has no place to rest on " + asteroid.name());
    auto restLeg = std::make_shared<StationaryBodyMath>(asteroidLeg, lat, lon, p.magnitude());
    auto rest = Segment(name, asteroidNode, Type::Stationary, restLeg, true, 1, j2, missionData.stopJD);
    return {launch, circle, splineSun, merge, splineTarget, rest};
}

// ---- Dawn -------------------------------------------------------------------------------------------

OrbitBuilder::Orbits DawnOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                    SolarObject* parent) {
    constexpr double vestaJD = 2455762.95, vestaOrbitJD = 2455778.25, leaveVestaJD = 2456171.55, ceresJD = 2457087.5,
                     ceresOrbitJD = 2457134.5;
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    SolarObject& vesta = Tagged("Vesta");
    SolarObject& ceres = Tagged("Ceres");
    const std::string name = obj.name();
    const std::string path = "MissionOrbits/" + name;
    auto sunA = SplineTable(path + "SunA");
    auto vestaTable = SplineTable(path + "Vesta");
    auto vestaElements = EllipseTable(path + "VestaElements");
    auto sunB = SplineTable(path + "SunB");
    auto ceresTable = SplineTable(path + "Ceres");
    auto ceresElements = EllipseTable(path + "CeresElements");

    auto splineSunA = Segment(name + " splineSunA", sun.baseObject(), Type::Passing, sunA, false, 0, sunA->FirstJD(), vestaJD);
    auto launch = CreateLaunch(missionData, *earth.baseObject(), sunA, sunA->FirstJD());
    auto splineVesta = Segment(name + " splineVesta", vesta.baseObject(), Type::Orbiting, vestaTable, false, 0, vestaJD,
                               vestaOrbitJD);
    // Each heliocentric table is bent to meet the asteroid leg it borders on: this one at its end,
    // the second at both ends, where it leaves Vesta's ellipse and reaches the Ceres table.
    sunA->FinishCorrection(*vestaTable, vestaJD, 30);
    auto ellipseVesta = Segment(name + " ellipseVesta", vesta.baseObject(), Type::Orbiting, vestaElements,
                                IsRegular(vestaElements->MaxEccentricity()), 1, vestaOrbitJD, leaveVestaJD);
    auto splineSunB = Segment(name + " splineSunB", sun.baseObject(), Type::Passing, sunB, false, 0, leaveVestaJD, ceresJD);
    sunB->StartCorrection(*vestaElements, leaveVestaJD, 30);
    auto splineCeres = Segment(name + " splineCeres", ceres.baseObject(), Type::Orbiting, ceresTable, false, 0, ceresJD,
                               ceresOrbitJD);
    sunB->FinishCorrection(*ceresTable, ceresJD, 30);
    // The segment goes on 3650 days past the last element row, about ten years; its end does not
    // come from the record's stop date.
    auto ellipseCeres = Segment(name + " ellipseCeres", ceres.baseObject(), Type::Orbiting, ceresElements, false, 0,
                                ceresOrbitJD, ceresElements->LastJD() + 3650);
    return {launch, splineSunA, splineVesta, ellipseVesta, splineSunB, splineCeres, ellipseCeres};
}

}  // namespace Tarq::Sky
