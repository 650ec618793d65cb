/*
 * Turns the records of flights to planets and a comet into chains of segments in date order, with
 * a leg of motion in each. The id picks the dates and constants; then the fixed ends (launch,
 * carrier, table or landing site) are obtained, and the legs between them are built from the
 * positions and velocities of their neighbours, so a neighbour has to exist before the leg that
 * joins it. Dates are Julian days and positions are in Earth radii, but EllipticalOrbit takes its
 * pericentre distance in kilometres. Several builders call RequireBefore to refuse a record whose
 * dates would leave a leg without length.
 */
#include "missions/builders/PlanetOrbitBuilders.h"

#include <cmath>
#include <numbers>

#include "ephemeris/BodyMath.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/legs/BezierBodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/LandingBodyMath.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/TwoPointCircleBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "math/MathEx.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using Astronomy::BezierBodyMath;
using Astronomy::BodyMath;
using Astronomy::DynamicEllipseBodyMath;
using Astronomy::LandingBodyMath;
using Astronomy::LaunchBodyMath;
using Astronomy::MultiEllipseBodyMath;
using Astronomy::PrimaryPlanets;
using Astronomy::SplineBodyMath;
using Astronomy::TwoPointCircleBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::AstroConstants;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

// The surface segment of the record from start to finish.
std::shared_ptr<SolarOrbit> Surface(OrbitBuilder& builder, const MissionData& missionData, SolarObject& planet,
                                    double start, double finish) {
    // The window is set here because the builder works out the touchdown, which need not be a date
    // of the record. An equal start and finish is accepted; such a segment can still be used to
    // read the site's position.
    auto surface = builder.CreateStationary(missionData, planet);
    surface->startJD = start;
    surface->finishJD = finish;
    return surface;
}

// A descent must end after it starts: a release at or after touchdown cannot be flown.
void RequireBefore(double releaseJD, double touchdownJD, const std::string& name) {
    // The negated comparison refuses a NaN date as well, along with equal dates, which would give
    // a leg of zero length.
    if (!(releaseJD < touchdownJD))
        throw MissionBuildError(MissionBuildError::Reason::BadElements,
                                name + " is released at or after its touchdown");
}

}  // namespace

// ---- Planet landers -------------------------------------------------------------------------------

