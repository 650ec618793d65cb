/*
 * Builds mission objects along two paths and answers questions about them from their chain of
 * orbit segments. Database rows go through the Create overloads, which make one segment about the
 * parent; packaged records go through CreateFromMissionData, where a builder chosen by orbit kind
 * makes the chain. Install hooks both paths into SolarConstructor and has to run before missions
 * can be built through it. Launch and stop dates are read from the ends of the chain, while the
 * icon and the point test look up the segment at the clock's date, so their answers can change as
 * time moves.
 */
#include "missions/MissionSolarObject.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <stdexcept>

#include "ephemeris/BaseBodyMath.h"
#include "ephemeris/BodyMath.h"
#include "ephemeris/SatelliteBodyMath.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "engine/core/Log.h"
#include "missions/MissionCatalogue.h"
#include "missions/OrbitBuilder.h"
#include "missions/OrbitBuilderTable.h"
#include "missions/builders/DefaultOrbitBuilder.h"
#include "sky/IObjects.h"
#include "sky/FormatUtils.h"
#include "sky/SolarConstructor.h"
#include "sky/SkyText.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/CatalogueText.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

// The unnamed flag only selects this overload. Launch site and time keep their defaults of 0 here,
// and the pixel threshold is set in this constructor alone, not in those that take launch data.
MissionSolarObject::MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> baseObject, bool)
    : SolarObject(id, SkyObjectType::Mission, std::move(name), std::move(baseObject), false) {
    MinAllowablePixelSize = 8 * CatalogueText::PixelScale();
}

MissionSolarObject::MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> obj,
                                       int launchSiteID, double launchTimeJD)
    : MissionSolarObject(id, SkyObjectType::Mission, std::move(name), std::move(obj), launchSiteID, launchTimeJD) {}

MissionSolarObject::MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> obj,
                                       const ILaunched& launched)
    : MissionSolarObject(id, std::move(name), std::move(obj), launched.launchSiteID(), launched.launchTime()) {}

namespace {

constexpr double kMissionRadiusKm = 10;

// The body model of the parent's segment at Julian date 0, to which a database mission is referred.
std::shared_ptr<Astronomy::IBodyMath> ReferenceBody(SolarObject& parent) {
    // A parent without a segment at date 0 is refused here, since each leg built on the result
    // needs a model to refer to. The shared pointer lets the leg keep that model alive.
    SolarOrbit* segment = parent.baseObject()->OrbitByJD(0);
    if (!segment || !segment->bodyMath)
        throw std::invalid_argument("MissionSolarObject.Create: " + parent.name() + " has no orbit segment");
    return segment->bodyMath;
}

// The body model of the object's segment at the clock's date, or null.
Astronomy::IBodyMath* LegNow(BaseSolarObject& body) {
    // The result is a plain pointer owned by the segment, so use it at once and don't keep it
    // across a rebuild of the chain.
    SolarOrbit* segment = body.OrbitByJD(TimeManager::Instance().JD());
    return segment ? segment->bodyMath.get() : nullptr;
}

}  // namespace

// The row type picks the Create overload in the first three hooks. The last two work as a pair:
// catalogue runs for a body, and catalogueDone reports and clears what those runs left out.
void MissionSolarObject::Install() {
    SolarConstructor::Missions.orbit = [](const OrbitMissionObject& row, SolarObject& parent) {
        return std::unique_ptr<SolarObject>(Create(row, parent));
    };
    SolarConstructor::Missions.landing = [](const LandingMissionObject& row, SolarObject& parent) {
        return std::unique_ptr<SolarObject>(Create(row, parent));
    };
    SolarConstructor::Missions.passing = [](const PassingMissionObject& row, SolarObject& parent) {
        return std::unique_ptr<SolarObject>(Create(row, parent));
    };
    SolarConstructor::Missions.catalogue = [](IObjects& objects, SolarObject& parent,
                                              const SolarConstructor::MissionSink& store) {
        MissionCatalogue::Build(objects, parent, store);
    };
    SolarConstructor::Missions.catalogueDone = [] { MissionCatalogue::Report(); };
}

namespace {

// Body radii (km) of the catalogue missions that are not 10 km craft.
double CatalogueRadiusKm(int id) {
    switch (id) {
        case 199600801:
        case 200400601: return 0.5;
        case 200400603: return 0.09;
        case 201407601:
        case 201605501: return 5;
        default: return kMissionRadiusKm;
    }
}

}  // namespace

