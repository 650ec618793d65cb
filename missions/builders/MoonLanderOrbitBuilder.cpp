/*
 * Turns the mission record of an uncrewed Moon lander into a chain of segments in time order, from
 * launch to the surface or the impact. The mission id selects a family; the family fixes its
 * dates, builds the motion legs and wraps them in segments. A connecting arc or a descent takes
 * the neighbouring legs as its ends, so the launch and the lunar ellipse have to exist before it.
 * Neighbouring segments share one date variable, which keeps the chain free of gaps when a date is
 * changed.
 */
#include "missions/builders/MoonLanderOrbitBuilder.h"

#include <cmath>
#include <numbers>

#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/ApolloTwoPointBodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/LandingBodyMath.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/MathEx.h"
#include "missions/builders/MoonOrbitBuilders.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using Astronomy::ApolloTwoPointBodyMath;
using Astronomy::BodyMath;
using Astronomy::DynamicEllipseBodyMath;
using Astronomy::LandingBodyMath;
using Astronomy::LaunchBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

// This is 100 / 6371. Positions and body radii are in Earth radii, whereas the distances of an
// EllipticalOrbit are in km, hence the factors of 6371 throughout.
constexpr double kHundredKm = 0.01569612305760477;  // Earth radii

// The ellipse comes back as a mutable shared leg, so that a family can replace functions such as
// GetEccentricity with ones that vary in time. The families do so before they hand the ellipse to
// another leg. The lambdas capture by value, because they outlive the call that creates them.
std::shared_ptr<DynamicEllipseBodyMath> EclipticEllipse(const EllipticalOrbit& e) {
    return std::make_shared<DynamicEllipseBodyMath>(e, BodyMath::EclipticFrame());
}

}  // namespace

// An id added here also needs its own branch inside families B, D or E. Those choose dates and
// sizes by id, and their last branch takes whatever id is left, so a newcomer would fly on another
// craft's dates. Unknown must not return, as no value follows it.
OrbitBuilder::Orbits MoonLanderOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                          SolarObject* parent) {
    switch (obj.id()) {
        case 201904201: return FamilyA(obj, missionData, Require(parent, missionData));
        case 201307001:
        case 201810301: return FamilyB(obj, missionData, Require(parent, missionData));
        case 195901401: return FamilyC(obj, missionData, Require(parent, missionData));
        case 196600601:
        case 196604501:
        case 196800101: return FamilyD(obj, missionData, Require(parent, missionData));
        case 197009501:
        case 197300101:
        case 197408401: return FamilyE(obj, missionData, Require(parent, missionData));
        default: Unknown("Moon Lander");
    }
}

