/*
 * Turns the mission records of Mars craft into time-ordered lists of orbit segments. The usual
 * path is a launch from the Earth, a transfer about the Sun, then an orbit or a descent to a fixed
 * place on the surface; the Viking landers start at their descent instead. Key dates are held here
 * by mission id or as constants, while orbital elements, launch date and landing site come from
 * the record. A transfer is fitted between its neighbours, so the legs at both ends are built
 * before it, and adjoining segments share the same date. Leg positions are in Earth radii, but
 * ellipse sizes are given in km.
 */
#include "missions/builders/MarsOrbitBuilders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/BezierBodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/LandingBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/TwoPointEllipseBodyMath.h"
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
using Astronomy::SplineBodyMath;
using Astronomy::TwoPointEllipseBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::AstroConstants;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

// k(a, b) at jd: the fraction of the way from a to b, clamped.
double K(double a, double b, double jd) { return MathEx::clamp01((jd - a) / (b - a)); }

}  // namespace

// ---- Viking -------------------------------------------------------------------------------------

OrbitBuilder::Orbits VikingOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                      SolarObject* parent) {
    double t0 = 0, tp = 0, tl = 0, e = 0, period = 0, tilt = 0, span = 0, altitude = 0;
    const int id = obj.id();
    // The two ids of a pair share one set of numbers, so the descent of 197507503 leaves the very
    // ellipse that 197507501 flies. Changing a value for one moves the other as well.
    switch (id) {
        case 197507501:
        case 197507503:
            t0 = 2442949, tp = 2442979.86875, tl = 2442979.995138889, e = 0.882213138, period = 1.9691666666666665;
            tilt = -1.790707812546182, span = 0.05, altitude = 320;
            break;
        case 197508301:
        case 197508303:
            t0 = 2442998, tp = 2443025.3194328705, tl = 2443025.456944444, e = 0.816299166, period = 1.0033333333333332;
            tilt = -1.319468914507713, span = 0.057, altitude = 302;
            break;
        // The code below relies on Unknown not returning: the initial zeros would otherwise reach
        // the division by period.
        default: Unknown("Viking");
    }
    SolarObject& mars = Require(parent, missionData);
    BaseSolarObject* marsNode = mars.baseObject();
    const std::string name = obj.name();

    // The pericentre passage nearest t0, a whole number of periods before the separation.
    const int n = static_cast<int>(std::floor((tp - t0) / period + 0.5));
    // Stepping back by whole periods keeps tp a pericentre passage of the same ellipse, which the
    // descent needs. For 197507501, 30.86875 / 1.96917 is 15.68, so n is 16 and tq is 2442948.362,
    // within half a period of t0.
    const double tq = tp - period * n;
    const double rp = marsNode->Radius() * 6371 + altitude;
    const Vector3D Pm = marsNode->GetPosition(tq, Vector3D::zero);
    // A lies at pericentre height on the far side of Mars from the Sun. Radius() is in Earth radii
    // and altitude in km, so rp is formed in km for the ellipse and divided by 6371 again for the
    // position.
    const Vector3D A = Pm + Unit(Pm) * (rp / 6371);
    const Vector3D axis = Unit(A - Pm);
    auto ellipse = std::make_shared<EllipticalOrbit>(rp, e, 0, 0, 0, 0, period, tq);
    // The transfer ends on A at tq, the moment the ellipse is at pericentre, so the plane is
    // turned about the line from Mars to A. The axis and A must change together or the arrival
    // would show a jump. The tilt is in radians.
    ellipse->SetPlaneRotation(axis, tilt);
    auto orbitLeg = std::make_shared<BodyMath>(ellipse, nullptr, BodyMath::EclipticFrame(), BodyMath::EclipticFrame());
    auto orbiting = Segment(name + " orbiting", marsNode, Type::Orbiting, orbitLeg, false, 0, tq, INFINITY);

    if (id == 197507501 || id == 197508301) {
        const double mergeJD = missionData.launchJD + span;
        auto launch = EarthLaunch(name, missionData, mergeJD, 0, LegOf(mars));
        const Leg launchLeg = launch->bodyMath;
        // Mind the argument order: the arrival point and date are given before those of the
        // departure.
        auto transfer = std::make_shared<TwoPointEllipseBodyMath>(A, RealPosition(*launchLeg, mergeJD), tq, mergeJD);
        return {launch, Segment(name + " transmars", Sun().baseObject(), Type::Passing, transfer, false, 0, mergeJD, tq),
                orbiting};
    }
    auto surface = CreateStationary(missionData, mars);
    surface->startJD = tl;
    // The descent runs from the orbit at tp to the ground at tl, about 3.0 hours for the first
    // lander and 3.3 for the second. The surface segment's start is set to the same tl, so the two
    // meet.
    auto descent = std::make_shared<LandingBodyMath>(LegOf(mars), orbitLeg, surface->bodyMath, tp, tl);
    return {Segment(name + " landing", marsNode, Type::Orbiting, descent, false, 0, tp, tl), surface};
}