OrbitBuilder::Orbits PlanetLanderOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                            SolarObject* parent) {
    // Some dates are offsets from the record's launch or stop, others are fixed. The descent of
    // 201804601 lasts 0.05 day, or 72 minutes; that of 197807801 lasts 0.1 day, or 2 h 24 min, and
    // ends at the record's stop.
    const double L = missionData.launchJD, stop = missionData.stopJD;
    double transPlanetJD = 0, insertionJD = 0, tl = 0, inclination = 0;
    bool aimed = false;
    switch (missionData.id) {
        case 201804601:
            transPlanetJD = L + 0.027, insertionJD = 2458449.2833333337, tl = 2458449.3333333335, inclination = -60;
            break;
        case 197807801: transPlanetJD = L + 0.059, insertionJD = stop - 0.1, tl = stop, aimed = true; break;
        default: Unknown("Planet Lander");
    }
    SolarObject& planet = Require(parent, missionData);
    BaseSolarObject* planetNode = planet.baseObject();
    // The transfer divides by insertionJD - transPlanetJD further down, so the order is checked
    // before a leg is built. For 201804601 the insertion is a fixed date, and a record with a
    // later launch is refused here.
    RequireBefore(transPlanetJD, insertionJD, NameOf(missionData));
    SolarObject& sun = Sun();
    const std::string name = obj.name();

    // 197807801 gives the planet's leg as the launch's aim and leaves the inclination at 0;
    // 201804601 has no aim and gives -60 degrees instead.
    auto launch = EarthLaunch(name, missionData, transPlanetJD, inclination, aimed ? LegOf(planet) : nullptr);
    const Leg launchLeg = launch->bodyMath;
    // For 197807801 tl equals stop, so this segment has no length. It serves to find the site and
    // is left out of that chain.
    auto surface = Surface(*this, missionData, planet, tl, stop);

    if (missionData.id == 201804601) {
        // A planar circle from the end of the launch to a point 0.02 Earth radii above the site,
        // then a cubic descent onto it.
        Vector3D X1, S1, X2, S2;
        // Both ends are taken about the Sun, because the transfer segment hangs on the Sun, while
        // the site's own leg is measured from the planet.
        TwoPointSplineBodyMath::SetStartXS(*LegOf(sun), *launchLeg, transPlanetJD, X1, S1);
        TwoPointSplineBodyMath::SetFinishXS(*LegOf(sun), *surface->bodyMath, insertionJD, X2, S2);
        // The site's direction from the planet's centre is straight up, so the transfer ends about
        // 127 km above the ground. Without the shift the descent would have no height to lose.
        X2 = X2 + Unit(surface->bodyMath->GetPosition(insertionJD)) * 0.02;
        auto transfer = std::make_shared<TwoPointCircleBodyMath>(X1, X2, S1, S2, transPlanetJD, insertionJD);
        auto transferSegment = Segment(name + " transPlanet", sun.baseObject(), Type::Passing, transfer, false, 0,
                                       transPlanetJD, insertionJD);
        // The transfer is the descent's starting leg and has to be built first, so that the two
        // meet at insertionJD without a jump. After tl the position is held at the touchdown.
        auto descent = std::make_shared<TwoPointSplineBodyMath>(LegOf(planet), transfer, surface->bodyMath, insertionJD, tl);
        descent->SetMaxValidDate(tl);
        return {launch, transferSegment,
                Segment(name + " landing", planetNode, Type::Orbiting, descent, false, 0, insertionJD, tl), surface};
    }

    // A circle about the Sun whose radius grows linearly from the end of the launch to a point ten
    // Earth radii from the planet, 50 degrees off the Sun-planet line, sweeping exactly the angle
    // between the two in the transfer time; the height out of the ecliptic blends linearly.
    const Vector3D Pp = planetNode->GetPosition(insertionJD, Vector3D::zero);
    const Vector3D planetPass = Pp + (QuaternionD::AngleAxis(0.8726646259971648, Vector3D::down) * Unit(Pp)) * 10;
    const Vector3D transPlanetPass = RealPosition(*launchLeg, transPlanetJD);
    // The y axis points out of the ecliptic. Taking y away leaves flat vectors for the circle's
    // radii and angle; GetCorrection puts the heights back.
    const Vector3D e = transPlanetPass - Vector3D::up * transPlanetPass.y;
    const Vector3D l = planetPass - Vector3D::up * planetPass.y;
    // The radii are turned into kilometres for EllipticalOrbit.
    const double r1 = e.magnitude() * AstroConstants::EarthRadiusKM, r2 = l.magnitude() * AstroConstants::EarthRadiusKM;
    double sweep = Vector3D::Angle(e, l);
    // Angle gives the smaller angle, from 0 to pi. When the cross product points to +y the arc
    // goes the long way round: 120 degrees apart becomes a sweep of 240.
    if (Vector3D::Cross(e, l).y > 0) sweep = 2 * std::numbers::pi - sweep;
    // The period below divides by the sweep, so zero is refused; the negated test catches NaN too.
    if (!(sweep > 0)) throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " has no transfer arc");
    // One full turn takes the transfer time scaled by 2 pi / sweep. A transfer of 120 days over
    // 240 degrees gives a period of 180 days, and with zero eccentricity the motion is even, so
    // exactly 240 degrees are covered at the insertion.
    EllipticalOrbit circle(r1, 0, 0, 0, 0, 0, (insertionJD - transPlanetJD) * 2 * std::numbers::pi / sweep,
                           transPlanetJD);
    // The start direction becomes the orbit's reference axis, so mean anomaly 0 at transPlanetJD
    // falls at the end of the launch.
    circle.SetPlaneRotation(Unit(e), -std::numbers::pi / 2);
    auto transfer = std::make_shared<DynamicEllipseBodyMath>(circle, BodyMath::EclipticFrame());
    const double y1 = transPlanetPass.y, y2 = planetPass.y;
    // With zero eccentricity the pericentre distance is the radius, so letting it vary turns the
    // circle into a spiral; halfway through it is the mean of r1 and r2. The clamp keeps r1 before
    // the transfer and r2 after it. Values are captured by copy because the leg outlives this
    // call.
    transfer->GetPericenter = [=](double jd) {
        const double k = MathEx::clamp01((jd - transPlanetJD) / (insertionJD - transPlanetJD));
        return r1 * (1 - k) + k * r2;
    };
    // Unlike the radius, this offset stays in Earth radii.
    transfer->GetCorrection = [=](double jd) {
        const double k = MathEx::clamp01((jd - transPlanetJD) / (insertionJD - transPlanetJD));
        return Vector3D::up * (y1 * (1 - k) + k * y2);
    };
    auto transferSegment =
        Segment(name + " transPlanet", sun.baseObject(), Type::Passing, transfer, false, 0, transPlanetJD, insertionJD);
    // Straight down onto the site at 5 Earth radii a day; the mission ends at touchdown.
    const Vector3D X2 = surface->bodyMath->GetPosition(tl);
    const Vector3D S2 = -Unit(X2) * 5;
    // The transfer's radius and height functions are set before this point, because the descent
    // starts from the transfer's state at insertionJD.
    auto descent = std::make_shared<TwoPointSplineBodyMath>(LegOf(planet), transfer, X2, S2, insertionJD, tl);
    descent->SetMaxValidDate(tl);
    return {launch, transferSegment,
            Segment(name + " landing", planetNode, Type::Orbiting, descent, false, 0, insertionJD, tl)};
}

