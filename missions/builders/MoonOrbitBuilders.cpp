/*
 * Builds the flights to the Moon that come home, those of Apollo and the sample returns, and the
 * one-way chains of LRO and ARTEMIS. Each builder makes its motion legs first, then wraps them in
 * dated segments, and returns these as one list. A leg that joins two others reads its ends from
 * them, so the order of construction matters. On the Apollo flights a single lunar ellipse serves
 * arrival, descent, ascent and departure, which keeps the craft's phase continuous; the ARTEMIS
 * and LRO chains rest on packaged tables.
 */
#include "missions/builders/MoonOrbitBuilders.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/ApolloTwoPointBodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/LandingBodyMath.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/MergeEllipseBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/MathEx.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky {

using Astronomy::ApolloTwoPointBodyMath;
using Astronomy::BodyMath;
using Astronomy::DynamicEllipseBodyMath;
using Astronomy::LandingBodyMath;
using Astronomy::LaunchBodyMath;
using Astronomy::MergeEllipseBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

// ---- Apollo -----------------------------------------------------------------------------------

OrbitBuilder::Orbits ApolloOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                      SolarObject* parent) {
    const double L = missionData.launchJD;
    ApolloData d;
    // In the cases below the lead is three orbital periods, for instance 3 x 0.0825 = 0.2475, so
    // the two numbers should change together.
    double lead = 0;      // how long before touchdown the descent begins at the latest
    double geometry = 1;  // the form of the translunar arc
    bool rendezvous = true;
    // Dates after launch for the crewed missions, fixed dates for the sample returns.
    auto relative = [&d, L](double tl, double ins, double land, double back, double te, double entry, double fin) {
        d.translunarJD = L + tl;
        d.insertionJD = L + ins;
        d.moonLandingJD = L + land;
        d.backLaunchJD = L + back;
        d.transearthJD = L + te;
        d.entryJD = L + entry;
        d.finishJD = L + fin;
    };
    // The heights are in km above the Moon's surface, apocentre first, and the landing place is
    // longitude, latitude and height. The last three values are corrections in days to the
    // translunar, insertion and transearth dates.
    auto orbit = [&d](double apo, double peri, double inc, double period, double epoch, Vector3D landing, double cTl,
                      double cIns, double cTe) {
        d.apocelene = apo;
        d.pericelene = peri;
        d.inclination = inc;
        d.period = period;
        d.epochJD = epoch;
        d.earthLandingLonLatAlt = landing;
        d.translunarJDCorrection = cTl;
        d.insertionJDCorrection = cIns;
        d.transearthJDCorrection = cTe;
    };
    // The last two parameters are finish, then entry, the reverse of relative. Both are plain
    // doubles, so a swap would compile unnoticed.
    auto sampleReturn = [&d](double tl, double ins, double land, double back, double te, double fin, double entry) {
        d.translunarJD = tl;
        d.insertionJD = ins;
        d.moonLandingJD = land;
        d.backLaunchJD = back;
        d.transearthJD = te;
        d.finishJD = fin;
        d.entryJD = entry;
    };
    switch (obj.id()) {
        case 196905903:
            relative(0.11820636574074075, 3.159610763888889, 4.281711805555556, 5.181953587962963, 5.641461574074074,
                     8.127149305555555, 8.137905092592593);
            orbit(111, 106, 178.7, 0.08333333333333333, 2440850.4, {-169.15, 13.32, 1}, 0.003, 0.03, 0);
            lead = 0.25;
            break;
        case 196909903:
            relative(0.12030023148148149, 3.4759648148148146, 4.605974537037037, 5.919303009259259, 7.185611226851853,
                     10.182165393518519, 10.19195601851852);
            orbit(111, 109, 165.6, 0.08333333333333333, 2440546.25, {-165.15, -15.78, 1}, 0.005, -0.007, -0.02);
            lead = 0.25;
            break;
        case 197100803:
            relative(0.10732916666666667, 3.4143599537037037, 4.510524305555555, 5.906712962962963, 6.191693287037038,
                     8.991496527777779, 9.001366898148149);
            orbit(114, 104, 166, 0.08222222222222222, 2440989.36, {-172.65, -27.02, 1}, 0.004, -0.015, 0.037);
            lead = 0.24666666666666667;
            break;
        case 197106303:
            relative(0.12226400462962964, 3.2720682870370372, 4.36283912037037, 7.1509629629629625, 9.325530555555556,
                     12.29091087962963, 12.29991898148148);
            orbit(123, 103, 151.28, 0.08333333333333333, 2441166.3, {-158.13, 26.12, 1}, 0.004, -0.025, 0.03);
            lead = 0.25;
            break;
        case 197203103:
            relative(0.11074560185185185, 3.103100347222222, 4.353877314814815, 7.3137488425925925, 8.348299421296296,
                     11.067719907407408, 11.077141203703704);
            orbit(126, 96, 169.3, 0.0825, 2441431.64, {-156.22, -0.72, 1}, 0.003, 0.037, 0.018);
            lead = 0.2475;
            break;
        case 197209603:
            relative(0.13793564814814815, 3.5933171296296296, 4.598587962962963, 7.723344907407407, 9.75149513888889,
                     12.568495370370371, 12.577766203703703);
            orbit(126, 96, 159.9, 0.0825, 2441666.54, {-166.11, -17.88, 1}, 0.003, -0.003, -0.035);
            lead = 0.2475;
            break;
        case 197007201:
            // The sample returns have no stay in orbit on the way home, so the same date serves
            // for lift-off and transearth injection.
            sampleReturn(L + 0.04861111111111111, 2440846.609722222, 2440849.720833333, 2440850.8215277777,
                         2440850.8215277777, 2440853.851388889, 2440853.840277778);
            orbit(111, 111, 70, 0.08263888888888889, 2440846.5, {68, 47, 1}, 0.009, 0.04, 0.014);
            lead = 0.24791666666666667;
            geometry = 0.6;
            rendezvous = false;
            break;
        case 197200701:
            // Here the translunar date is the launch itself, so the correction of 0.055 day alone
            // gives the launch leg its length. Entry is put 15 minutes before the finish.
            sampleReturn(L, 2441365.5, 2441369.304861111, 2441370.456944444, 2441370.456944444, 2441373.304861111,
                         2441373.304861111 - 0.010416666666666666);
            orbit(100, 100, 65, 0.08263888888888889, 2441365.5, {67, 48, 1}, 0.055, -0.017, 0.014);
            lead = 0.24791666666666667;
            geometry = 0.7;
            rendezvous = false;
            break;
        case 197608101:
            sampleReturn(L, 2443004.4659722224, 2443008.775, 2443009.7256944445, 2443009.7256944445, 2443013.246527778,
                         2443013.246527778 - 0.010416666666666666);
            orbit(115, 115, 120, 0.08263888888888889, 2443004.5, {75, 60, 1}, 0.058, 0.012, 0.014);
            lead = 0.24791666666666667;
            geometry = 0.8;
            rendezvous = false;
            break;
        // Unknown must not return: d would go on with no dates set.
        default: Unknown("Apollo Lander");
    }
    SolarObject& earth = Earth();
    SolarObject& moon = Moon();
    SolarObject& site = Require(parent, missionData);
    BaseSolarObject* earthNode = earth.baseObject();
    BaseSolarObject* moonNode = moon.baseObject();
    const Leg earthLeg = LegOf(earth), moonLeg = LegOf(moon);
    const std::string name = obj.name();

    // The corrected dates are the ones at which segments meet, so the code below uses them in
    // place of the raw three. A correction of 0.003 day is a little over four minutes.
    const double mergeJD = d.translunarJD + d.translunarJDCorrection;
    const double insertion = d.insertionJD + d.insertionJDCorrection;
    const double transearth = d.transearthJD + d.transearthJDCorrection;
    // The descent starts one lead before touchdown, but not before the craft has arrived. For
    // 196905903 the lead wins: launch + 4.2817 - 0.25 = 4.0317, well after insertion at 3.1896.
    const double descentStart = std::max(insertion, d.moonLandingJD - lead);
    // The ascent is given three periods to reach the orbiting ellipse, cut short if departure
    // comes first. For 196905903 it ends at launch + 5.4320, before departure at 5.6415.
    const double meetJD = std::min(transearth, d.backLaunchJD + 3 * d.period);

    // The lunar orbit, its plane turning from the Moon's over one period after arrival and back
    // over the last period before departure.
    const double R = moonNode->Radius();
    const double rp = R * 6371 + d.pericelene, ra = R * 6371 + d.apocelene;
    // Equals (ra - rp) / (ra + rp), so equal heights give a circle. Heights of 106 and 111 km give
    // 5 / (2R + 217) with R in km, roughly 0.0014.
    const double e = 2 / (rp / ra + 1) - 1;
    const double startInclination = StartInclination(d.inclination);
    auto lunar = std::make_shared<DynamicEllipseBodyMath>(
        EllipticalOrbit(rp, e, startInclination, 0, 0, 0, d.period, d.epochJD), BodyMath::EclipticFrame());
    // The smaller of the time since arrival and the time to departure drives the turn. It is half
    // way through in time half a period after insertion, complete after one period, and undone in
    // the same way before transearth. Outside the stay t is clamped to 0, so both arcs meet the
    // ellipse at its starting inclination.
    lunar->GetInclination = [startInclination, inclination = d.inclination, insertion, transearth,
                             period = d.period](double jd) {
        const double t = MathEx::clamp01(std::min(jd - insertion, transearth - jd) / period);
        return startInclination + (inclination - startInclination) * Ease(t);
    };
    auto seleno1 = Segment(name + " seleno1", moonNode, Type::Orbiting, lunar, IsRegular(e), 0, insertion, descentStart);

    // The launch leg gets no orbit to aim for, hence the null pointer. Its axis is corrected with
    // the Moon's leg instead, and this has to happen before the arc below takes the launch leg as
    // its start.
    auto launchLeg = std::make_shared<LaunchBodyMath>(earthLeg, nullptr, L, mergeJD, LaunchLonLatAlt(missionData),
                                                      SiteInclination(missionData));
    launchLeg->SetAxisCorrection(*moonLeg);
    auto launch1 = Segment(name + " launch1", earthNode, Type::Orbiting, launchLeg, false, 0, L, mergeJD);
    auto arc = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, launchLeg, lunar, mergeJD, insertion, geometry);
    auto spline1 = Segment(name + " spline1", earthNode, Type::Passing, arc, false, 0, mergeJD, insertion);

    auto surface = CreateStationary(missionData, site);
    // The surface segment lasts from touchdown to lift-off. Its leg is also the end of the descent
    // and the start of the ascent, which keeps the craft on the same spot in all three.
    surface->startJD = d.moonLandingJD;
    surface->finishJD = d.backLaunchJD;
    const Leg surfaceLeg = surface->bodyMath;
    auto descent = std::make_shared<LandingBodyMath>(moonLeg, lunar, surfaceLeg, descentStart, d.moonLandingJD);
    auto landing1 = Segment(name + " landing1", moonNode, Type::Orbiting, descent, false, 0, descentStart, d.moonLandingJD);
    Orbits result{launch1, spline1, seleno1, landing1, surface};

    // From the Moon towards the Earth at entry.
    const Vector3D dir = -Unit(moonLeg->GetPosition(d.entryJD));
    // With a rendezvous, the ascent climbs to the lunar ellipse, the craft stays on it until
    // transearth and an arc leads to the entry leg. Without one, the craft goes directly from the
    // surface to the Earth and the lunar ellipse is not used again.
    if (rendezvous) {
        auto ascent = std::make_shared<LaunchBodyMath>(moonLeg, surfaceLeg, lunar, d.backLaunchJD, meetJD);
        auto launch2 = Segment(name + " launch2", moonNode, Type::Orbiting, ascent, false, 0, d.backLaunchJD, meetJD);
        // seleno2 is made from seleno1, so it follows the same ellipse; the dates must then be
        // reset, or it would repeat the span before the landing.
        auto seleno2 = std::make_shared<SolarOrbit>(name + " seleno2", *seleno1);
        seleno2->startJD = meetJD;
        seleno2->finishJD = transearth;
        // The entry leg comes before the arc, which needs it as its far end. It starts in the
        // direction from the Moon to the Earth at entry.
        auto home = std::make_shared<LandingBodyMath>(earthLeg, d.earthLandingLonLatAlt, dir, d.entryJD, d.finishJD);
        auto landing2 = Segment(name + " landing2", earthNode, Type::Orbiting, home, false, 0, d.entryJD, d.finishJD);
        auto back = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, lunar, home, transearth, d.entryJD, 1);
        auto spline2 = Segment(name + " spline2", earthNode, Type::Passing, back, false, 0, transearth, d.entryJD);
        result.insert(result.end(), {launch2, seleno2, spline2, landing2});
        return result;
    }
    // The sample returns climb straight up and fall back to their landing place on the Earth.
    const Vector3D P = surfaceLeg->GetPosition(d.backLaunchJD);
    // The landing place turns with the Earth, so its direction is taken at the finish date.
    const Vector3D Lp = (LaunchBodyMath::LocalRotation(*earthLeg, d.finishJD) *
                         MathEx::LonLatDegToDecart(d.earthLandingLonLatAlt.x, d.earthLandingLonLatAlt.y)) *
                        MagicStationaryLift;
    // The climb lasts 0.1 day, or 2.4 hours, after which the arc to the Earth takes over.
    const double climbEnd = d.backLaunchJD + 0.1;
    auto climb = std::make_shared<TwoPointSplineBodyMath>(moonLeg, P, P, 1.5 * P, 10 * P, d.backLaunchJD, climbEnd);
    auto launch2 = Segment(name + " launch2", moonNode, Type::Passing, climb, false, 0, d.backLaunchJD, climbEnd);
    // The final velocity adds a part along the line from the Moon to the Earth and a smaller one
    // straight down onto the landing place. The arc stops in that fixed point with no leg beyond
    // it, so its validity is closed at the finish.
    auto back = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, climb, Lp, 10 * dir - 5 * Lp, climbEnd, d.finishJD, 1);
    back->SetMaxValidDate(d.finishJD);
    result.push_back(launch2);
    result.push_back(Segment(name + " spline2", earthNode, Type::Passing, back, false, 0, climbEnd, d.finishJD));
    return result;
}

