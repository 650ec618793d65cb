/*
 * Turns a mission record and a comet into a list of segments that follow one another in time, each
 * with its own leg. The override taking a parent checks that it is a comet, builds through the
 * overload taking the comet, and passes the result to KeepInStep, which calls that same overload
 * again whenever the comet's orbit changes. That overload therefore works from the record and the
 * comet alone and leaves the mission object untouched. The lander also needs its carrier's leg at
 * release, so the carrier has to be there before the lander is built.
 */
#include "missions/builders/CometOrbitBuilders.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/MathEx.h"
#include "missions/MissionSolarObject.h"
#include "sky/BaseSolarObject.h"
#include "sky/IObjects.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using Astronomy::BodyMath;
using Astronomy::DynamicEllipseBodyMath;
using Astronomy::StationaryBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

constexpr double pi = std::numbers::pi;

// The parent must be a comet: the packaged records that name the Sun are left out.
SolarObject& RequireComet(SolarObject* parent, const MissionData& missionData) {
    // A null parent is reported with the id the record asks for, or -1 when the record has no
    // orbit data, before anything reads the comet.
    SolarObject& comet = [&]() -> SolarObject& {
        if (!parent)
            throw MissionBuildError(MissionBuildError::Reason::MissingBody,
                                    "no comet " + std::to_string(missionData.OrbitData ? missionData.OrbitData->ParentID : -1));
        return *parent;
    }();
    if (comet.type() != SkyObjectType::Comet)
        throw MissionBuildError(MissionBuildError::Reason::MissingBody, "the parent " + comet.name() + " is no comet");
    return comet;
}

// The comet's leg in force at jd.
OrbitBuilder::Leg LegAt(SolarObject& comet, double jd) {
    SolarOrbit* segment = comet.baseObject()->OrbitByJD(jd);
    if (!segment || !segment->bodyMath)
        throw MissionBuildError(MissionBuildError::Reason::MissingBody, comet.name() + " has no orbit at " + std::to_string(jd));
    return segment->bodyMath;
}

// Builds with build and keeps the mission in step with the comet: when the comet's orbit is
// replaced, the chain is built again. One subscription per mission object, dropped with it; a
// rebuild that fails keeps the old chain and logs why.
template <typename Builder>
OrbitBuilder::Orbits KeepInStep(IObjects& objects, SolarObject& obj, const MissionData& missionData, SolarObject& comet,
                                OrbitBuilder::Orbits orbits) {
    auto* mission = dynamic_cast<MissionSolarObject*>(&obj);
    // An object of another kind has nowhere to keep the subscription, so it gets its chain without
    // rebuilds.
    if (!mission) return orbits;
    BaseSolarObject* cometNode = comet.baseObject();
    // The record is copied because the callback outlives this call. The registry, the mission and
    // the comet are only referred to, so they must live as long as the subscription does.
    mission->SetRebuild(cometNode->OrbitsNeedToUpdate.Subscribe([&objects, mission, record = missionData, &comet] {
        try {
            Builder builder(objects);
            // The whole chain is built into a local first; if that throws, the mission's list has
            // not been touched.
            OrbitBuilder::Orbits rebuilt = builder.CreateOrbits(record, comet);
            mission->baseObject()->orbits = std::move(rebuilt);
            // The pointer to the resting segment must come from the new list, since the old list
            // has just been replaced. A chain without such a segment sets null.
            SolarOrbit* stationary = nullptr;
            for (const auto& s : mission->baseObject()->orbits)
                if (s->orbitType == Type::Stationary) {
                    stationary = s.get();
                    break;
                }
            mission->SetStationaryOrbit(stationary);
            mission->CountRebuild();
        } catch (const std::exception& e) {
            Engine::Log::Error("OrbitBuilder.Rebuild: " + mission->name() + " kept its chain: " + e.what());
        }
    }));
    return orbits;
}

}  // namespace

// ---- Rosetta ----------------------------------------------------------------------------------------

Vector3D RosettaOrbitBuilder::GetValue(double jd, std::span<const Vector3D> data) {
    // Keys must be in ascending date order. The whole vector is blended, so x comes back eased too
    // and is not jd: between {10, 100, 0.9} and {20, 80, 0} at 12.5 the weight is 0.146, which
    // gives y = 97.07 and x = 11.46. An empty schedule gives zero.
    if (data.empty()) return Vector3D::zero;
    if (jd < data.front().x) return data.front();
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        const Vector3D& a = data[i];
        const Vector3D& b = data[i + 1];
        // Half open, so a key's own date starts the next interval with weight 0 and returns that
        // key exactly. An interval that matches has b.x above a.x, so the division cannot be by
        // zero; the last key's date matches none and falls through to the end.
        if (a.x <= jd && jd < b.x) {
            const double w = Ease((jd - a.x) / (b.x - a.x));
            return a * (1 - w) + b * w;
        }
    }
    return data.back();
}