// ---- Planet orbiters ------------------------------------------------------------------------------

OrbitBuilder::Orbits PlanetOrbiterOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                             SolarObject* parent) {
    const int id = obj.id();
    SolarObject& planet = Require(parent, missionData);
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    const std::string name = obj.name();
    const std::string record = NameOf(missionData);
    // This compares addresses: when the parent is the Earth object itself, the cruise hangs on the
    // Earth as an orbit instead of on the Sun as a passage.
    const bool aboutEarth = &planet == &earth;

    auto cruise = SplineTable("MissionOrbits/" + record);
    const double first = cruise->FirstJD(), last = cruise->LastJD();
    auto spline = Segment(name + " spline", aboutEarth ? earth.baseObject() : sun.baseObject(),
                          aboutEarth ? Type::Orbiting : Type::Passing, cruise, false, 0, first, last);

    std::shared_ptr<SolarOrbit> launch;
    // The launch meets the cruise 0.03 day (43 minutes) after lift-off, or at the table's first
    // date if that is earlier. With a table starting 0.1 day after lift-off, the cruise is run
    // back by 0.07 day to meet it.
    if (id == 202004901) {
        // The launch plane holds the site and the cruise's velocity where the two meet.
        const double mergeJD = std::min(first, missionData.launchJD + 0.03);
        Vector3D X2, S2;
        TwoPointSplineBodyMath::SetFinishXS(*LegOf(earth), *cruise, mergeJD, X2, S2);
        auto launchLeg = std::make_shared<LaunchBodyMath>(LegOf(earth), LaunchLonLatAlt(missionData), S2,
                                                          Vector3D::down, missionData.launchJD, mergeJD);
        launch = Segment(record + " launch", earth.baseObject(), Type::Orbiting, launchLeg, false, 0,
                         missionData.launchJD, mergeJD);
        // The segment's start and the leg's lower limit move together, so that dates between
        // mergeJD and the table's first row belong to the cruise. The correction then shifts the
        // cruise onto the launch's end and fades out over one day.
        spline->startJD = mergeJD;
        cruise->SetMinValidDate(mergeJD);
        cruise->StartCorrection(*launchLeg, mergeJD, 1);
    } else {
        launch = CreateLaunch(missionData, *earth.baseObject(), cruise, spline->startJD);
    }
    // This mission stays on its tabulated course; returning here means that no elements table is
    // asked for.
    if (id == 201808001) return {launch, spline};

    std::shared_ptr<MultiEllipseBodyMath> orbitLeg;
    if (id == 202004901) {
        // Three ellipses from the cruise's end state: the capture orbit, its plane turned by 75.1
        // degrees about the apse line half a revolution later, and the 2-day parking orbit one
        // revolution after arrival.
        const OrbitData& o = PositiveElements(missionData);
        // Position and velocity about the planet at the table's last date. Their cross product is
        // the normal of the capture orbit, and the position gives its apse line.
        Vector3D X1, S1;
        TwoPointSplineBodyMath::SetStartXS(*LegOf(planet), *cruise, last, X1, S1);
        const Vector3D axis = Unit(X1);
        const Vector3D n = Unit(Vector3D::Cross(X1, S1));
        auto ellipses = std::make_shared<MultiEllipseBodyMath::Ellipses>();
        // Mean anomaly 0 at the date last puts the arrival at the pericentre, in the direction of
        // axis.
        EllipticalOrbit e1(AstroConstants::Pericenter(o.SemiMajorAxis, o.Eccentricity), o.Eccentricity, o.Inclination,
                           0, 0, 0, o.Period, last);
        e1.SetPlaneRotation(axis, n);
        EllipticalOrbit e2 = e1;
        // Half a period on, the craft is at apocentre, hence mean anomaly 180. That point lies on
        // the apse line, and a turn about this line leaves it in place, so the plane changes
        // without a jump in position.
        e2.epoch = e1.epoch + 0.5 * e1.period;
        e2.SetPlaneRotation(axis, QuaternionD::AngleAxis(1.3107422682477416, axis) * n);
        e2.meanAnomalyAtEpoch = 180;
        // The copy keeps the turned plane, while size, shape and period are replaced. The
        // semi-major axis is 3645.5 / (1 - 0.89124), about 33,517 km, and the apocentre about
        // 63,390 km from the centre. With a capture period of 10 days, the three epochs fall 0, 5
        // and 10 days after last.
        EllipticalOrbit e3 = e2;
        e3.pericenterDistance = 3645.5;
        e3.eccentricity = 0.8912359215335273;
        e3.meanAnomalyAtEpoch = 0;
        e3.period = 2;
        e3.epoch = e1.epoch + e1.period;
        *ellipses = {e1, e2, e3};
        orbitLeg = std::make_shared<MultiEllipseBodyMath>(ellipses, nullptr, BodyMath::EclipticFrame(),
                                                          PrimaryPlanets::sun());
    } else {
        orbitLeg = EllipseTable("MissionOrbits/" + record + "Elements");
    }
    const double accuracy = id == 201306301 || id == 202004901 ? 0 : 1;
    // The most eccentric ellipse of the set decides whether the segment counts as regular. It
    // starts where the cruise ends and has no finish of its own.
    auto ellipses = Segment(name + " ellipses", planet.baseObject(), Type::Orbiting, orbitLeg,
                            IsRegular(orbitLeg->MaxEccentricity()), accuracy, last, INFINITY);
    // Over its last half day the cruise is bent to arrive where the ellipses begin, so orbitLeg
    // has to be complete by now.
    cruise->FinishCorrection(*orbitLeg, last, 0.5);
    // This mission's orbit ends with its table. Leg and segment get the same end, so the last
    // ellipse is not carried on past it.
    if (id == 200403001) {
        orbitLeg->SetMaxValidDate(orbitLeg->LastJD());
        ellipses->finishJD = orbitLeg->LastJD();
    }
    return {launch, spline, ellipses};
}

