/*
 * Builds the chains of legs that carry craft from the Earth to Venus and, for some, onward. Each
 * builder picks its dates and distances by craft or from tables, makes a launch leg, one or more
 * Sun-centred transfers and, for orbiters, a final leg around Venus, and returns them in time
 * order. Neighbouring legs share a date, and their end points are taken from one another, so the
 * order of construction matters: a leg has to exist before its position can be sampled. Positions
 * are in units of 6371 km, while the radii given to EllipticalOrbit are in km.
 */
#include "missions/builders/VenusOrbitBuilders.h"

#include <cmath>
#include <numbers>

#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/TwoPointCircleBodyMath.h"
#include "ephemeris/legs/TwoPointEllipseBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "math/MathEx.h"
#include "sky/BaseSolarObject.h"
#include "sky/IObjects.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky {

using Astronomy::BodyMath;
using Astronomy::DynamicEllipseBodyMath;
using Astronomy::TwoPointCircleBodyMath;
using Astronomy::TwoPointEllipseBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

Vector3D H(BaseSolarObject& node, double jd) { return node.GetHeliocentricEclipticPosition(jd, false); }

}  // namespace

// ---- Venus Express ----------------------------------------------------------------------------

OrbitBuilder::Orbits VenusExpressOrbitBuilder::CreateOrbits(SolarObject&, const MissionData& missionData,
                                                            SolarObject* parent) {
    SolarObject& venus = Require(parent, missionData);
    const std::string name = NameOf(missionData);
    auto cruise = SplineTable("MissionOrbits/" + name + "Sun");
    auto approach = SplineTable("MissionOrbits/" + name + "Target");
    SolarObject& earth = Earth();
    BaseSolarObject* venusNode = venus.baseObject();
    auto splineSun = Segment(name + " splineSun", Sun().baseObject(), Type::Passing, cruise, false, 0, cruise->FirstJD(),
                             cruise->LastJD());
    auto launch = CreateLaunch(missionData, *earth.baseObject(), cruise, cruise->FirstJD());
    // This leg starts on the cruise's last date and not on the table's own first one, so the two
    // tables may overlap and the handover still has no gap.
    auto splineTarget = Segment(name + " splineTarget", venusNode, Type::Passing, approach, false, 0, cruise->LastJD(),
                                approach->LastJD());
    // The cruise's last half day is bent to end on the approach table.
    cruise->FinishCorrection(*approach, cruise->LastJD(), 0.5);
    // A fixed ellipse around Venus with its pericentre 6334.6 km from the centre. With
    // eccentricity 0.8403 the semi-major axis is 6334.6 / 0.1597, about 39675 km, and the far end
    // lies about 73000 km out.
    auto ellipse = std::make_shared<EllipticalOrbit>(6334.609418325292, 0.8403371451040925, 91.17925950125336,
                                                     109.8033278065623, 101.1947249271743, 11.49112446476343,
                                                     1.008307214240814, 2453855.567071759);
    auto leg = std::make_shared<BodyMath>(ellipse, nullptr, BodyMath::EclipticFrame(), BodyMath::EclipticFrame());
    // The eccentricity is repeated from the ellipse above, so the two numbers have to change
    // together. The leg has no end date because nothing follows it.
    auto final = Segment(name, venusNode, Type::Orbiting, leg, IsRegular(0.8403371451040925), 0, approach->LastJD(), INFINITY);
    return {launch, splineSun, splineTarget, final};
}

// ---- Venera flybys and IKAROS -----------------------------------------------------------------

