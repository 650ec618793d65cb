/*
 * Turns mission records into dated orbit segments: launches, Kepler orbits, landed and hovering
 * places, and a fallback for missions with nothing better. The Create methods share one path: they
 * read the record's elements, take the parent's own leg as reference where one is needed, build a
 * new leg on it and pass that to Segment, which sets the dates. Table loaders and body lookups
 * supply the other inputs. Missing bodies, tables or elements are reported by throwing
 * MissionBuildError, so callers get a usable reference or leg instead of a null.
 */
#include "missions/OrbitBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/core/Log.h"
#include "engine/text/TextResources.h"
#include "ephemeris/BodyMath.h"
#include "ephemeris/OrbitCache.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "sky/BaseSolarObject.h"
#include "sky/IObjects.h"
#include "sky/SolarObject.h"
#include "sky/catalogue/LaunchSitesProvider.h"
#include "sky/catalogue/PackagedData.h"

namespace Tarq::Sky {

using Astronomy::BodyMath;
using Astronomy::LaunchBodyMath;
using Astronomy::StationaryBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The length test must come first: the sizes are unsigned, so with a text shorter than the
    // suffix the subtraction would wrap to a huge offset and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A packaged file for a path with the extension, else the packaged text resource of that name.
std::optional<std::string> LoadResource(const std::string& path, const std::string& fileExtension) {
    if (EndsWith(path, fileExtension)) return PackagedData::ReadBytes(PackagedData::PathOf(path));
    return Engine::TextResources::Load(path);
}

}  // namespace

// The order is longitude, latitude, altitude, as the launch leg expects. A site id the provider
// does not know gives 80.5 west, 28.5 north instead of an error.
Vector3D OrbitBuilder::LaunchLonLatAlt(const MissionData& missionData) {
    if (const auto* site = LaunchSitesProvider::Instance().GetLaunchSiteById(missionData.launchSiteID))
        return {site->lon, site->lat, 1};
    return {-80.5, 28.5, 1};
}

// Unlike the launch place, whose height is a plain 1, the third value here scales with the
// parent's radius, so it also fits bodies of other sizes.
Vector3D OrbitBuilder::StationaryLonLatAlt(const MissionData& missionData, SolarObject& parent) {
    const OrbitData& o = Elements(missionData);
    return {o.Longitude, o.Latitude, parent.baseObject()->Radius() * MagicStationaryLift};
}

// Site 1 is the only one with an inclination of its own. Any other id, known or not, gives 0.
double OrbitBuilder::SiteInclination(const MissionData& missionData) {
    return missionData.launchSiteID == 1 ? BaikonurInclination : 0;
}

std::optional<std::string> OrbitBuilder::LoadSpline(const std::string& path) { return LoadResource(path, ".bin"); }

// An empty result means that the text could not be loaded. A text that loads but has no lines
// gives an empty list, and EllipseTable treats both as a missing table.
std::optional<std::vector<std::string>> OrbitBuilder::LoadEllipseElements(const std::string& path) {
    auto text = LoadResource(path, ".txt");
    if (!text) return std::nullopt;
    return Astronomy::MultiEllipseBodyMath::SplitLines(*text);
}

std::shared_ptr<Astronomy::SplineBodyMath> OrbitBuilder::SplineTable(const std::string& path) {
    auto bytes = LoadSpline(path);
    // One record of 14 doubles and the two trailing ones at least.
    constexpr std::size_t smallest = (14 + 2) * sizeof(double);
    if (!bytes || bytes->size() < smallest)
        throw MissionBuildError(MissionBuildError::Reason::MissingTable, "no trajectory table " + path);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    return std::make_shared<Astronomy::SplineBodyMath>(std::span<const uint8_t>(data, bytes->size()));
}

std::shared_ptr<Astronomy::MultiEllipseBodyMath> OrbitBuilder::EllipseTable(const std::string& path) {
    auto lines = LoadEllipseElements(path);
    if (!lines || lines->empty())
        throw MissionBuildError(MissionBuildError::Reason::MissingTable, "no element table " + path);
    return std::make_shared<Astronomy::MultiEllipseBodyMath>(*lines);
}