std::unique_ptr<OrbitBuilder> MissionSolarObject::GetOrbitBuilder(const MissionData& missionData, IObjects& objects) {
    if (!missionData.OrbitData)
        throw MissionBuildError(MissionBuildError::Reason::NoOrbitData, "the record has no orbit data");
    const OrbitKind kind = missionData.OrbitData->Kind;
    // The kind is tested as a plain integer first, so a value outside the table gets the default
    // builder. A kind inside the table but without a factory throws instead, which
    // MissionCatalogue::Build counts quietly rather than logging as an error.
    if (!OrbitBuilderTable::IsKind(static_cast<int>(kind))) return std::make_unique<DefaultOrbitBuilder>(objects);
    if (auto factory = OrbitBuilderTable::For(kind)) return factory(objects);
    throw MissionBuildError(MissionBuildError::Reason::NoBuilder,
                            "no builder of the kind " + std::string(OrbitKindName(kind)) + " in this build");
}

std::unique_ptr<MissionSolarObject> MissionSolarObject::CreateFromMissionData(const MissionData& missionData,
                                                                             IObjects& objects) {
    if (!missionData.OrbitData)
        throw MissionBuildError(MissionBuildError::Reason::NoOrbitData, "the record has no orbit data");
    const std::string name = missionData.name.value_or("");
    // Stays null when no body has the parent id; the builder is handed the null and has to deal
    // with it.
    SolarObject* parent = nullptr;
    for (const auto& body : objects.SolarObjects())
        if (body && body->id() == missionData.OrbitData->ParentID) {
            parent = body.get();
            break;
        }
    // The body starts with an empty chain. Until the builder's segments are moved in below,
    // LaunchJD, StopJD and their setters must not be called on the mission, as they read the first
    // or last segment unchecked.
    auto body = std::make_unique<BaseSolarObject>(name, BaseSolarObject::OrbitList{}, CatalogueRadiusKm(missionData.id));
    auto mission = std::make_unique<MissionSolarObject>(missionData.id, name, std::move(body), false);
    if (missionData.id == 201605501 || missionData.id == 201407601) mission->modelRadius = 0.01;
    auto builder = GetOrbitBuilder(missionData, objects);
    // Compares the exact dynamic type, so a builder derived from the default one is not logged.
    // The build goes on after the message.
    if (typeid(*builder) == typeid(DefaultOrbitBuilder))
        Engine::Log::Error("MissionSolarObject.CreateFromMissionData: No orbit builder for " + name);
    auto orbits = builder->CreateOrbits(*mission, missionData, parent);
    // An empty chain must stop here, because the date calls below take its front and back.
    // MissingBody makes the catalogue list the mission in its warning line.
    if (orbits.empty())
        throw MissionBuildError(MissionBuildError::Reason::MissingBody, "the builder made no segment");
    mission->baseObject()->orbits = std::move(orbits);
    // Only the first Stationary segment is remembered, as a plain pointer into the chain. Whoever
    // replaces the chain later has to set it again.
    for (const auto& segment : mission->baseObject()->orbits)
        if (segment->orbitType == SolarOrbit::OrbitType::Stationary) {
            mission->SetStationaryOrbit(segment.get());
            break;
        }
    // Narrows the first segment only: a start of 100 with a launch of 102 becomes 102, while a
    // launch of 98 leaves it at 100.
    mission->SetLaunchJD(missionData.launchJD);
    // The record's stop applies only to a chain with no finite end, that is, when both the last
    // segment and its body model are unbounded. A chain that already ends keeps its own date, even
    // if the record's stop is earlier.
    if (std::isinf(mission->StopJD())) mission->SetStopJD(missionData.stopJD);
    return mission;
}