OrbitBuilder::Orbits VenusPassingOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                            SolarObject* parent) {
    const double site = SiteInclination(missionData);
    constexpr double kAway = 5.336681839585622;
    // c is the length of the launch leg in days (0.041 is about 59 minutes), A the date of arrival
    // at Venus and d the offset given to PushedOut; kAway times 6371 km is 34000 km. The
    // inclination starts as the launch site's, and a case may replace it.
    double c = 0, A = 0, inclination = site, d = 0;
    switch (missionData.id) {
        case 197006001: c = 0.041, A = missionData.stopJD, d = 1.1; break;
        case 197808601: c = 0.049, A = 2443863.72222222, inclination = 51.5, d = kAway; break;
        case 198110601: c = 0.038, A = 2445029.75277778, d = kAway; break;
        case 198111001: c = 0.039, A = 2445033.83136574, d = kAway; break;
        case 201002005: c = 0.043, A = 2455538.5, d = 12.556898446083817; break;
        default: Unknown("Venus Passing");
    }
    SolarObject& venus = Require(parent, missionData);
    SolarObject& sun = Sun();
    BaseSolarObject* sunNode = sun.baseObject();
    const Leg venusLeg = LegOf(venus), sunLeg = LegOf(sun);
    const std::string name = obj.name();
    const double L = missionData.launchJD, m = L + c;

    auto launch = EarthLaunch(name, missionData, m, inclination, venusLeg);
    const Leg launchLeg = launch->bodyMath;
    Leg arc;
    Vector3D X1, V;
    if (missionData.id == 197006001) {
        // Arrival beside Venus on the side away from the Sun, at 95 % of Venus's speed.
        Vector3D S1, X2, S2;
        // Place and velocity are both taken from the launch leg at m, so the craft passes from one
        // leg to the next without a jump or a kink.
        TwoPointSplineBodyMath::SetStartXS(*sunLeg, *launchLeg, m, X1, S1);
        TwoPointSplineBodyMath::SetFinishXS(*sunLeg, *venusLeg, A, X2, S2);
        arc = std::make_shared<TwoPointCircleBodyMath>(X1, PushedOut(X2, d), S1, 0.95 * S2, m, A);
    } else {
        X1 = RealPosition(*launchLeg, m);
        V = PushedOut(H(*venus.baseObject(), A), d);
        // Each point travels with its own date, X1 with m and V with A. If the points change
        // places in the call, the dates have to change places as well.
        if (missionData.id == 201002005)
            arc = std::make_shared<TwoPointEllipseBodyMath>(X1, V, m, A);
        else
            arc = std::make_shared<TwoPointEllipseBodyMath>(V, X1, A, m);
    }
    const bool ikaros = missionData.id == 201002005;
    // A flyby craft has no later leg, so it keeps to the same arc past Venus for good. IKAROS
    // stops at A, where its two further legs take over.
    auto transvenus = Segment(name + " transvenus", sunNode, Type::Passing, arc, false, 0, m, ikaros ? A : INFINITY);
    if (!ikaros) return {launch, transvenus};

    // The flight time to Venus is reused as the length of each later half-turn. The first runs
    // from V at A to 0.9 * X1 at A + delta, the second from there to 1.1 * V at A + 2 * delta;
    // sharing V and 0.9 * X1 is what keeps the path unbroken.
    const double delta = A - m;
    auto leg1 = std::make_shared<TwoPointEllipseBodyMath>(0.9 * X1, V, A + delta, A);
    auto leg2 = std::make_shared<TwoPointEllipseBodyMath>(0.9 * X1, 1.1 * V, A + delta, A + 2 * delta);
    return {launch, transvenus, Segment(name + " after1", sunNode, Type::Passing, leg1, false, 0, A, A + delta),
            Segment(name + " after2", sunNode, Type::Passing, leg2, false, 0, A + delta,
                    TimeManager::Instance().NowJD() + 365)};
}

// ---- Pioneer Venus Orbiter, Veneras 15 and 16 ----------------------------------------------------