OrbitBuilder::Orbits MoonLanderOrbitBuilder::FamilyA(SolarObject& obj, const MissionData& missionData, SolarObject& moon) {
    SolarObject& earth = Earth();
    BaseSolarObject* earthNode = earth.baseObject();
    BaseSolarObject* moonNode = moon.baseObject();
    const Leg earthLeg = LegOf(earth), moonLeg = LegOf(moon);
    const std::string name = obj.name(), record = NameOf(missionData);
    const double L = missionData.launchJD;
    const Vector3D E = StationaryLonLatAlt(missionData, moon);
    constexpr double landingJD = 2458734, surfaceEndJD = 2458748;

    auto earthEllipses = EllipseTable("MissionOrbits/" + name + "Elements");
    const double F = earthEllipses->FirstJD();
    // The infinite end is provisional. It becomes injectionJD below, once the last tabulated
    // ellipse has given its period.
    auto ellipses = Segment(record + " ellipses", earthNode, Type::Orbiting, earthEllipses, false, 0, F, INFINITY);
    auto launchLeg =
        std::make_shared<LaunchBodyMath>(earthLeg, earthEllipses, LaunchLonLatAlt(missionData), Vector3D::up, L, F);
    auto launch = Segment(name + " launch", earthNode, Type::Orbiting, launchLeg, false, 0, L, F);
    auto surface = CreateStationary(missionData, moon);
    surface->startJD = landingJD;
    surface->finishJD = surfaceEndJD;

    // Half an ellipse from the last tabulated pericentre out to the Moon's distance (Kepler's third law).
    const EllipticalOrbit& last = earthEllipses->LastOrbit();
    const double P = last.period, q = last.pericenterDistance, e = last.eccentricity;
    // Q is the apocentre distance in km that belongs to pericentre q and eccentricity e: with e =
    // 0.5 it is 3q.
    const double Q = q * (1 + e) / (1 - e);
    const double injectionJD = 2458706.888851715 + P;
    // The period grows with the 1.5 power of the major axis, here q + 407000 against q + Q. With q
    // = 7000 and Q = 96500 the ratio is 414000 / 103500 = 4, so k is 8 and the half ellipse takes
    // 4 P. The fixed 407000 km stands in for the true distance, which depends on insertionJD and
    // so cannot be known yet.
    const double k = std::pow((q + 407000) / (q + Q), 1.5);
    const double insertionJD = injectionJD + 0.5 * P * k;
    ellipses->finishJD = injectionJD;

    Vector3D X, S;
    TwoPointSplineBodyMath::SetStartXS(*earthLeg, *moonLeg, insertionJD, X, S);
    // The target lies on the line from the Earth through the Moon, 100 km above the far side. Its
    // distance a becomes the apocentre of the transfer, which the craft reaches half a period
    // after its pericentre at injectionJD.
    const Vector3D A = X + Unit(X) * (moonNode->Radius() + kHundredKm);
    const double a = A.magnitude() * 6371;
    EllipticalOrbit transfer(q, (a - q) / (q + a), 0, 0, 0, 0, P * k, injectionJD);
    const QuaternionD planeRotation = last.orbitPlaneRotation;
    transfer.orbitPlaneRotation = planeRotation;
    // The pericentre direction is set opposite to A, which puts the apocentre on A. The transfer
    // leaves in the plane of the last tabulated ellipse and turns steadily into this one, reaching
    // it exactly at insertion; a fixed plane would miss one end or the other.
    const QuaternionD dstPlaneRotation = EllipticalOrbit::PlaneRotation(-Unit(A), Unit(Vector3D::Cross(X, S)));
    auto transferLeg = EclipticEllipse(transfer);
    transferLeg->GetPlaneRotation = [planeRotation, dstPlaneRotation, injectionJD, insertionJD](double jd) {
        return QuaternionD::Slerp(planeRotation, dstPlaneRotation,
                                  MathEx::clamp01((jd - injectionJD) / (insertionJD - injectionJD)));
    };
    auto orbiting = Segment(record + " orbiting", earthNode, Type::Orbiting, transferLeg, false, 0, injectionJD, insertionJD);

    // Captured into a 0.5 ellipse that circularises in a week, turns over the site and lowers its
    // pericentre to 30 km above it before the descent.
    Vector3D X1, S1;
    // X1 and S1 are the craft's place and velocity relative to the Moon at the end of the
    // transfer. Starting the lunar ellipse from them makes the two segments meet.
    TwoPointSplineBodyMath::SetStartXS(*moonLeg, *transferLeg, insertionJD, X1, S1);
    const double speed = S1.magnitude();
    // The arrival point becomes the pericentre. The period is 6 pi r / v, three times what a
    // circle of that radius would take at the arrival speed; a speed of zero would divide by zero,
    // so it falls back to one day.
    EllipticalOrbit moonEllipse(X1.magnitude() * 6371, 0.5, 0, 0, 0, 0,
                                speed > 0 ? 6 * std::numbers::pi * X1.magnitude() / speed : 1, insertionJD);
    Vector3D up1 = Unit(Vector3D::Cross(X1, S1));
    // The pole is kept on the positive y side, whichever way the cross product came out.
    if (up1.y < 0) up1 = -up1;
    moonEllipse.SetPlaneRotation(Unit(X1), up1);
    auto lunar = EclipticEllipse(moonEllipse);
    // The descent takes the last three periods before landing, so its start shifts with the
    // arrival speed that set the period.
    const double descentJD = landingJD - 3 * moonEllipse.period;
    // Falls in a straight line from 0.5 to 0 over seven days: 0.25 after three and a half.
    lunar->GetEccentricity = [insertionJD](double jd) { return (1 - MathEx::clamp01((jd - insertionJD) / 7)) * 0.5; };
    // Using the latitude of the site as the inclination gives a track that just reaches that
    // latitude.
    const QuaternionD dstPlane =
        EllipticalOrbit::PlaneRotation(E.y, moonEllipse.ascendingNode, moonEllipse.argOfPeriapsis);
    lunar->GetPlaneRotation = [from = moonEllipse.orbitPlaneRotation, dstPlane, insertionJD, descentJD](double jd) {
        return QuaternionD::Slerp(from, dstPlane, MathEx::clamp01((jd - insertionJD) / (descentJD - insertionJD)));
    };
    const double dstPeri = E.z * 6371 + 30;
    lunar->GetPericenter = [peri = moonEllipse.pericenterDistance, dstPeri, descentJD,
                            period = moonEllipse.period](double jd) {
        // t is 1 until one period before the descent and 0 at its start. Half a period before, the
        // pericentre is midway between the capture height and 30 km above the site.
        const double t = MathEx::clamp01((descentJD - jd) / period);
        return t * peri + (1 - t) * dstPeri;
    };
    auto moonDynamic = Segment(record + " MoonDynamic", moonNode, Type::Orbiting, lunar, false, 0, insertionJD, descentJD);
    auto descent = std::make_shared<LandingBodyMath>(moonLeg, lunar, E, descentJD, landingJD);
    auto landing = Segment(name + " landing", moonNode, Type::Orbiting, descent, false, 0, descentJD, landingJD);
    return {launch, ellipses, orbiting, moonDynamic, landing, surface};
}