// ---- Express orbiters and their lander --------------------------------------------------------------

namespace {

// The constants of one orbiter: q is the pericentre distance in kilometres, angles are in degrees,
// epoch and period in days, and span is the length of the launch in days. The values are filled in
// by position, so the order of the fields must match the lists in the switch.
struct ExpressOrbit {
    double epoch, e, q, i, node, w, M, period, span;
};

}  // namespace

OrbitBuilder::Orbits PlanetExpressOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                             SolarObject* parent) {
    ExpressOrbit c{};
    const int id = obj.id();
    switch (id) {
        case 200302201:
            c = {2453029.475694444, 0.6166313198345862, 3667.7164439181197, 60.12885006410812, 271.1628878880574,
                 348.2381712832721, 5.316308857755326, 0.3288281723245167, 0.07};
            break;
        case 201601701:
            c = {2457690.5, 0.9285606633943351, 3665.9038634653975, 26.2603371722642, 103.856525409857,
                 72.49682280870314, 106.6902212757678, 4.084753207679584, 0.082};
            break;
        // The lander has no orbit of its own; c stays zero and is not read, because the branch
        // below returns first.
        case 201601702: break;
        default: Unknown("Planet Express");
    }
    SolarObject& planet = Require(parent, missionData);
    BaseSolarObject* planetNode = planet.baseObject();
    const std::string name = obj.name();

    if (id == 201601702) {
        // Released by the orbiter; comes down on the surface's own velocity turned a fifth of the
        // way toward straight down and made 1.2 times as fast.
        const double tf = missionData.stopJD - 0.001;
        RequireBefore(missionData.launchJD, tf, NameOf(missionData));
        auto from = CarrierLeg(201601701, missionData.launchJD);
        auto surface = Surface(*this, missionData, planet, tf, missionData.stopJD);
        Vector3D X2, S2;
        // S2 is the velocity of the turning ground at the site, at right angles to the radius. The
        // full rotation to straight down is therefore 90 degrees, and a fifth of it tips the final
        // velocity 18 degrees below the horizontal.
        TwoPointSplineBodyMath::SetFinishXS(*LegOf(planet), *surface->bodyMath, tf, X2, S2);
        const QuaternionD q = QuaternionD::FromToRotation(Unit(S2), -Unit(X2));
        const Vector3D S2a = (QuaternionD::Slerp(QuaternionD::identity, q, 0.2) * S2) * 1.2;
        auto descent = std::make_shared<TwoPointSplineBodyMath>(LegOf(planet), from, X2, S2a, missionData.launchJD, tf);
        descent->SetMaxValidDate(tf);
        return {Segment(name + " landing", planetNode, Type::Orbiting, descent, false, 0, missionData.launchJD, tf),
                surface};
    }

    // The constructor takes q before e, the reverse of their order in ExpressOrbit.
    EllipticalOrbit ellipse(c.q, c.e, c.i, c.node, c.w, c.M, c.period, c.epoch);
    auto orbitLeg = std::make_shared<BodyMath>(std::make_shared<EllipticalOrbit>(ellipse), nullptr,
                                               BodyMath::EclipticFrame(), BodyMath::EclipticFrame());
    // The closed orbit takes over at its epoch, which is also where the approach segment ends, and
    // runs on without a finish.
    auto orbit = Segment(name, planetNode, Type::Orbiting, orbitLeg, IsRegular(c.e), 0, c.epoch, INFINITY);
    auto approach = SplineTable("MissionOrbits/" + NameOf(missionData) + "Target");
    const double first = approach->FirstJD();
    auto target = Segment(name + " splineTarget", planetNode, Type::Passing, approach, false, 0, first, c.epoch);
    SolarObject& sun = Sun();
    // The launch lasts 0.07 day (about 101 minutes) for one orbiter and 0.082 day (about 118
    // minutes) for the other.
    const double mergeJD = missionData.launchJD + c.span;
    auto launch = EarthLaunch(name, missionData, mergeJD, 0, LegOf(planet));
    const Leg launchLeg = launch->bodyMath;
    // The transfer has to fill the time from the launch's end to the approach table's first date,
    // so that span must be positive.
    RequireBefore(mergeJD, first, NameOf(missionData));
    // The spline takes its ends from the launch and the approach, both seen from the Sun, and so
    // joins an Earth leg to a planet leg.
    auto transfer = std::make_shared<TwoPointSplineBodyMath>(LegOf(sun), launchLeg, approach, mergeJD, first);
    return {launch, Segment(name + " splineSun", sun.baseObject(), Type::Passing, transfer, false, 0, mergeJD, first),
            target, orbit};
}