OrbitBuilder::Orbits VenusOrbiterOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                            SolarObject* parent) {
    double insertionJD = 0, a = 0, tilt = 0, turn = 0;
    // a is the length of the launch leg in days, 0.044 being about 63 minutes. tilt and turn are
    // in radians: 1.3614 is 78 degrees and 0.4363 is 25.
    switch (obj.id()) {
        case 198305301: insertionJD = 2445618, a = 0.044, tilt = 1.361356816555577, turn = 0.4363323129985824; break;
        case 198305401: insertionJD = 2445622, a = 0.044, tilt = 1.361356816555577, turn = 0.4363323129985824; break;
        case 197805101: insertionJD = 2443847, a = 0.047, tilt = 1.413716694115407, turn = 0.17453292519943295; break;
        default: Unknown("Venus Orbiter");
    }
    const OrbitData& o = PositiveElements(missionData);
    SolarObject& venus = Require(parent, missionData);
    BaseSolarObject* venusNode = venus.baseObject();
    const Leg venusLeg = LegOf(venus);
    const std::string name = obj.name();
    const double L = missionData.launchJD, transvenusJD = L + a;

    auto launch = EarthLaunch(name, missionData, transvenusJD, SiteInclination(missionData), venusLeg);
    const Leg launchLeg = launch->bodyMath;

    // The record's orbit, first in a plane through the Sun-Venus line, turning into the record's
    // plane over fifty periods.
    EllipticalOrbit venusEllipse(Astronomy::AstroConstants::Pericenter(o.SemiMajorAxis, o.Eccentricity), o.Eccentricity,
                                 0, 0, 0, 0, o.Period, insertionJD);
    const Vector3D w = Unit(venusNode->GetPosition(insertionJD, Vector3D::zero));
    venusEllipse.SetPlaneRotation(QuaternionD::AngleAxis(turn, Vector3D::up) * w, tilt);
    const QuaternionD dstPlaneRotation = EllipticalOrbit::PlaneRotation(o.Inclination, o.AscendingNode, o.ArgOfPericenter);
    auto orbitLeg = std::make_shared<DynamicEllipseBodyMath>(venusEllipse, BodyMath::EclipticFrame());
    // At insertion the fraction is 0 and the starting plane holds; with a period of one day it is
    // 0.5 after 25 days and stays at 1 from day 50 on. The values are captured by copy because the
    // leg calls this long after the builder has returned.
    orbitLeg->GetPlaneRotation = [from = venusEllipse.orbitPlaneRotation, dstPlaneRotation, insertionJD,
                                  span = 50 * o.Period](double jd) {
        return QuaternionD::Slerp(from, dstPlaneRotation, MathEx::clamp01((jd - insertionJD) / span));
    };
    auto orbit = Segment(NameOf(missionData), venusNode, Type::Orbiting, orbitLeg, IsRegular(o.Eccentricity), 0,
                         insertionJD, INFINITY);

    // A spiral in the ecliptic that sweeps exactly the angle between departure and arrival.
    const Vector3D transvenusPass = RealPosition(*launchLeg, transvenusJD);
    // The arrival point comes from the finished orbit leg, so its plane function has to be set
    // before this line. Otherwise the transfer would aim at a point that the orbit does not start
    // from.
    const Vector3D venusPass = RealPosition(*orbitLeg, insertionJD);
    // Heights are dropped here so that the angle and the radii are measured in the ecliptic alone;
    // the correction further down puts them back.
    const Vector3D p1(transvenusPass.x, 0, transvenusPass.z), p2(venusPass.x, 0, venusPass.z);
    const double r1 = p1.magnitude() * 6371, r2 = p2.magnitude() * 6371;
    // Angle gives at most half a turn and cannot tell which way round the craft goes. The sign of
    // the cross product decides: 150 degrees on the wrong side becomes 360 - 150 = 210.
    double sweep = Vector3D::Angle(p1, p2);
    if (Vector3D::Cross(p1, p2).y > 0) sweep = 2 * std::numbers::pi - sweep;
    // With zero eccentricity the craft turns at a constant rate, so the period is the flight time
    // scaled up to a full circle. A flight of 120 days over 210 degrees needs a period of 120 *
    // 360 / 210, about 205.7 days.
    EllipticalOrbit spiral(r1, 0, 0, 0, 0, 0, (insertionJD - transvenusJD) * 2 * std::numbers::pi / sweep, transvenusJD);
    spiral.SetPlaneRotation(Unit(p1), -1.5707963267948966);
    auto spiralLeg = std::make_shared<DynamicEllipseBodyMath>(spiral, BodyMath::EclipticFrame());
    auto t = [transvenusJD, insertionJD](double jd) {
        return MathEx::clamp01((jd - transvenusJD) / (insertionJD - transvenusJD));
    };
    // On a circle the pericentre is the radius, so moving it evenly from r1 to r2 turns the circle
    // into a spiral that ends at Venus's distance.
    spiralLeg->GetPericenter = [t, r1, r2](double jd) { return r1 * (1 - t(jd)) + t(jd) * r2; };
    // The height runs evenly from the launch leg's to the orbit's, so the transfer meets both in
    // all three coordinates.
    spiralLeg->GetCorrection = [t, y1 = transvenusPass.y, y2 = venusPass.y](double jd) {
        return (y1 * (1 - t(jd)) + t(jd) * y2) * Vector3D::up;
    };
    auto transfer = Segment(name + " transvenus", Sun().baseObject(), Type::Passing, spiralLeg, false, 0, transvenusJD,
                            insertionJD);
    return {launch, transfer, orbit};
}

// ---- Vega ---------------------------------------------------------------------------------------