OrbitBuilder::Orbits MoonLanderOrbitBuilder::FamilyB(SolarObject& obj, const MissionData& missionData, SolarObject& moon) {
    constexpr double period = 0.15, eccentricity = 0.5;
    double insertionJD = 0, D = 0;
    if (obj.id() == 201307001) {
        insertionJD = 2456632.9118055557;
        D = 2456641.0493055554;
    } else {
        insertionJD = 2458465.0;
        D = 2458486.601388889;
    }
    SolarObject& earth = Earth();
    BaseSolarObject* moonNode = moon.baseObject();
    const Leg earthLeg = LegOf(earth), moonLeg = LegOf(moon);
    const std::string name = obj.name();
    // The launch leg lasts 0.08 day, a little under two hours, and the arc to the Moon starts at
    // its end.
    const double m = missionData.launchJD + 0.08;
    auto launch = EarthLaunch(name, missionData, m, 0, LegOf(Moon()));

    // Arrival at apocentre of a 0.5 ellipse 100 km above the surface, circular one period later.
    EllipticalOrbit ellipse(moonNode->Radius() * 6371 + 100, eccentricity, 0, 0, 0, 180, period, insertionJD);
    const Vector3D M = moonLeg->GetPosition(insertionJD);
    const Vector3D M1 = moonLeg->GetPosition(insertionJD - 1);
    const Vector3D N = Unit(Vector3D::Cross(M1, M));
    // N is the normal of the Moon's motion, taken from its places a day apart. The axis lies in
    // the plane of that motion, 75 degrees away from the line from the Earth to the Moon.
    const Vector3D axis = QuaternionD::AngleAxis(-1.3089969389957472, N) * Unit(M);
    ellipse.SetPlaneRotation(axis, 1.5707963267948966);
    auto lunar = EclipticEllipse(ellipse);
    // A quarter sine wave takes the eccentricity from 0.5 through about 0.146 at half a period to
    // 0 after a full one. From then on the distance equals the pericentre's, 100 km above the
    // surface.
    lunar->GetEccentricity = [insertionJD](double jd) {
        return (1 + std::sin(-std::numbers::pi / 2 * MathEx::clamp01((jd - insertionJD) / period))) * eccentricity;
    };
    auto orbiting = Segment(NameOf(missionData) + " orbiting", moonNode, Type::Orbiting, lunar, false, 0, insertionJD,
                            D - 3 * period);
    auto arc = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, launch->bodyMath, lunar, m, insertionJD, 1);
    auto spline = Segment(name + " spline", earth.baseObject(), Type::Passing, arc, false, 0, m, insertionJD);
    auto surface = CreateStationary(missionData, moon);
    surface->startJD = D;
    auto descent = std::make_shared<LandingBodyMath>(moonLeg, lunar, surface->bodyMath, D - 3 * period, D);
    auto landing = Segment(name + " landing", moonNode, Type::Orbiting, descent, false, 0, D - 3 * period, D);
    return {launch, spline, orbiting, landing, surface};
}