// ---- Probes released by a carrier -----------------------------------------------------------------

OrbitBuilder::Orbits ProbeOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                     SolarObject* parent) {
    const double release = missionData.launchJD, stop = missionData.stopJD;
    int carrier = 0;
    double tl = 0, descent = 0;  // touchdown; the landing's length before it (0: descent from the release)
    // The offsets from stop are the times on the surface: 22 min 50 s, 110, 127, 57 and 2 minutes
    // in the order of the cases. For 197808603 the landing fills the 57.6 minutes before
    // touchdown, and the drop fills the time from the release until then.
    switch (obj.id()) {
        case 197006002: carrier = 197006001, tl = stop - 0.015856481481481482; break;
        case 197808603: carrier = 197808601, tl = stop - 0.0763888888888889, descent = 0.04; break;
        case 198110604: carrier = 198110601, tl = stop - 0.08819444444444445, descent = 0.04; break;
        case 198111004: carrier = 198111001, tl = stop - 0.03958333333333333, descent = 0.04; break;
        case 197104903: carrier = 197104901, tl = stop - 0.001388888888888889, descent = 0.06; break;
        default: Unknown("Probe");
    }
    SolarObject& planet = Require(parent, missionData);
    BaseSolarObject* planetNode = planet.baseObject();
    const std::string name = obj.name();
    // Without a separate landing the one descent starts at the release itself.
    const double ts = descent > 0 ? tl - descent : release;
    // In the direct case ts equals the release, so the touchdown is compared instead. With a
    // landing, the drop before it needs a positive length.
    RequireBefore(release, descent > 0 ? ts : tl, NameOf(missionData));
    auto from = CarrierLeg(carrier, release);
    auto surface = Surface(*this, missionData, planet, tl, stop);

    if (descent == 0) {
        // Straight down onto the site at 5 Earth radii a day from wherever the carrier is.
        const Vector3D X2 = surface->bodyMath->GetPosition(tl);
        // The end velocity points against the site's radius, so the fall ends vertically whatever
        // the carrier's direction was.
        auto leg = std::make_shared<TwoPointSplineBodyMath>(LegOf(planet), from, X2, -Unit(X2) * 5, ts, tl);
        leg->SetMaxValidDate(tl);
        return {Segment(name + " landing", planetNode, Type::Orbiting, leg, false, 0, ts, tl), surface};
    }
    // The landing comes down the great circle from the side the carrier approached from; the drop
    // joins the carrier's course at the release to the landing's start.
    BaseSolarObject* carrierNode = Lookup(SkyObjectType::Mission, carrier, "carrier").baseObject();
    const Vector3D fromDir = planetNode->GetPosition(release, carrierNode->GetPosition(release, Vector3D::zero));
    // The landing is built from the place in the record and the approach direction, not from the
    // drop. It has to exist first because the drop ends on it, although the drop is flown earlier.
    auto landingLeg = std::make_shared<LandingBodyMath>(LegOf(planet), StationaryLonLatAlt(missionData, planet),
                                                        fromDir, ts, tl);
    auto landing = Segment(name + " landing", planetNode, Type::Orbiting, landingLeg, false, 0, ts, tl);
    // The curve starts on the carrier's leg and ends on the landing leg, so neither hand-over
    // shows a jump. Dates before the release are held at the release.
    auto drop = std::make_shared<BezierBodyMath>(LegOf(planet), from, landingLeg, release, ts, 0.5, 0.5);
    drop->SetMinValidDate(release);
    return {Segment(name + " drop", planetNode, Type::Passing, drop, false, 0, release, ts), landing, surface};
}