// ---- LRO --------------------------------------------------------------------------------------

OrbitBuilder::Orbits LroOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                   SolarObject* parent) {
    SolarObject& earth = Earth();
    SolarObject& moon = Moon();
    SolarObject& body = Require(parent, missionData);
    BaseSolarObject* earthNode = earth.baseObject();
    auto table = SplineTable("MissionOrbits/" + obj.name());
    // The table's first and last dates set the joints: launch before F, the table from F to T,
    // then half a day of blending.
    const double F = table->FirstJD(), T = table->LastJD();
    auto spline = Segment(obj.name() + " spline", earthNode, Type::Passing, table, false, 0, F, T);
    auto launch = CreateLaunch(missionData, *earthNode, table, F);
    // The elements of the lunar orbit are read in the frame of the Earth's equator, and its start
    // is moved to where the blend ends.
    auto lunar = CreateOrbiting(missionData, body, earthNode->EquatorFrame());
    lunar->startJD = T + 0.5;
    // The end of the table and the ellipse from the record come from different sources and need
    // not coincide at T. The blend leads from one to the other over 12 hours, where a direct
    // change could make the craft jump. Its span must match the shifted start of the lunar
    // segment.
    auto blend = std::make_shared<MergeEllipseBodyMath>(LegOf(moon), table, lunar->bodyMath, T, T + 0.5);
    auto merge = Segment(obj.name() + " merge", moon.baseObject(), Type::Orbiting, blend, lunar->regularOrbit, 0, T,
                         T + 0.5);
    return {launch, spline, merge, lunar};
}