// An impactor needs neither a lunar orbit nor a surface segment, so the chain ends with the arc at
// the stop date.
OrbitBuilder::Orbits MoonLanderOrbitBuilder::FamilyC(SolarObject& obj, const MissionData& missionData, SolarObject& moon) {
    SolarObject& earth = Earth();
    BaseSolarObject* moonNode = moon.baseObject();
    const Leg earthLeg = LegOf(earth), moonLeg = LegOf(moon);
    const std::string name = obj.name();
    const double L = missionData.launchJD, T = missionData.stopJD;
    const Vector3D E = StationaryLonLatAlt(missionData, moon);

    // The impact point relative to the Earth at the stop date.
    const Vector3D Dm = LaunchBodyMath::LocalRotation(*moonLeg, T) * MathEx::LonLatDegToDecart(E.x, E.y);
    const Vector3D M = moonNode->GetEclipticPosition(T);
    const Vector3D I = M + Dm * E.z;
    const Vector3D u = Unit(M);
    const Vector3D N = Unit(Vector3D::Cross(u, moonNode->GetEclipticPosition(T - 1)));
    // u and N are perpendicular, so toDir lies 45 degrees from both. The final velocity S2 points
    // mostly away from the Earth, tilted by a tenth, or about 6 degrees, against N.
    const Vector3D toDir = Unit(u + N);
    const Vector3D S2 = 10 * Unit(u - 0.1 * N);
    const double m = L + 0.008333333333333333;
    auto launchLeg = std::make_shared<LaunchBodyMath>(earthLeg, LaunchLonLatAlt(missionData), toDir, N, L, m);
    auto launch = Segment(name + " launch", earth.baseObject(), Type::Orbiting, launchLeg, false, 0, L, m);
    auto arc = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, launchLeg, I, S2, m, T, 1);
    // The arc ends in a fixed point and no segment follows it, so its validity is closed at the
    // impact.
    arc->SetMaxValidDate(T);
    return {launch, Segment(name + " spline", earth.baseObject(), Type::Passing, arc, false, 0, m, T)};
}

OrbitBuilder::Orbits MoonLanderOrbitBuilder::FamilyD(SolarObject& obj, const MissionData& missionData, SolarObject& moon) {
    double t = 0, D = 0;
    switch (obj.id()) {
        case 196600601: t = 0.055, D = 2439160.281597222; break;
        case 196604501: t = 0.017, D = 2439278.762222222; break;
        default: t = 0.03, D = 2439865.5455590277; break;
    }
    SolarObject& earth = Earth();
    BaseSolarObject* moonNode = moon.baseObject();
    const Leg earthLeg = LegOf(earth), moonLeg = LegOf(moon);
    const std::string name = obj.name();
    auto surface = CreateStationary(missionData, moon);
    surface->startJD = D;
    surface->finishJD = missionData.stopJD;
    const double m = missionData.launchJD + t;
    auto launch = EarthLaunch(name, missionData, m, SiteInclination(missionData), LegOf(Moon()));

    // An approach from 30 degrees behind the Moon's motion, then a straight drop onto the site.
    const Vector3D P = surface->bodyMath->GetPosition(D);
    // The touchdown velocity points from the site to the Moon's centre, so the craft comes down
    // vertically.
    const Vector3D V = -5 * Unit(P);
    Vector3D X, S;
    TwoPointSplineBodyMath::SetStartXS(*earthLeg, *moonLeg, D, X, S);
    const Vector3D M1 = moonLeg->GetPosition(D - 1);
    const Vector3D N = Unit(Vector3D::Cross(X, M1));
    const Vector3D W = 20 * (QuaternionD::AngleAxis(-0.5235987755982988, N) * Unit(X));
    // A is the site at time D moved back by 0.01 day of flight at velocity W. W is 20 Earth radii
    // a day, so A lies 0.2 radii, about 1270 km, short of the site. The 0.01 here must match the D
    // - 0.01 at which the approach ends and the drop begins.
    const Vector3D A = X + P - 0.01 * W;
    auto approach = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, launch->bodyMath, A, W, m, D - 0.01, 1);
    auto spline = Segment(name + " spline", earth.baseObject(), Type::Passing, approach, false, 0, m, D - 0.01);
    auto fall = std::make_shared<TwoPointSplineBodyMath>(moonLeg, approach, P, V, D - 0.01, D);
    auto drop = Segment(name + " drop", moonNode, Type::Passing, fall, false, 0, D - 0.01, D);
    return {launch, spline, drop, surface};
}

