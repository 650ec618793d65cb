/*
 * Builds the segment lists of craft that stay around the Earth: satellites and stations, flights
 * that come back to a landing site, and orbits given by a record's elements. The first two set up
 * the orbit leg completely and then fit a launch to it, since the launch takes that leg as its
 * target; the last one makes the launch on its own and bridges the difference with a merge leg.
 * Segments are returned in flight order and share their boundary dates. Functions installed on a
 * leg make its elements change with the date, and they capture by value because they outlive the
 * builder call.
 */
#include "missions/builders/EarthOrbitBuilders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/LandingBodyMath.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/MergeEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/TwoPointEllipseBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "math/MathEx.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using Astronomy::BodyMath;
using Astronomy::DynamicEllipseBodyMath;
using Astronomy::LandingBodyMath;
using Astronomy::LaunchBodyMath;
using Astronomy::MergeEllipseBodyMath;
using Astronomy::SplineBodyMath;
using Astronomy::TwoPointEllipseBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

// 0.007 days is about 10 minutes.
constexpr double kLaunchLength = 0.007;  // days from lift-off to orbit

// Makes a new leg on each call, so functions that a caller installs on it affect no other craft.
std::shared_ptr<DynamicEllipseBodyMath> EquatorEllipse(const EllipticalOrbit& e) {
    return std::make_shared<DynamicEllipseBodyMath>(e, BodyMath::EquatorFrame());
}

}  // namespace

// ---- Sputnik ----------------------------------------------------------------------------------