std::unique_ptr<MissionSolarObject> MissionSolarObject::Create(const OrbitMissionObject& mission, SolarObject& parent) {
    BaseSolarObject* P = parent.baseObject();
    // The ellipse takes a pericentre distance where the row holds the semi-major axis, hence the
    // conversion: an axis of 10000 with eccentricity 0.1 gives 9000.
    auto ellipse = std::make_shared<Astronomy::Planets::Orrery::EllipticalOrbit>(
        Astronomy::AstroConstants::Pericenter(mission.semiMajorAxis, mission.eccentricity), mission.eccentricity,
        mission.inclination, mission.ascendingNode, mission.argOfPericenter, mission.meanAnomaly, mission.period,
        mission.epoch, false);
    auto leg = std::make_shared<Astronomy::BodyMath>(ellipse, nullptr, Astronomy::BodyMath::EquatorFrame(),
                                                     ReferenceBody(parent));
    auto body = std::make_unique<BaseSolarObject>(mission.name, leg, P, kMissionRadiusKm, false, 0);
    return std::make_unique<MissionSolarObject>(mission.id, mission.name, std::move(body), mission.launchSiteID,
                                                mission.launchTime);
}

std::unique_ptr<MissionSolarObject> MissionSolarObject::Create(const LandingMissionObject& mission,
                                                               SolarObject& parent) {
    BaseSolarObject* P = parent.baseObject();
    // The point lies slightly above the parent's radius, by the lift factor that OrbitBuilder
    // defines.
    auto leg = std::make_shared<Astronomy::StationaryBodyMath>(
        ReferenceBody(parent), mission.latitude, mission.longitude, P->Radius() * OrbitBuilder::MagicStationaryLift);
    auto segment =
        std::make_shared<SolarOrbit>(mission.name, P, SolarOrbit::OrbitType::Stationary, std::move(leg), true, 1);
    auto body = std::make_unique<BaseSolarObject>(mission.name, std::move(segment), kMissionRadiusKm);
    return std::make_unique<MissionSolarObject>(mission.id, mission.name, std::move(body), mission.launchSiteID,
                                                mission.launchTime);
}

std::unique_ptr<MissionSolarObject> MissionSolarObject::Create(const PassingMissionObject& mission,
                                                               SolarObject& parent) {
    BaseSolarObject* P = parent.baseObject();
    // The row's orbit is a multiple of the parent's radius measured from its centre: radius 3 and
    // orbit 2 put the point at distance 6, not 6 above the surface.
    auto leg = std::make_shared<Astronomy::StationaryBodyMath>(ReferenceBody(parent), mission.latitude,
                                                               mission.longitude, P->Radius() * mission.orbit);
    // The Passing type matters to GetValueForKey, which gives LAT and LON for Stationary segments
    // only, although both kinds use the same body model.
    auto segment =
        std::make_shared<SolarOrbit>(mission.name, P, SolarOrbit::OrbitType::Passing, std::move(leg), false, 1);
    auto body = std::make_unique<BaseSolarObject>(mission.name, std::move(segment), kMissionRadiusKm);
    return std::make_unique<MissionSolarObject>(mission.id, mission.name, std::move(body), mission.launchSiteID,
                                                mission.launchTime);
}

MissionSolarObject::MissionSolarObject(int id, SkyObjectType type, std::string name,
                                       std::unique_ptr<BaseSolarObject> obj, int launchSiteID, double launchTimeJD)
    : SolarObject(id, type, std::move(name), std::move(obj), false),
      LaunchSiteID(launchSiteID),
      LaunchTimeJD(launchTimeJD) {}

// One mission is excepted although it has a landed segment; IsPointAsMission treats that tag
// separately.
bool MissionSolarObject::IsStationaryMission() const { return _stationaryOrbit && tag() != "199600801"; }

double MissionSolarObject::LaunchJD() const {
    // Needs a chain with at least one segment. The later of the two dates wins: a segment from 100
    // whose model is valid from 110 gives 110.
    const auto& first = baseObject()->orbits.front();
    return std::max(first->startJD, first->bodyMath->MinValidDate());
}

void MissionSolarObject::SetLaunchJD(double value) {
    // Changes the segment's start, not the model's validity, so LaunchJD can still return a later
    // date than the one set here.
    auto& first = baseObject()->orbits.front();
    first->startJD = std::max(first->startJD, value);
}

double MissionSolarObject::StopJD() const {
    const auto& last = baseObject()->orbits.back();
    // The earlier date wins, and the result is infinite only if both are; CreateFromMissionData
    // relies on that to spot an open-ended chain.
    return std::min(last->finishJD, last->bodyMath->MaxValidDate());
}

void MissionSolarObject::SetStopJD(double value) {
    auto& last = baseObject()->orbits.back();
    last->finishJD = std::min(last->finishJD, value);
}