// ---- Mars 3 and the Reconnaissance Orbiter --------------------------------------------------------

OrbitBuilder::Orbits MarsOrbiterOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                           SolarObject* parent) {
    double insertionJD = 0, span = 0;
    switch (obj.id()) {
        case 200502901: insertionJD = 2453805.3916666666, span = 0.043; break;
        case 197104901: insertionJD = 2441288, span = 0.012; break;
        default: Unknown("Mars Orbiter");
    }
    const OrbitData& o = PositiveElements(missionData);
    SolarObject& mars = Require(parent, missionData);
    const std::string name = obj.name();
    const double mergeJD = missionData.launchJD + span;
    auto launch = EarthLaunch(name, missionData, mergeJD, 0, LegOf(mars));
    const Leg launchLeg = launch->bodyMath;
    // Measured in degrees, like the other angles given to EllipticalOrbit, and taken at the
    // insertion date so that the arrival ellipse is oriented by where Mars then stands.
    const double angle =
        Vector3D::Angle(Vector3D::forward, mars.baseObject()->GetPosition(insertionJD, Vector3D::zero)) *
        57.29577951308232;
    const double q = AstroConstants::Pericenter(o.SemiMajorAxis, o.Eccentricity);
    std::shared_ptr<DynamicEllipseBodyMath> orbitLeg;
    if (obj.id() == 200502901) {
        // Arrival at apocentre of a 0.5 capture ellipse with the record's pericentre and period;
        // the plane turns in over 50 days, the eccentricity falls to the record's from half a
        // period to two and a half periods after arrival.
        constexpr double srcEccentricity = 0.5;
        // With an eccentricity of 0.5 the apocentre is three times the pericentre distance q, and
        // the mean anomaly of 180 puts the craft there at insertionJD.
        EllipticalOrbit ellipse(q, srcEccentricity, 0, 0, angle + 90, 180, o.Period, insertionJD);
        orbitLeg = std::make_shared<DynamicEllipseBodyMath>(ellipse, BodyMath::EclipticFrame());
        const QuaternionD dst = EllipticalOrbit::PlaneRotation(o.Inclination, o.AscendingNode, o.ArgOfPericenter);
        // The rotations are captured by value because ellipse and dst are gone when this block
        // ends, while the leg goes on calling the function.
        orbitLeg->GetPlaneRotation = [from = ellipse.orbitPlaneRotation, dst, insertionJD](double jd) {
            return QuaternionD::Slerp(from, dst, K(insertionJD, insertionJD + 50, jd));
        };
        orbitLeg->GetEccentricity = [insertionJD, P = o.Period, e = o.Eccentricity](double jd) {
            // P is the period in days. The weight w is 0 up to half a period after arrival, 0.5 at
            // one and a half periods and 1 from two and a half on. The clamp holds the record's
            // eccentricity from then on.
            const double w = MathEx::clamp01((jd - insertionJD - 0.5 * P) / (2 * P));
            return (1 - w) * srcEccentricity + w * e;
        };
    } else {
        // Mars 3 arrives at pericentre instead, with mean anomaly 0, and gets no functions of
        // time: its ellipse has the record's shape from the start.
        EllipticalOrbit ellipse(q, o.Eccentricity, o.Inclination, 0, angle - 90, 0, o.Period, insertionJD);
        orbitLeg = std::make_shared<DynamicEllipseBodyMath>(ellipse, BodyMath::EclipticFrame());
    }
    auto orbit = Segment(NameOf(missionData), mars.baseObject(), Type::Orbiting, orbitLeg, false, 0, insertionJD, INFINITY);
    // Both neighbouring legs are passed in whole, so orbitLeg must have its final plane and
    // eccentricity functions by now.
    auto transfer = std::make_shared<TwoPointSplineBodyMath>(LegOf(Sun()), launchLeg, orbitLeg, mergeJD, insertionJD);
    return {launch, Segment(name + " transmars", Sun().baseObject(), Type::Passing, transfer, false, 0, mergeJD, insertionJD),
            orbit};
}

// ---- Mangalyaan -----------------------------------------------------------------------------------