OrbitBuilder::Orbits SputnikOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject*) {
    struct Values {
        // In the order the EllipticalOrbit constructor takes them: pericentre distance in
        // kilometres, eccentricity, four angles in degrees, and the period in days. The first
        // row's 0.0668 days is 96.2 minutes.
        double q, e, i, node, w, M, P;
    };
    Values v{};
    switch (obj.id()) {
        case 195700102: v = {6586, 0.05201, 65.1, -20, 45, 5, 0.06680555555555556}; break;
        case 195800101: v = {6729, 0.14, 33.24, 51, 90, -25, 0.07972222222222222}; break;
        case 198601701: v = {6549, 0.010650351234987537, 51.6, 120, 45, 20, 0.06194444444444445}; break;
        case 199703701: v = {7156.5, 0.00033524703515904554, 98.5, 140, 0, 40, 0.06979166666666667}; break;
        case 200900301: v = {6900, 0, 82.44, -2, 0, 65, 0.06624305555555556}; break;
        case 201006204: v = {6994, 0.002211284685070262, 71.9761, -100, 0, 60, 0.06767361111111111}; break;
        case 201105301: v = {6706, 0.0029735355337496285, 42.7393, 235, 0, 75, 0.06353785588345016}; break;
        // An unlisted id leaves v filled with zeros, period included, so it goes to Unknown
        // instead of into an ellipse.
        default: Unknown("Sputnik");
    }
    SolarObject& earth = Earth();
    BaseSolarObject* node = earth.baseObject();
    const Leg earthLeg = LegOf(earth);
    const double L = missionData.launchJD, S = missionData.stopJD;
    const std::string name = obj.name();

    auto main = EquatorEllipse(EllipticalOrbit(v.q, v.e, v.i, v.node, v.w, v.M, v.P, L));
    main->SetMaxValidDate(S);
    double orbitFinishJD = S;
    if (obj.id() == 198601701) {
        // Mir: the plane and the phase drift over the mission; during the last revolution the
        // orbit turns circular and in the last sixth of it the pericentre sinks to 6421 km.
        const double e = v.e, P = v.P;
        auto u = [L, S](double jd) { return (jd - L) / (S - L); };
        // Stays at e until one period before S, then falls linearly to 0 at S. The clamp keeps
        // earlier dates from raising it above e.
        main->GetEccentricity = [S, P, e](double jd) { return MathEx::clamp01((S - jd) / P) * e; };
        // From 120 degrees at launch to 250 at the stop. The next line does the same for the mean
        // anomaly, from 20 to 90.
        main->GetAscendingNode = [u](double jd) { return u(jd) * 250 + 120 * (1 - u(jd)); };
        main->GetMeanAnomalyInEpoch = [u](double jd) { return u(jd) * 90 + 20 * (1 - u(jd)); };
        main->GetPericenter = [S, P](double jd) {
            // a is 1 until a sixth of a period, about 15 minutes, before S and falls to 0 at S
            // along a sine. Half-way through that stretch a is 0.707 and the pericentre about 6511
            // km, so the sinking starts gently and gets faster.
            const double a = std::sin(MathEx::clamp01((S - jd) * 6 / P) * std::numbers::pi / 2);
            return (1 - a) * 6421 + a * 6549;
        };
    }
    constexpr double raisedUntil = 2457704;
    if (obj.id() == 201105301) {
        // Tiangong-1: the orbit is raised until 2457704, then blends into the final decaying orbit.
        orbitFinishJD = raisedUntil;
        // Linear from 6706 km at launch to 6731 km at raisedUntil, passing 6718.5 km half-way.
        // raisedUntil is a compile-time constant and needs no capture.
        main->GetPericenter = [L](double jd) {
            const double u = (jd - L) / (raisedUntil - L);
            return 6731 * u + 6706 * (1 - u);
        };
    }
    // For most ids this runs to the stop date; for 201105301 orbitFinishJD was cut short above to
    // leave room for the merge and the final leg.
    auto geo = Segment(name + " geo", node, Type::Orbiting, main, IsRegular(v.e), 0, L + kLaunchLength, orbitFinishJD);
    // The launch aims at main, so the functions that vary its elements are installed before this
    // line.
    auto launch = std::make_shared<LaunchBodyMath>(earthLeg, main, L, L + kLaunchLength, LaunchLonLatAlt(missionData), v.i);
    Orbits result{Segment(name + " launch", node, Type::Orbiting, launch, false, 0, L, L + kLaunchLength), geo};
    if (obj.id() != 201105301) return result;

    constexpr double startFinishJD = 2458196, finishEpochJD = 2458210.1715856483;
    auto last = EquatorEllipse(EllipticalOrbit(6515, 0.0006135910415707931, 42.7393, 196.1141, 335.0657, 25.0237,
                                               0.060627370459118014, finishEpochJD));
    last->SetMinValidDate(startFinishJD);
    last->SetMaxValidDate(S);
    // A quarter cosine over about 14.2 days: 6591 km at startFinishJD, about 6569 km half-way and
    // 6515 km at the epoch. Past the epoch c turns negative and the pericentre goes on sinking
    // below 6515 km.
    last->GetPericenter = [](double jd) {
        const double c = std::cos((jd - startFinishJD) * (std::numbers::pi / 2) / (finishEpochJD - startFinishJD));
        return c * 6591 + (1 - c) * 6515;
    };
    // The merge reads the final leg through the cache its segment gives it.
    auto finish = Segment(name + " finish", node, Type::Orbiting, last, true, 0, startFinishJD, S);
    auto merge = std::make_shared<MergeEllipseBodyMath>(earthLeg, main, last, raisedUntil, startFinishJD);
    // Pushed before finish, although finish was built first, because the list is in flight order.
    result.push_back(Segment(name + " merge", node, Type::Orbiting, merge, geo->regularOrbit, 0, raisedUntil, startFinishJD));
    result.push_back(finish);
    return result;
}

// ---- Vostok -----------------------------------------------------------------------------------