// Launches from any body and hands the leg the next one to lead into. The inclination comes from
// the launch site, and leg and segment share the same dates, from the record's launch to finishJD.
std::shared_ptr<SolarOrbit> OrbitBuilder::CreateLaunch(const MissionData& missionData, BaseSolarObject& fromObject,
                                                       Leg next, double finishJD) {
    auto leg = std::make_shared<LaunchBodyMath>(LegOf(fromObject), std::move(next), missionData.launchJD, finishJD,
                                                LaunchLonLatAlt(missionData), SiteInclination(missionData));
    return Segment(NameOf(missionData) + " launch", &fromObject, Type::Orbiting, leg, false, 0, missionData.launchJD,
                   finishJD);
}

// Launches from the Earth without a following leg. The caller supplies the inclination here, so
// the launch site decides the place but not the plane.
std::shared_ptr<SolarOrbit> OrbitBuilder::EarthLaunch(const std::string& name, const MissionData& missionData,
                                                      double finishJD, double inclination, const Leg& aim) const {
    SolarObject& earth = Earth();
    auto leg = std::make_shared<LaunchBodyMath>(LegOf(earth), nullptr, missionData.launchJD, finishJD,
                                                LaunchLonLatAlt(missionData), inclination);
    // The aim is optional: without one the leg keeps its axis as built.
    if (aim) leg->SetAxisCorrection(*aim);
    return Segment(name + " launch", earth.baseObject(), Type::Orbiting, leg, false, 0, missionData.launchJD, finishJD);
}

// Builds a Kepler ellipse measured from the parent's equator frame, with an optional extra frame
// for the orbit. The segment runs for all time, so any limit on it has to be set afterwards.
std::shared_ptr<SolarOrbit> OrbitBuilder::CreateOrbiting(const MissionData& missionData, SolarObject& parent,
                                                         std::shared_ptr<Astronomy::ReferenceFrame> orbitFrame) {
    // Checked before the ellipse is built, because a zero, negative or non-finite period or axis
    // describes no closed orbit.
    const OrbitData& o = PositiveElements(missionData);
    auto ellipse = std::make_shared<EllipticalOrbit>(
        Astronomy::AstroConstants::Pericenter(o.SemiMajorAxis, o.Eccentricity), o.Eccentricity, o.Inclination,
        o.AscendingNode, o.ArgOfPericenter, o.MeanAnomaly, o.Period, o.Epoch, false);
    auto leg = std::make_shared<BodyMath>(ellipse, nullptr, BodyMath::EquatorFrame(), std::move(orbitFrame));
    return Segment(NameOf(missionData), parent.baseObject(), Type::Orbiting, leg, IsRegular(o.Eccentricity), 0,
                   -INFINITY, INFINITY);
}

// Rests the craft at a fixed latitude and longitude, slightly above the parent's surface, and so
// follows the parent's own leg. The Stationary type matters beyond this point: missions show their
// coordinates on such segments and not on passing ones.
std::shared_ptr<SolarOrbit> OrbitBuilder::CreateStationary(const MissionData& missionData, SolarObject& parent) {
    const OrbitData& o = Elements(missionData);
    BaseSolarObject* body = parent.baseObject();
    SolarOrbit* reference = body->OrbitByJD(0);
    if (!reference) throw MissionBuildError(MissionBuildError::Reason::MissingBody, parent.name() + " has no orbit");
    // Latitude comes before longitude here, the reverse of the vectors returned by the LonLatAlt
    // helpers.
    auto leg = std::make_shared<StationaryBodyMath>(reference->bodyMath, o.Latitude, o.Longitude,
                                                    body->Radius() * MagicStationaryLift);
    return Segment(NameOf(missionData), body, Type::Stationary, leg, true, 1, -INFINITY, INFINITY);
}