OrbitBuilder::Orbits RosettaOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                       SolarObject* parent) {
    SolarObject& comet = RequireComet(parent, missionData);
    // The chain is built while the arguments are evaluated, so a first build that throws leaves no
    // subscription behind.
    return KeepInStep<RosettaOrbitBuilder>(Objects, obj, missionData, comet, CreateOrbits(missionData, comet));
}

OrbitBuilder::Orbits RosettaOrbitBuilder::CreateOrbits(const MissionData& missionData, SolarObject& comet) {
    constexpr double arrival = 2456875.879467593, stillJD = 2456998, maneurJD = 2457655.875,
                     descentJD = 2457661.3680555555;
    // Static because the functions given to the orbit leg read it long after this call has
    // returned.
    static const std::vector<Vector3D> data{
        {arrival, 100, 0.9},        {2456887, 100, 0},         {2456890, 80, 0},           {2456894, 50, 0},
        {2456904, 50, 0},           {2456911, 30, 0},          {2456925, 30, 0},           {2456930, 20, 0},
        {2456932, 19, 0},           {2456941, 10, 0},          {2456946, 10, 0},           {2456962, 50, 0},
        {2456973.057638889, 50, 0}, {2456974.057638889, 22.5, 0}, {2456976, 50, 0},        {2456978, 50, 0},
        {2456981, 30, 0},           {2456995, 20, 0},          {stillJD, 20, 0.1},         {maneurJD, 5, 0.7},
        {2457657.9305555555, 5, 0.7}, {descentJD, 7, 0.7}};
    const std::string name = NameOf(missionData);
    const double stopJD = missionData.stopJD;
    // The descent's velocity is divided by this span, so it has to be longer than zero. Written as
    // a negation, the test also refuses a stop date that is not a number.
    if (!(descentJD < stopJD))
        throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " ends before its descent");
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    BaseSolarObject* cometNode = comet.baseObject();

    auto cruise = SplineTable("MissionOrbits/" + name + "Sun");
    auto splineSun = Segment(name + " splineSun", sun.baseObject(), Type::Passing, cruise, false, 0, cruise->FirstJD(),
                             arrival);
    // Made after the cruise because it takes the cruise leg, though it stands first in the
    // returned list.
    auto launch = CreateLaunch(missionData, *earth.baseObject(), cruise, cruise->FirstJD());

    // The first two values repeat the schedule's first key, 100 and 0.9; keep them equal when that
    // key changes.
    EllipticalOrbit ellipse(100, 0.9, 10, 0, 45, 0, 6, arrival);
    auto orbitLeg = std::make_shared<DynamicEllipseBodyMath>(ellipse, BodyMath::EclipticFrame());
    orbitLeg->GetPericenter = [](double jd) { return GetValue(jd, data).y; };
    orbitLeg->GetEccentricity = [](double jd) { return GetValue(jd, data).z; };
    orbitLeg->CalculateDynamicPeriods(stillJD, maneurJD);
    // Stays 0 until stillJD, grows evenly over the 657.875 days to maneurJD and then stays 200;
    // halfway, at 2457326.9375, it is 100.
    orbitLeg->GetMeanAnomalyInEpoch = [](double jd) {
        return MathEx::clamp01((jd - stillJD) / (maneurJD - stillJD)) * 200;
    };
    const QuaternionD frame1 = ellipse.orbitPlaneRotation;
    // Multiplied on the right, so the half turn and the 30 degree tilt are about the orbit plane's
    // own axes and not the ecliptic's.
    const QuaternionD frame2 = frame1 * QuaternionD::AngleAxis(pi, Vector3D::forward) *
                               QuaternionD::AngleAxis(-0.5235987755982988, Vector3D::down);
    // Both frames are captured by value, as the ellipse they come from is local. The clamp holds
    // frame1 up to maneurJD and frame2 from descentJD on, with an eased turn of about 5.5 days
    // between.
    orbitLeg->GetPlaneRotation = [frame1, frame2](double jd) {
        return QuaternionD::Slerp(frame1, frame2, Ease(MathEx::clamp01((jd - maneurJD) / (descentJD - maneurJD))));
    };
    auto orbit = Segment(name, cometNode, Type::Orbiting, orbitLeg, false, 0, arrival, descentJD);
    cruise->FinishCorrection(*orbitLeg, arrival, 100);

    // Down to a point on the surface, then held there.
    const Leg cometAtStop = LegAt(comet, stopJD);
    // Latitude comes first here, then longitude, the reverse of LonLatDegToDecart.
    auto surface = std::make_shared<StationaryBodyMath>(cometAtStop, 20, -38, 0.8 * cometNode->Radius());
    const Vector3D b = surface->GetPosition(stopJD);
    // The arrival velocity is the mean velocity of the straight path from the orbit's last point
    // to the surface point, in the legs' length unit per day.
    const Vector3D v = (b - orbitLeg->GetPosition(descentJD)) / (stopJD - descentJD);
    auto descent = std::make_shared<TwoPointSplineBodyMath>(cometAtStop, orbitLeg, b, v, descentJD, stopJD);
    descent->SetMaxValidDate(stopJD);
    auto final = Segment(name + " final", cometNode, Type::Orbiting, descent, false, 0, descentJD, stopJD);
    return {launch, splineSun, orbit, final};
}