OrbitBuilder::Orbits MangalyaanOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                          SolarObject* parent) {
    constexpr double insertionJD = 2456925, marsInjectionJD = 2456627.304861111;
    constexpr double RH = 6562.13, perigee = 6971, apogee = 221371;
    const OrbitData& o = PositiveElements(missionData);
    SolarObject& mars = Require(parent, missionData);
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    const std::string name = obj.name();
    const double geoJD = missionData.launchJD + 0.1;

    // The circular parking orbit grows steadily into a 6971 x 221371 km ellipse.
    EllipticalOrbit parking(RH, 0, 0, 0, 0, 0, 0.06, geoJD);
    // A quarter turn about the Sun-Earth direction, taken at the injection date and not at launch.
    parking.SetPlaneRotation(Unit(earth.baseObject()->GetPosition(marsInjectionJD, Vector3D::zero)), -std::numbers::pi / 2);
    auto earthOrbit = std::make_shared<DynamicEllipseBodyMath>(parking, BodyMath::EclipticFrame());
    auto radii = [geoJD](double jd) {
        // Halfway through, k is 0.5 and the radii are 6766.6 and 113966.6 km. K clamps, so dates
        // outside the span keep the radii of the nearer end.
        const double k = K(geoJD, marsInjectionJD, jd);
        return std::pair{RH * (1 - k) + k * perigee, RH * (1 - k) + k * apogee};
    };
    earthOrbit->GetPericenter = [radii](double jd) { return radii(jd).first; };
    earthOrbit->GetEccentricity = [radii](double jd) {
        const auto [rp, ra] = radii(jd);
        // Equal to (ra - rp) / (ra + rp). It gives 0 for the starting circle and about 0.939 for
        // the final ellipse. Pericentre and eccentricity both come from radii, so they cannot
        // drift apart.
        return 1 - 2 / (ra / rp + 1);
    };
    // Has to follow the two assignments above, since the periods depend on the changing shape. The
    // date it returns, not marsInjectionJD, ends the Earth orbit and starts the transfer.
    const double transmarsJD = earthOrbit->CalculateDynamicPeriods(geoJD, marsInjectionJD);
    auto geo = Segment(NameOf(missionData) + " geo", earth.baseObject(), Type::Orbiting, earthOrbit, false, 0, geoJD,
                       transmarsJD);
    auto launch = CreateLaunch(missionData, *earth.baseObject(), earthOrbit, geoJD);

    EllipticalOrbit marsEllipse(AstroConstants::Pericenter(o.SemiMajorAxis, o.Eccentricity), o.Eccentricity, 180, 0, 0,
                                0, o.Period, insertionJD);
    const QuaternionD dst = EllipticalOrbit::PlaneRotation(o.Inclination, o.AscendingNode, o.ArgOfPericenter);
    auto marsLeg = std::make_shared<DynamicEllipseBodyMath>(marsEllipse, BodyMath::EclipticFrame());
    // The ellipse starts with an inclination of 180 degrees and turns into the record's plane over
    // 50 days. At insertionJD the fraction is 0, so the transfer meets the starting plane.
    marsLeg->GetPlaneRotation = [from = marsEllipse.orbitPlaneRotation, dst](double jd) {
        return QuaternionD::Slerp(from, dst, K(insertionJD, insertionJD + 50, jd));
    };
    auto marsOrbit = Segment(NameOf(missionData), mars.baseObject(), Type::Orbiting, marsLeg, IsRegular(o.Eccentricity),
                             0, insertionJD, INFINITY);

    // The transfer keeps the direction of its cubic and takes its distance from the Sun from a
    // straight blend between the two ends.
    const double transmarsPass = RealPosition(*earthOrbit, transmarsJD).magnitude();
    const double marsPass = RealPosition(*marsLeg, insertionJD).magnitude();
    auto transfer = std::make_shared<TwoPointSplineBodyMath>(LegOf(sun), earthOrbit, marsLeg, transmarsJD, insertionJD);
    // At k = 0 and k = 1 this gives exactly the distances of the two neighbouring legs, so
    // replacing the cubic's own distance opens no gap at either end.
    transfer->GetAltitude = [transmarsPass, marsPass, transmarsJD](double jd) {
        const double k = K(transmarsJD, insertionJD, jd);
        return transmarsPass * (1 - k) + k * marsPass;
    };
    auto transmars =
        Segment(name + " transmars", sun.baseObject(), Type::Passing, transfer, false, 0, transmarsJD, insertionJD);
    return {launch, geo, transmars, marsOrbit};
}

// ---- Spirit, Opportunity, Phoenix, Curiosity ------------------------------------------------------