namespace {

// Position and velocity of a leg relative to the Earth's leg.
struct State {
    // X is the position and S the velocity, named as in the Set functions that fill them.
    Vector3D X, S;
};

State Start(const OrbitBuilder::Leg& earth, const OrbitBuilder::Leg& leg, double t) {
    State s;
    TwoPointSplineBodyMath::SetStartXS(*earth, *leg, t, s.X, s.S);
    return s;
}

State Finish(const OrbitBuilder::Leg& earth, const OrbitBuilder::Leg& leg, double t) {
    State s;
    TwoPointSplineBodyMath::SetFinishXS(*earth, *leg, t, s.X, s.S);
    return s;
}

// The angle is in radians: 0.3141592653589793 turns by 18 degrees.
QuaternionD R(double angle, const Vector3D& axis) { return QuaternionD::AngleAxis(angle, axis); }

// Multiplies a vector from the Earth's centre: 0.003139 of a radius of 6371 km is 20 km.
constexpr double kTwentyKm = 1.003139224611521;  // lifts a point 20 km above the site
constexpr double kMinute = 0.0006944444444444445;

}  // namespace

OrbitBuilder::Orbits VostokOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                      SolarObject* parent) {
    const int id = missionData.id;
    // Checked up front because the switch below has no default: an unlisted id would leave orbit
    // null and the dates at 0.
    if (id != 196101201 && id != 198103401 && id != 198810001 && id != 201407701 && id != 201510001) Unknown("Vostok");
    SolarObject& earth = Earth();
    SolarObject& site = Require(parent, missionData);
    BaseSolarObject* node = earth.baseObject();
    const Leg earthLeg = LegOf(earth);
    const double L = missionData.launchJD, S = missionData.stopJD;
    const std::string name = obj.name();
    const Vector3D launchPoint = LaunchLonLatAlt(missionData);

    // orbitJD is when the launch reaches orbit, T when the craft leaves it. Each case sets both,
    // together with the inclination and the leg.
    double orbitJD = 0, T = 0, inclination = 0;
    Leg orbit;
    // The orbit is raised during its first half revolution after insertion.
    auto raised = [&orbitJD](DynamicEllipseBodyMath& leg, double peri1, double peri2, double period) {
        const double from = orbitJD;
        leg.GetPericenter = [from, peri1, peri2, period](double jd) {
            // k reaches 1 after half a period and stays there. For 6521 to 6611 km and a period of
            // 89.8 minutes, the pericentre is 6566 km a quarter revolution after insertion.
            const double k = MathEx::clamp01((jd - from) * 2 / period);
            return peri1 * (1 - k) + k * peri2;
        };
    };
    switch (id) {
        case 196101201: {
            // This case uses absolute dates, 68 minutes apart, where the others count from the
            // launch date. The ellipse's epoch is still L.
            orbitJD = 2437401.761805556;
            T = 2437401.809027778;
            inclination = 64.95;
            auto e = std::make_shared<EllipticalOrbit>(6540, 0.01102, 64.95, -35, 53, 0, 0.06204166666666667, L);
            orbit = std::make_shared<BodyMath>(e, nullptr, earthLeg);
            break;
        }
        case 198103401: {
            orbitJD = L + 0.0061342592592592594;
            T = L + 2.249236111111111;
            inclination = 40.3;
            auto leg = EquatorEllipse(EllipticalOrbit(6521, 0.0008312551953449709, 40.3, 260, 45, 0, 0.06236111111111111, L));
            raised(*leg, 6521, 6611, 0.06236111111111111);
            orbit = leg;
            break;
        }
        case 198810001: {
            orbitJD = L + 0.005555555555555556;
            T = L + 0.125;
            inclination = 51.6;
            auto leg = EquatorEllipse(EllipticalOrbit(6521, 0.0006795016987542468, 51.6, 110, 60, 0, 0.06238425925925926, L));
            raised(*leg, 6521, 6618, 0.06238425925925926);
            orbit = leg;
            break;
        }
        case 201407701: {
            orbitJD = L + 0.012256944444444445;
            T = L + 0.17616898148148147;
            inclination = 28.8;
            // Two revolutions, the second 1.3561056339428623^1.5 times as long as the first.
            constexpr double ecc1 = 0.050905515876032335, ecc2 = 0.3001323345553209;
            const double D = T - L;
            // D is the sum of both periods, so the first is D / (1 + ratio). With D at 253.7
            // minutes and a ratio of 1.579, the revolutions last about 98.4 and 155.3 minutes.
            const double P1 = D / (std::pow(1.3561056339428623, 1.5) + 1);
            auto leg = EquatorEllipse(EllipticalOrbit(6556.0741, ecc1, 28.8, 95, 80, 0, P1, L));
            // The spans between these dates are P1, D - P1 and D - P1 again, so the last one
            // repeats the second revolution.
            leg->SetEpoches({L, L + P1, T, T + D - P1});
            const double second = L + P1;
            // The change falls on a pericentre passage, and both ellipses have the same pericentre
            // distance, so the position doesn't jump. The axis ratio (1 - ecc1) / (1 - ecc2) is
            // 1.3561, which to the power 1.5 gives the ratio of the periods by Kepler's third law.
            leg->GetEccentricity = [second](double jd) { return jd < second ? ecc1 : ecc2; };
            const QuaternionD frame1 = EllipticalOrbit::PlaneRotation(28.8, 95, 80);
            const QuaternionD frame2 = EllipticalOrbit::PlaneRotation(28.8, 80, 95);
            leg->GetPlaneRotation = [frame1, frame2, L, T](double jd) {
                // Turns the plane evenly over the whole flight. The inclination is 28.8 degrees at
                // both ends, while the node goes from 95 to 80 and the argument of pericentre from
                // 80 to 95.
                return QuaternionD::Slerp(frame1, frame2, (jd - L) / (T - L));
            };
            orbit = leg;
            break;
        }
        case 201510001: {
            orbitJD = L + 0.009594907407407408;
            T = L + 0.044444444444444446;
            inclination = 5.4;
            const double lambda = launchPoint.x;
            // Lengths are in Earth radii: A lies about 412 km above the surface and B, where the
            // landing takes over, about 120 km. Subtracting lambda counts the longitudes from the
            // launch site's meridian.
            const Vector3D A = MathEx::LonLatDegToDecart(20 - lambda, 5.4) * 1.0646680269973317;
            const Vector3D B = MathEx::LonLatDegToDecart(140 - lambda, Elements(missionData).Latitude) * 1.0188353476691256;
            auto leg = std::make_shared<TwoPointEllipseBodyMath>(A, B, L + 0.022916666666666665, T);
            // The arc hangs on the Earth as it stood at launch.
            leg->orbitFrame = node->GetLocalRotation(L);
            orbit = leg;
            break;
        }
    }
    auto geo = Segment(name + " geo", node, Type::Orbiting, orbit, true, 0, orbitJD, T);
    // Built only after the switch, since it aims at the finished orbit leg at orbitJD.
    auto launchLeg = std::make_shared<LaunchBodyMath>(earthLeg, orbit, L, orbitJD, launchPoint, inclination);
    auto launch = Segment(name + " launch", node, Type::Orbiting, launchLeg, false, 0, L, orbitJD);

    // All ids but these two come down on a landing leg from T to S and are done here; the other
    // two glide to a runway.
    if (id != 198103401 && id != 198810001) {
        auto landing = std::make_shared<LandingBodyMath>(earthLeg, orbit, StationaryLonLatAlt(missionData, site), T, S);
        return {launch, geo, Segment(name + " landing", node, Type::Orbiting, landing, false, 0, T, S)};
    }

    // The glide to the runway through hand-placed points near the site.
    auto runway = CreateStationary(missionData, site);
    const Leg siteLeg = runway->bodyMath;
    std::vector<Vector3D> X, V;
    std::vector<double> t;
    if (id == 198103401) {
        // The orbit's end, then 12 minutes and 1 minute before touchdown, then touchdown.
        t = {T, S - 0.008333333333333333, S - kMinute, S};
        State s0 = Start(earthLeg, orbit, t[0]);
        // The site's place 4 minutes before touchdown serves as the craft's place 12 minutes
        // before it. At that moment the point is 8 minutes of the Earth's rotation, or 2 degrees,
        // ahead of the site.
        State s1 = Start(earthLeg, siteLeg, S - 0.002777777777777778);
        s1.X = s1.X * kTwentyKm;
        s1.S = 2.6 * (R(0.3141592653589793, s1.X) * s1.S);
        State s3 = Start(earthLeg, siteLeg, t[3]);
        // Turns the site's velocity by 144 degrees about the vertical, which sets the heading at
        // touchdown.
        s3.S = R(2.5132741228718345, s3.X) * s3.S;
        // Taking off a part of the position vector adds a sink rate: 0.4 Earth radii a day is
        // about 29 metres per second.
        s3.S = s3.S - 0.4 * s3.X;
        const Vector3D S2 = s3.S;
        // One minute back from touchdown at the mean of both velocities. They are equal here, so
        // the final minute is flown straight at constant speed.
        const Vector3D X2 = s3.X - (S2 + s3.S) * (kMinute / 2);
        X = {s0.X, s1.X, X2, s3.X};
        V = {s0.S, s1.S, S2, s3.S};
    } else {
        const double t2 = S - 0.006944444444444444;
        // The orbit's end, then 12, 10 and 1 minutes before touchdown, then touchdown.
        t = {L + 0.125, t2 - 0.001388888888888889, t2, S - kMinute, S};
        State s0 = Start(earthLeg, orbit, t[0]);
        // Taken from the site 3 minutes before touchdown but used 10 minutes before it, so the
        // point lies 7 minutes of rotation ahead of the site.
        State s2 = Start(earthLeg, siteLeg, S - 0.0020833333333333333);
        s2.X = s2.X * kTwentyKm;
        // Taken before s2.S is turned on the next line, so the first glide point still heads the
        // way the site moves; the second heads 63 degrees away from that.
        const Vector3D S1 = 2.5 * s2.S;
        s2.S = 3 * (R(-1.0995574287564276, s2.X) * s2.S);
        // Steps two minutes back from the second point at the mean of both velocities, so place
        // and speed agree along the curve.
        const Vector3D X1 = s2.X - (S1 + s2.S) * (0.001388888888888889 / 2);
        State s4 = Finish(earthLeg, siteLeg, t[4]);
        // Half a turn about the vertical: the craft lands against the direction in which the
        // Earth's rotation carries the site.
        s4.S = R(std::numbers::pi, s4.X) * s4.S;
        s4.S = s4.S - 0.6 * s4.X;
        // A minute before touchdown the craft flies 1.5 times as fast, so the step back on the
        // next line uses 1.25 times the final velocity.
        const Vector3D S3 = 1.5 * s4.S;
        const Vector3D X3 = s4.X - (S3 + s4.S) * (kMinute / 2);
        X = {s0.X, X1, s2.X, X3, s4.X};
        V = {s0.S, S1, s2.S, S3, s4.S};
    }
    // Read before t is moved into the spline on the next line, which may leave it empty.
    const double last = t.back();
    auto glide = std::make_shared<SplineBodyMath>(std::move(X), std::move(V), std::move(t));
    glide->SetMaxValidDate(last);
    auto airplane = Segment(name + " airplane", node, Type::Orbiting, glide, false, 0, T, S);
    // The segment owns the function: a plain pointer back to it cannot dangle.
    const SolarOrbit* segment = airplane.get();
    // A shared pointer captured here would make the segment own itself, and it would never be
    // freed.
    airplane->GetSelfRotation = [segment](double jd) { return GetShuttleRotation(*segment, jd); };
    return {launch, geo, airplane};
}