// Works like CreateStationary, but the record's Orbit sets the distance from the centre in parent
// radii. With Orbit 3 and a radius of 1 the craft hovers 3 from the centre, two radii above the
// surface.
std::shared_ptr<SolarOrbit> OrbitBuilder::CreatePassing(const MissionData& missionData, SolarObject& parent) {
    const OrbitData& o = Elements(missionData);
    BaseSolarObject* body = parent.baseObject();
    SolarOrbit* reference = body->OrbitByJD(0);
    if (!reference) throw MissionBuildError(MissionBuildError::Reason::MissingBody, parent.name() + " has no orbit");
    auto leg = std::make_shared<StationaryBodyMath>(reference->bodyMath, o.Latitude, o.Longitude,
                                                    body->Radius() * o.Orbit);
    return Segment(NameOf(missionData), body, Type::Passing, leg, false, 1, -INFINITY, INFINITY);
}

// Places the craft over latitude 0, longitude 0 at two radii from the centre, so the record needs
// no orbit data. A null parent is logged and replaced by the Sun. This still throws if the
// registry has no Sun or the body has no segment.
std::shared_ptr<SolarOrbit> OrbitBuilder::CreateDefault(const MissionData& missionData, SolarObject* parent) {
    if (!parent) {
        Engine::Log::Error("OrbitBuilder.CreateDefault: Parent for mission " + NameOf(missionData) + " is null");
        parent = &Sun();
    }
    BaseSolarObject* body = parent->baseObject();
    SolarOrbit* reference = body->OrbitByJD(0);
    if (!reference) throw MissionBuildError(MissionBuildError::Reason::MissingBody, parent->name() + " has no orbit");
    auto leg = std::make_shared<StationaryBodyMath>(reference->bodyMath, 0, 0, body->Radius() * 2);
    return Segment(NameOf(missionData), body, Type::Passing, leg, false, 1, -INFINITY, INFINITY);
}

// Rounding can push a computed sine just past 1, for example to 1.0000000000000002, where asin
// would return NaN. Clamping gives a right angle instead. Acos does the same.
double OrbitBuilder::Asin(double x) { return std::asin(std::clamp(x, -1.0, 1.0)); }

double OrbitBuilder::Acos(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }

Vector3D OrbitBuilder::Unit(const Vector3D& v) {
    const double m = v.magnitude();
    // Written as a negated comparison so that a NaN length is caught together with zero. Such
    // vectors, and infinite ones, give the zero vector, so callers have to expect a result without
    // a direction.
    if (!(m > 0) || !std::isfinite(m)) return Vector3D::zero;
    return v / m;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so motion starts and stops
// smoothly: 0.25 gives about 0.146. The argument is not clamped, and past 1 the curve turns back
// down.
double OrbitBuilder::Ease(double t) { return 0.5 + 0.5 * std::cos((1 - t) * std::numbers::pi); }

namespace {

SolarObject& Present(SolarObject* body, const char* what) {
    if (!body) throw MissionBuildError(MissionBuildError::Reason::MissingBody, std::string("no ") + what);
    return *body;
}

}  // namespace

SolarObject& OrbitBuilder::Sun() const { return Present(Objects.Sun(), "Sun"); }
SolarObject& OrbitBuilder::Earth() const { return Present(Objects.Earth(), "Earth"); }
SolarObject& OrbitBuilder::Moon() const { return Present(Objects.Moon(), "Moon"); }

SolarObject& OrbitBuilder::Lookup(SkyObjectType type, int id, const std::string& what) const {
    // The cast gives null both for an unknown id and for an object of another class, so the two
    // cases raise the same error. The returned reference relies on the registry to keep the object
    // alive.
    auto found = std::dynamic_pointer_cast<SolarObject>(Objects.SkyObject(type, id));
    if (!found) throw MissionBuildError(MissionBuildError::Reason::MissingBody, "no " + what + " " + std::to_string(id));
    return *found;
}

SolarObject& OrbitBuilder::Tagged(const std::string& tag) const {
    auto found = std::dynamic_pointer_cast<SolarObject>(Objects.SkyObject(tag));
    if (!found) throw MissionBuildError(MissionBuildError::Reason::MissingBody, "no " + tag);
    return *found;
}

// Finds the leg the carrier flies at the release date, for a craft that starts from another
// mission. The carrier must already be in the registry, and one of its segments must cover that
// date.
OrbitBuilder::Leg OrbitBuilder::CarrierLeg(int carrierID, double jd) const {
    SolarObject& carrier = Lookup(SkyObjectType::Mission, carrierID, "carrier");
    SolarOrbit* segment = carrier.baseObject() ? carrier.baseObject()->OrbitByJD(jd) : nullptr;
    if (!segment || !segment->bodyMath)
        throw MissionBuildError(MissionBuildError::Reason::MissingBody,
                                "carrier " + std::to_string(carrierID) + " is not flying at the release");
    return segment->bodyMath;
}

SolarObject& OrbitBuilder::Require(SolarObject* parent, const MissionData& missionData) {
    if (!parent) {
        // The id is only for the message: -1 stands for a record without orbit data.
        const int id = missionData.OrbitData ? missionData.OrbitData->ParentID : -1;
        throw MissionBuildError(MissionBuildError::Reason::MissingBody, "no parent body " + std::to_string(id));
    }
    return *parent;
}

// Takes the first segment whatever its dates, whereas the stationary and passing builders ask for
// the segment at date 0.
OrbitBuilder::Leg OrbitBuilder::LegOf(BaseSolarObject& node) {
    if (node.orbits.empty() || !node.orbits.front()->bodyMath)
        throw MissionBuildError(MissionBuildError::Reason::MissingBody, node.Name() + " has no orbit");
    return node.orbits.front()->bodyMath;
}

OrbitBuilder::Leg OrbitBuilder::LegOf(SolarObject& obj) { return LegOf(*obj.baseObject()); }

std::shared_ptr<SolarOrbit> OrbitBuilder::Segment(std::string name, BaseSolarObject* parent, SolarOrbit::OrbitType type,
                                                  Leg leg, bool regular, double accuracy, double startJD,
                                                  double finishJD) {
    auto segment = std::make_shared<SolarOrbit>(std::move(name), parent, type, std::move(leg), regular, accuracy);
    segment->startJD = startJD;
    segment->finishJD = finishJD;
    return segment;
}

// Returns a reference to the record's own data, so the record has to outlive its use.
const OrbitData& OrbitBuilder::Elements(const MissionData& missionData) {
    if (!missionData.OrbitData)
        throw MissionBuildError(MissionBuildError::Reason::NoOrbitData, "the record has no orbit data");
    return *missionData.OrbitData;
}

const OrbitData& OrbitBuilder::PositiveElements(const MissionData& missionData) {
    const OrbitData& o = Elements(missionData);
    // The negated comparisons also reject NaN, which would slip through a test for zero or less.
    // Infinity passes them and is stopped by the isfinite checks.
    if (!(o.Period > 0) || !(o.SemiMajorAxis > 0) || !std::isfinite(o.Period) || !std::isfinite(o.SemiMajorAxis))
        throw MissionBuildError(MissionBuildError::Reason::BadElements,
                                "period " + std::to_string(o.Period) + " d and semi-major axis " +
                                    std::to_string(o.SemiMajorAxis) + " AU make no orbit");
    return o;
}

// Does not return: it ends the build with an exception that names what was not recognised.
void OrbitBuilder::Unknown(const std::string& what) {
    throw MissionBuildError(MissionBuildError::Reason::UnknownMission, "Unknown " + what);
}

// Lengthens the vector by d without turning it. For (3, 0, 0) and d = 1.5 the factor is 1.5 / 3 +
// 1 = 1.5, which gives (4.5, 0, 0). A zero vector has no direction to push along and comes back
// unchanged.
Vector3D OrbitBuilder::PushedOut(const Vector3D& v, double d) {
    const double m = v.magnitude();
    return m > 0 ? v * (d / m + 1) : v;
}

Vector3D OrbitBuilder::RealPosition(Astronomy::IBodyMath& leg, double jd) {
    // The order of calls matters: the leg has to be placed in a segment before its position can be
    // asked for. Asking too early is a programming error and not bad mission data, hence a
    // logic_error instead of a MissionBuildError.
    if (!leg.Cache()) throw std::logic_error("OrbitBuilder.RealPosition: the leg has no segment yet");
    return leg.Cache()->GetRealPositionFromCache(jd);
}

}  // namespace Tarq::Sky