// ---- ARTEMIS ----------------------------------------------------------------------------------

OrbitBuilder::Orbits ArtemisOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                       SolarObject*) {
    SolarObject& earth = Earth();
    SolarObject& moon = Moon();
    BaseSolarObject* earthNode = earth.baseObject();
    const std::string name = obj.name();
    const double L = missionData.launchJD;
    const double finishLaunchJD = L + 0.06;
    // The offset in mean anomaly, in degrees, separates the craft of this builder from the first
    // ellipse. Any id other than 200700403 gets -18.
    const double phase = obj.id() == 200700403 ? 48 : -18;

    auto table = SplineTable("MissionOrbits/" + name);
    auto earthEllipses = EllipseTable("MissionOrbits/" + name + "EarthElements");
    auto lunarEllipses = EllipseTable("MissionOrbits/" + name + "MoonElements");
    auto spline = Segment(name + " spline", earthNode, Type::Passing, table, false, 0, table->FirstJD(), table->LastJD());
    // This segment also begins at finishLaunchJD and so overlaps start until the first tabulated
    // date; start stands ahead of it in the returned list.
    auto geo = Segment(name + " geo", earthNode, Type::Orbiting, earthEllipses,
                       IsRegular(earthEllipses->MaxEccentricity()), 0, finishLaunchJD, table->FirstJD());

    // The craft starts `phase` degrees off the first tabulated ellipse and slides onto it.
    const double earthEllipsesJD = earthEllipses->FirstJD();
    const EllipticalOrbit& first = earthEllipses->FirstOrbit();
    // Works on a copy, since first refers to the orbit inside the table, which has to keep its own
    // anomaly.
    EllipticalOrbit drifted(first);
    drifted.meanAnomalyAtEpoch += phase;
    auto drift = std::make_shared<DynamicEllipseBodyMath>(drifted, BodyMath::EclipticFrame());
    // The offset shrinks evenly from the end of launch to the table's first date: 48 degrees, 24
    // at half time, then 0, so the craft passes onto the tabulated ellipse without a step. The
    // table must begin later than launch + 0.06 day, because the difference is the divisor.
    drift->GetMeanAnomalyInEpoch = [from = drifted.meanAnomalyAtEpoch, to = first.meanAnomalyAtEpoch, finishLaunchJD,
                                    earthEllipsesJD](double jd) {
        const double t = MathEx::clamp01((jd - finishLaunchJD) / (earthEllipsesJD - finishLaunchJD));
        return (1 - t) * from + t * to;
    };
    auto start = Segment(name + " start", earthNode, Type::Orbiting, drift, IsRegular(drifted.eccentricity), 0,
                         finishLaunchJD, earthEllipsesJD);

    // The lunar orbit runs on for at least a year past the moment of building, even where the
    // table ends earlier, so this date depends on the clock.
    const double lunarEnd = std::max(lunarEllipses->LastJD(), TimeManager::Instance().NowJD() + 365);
    auto lunar = Segment(name + " lunar", moon.baseObject(), Type::Orbiting, lunarEllipses,
                         IsRegular(lunarEllipses->MaxEccentricity()), 0, table->LastJD(), lunarEnd);
    // Adjusts the end of the table to the lunar ellipses at the date where they take over. The
    // spline segment was built on this same table object, so it follows the corrected path.
    table->FinishCorrection(*lunarEllipses, table->LastJD(), 1);

    // The launch ends on the drifting ellipse rather than on the tabulated one, so drift needs its
    // anomaly function before this point.
    auto launchLeg = std::make_shared<LaunchBodyMath>(LegOf(earth), drift, L, finishLaunchJD,
                                                      LaunchLonLatAlt(missionData), 0);
    auto launch = Segment(name + " launch", earthNode, Type::Orbiting, launchLeg, false, 0, L, finishLaunchJD);
    return {launch, start, geo, spline, lunar};
}

}  // namespace Tarq::Sky