// Points the craft along its path with its top away from the Earth, then rolls it into the coming
// turn. The heading is the difference between two positions 4.32 seconds apart, so the leg is also
// read slightly before JD.
QuaternionD VostokOrbitBuilder::GetShuttleRotation(const SolarOrbit& solarOrbit, double JD) {
    Astronomy::IBodyMath& G = *solarOrbit.bodyMath;
    const Vector3D p = G.GetPosition(JD);
    const Vector3D v = Unit(p - G.GetPosition(JD - 0.00005));
    const Vector3D n = Unit(p);
    // The outward direction less its part along the flight, which makes up perpendicular to v. It
    // needs a path that isn't straight up or down.
    const Vector3D up = Unit(n - v * Vector3D::Dot(v, n));
    // Looks 86.4 seconds ahead but not past the segment's end. At the end itself, ahead equals v,
    // so the bank is 0 and the craft touches down level.
    const double t = std::min(solarOrbit.finishJD, JD + 0.001);
    const Vector3D ahead = Unit(G.GetPosition(t) - G.GetPosition(t - 0.00005));
    // In level flight the product is the sine of the angle the heading turns through in those 86.4
    // seconds, so a turn of 10 degrees gives a bank of 10 degrees.
    const double bank = std::clamp(Asin(Vector3D::Dot(up, Vector3D::Cross(ahead, v))), -std::numbers::pi / 2,
                                   std::numbers::pi / 2);
    // The bank grows from 0 over the segment's first 86.4 seconds, so the craft doesn't snap into
    // a roll. The look rotation is applied first and the roll about v after it.
    return R(bank * MathEx::clamp01((JD - solarOrbit.startJD) / 0.001), v) * QuaternionD::LookRotation(v, up);
}