std::string MissionSolarObject::tag() const {
    // Worked out on the first call and then kept. Id 0 has a word for its tag, and the
    // localisation keys and icon names built from the tag depend on that spelling.
    if (!_tag) _tag = id() == 0 ? std::string("Santa") : idString();
    return *_tag;
}

std::optional<std::string> MissionSolarObject::Comment() const {
    return SkyText::Localize("MISSION_TYPE_TAG_VALUE_" + tag(), "comment");
}

const std::vector<std::string>& MissionSolarObject::Search() const {
    // The list is built once and reused while search is set. The short title is added only when it
    // differs from the title, so the same words don't appear twice.
    if (!search) {
        std::vector<std::string> words;
        const std::string title = Title();
        words.push_back(title);
        const std::string shortTitle = ShortTitle();
        if (shortTitle != title) words.push_back(shortTitle);
        if (auto c = Comment()) words.push_back(*c);
        search = std::move(words);
    }
    return *search;
}

std::string MissionSolarObject::IconName() const {
    std::optional<std::string> model;
    if (SolarOrbit* segment = baseObject()->OrbitByJD(TimeManager::Instance().JD()))
        model = ObjectsDB::MissionModelTag(id(), *segment);
    // A missing segment, a missing model tag and an empty one all fall back to the mission's own
    // tag.
    return "Missions/" + (model && !model->empty() ? *model : tag());
}

std::string MissionSolarObject::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Missions/" + name());
}

bool MissionSolarObject::IsPointAsMission() const {
    // May be null when no segment covers the clock's date. The casts below then give null too, and
    // only a stationary mission still counts as a point.
    Astronomy::IBodyMath* m = LegNow(*baseObject());
    if (dynamic_cast<Astronomy::SatelliteBodyMath*>(m)) return false;
    // Tests the model, not the segment type, so a Passing segment counts as landed here as well.
    const bool landed = dynamic_cast<Astronomy::StationaryBodyMath*>(m) != nullptr;
    if (!landed && (IsStationaryMission() || dynamic_cast<Astronomy::LaunchBodyMath*>(m))) return true;
    if (tag() == "200400601" && dynamic_cast<Astronomy::TwoPointSplineBodyMath*>(m)) return true;
    // The reverse of the general rule: this mission is a point while on its landed leg, where
    // other stationary missions are points only off it.
    if (tag() == "199600801" && landed) return true;
    return false;
}

std::string MissionSolarObject::GetValueForKey(const std::string& key, double JD, const SkyObject*,
                                               const INavigator&) const {
    const std::string s = key + "_TAG_VALUE_" + tag();
    const std::string t = SkyText::Localize(s, "info");
    // Getting the key back unchanged is taken to mean there is no text. For key "LAT" and tag
    // "Santa" the lookup is "LAT_TAG_VALUE_Santa", and a translation found there overrides the
    // computed value.
    if (t != s) return t;
    BaseSolarObject* body = baseObject();
    if (key == "LAT" || key == "LON") {
        // Uses the date passed in, not the clock's, so a mission that has not landed by JD gives
        // an empty text.
        SolarOrbit* segment = body->OrbitByJD(JD);
        if (!segment || segment->orbitType != SolarOrbit::OrbitType::Stationary) return "";
        const auto* point = dynamic_cast<const Astronomy::StationaryBodyMath*>(segment->bodyMath.get());
        if (!point) return "";
        return key == "LAT" ? FormatUtils::FormatLonLat(point->Latitude(), "N", "S", 3)
                            : FormatUtils::FormatLonLat(point->Longitude(), "E", "W", 3);
    }
    if (key == "PERIOD") return FormatUtils::FormatPeriod(body->Period(JD));
    if (key == "ELEV") {
        BaseSolarObject* parent = body->Parent(JD);
        // Height is the distance from the centre less the parent's radius, both in Earth radii:
        // 1.1 less 1 leaves 0.1, about 638 km after the division below. Without a parent nothing
        // is subtracted.
        const double d = body->GetEclipticPosition(JD).magnitude() - (parent ? parent->Radius() : 0.0);
        return FormatUtils::FormatKM(d / Astronomy::BaseBodyMath::KilometersToEarthRadii);
    }
    return "";
}

}  // namespace Tarq::Sky