// ---- Philae -----------------------------------------------------------------------------------------

OrbitBuilder::Orbits PhilaeOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                      SolarObject* parent) {
    SolarObject& comet = RequireComet(parent, missionData);
    return KeepInStep<PhilaeOrbitBuilder>(Objects, obj, missionData, comet, CreateOrbits(missionData, comet));
}

OrbitBuilder::Orbits PhilaeOrbitBuilder::CreateOrbits(const MissionData& missionData, SolarObject& comet) {
    // km is the distance from the comet's centre. v is already in legs' units per day, one unit
    // being 6371 km, so 0.01 is 63.71 km a day or about 0.74 m/s.
    struct Touch {
        double jd, lon, lat, km, v;
    };
    static constexpr Touch touches[] = {{2456974.1486574076, -14.3, -11.6, 2.3825, 0.01},
                                        {2456974.1805555555, -2, -8, 2.42, 0.01},
                                        {2456974.22599537, 3.8, 3.8, 2.544, 0.007},
                                        {2456974.2300578705, 5.6, 5.6, 2.531, 0.01}};
    const std::string name = NameOf(missionData);
    const double release = missionData.launchJD;
    // The touches are in date order, so checking the two ends is enough to give each segment a
    // span longer than zero.
    if (!(release < touches[0].jd && touches[3].jd < missionData.stopJD))
        throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " is released at or after its touchdown");
    BaseSolarObject* cometNode = comet.baseObject();
    const Leg cometLeg = LegOf(comet);
    const Leg from = CarrierLeg(200400601, release);

    Vector3D d[4], X[4];
    double h[4];
    for (int i = 0; i < 4; ++i) {
        // The comet turns between touches, so each point is rotated to its direction at its own
        // date.
        d[i] = cometNode->GetLocalRotation(touches[i].jd) * MathEx::LonLatDegToDecart(touches[i].lon, touches[i].lat);
        h[i] = MagicStationaryLift * touches[i].km / 6371;
        X[i] = d[i] * h[i];
    }
    Orbits orbits;
    // Arrives straight down: the end velocity points against the first touch's vertical.
    auto landing = std::make_shared<TwoPointSplineBodyMath>(cometLeg, from, X[0], -d[0] * touches[0].v, release, touches[0].jd);
    orbits.push_back(Segment(name + " landing", cometNode, Type::Passing, landing, false, 0, release, touches[0].jd));
    for (int j = 0; j < 3; ++j) {
        // Leaving along the next point's vertical, arriving against the previous point's.
        const QuaternionD q = QuaternionD::FromToRotation(d[j], d[j + 1]);
        const Vector3D S1 = (q * d[j]) * touches[j + 1].v;
        const Vector3D S2 = (QuaternionD::Inverse(q) * -d[j + 1]) * touches[j + 1].v;
        auto hop = std::make_shared<TwoPointSplineBodyMath>(cometLeg, X[j], S1, X[j + 1], S2, touches[j].jd,
                                                            touches[j + 1].jd);
        hop->SetMaxValidDate(touches[j + 1].jd);
        orbits.push_back(Segment(name + " spline " + std::to_string(j + 1), cometNode, Type::Passing, hop, false, 0,
                                 touches[j].jd, touches[j + 1].jd));
    }
    // Uses the last touch's own angles and lifted height, so the lander rests where the last hop
    // set it down. Its Stationary type is what KeepInStep looks for after a rebuild.
    auto rest = std::make_shared<StationaryBodyMath>(cometLeg, touches[3].lat, touches[3].lon, h[3]);
    orbits.push_back(Segment(name, cometNode, Type::Stationary, rest, true, 1, touches[3].jd, missionData.stopJD));
    return orbits;
}

}  // namespace Tarq::Sky