OrbitBuilder::Orbits MoonLanderOrbitBuilder::FamilyE(SolarObject& obj, const MissionData& missionData, SolarObject& moon) {
    BaseSolarObject* moonNode = moon.baseObject();
    const double R = moonNode->Radius() * 6371;
    const double L = missionData.launchJD;
    double inclination = 0, insertionJD = 0, period = 0, D = 0, q = 0, Q = 0, epoch = 0, m = 0;
    // The periods are 116, 118 and 119 minutes. The epoch fixes the craft's phase along its
    // ellipse and need not equal the insertion date.
    switch (obj.id()) {
        case 197009501:
            inclination = 141, insertionJD = 2440905.465, period = 0.08055555555555556, D = 2440907.657523148;
            q = R + 85, Q = R + 85, epoch = 2440905.5, m = L + 0.055;
            break;
        case 197300101:
            inclination = 60, insertionJD = 2441695.470972222, period = 0.08194444444444444, D = 2441698.440972222;
            q = R + 90, Q = R + 100, epoch = 2441694.5, m = L + 0.056;
            break;
        default:
            inclination = 138, insertionJD = 2442353.547333333, period = 0.08263888888888889, D = 2442357.5;
            q = R + 94, Q = R + 104, epoch = 2442353.5, m = L + 0.055;
            break;
    }
    SolarObject& earth = Earth();
    const Leg earthLeg = LegOf(earth), moonLeg = LegOf(moon);
    const std::string name = obj.name();
    const double startInclination = ApolloOrbitBuilder::StartInclination(inclination);
    auto surface = CreateStationary(missionData, moon);
    surface->startJD = D;
    surface->finishJD = missionData.stopJD;
    auto launch = EarthLaunch(name, missionData, m, SiteInclination(missionData), LegOf(Moon()));

    // The eccentricity works out as (Q - q) / (Q + q): zero where both heights are equal, and 10 /
    // (2R + 190) for heights of 90 and 100 km.
    auto lunar = EclipticEllipse(EllipticalOrbit(q, 2 / (q / Q + 1) - 1, startInclination, 0, 0, 0, period, epoch));
    // The plane starts at startInclination, where the arc arrives, and reaches the mission's own
    // inclination one period later. It does not turn back as on the Apollo flights, because the
    // craft never leaves the orbit.
    lunar->GetInclination = [startInclination, inclination, insertionJD, period](double jd) {
        return startInclination + (inclination - startInclination) * Ease(MathEx::clamp01((jd - insertionJD) / period));
    };
    const double descentJD = D - 3 * period;
    auto seleno = Segment(name + " seleno", moonNode, Type::Orbiting, lunar, true, 0, insertionJD, descentJD);
    auto descent = std::make_shared<LandingBodyMath>(moonLeg, lunar, surface->bodyMath, descentJD, D);
    auto landing = Segment(name + " landing", moonNode, Type::Orbiting, descent, false, 0, descentJD, D);
    auto arc = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, launch->bodyMath, lunar, m, insertionJD, 0.7);
    auto spline = Segment(name + " spline", earth.baseObject(), Type::Passing, arc, false, 0, m, insertionJD);
    return {launch, spline, seleno, landing, surface};
}

}  // namespace Tarq::Sky