OrbitBuilder::Orbits VegaOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                    SolarObject* parent) {
    Vector3D stored;
    double E = 0, F = 0, h = 0;
    // E is the date of the comet encounter, F that of the pass by Venus, and h the distance by
    // which the comet is missed: 1.3954 * 6371 km is 8890 km.
    switch (obj.id()) {
        case 198412501: stored = {15818.9484, -1544.5549, 16696.9768}, E = 2446496, F = 2446228, h = 1.3953853398210643; break;
        case 198412801: stored = {17436.8689, -2004.6436, 16588.0141}, E = 2446499, F = 2446232, h = 1.2603986815256631; break;
        default: Unknown("Vega");
    }
    SolarObject& venus = Require(parent, missionData);
    SolarObject& earth = Earth();
    BaseSolarObject* sunNode = Sun().baseObject();
    const std::string name = obj.name();
    // Halley where the registry has it, else its stored place at the encounter.
    const auto comet = Objects.SkyObject<SolarObject>("1P_Halley");
    const Vector3D Hc = comet ? H(*comet->baseObject(), E) : stored;

    const double m = missionData.launchJD + 0.08;
    const Vector3D P = PushedOut(H(*earth.baseObject(), m), 1.5);
    const Vector3D V = PushedOut(H(*venus.baseObject(), F), 5);
    auto toVenus = std::make_shared<TwoPointEllipseBodyMath>(V, P, F, m);
    auto transvenus = Segment(name + " transvenus", sunNode, Type::Passing, toVenus, false, 0, m, F);
    // The launch is made after the transfer here, because it is fitted to the leg that it hands
    // over to at m.
    auto launch = CreateLaunch(missionData, *earth.baseObject(), toVenus, m);
    // The point that the craft would reach 45 days past Venus on its old ellipse, drawn 5 % closer
    // to the Sun. The next two legs both use it, one as its end and the other as its start, so
    // they meet there.
    const Vector3D C = 0.95 * toVenus->GetPosition(F + 45);
    auto bend = std::make_shared<TwoPointEllipseBodyMath>(V, C, F, F + 45);
    auto correction = Segment(name + " correction", sunNode, Type::Passing, bend, false, 0, F, F + 45);
    Vector3D aim = Hc;
    // The aim is shifted toward the ecliptic, whichever side the comet is on: a height of
    // -1544.555 with h = 1.395 becomes -1543.160. A comet exactly in the plane has no such side
    // and is aimed at directly.
    if (aim.y != 0) aim.y -= h * (aim.y > 0 ? 1 : -1);
    auto toHalley = std::make_shared<TwoPointEllipseBodyMath>(C, aim, F + 45, E);
    auto transhalley = Segment(name + " transhalley", sunNode, Type::Passing, toHalley, false, 0, F + 45, INFINITY);
    return {launch, transvenus, correction, transhalley};
}

// ---- Akatsuki -----------------------------------------------------------------------------------

OrbitBuilder::Orbits AkatsukiOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                        SolarObject* parent) {
    constexpr double K = 2455537.492361111;  // the first pass by Venus
    SolarObject& venus = Require(parent, missionData);
    const std::string name = obj.name();
    auto table = SplineTable("MissionOrbits/" + name);
    auto ellipses = EllipseTable("MissionOrbits/" + name + "Elements");
    SolarObject& sun = Sun();
    BaseSolarObject* sunNode = sun.baseObject();
    const Leg sunLeg = LegOf(sun), venusLeg = LegOf(venus);
    const double L = missionData.launchJD, m = L + 0.043;

    auto launch = EarthLaunch(name, missionData, m, 0, venusLeg);
    const Leg launchLeg = launch->bodyMath;
    const double first = table->FirstJD(), last = table->LastJD();
    auto spline = Segment(name + " spline", sunNode, Type::Passing, table, false, 0, first, last);
    // Place and velocity at the three joins: the end of the launch at m, the pass by Venus at K
    // and the first date of the table.
    Vector3D X1, S1, X2, S2, X3, S3;
    TwoPointSplineBodyMath::SetStartXS(*sunLeg, *launchLeg, m, X1, S1);
    TwoPointSplineBodyMath::SetFinishXS(*sunLeg, *venusLeg, K, X2, S2);
    // 550 km above Venus on its sunward side.
    X2 = X2 - Unit(X2) * (venus.baseObject()->Radius() + 0.08632867681682624);
    // Scaled once, before either arc is built. Both arcs take X2 and S2, so the craft passes Venus
    // with the same place and velocity on each side of K.
    S2 = 0.99 * S2;
    TwoPointSplineBodyMath::SetStartXS(*sunLeg, *table, first, X3, S3);
    auto circle1 = Segment(name + " circle1", sunNode, Type::Orbiting,
                           std::make_shared<TwoPointCircleBodyMath>(X1, X2, S1, S2, m, K), false, 0, m, K);
    auto circle2 = Segment(name + " circle2", sunNode, Type::Orbiting,
                           std::make_shared<TwoPointCircleBodyMath>(X2, X3, S2, S3, K, first), false, 0, K, first);
    // The elements vary along the table, so the largest eccentricity decides whether the orbit
    // counts as regular. The leg runs a year beyond the last elements.
    auto venusEllipses = Segment(name + " ellipses", venus.baseObject(), Type::Orbiting, ellipses,
                                 IsRegular(ellipses->MaxEccentricity()), 0, last, ellipses->LastJD() + 365);
    // Only the last tenth of a day is bent to meet the ellipses, which leaves the table's start,
    // already sampled for the second arc, as it was.
    table->FinishCorrection(*ellipses, last, 0.1);
    return {launch, circle1, circle2, spline, venusEllipses};
}

}  // namespace Tarq::Sky