// ---- Tabulated landers ------------------------------------------------------------------------------

OrbitBuilder::Orbits SplineLanderOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                            SolarObject* parent) {
    int carrier = 0;
    double cut = 0;
    switch (obj.id()) {
        // The cut is the time taken off the cruise's end for the landing: 0.1225 day, about 2 h 56
        // min. The other mission keeps 0 and follows its cruise to the end.
        case 199706103: carrier = 199706101, cut = 0.1225; break;
        case 200500104: carrier = 200500101; break;
        default: Unknown("Spline Lander");
    }
    SolarObject& planet = Require(parent, missionData);
    BaseSolarObject* planetNode = planet.baseObject();
    // The impactor strikes a comet; a record naming another body cannot be flown.
    if (obj.id() == 200500104 && planet.type() != SkyObjectType::Comet)
        throw MissionBuildError(MissionBuildError::Reason::MissingBody, "the parent " + planet.name() + " is no comet");
    // The cruise of 199706103 hangs on Saturn while its landing hangs on the record's own parent,
    // so the two segments have different centres.
    SolarObject& cruiseParent = obj.id() == 199706103 ? Lookup(SkyObjectType::Planet, 6, "Saturn") : planet;
    const std::string name = obj.name();

    auto cruise = SplineTable("MissionOrbits/" + NameOf(missionData));
    const double first = cruise->FirstJD(), last = cruise->LastJD();
    // The segment starts at the record's launch date, while the table's own first date is what the
    // corrections below are measured from.
    auto spline = Segment(name + " spline", cruiseParent.baseObject(), Type::Passing, cruise, false, 0,
                          missionData.launchJD, last - cut);
    // The leg stays valid up to the table's end even where the segment stops earlier by cut.
    cruise->SetMaxValidDate(last);
    // The table starts where the carrier is and blends into its own course over half the cruise.
    const double d = (spline->finishJD - first) * 0.5;
    cruise->StartCorrection(*CarrierLeg(carrier, first), first, d);

    if (obj.id() == 199706103) {
        // The craft is shown on the surface for 0.05 day, 72 minutes, counted from the table's end
        // and not from the record's stop.
        auto surface = Surface(*this, missionData, planet, last, last + 0.05);
        // The landing overlaps the last part of the table: it leaves the cruise at last - cut and
        // reaches the site at last.
        auto descent = std::make_shared<LandingBodyMath>(LegOf(planet), cruise, surface->bodyMath, last - cut, last);
        return {spline, Segment(name + " landing", planetNode, Type::Orbiting, descent, false, 0, last - cut, last),
                surface};
    }
    // The impactor ends inside the body, 0.85 of its radius from the centre, on the side that
    // faces the cruise's start.
    const Vector3D target = planetNode->GetPosition(last, Vector3D::zero) +
                            Unit(cruise->GetPosition(first)) * (planetNode->Radius() * 0.85);
    // The end of the table is moved onto the target, and the shift grows in over the last d days,
    // leaving the start fixed to the carrier unchanged.
    cruise->FinishCorrection(target, last, d);
    return {spline};
}

}  // namespace Tarq::Sky