OrbitBuilder::Orbits MarsLanderOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                          SolarObject* parent) {
    double tl = 0;
    switch (obj.id()) {
        case 200302701: tl = 2453008.690972222; break;
        case 200303201: tl = 2453029.7118055555; break;
        case 201107001: tl = 2456145.720798611; break;
        case 200703401: tl = 2454612.495648148; break;
        default: Unknown("Mars Lander");
    }
    SolarObject& mars = Require(parent, missionData);
    const std::string name = obj.name();
    auto cruise = SplineTable("MissionOrbits/" + name);
    SolarObject& earth = Earth();
    // The drop starts at the end of the table or 0.1 days (2.4 hours) before touchdown, whichever
    // is earlier. The cruise segment thus never runs past its table, and the drop lasts at least
    // 2.4 hours.
    const double dropJD = std::min(cruise->LastJD(), tl - 0.1);
    // The start given here is provisional; it is replaced once mergeJD is known.
    auto spline = Segment(name + " spline", Sun().baseObject(), Type::Passing, cruise, false, 0, cruise->FirstJD(), dropJD);
    std::shared_ptr<SolarOrbit> launch;
    double mergeJD = 0;
    if (obj.id() == 200303201) {
        // Opportunity's table is bent onto the end of a launch of its own over one day.
        mergeJD = missionData.launchJD + 0.06;
        launch = EarthLaunch(name, missionData, mergeJD, 0, LegOf(mars));
        // The correction starts from the launch leg's position at mergeJD, so the launch has to be
        // built first.
        cruise->StartCorrection(RealPosition(*launch->bodyMath, mergeJD), mergeJD, 1);
    } else {
        mergeJD = cruise->FirstJD();
        // For the other landers the table stays as it is and the launch is made to lead into its
        // first point.
        launch = CreateLaunch(missionData, *earth.baseObject(), cruise, mergeJD);
    }
    cruise->SetMinValidDate(mergeJD);
    // The launch ends at mergeJD, so the cruise segment and its table's valid range both have to
    // begin there.
    spline->startJD = mergeJD;
    auto surface = CreateStationary(missionData, mars);
    surface->startJD = tl;
    auto fall = std::make_shared<BezierBodyMath>(LegOf(mars), cruise, surface->bodyMath, dropJD, tl, 0.1, 1);
    fall->SetLanding(1);
    return {launch, spline, Segment(name + " drop", mars.baseObject(), Type::Orbiting, fall, false, 0, dropJD, tl), surface};
}

// ---- Pathfinder -----------------------------------------------------------------------------------

OrbitBuilder::Orbits PathfinderOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                          SolarObject* parent) {
    // The two dates are 0.01 days apart, a descent of 14.4 minutes.
    constexpr double descentJD = 2450634.19619213, touchdownJD = 2450634.2061921298;
    SolarObject& mars = Require(parent, missionData);
    SolarObject& sun = Sun();
    const std::string name = obj.name();
    const double mergeJD = missionData.launchJD + 0.055;
    auto launch = EarthLaunch(name, missionData, mergeJD, 0, LegOf(mars));
    const Leg launchLeg = launch->bodyMath;
    auto surface = CreateStationary(missionData, mars);
    surface->startJD = touchdownJD;
    // Straight in from the direction of Mars's motion.
    Vector3D X2, S2;
    // This call fills in X2 and S2; the descent direction below is built from S2.
    TwoPointSplineBodyMath::SetFinishXS(*LegOf(sun), *LegOf(mars), descentJD, X2, S2);
    // Taking away the landing site's position aims the line at the site and not at the centre of
    // Mars. The result points from the site to a spot 10 Earth radii from the centre along S2. The
    // site is read at descentJD because it turns with the planet.
    const Vector3D fromDir = Unit(-surface->bodyMath->GetPosition(descentJD) + 10 * Unit(S2));
    auto descent = std::make_shared<LandingBodyMath>(LegOf(mars), StationaryLonLatAlt(missionData, mars), fromDir,
                                                     descentJD, touchdownJD);
    auto landing = Segment(name + " landing", mars.baseObject(), Type::Orbiting, descent, false, 0, descentJD, touchdownJD);
    // The transfer ends where the descent begins, so it is built after it although it comes
    // earlier in the returned list.
    auto transfer = std::make_shared<TwoPointSplineBodyMath>(LegOf(sun), launchLeg, descent, mergeJD, descentJD);
    return {launch, Segment(name + " transmars", sun.baseObject(), Type::Passing, transfer, false, 0, mergeJD, descentJD),
            landing, surface};
}

}  // namespace Tarq::Sky