// ---- Geocentric -------------------------------------------------------------------------------

OrbitBuilder::Orbits GeocentricOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                          SolarObject*) {
    const OrbitData& o = PositiveElements(missionData);
    SolarObject& earth = Earth();
    BaseSolarObject* node = earth.baseObject();
    const Leg earthLeg = LegOf(earth);
    const double L = missionData.launchJD, S = missionData.stopJD;
    const double mergeJD = L + kLaunchLength;
    const std::string name = obj.name();
    const double e = o.Eccentricity, P = o.Period;

    // The record gives the semi-major axis while the ellipse takes the pericentre distance, hence
    // the conversion.
    auto ellipse = std::make_shared<EllipticalOrbit>(Astronomy::AstroConstants::Pericenter(o.SemiMajorAxis, e), e,
                                                     o.Inclination, o.AscendingNode, o.ArgOfPericenter, o.MeanAnomaly,
                                                     P, o.Epoch);
    auto orbit = std::make_shared<BodyMath>(ellipse, nullptr, BodyMath::EquatorFrame(), earthLeg);
    // Nearly circular orbits keep this date and merge over one day; others move it to a pericentre
    // below.
    double T0 = mergeJD + 1;
    if (e > 0.1) {
        // The first pericentre passage after the merge, by halving steps down to a minute.
        auto r2 = [&orbit](double jd) { return orbit->GetPosition(jd).sqrMagnitude(); };
        // Squared distances order the same way as distances. Each round tries half a step to
        // either side and keeps a closer point. For a 12-hour period the probes lie 6 hours away,
        // then 3, and so on until the step d is under a minute.
        double c = r2(T0);
        for (int n = 0; n < 20; ++n) {
            const double d = P / std::pow(2.0, n);
            if (d < kMinute) break;
            for (int j : {-1, 1}) {
                const double probe = T0 + j * d / 2;
                const double r = r2(probe);
                if (r < c) {
                    T0 = probe;
                    c = r;
                }
            }
        }
        // Takes off whole periods: with a period of 0.5 days, a passage 1.1 days after the merge
        // date becomes the one 0.1 days after it.
        T0 = mergeJD + MathEx::Remainder(T0 - mergeJD, P);
    }
    auto orbitSegment = Segment(name, node, Type::Orbiting, orbit, IsRegular(e), 1, T0, S);
    auto launch = EarthLaunch(name, missionData, mergeJD, SiteInclination(missionData), nullptr);
    const Leg launchLeg = launch->bodyMath;
    // Leads from the launch leg at mergeJD to the orbit at T0, because the launch was made without
    // reference to that orbit.
    auto merge = std::make_shared<MergeEllipseBodyMath>(earthLeg, launchLeg, orbit, mergeJD, T0);
    return {launch, Segment(name + " merge", node, Type::Orbiting, merge, orbitSegment->regularOrbit, 1, mergeJD, T0),
            orbitSegment};
}

}  // namespace Tarq::Sky
