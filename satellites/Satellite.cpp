/*
 * Models an Earth satellite as a sky object driven by two-line elements. The constructors settle
 * on a mission record, turn the elements into an SGP4 orbit segment and then build the trajectory;
 * UpdateData repeats this for new elements on the same object. Position, shadow, magnitude and
 * coordinate queries look up the segment for the date asked. Satellite positions are Earth-centred
 * while the Earth's own is heliocentric, so the two must not be mixed without care. Titles, search
 * terms and icons are worked out on first use and kept in the object.
 */
#include "satellites/Satellite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/platform/Screen.h"
#include "framework/Localization.h"
#include "math/QuaternionD.h"
#include "sgp4/Orbit.h"
#include "sgp4/Tle.h"
#include "sky/FormatUtils.h"
#include "sky/INavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/SkyText.h"
#include "sky/SkyUtils.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/TrajectoryManager.h"
#include "sky/catalogue/CatalogueText.h"
#include "sky/catalogue/MissionDataProvider.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

using Astronomy::SatelliteBodyMath;
using MathLib::Vector3D;

namespace {
// One over 6371 km. Dividing a distance in Earth radii by it gives kilometres: 0.1 becomes about
// 637 km.
constexpr double KmToEarthRadii = 0.0001569612305760477;

// The shadow tests search a function of the date alone.
class NoNavigator : public INavigator {
public:
    // Fixed answers are enough, because the functions searched with this navigator ignore it; it
    // only fills the parameter the search requires.
    Vector3D Position(double) const override { return {}; }
    Vector3D Center(double) const override { return {}; }
    Vector3D Forward(double) const override { return Vector3D::forward; }
    Vector3D Up(double) const override { return Vector3D::up; }
    MathLib::QuaternionD LookRotation(double) const override { return MathLib::QuaternionD::identity; }
    MathLib::QuaternionD PlanetLocalRotation(double) const override { return MathLib::QuaternionD::identity; }
};

// The apex of the Earth's umbra cone and its half-angle, for the Earth at E (heliocentric).
void Umbra(const Vector3D& E, Vector3D& A, double& alpha) {
    // Similar triangles with a Sun about 109 Earth radii wide put the apex 1/108 of the Sun's
    // distance behind the Earth. The half-angle takes the Earth's radius as 1, so E must be in
    // Earth radii: at 23481 the apex is 217 away and alpha is about 0.0046 rad. A zero E makes
    // alpha NaN.
    A = E * (1.0 / 108.0);
    alpha = std::asin(1.0 / A.magnitude());
}
}  // namespace

// The first match wins, and its own name is then used instead of the one passed in. Without
// matchId the id plays no part in the search.
MissionData Satellite::FindRecord(int id, int noradID, const std::string& name, bool matchId) {
    for (const auto& r : MissionDataProvider::Instance().AllMissions())
        if (r.noradID == noradID && (!matchId || r.id == id)) return r;
    // No mission is known, so a bare record stands in; its id is set only when the caller gave a
    // real one.
    MissionData record;
    record.name = name;
    record.noradID = noradID;
    if (matchId) record.id = id;
    return record;
}

// The 0 is ignored, as matching here is by NORAD number alone.
Satellite::Satellite(int noradID, const std::string& name, std::string tle1, std::string tle2, SolarObject* earth,
                     double validPeriod)
    : Satellite(FindRecord(0, noradID, name, false), std::move(tle1), std::move(tle2), earth, validPeriod) {}

Satellite::Satellite(int id, int noradID, const std::string& name, std::string tle1, std::string tle2,
                     SolarObject* earth, double validPeriod)
    : Satellite(FindRecord(id, noradID, name, true), std::move(tle1), std::move(tle2), earth, validPeriod) {}

// The base is built from tle1 and tle2 before the body runs, so the strings may be moved only in
// the body, and the launch year must be read before tle1 is moved away.
Satellite::Satellite(const MissionData& missionData, std::string tle1, std::string tle2, SolarObject* earth,
                     double validPeriod)
    : MissionSolarObject(missionData.id, SkyObjectType::Satellite, missionData.name.value_or(""),
                         CreateBaseSolarObject(missionData.name.value_or(""), tle1, tle2, earth, validPeriod),
                         missionData.launchSiteID, missionData.launchJD),
      _earth(earth),
      pixelSize(10 * CatalogueText::PixelScale()) {
    LaunchDate = ParseLaunchDate(tle1);
    Tle1 = std::move(tle1);
    Tle2 = std::move(tle2);
    MakeTrajectory();
}

// Wraps the elements in layers: parsed TLE, SGP4 orbit, body math, one orbit segment, then the
// object that holds it. It reads no member, which lets the constructor call it while the base is
// still being made. A null earth gives a segment without a parent.
std::unique_ptr<BaseSolarObject> Satellite::CreateBaseSolarObject(const std::string& name, const std::string& tle1,
                                                                  const std::string& tle2, SolarObject* earth,
                                                                  double validPeriod, double accuracy) {
    auto orbit = std::make_shared<const Sgp4::Orbit>(Sgp4::Tle::Parse(name, tle1, tle2), Sgp4::EarthModel::Wgs84());
    auto body = std::make_shared<SatelliteBodyMath>(orbit, validPeriod);
    auto segment = std::make_shared<SolarOrbit>(name, earth ? earth->baseObject() : nullptr, body, true, accuracy);
    return std::make_unique<BaseSolarObject>(name, segment, 10);
}

std::string Satellite::ParseLaunchDate(const std::string& tle1) {
    // The launch year sits at indexes 9 and 10, so 11 characters are the least that can hold it.
    if (tle1.size() < 11) throw std::invalid_argument("TLE line 1 too short for the launch year");
    const std::string yy = tle1.substr(9, 2);
    // A blank launch field is rejected here, before stoi sees it. The cast is needed because
    // isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(yy[0])) || !std::isdigit(static_cast<unsigned char>(yy[1])))
        throw std::invalid_argument("launch year is not a number: \"" + yy + "\"");
    // Two digits below 40 belong to the 2000s, the rest to the 1900s: "98" gives "1998" and "39"
    // gives "2039".
    return (std::stoi(yy) < 40 ? "20" : "19") + yy;
}

// The factories are hooks that may be unset; then the trajectory object is left as it is.
void Satellite::MakeTrajectory() {
    if (UseOrbitTrajectory) {
        if (TrajectoryManager::CreateOrbitTrajectoryObject) {
            BaseSolarObject* body = baseObject();
            SolarOrbit* segment = body->OrbitByJD(TimeManager::Instance().JD());
            // OrbitByJD returns a plain pointer, but the factory takes the shared one, so the
            // owner is looked up in the list.
            for (const auto& s : body->orbits)
                if (s.get() == segment)
                    SetTrajectoryObject(TrajectoryManager::CreateOrbitTrajectoryObject(s, SurfaceRadius));
        }
    } else if (TrajectoryManager::CreateSolarTrajectoryObject) {
        SetTrajectoryObject(TrajectoryManager::CreateSolarTrajectoryObject(*this));
    }
}

void Satellite::UpdateData(const std::string& name, const std::string& tle1, const std::string& tle2,
                           SolarObject* earth, double validPeriod) {
    // Built before any member changes, so an exception thrown here leaves the satellite as it was.
    auto model = CreateBaseSolarObject(name, tle1, tle2, earth, validPeriod, 0.0);
    SetName(name);
    LaunchDate = ParseLaunchDate(tle1);
    // The segments move over; anything holding an old segment keeps the old elements.
    baseObject()->orbits = std::move(model->orbits);
    // Drops the remembered segment, which belongs to the list just replaced.
    baseObject()->currentOrbit.reset();
    // Raised once the new segments are in place, so listeners find those. _earth, Tle1 and Tle2
    // still hold their former values at this point.
    baseObject()->OrbitsNeedToUpdate.Raise();
    _earth = earth;
    Tle1 = tle1;
    Tle2 = tle2;
    // Comes last because the previous trajectory was made from the old elements.
    MakeTrajectory();
}

// Rebuilds the orbit from the other satellite's element text rather than sharing its segments,
// then copies the descriptive fields that the first overload does not set.
void Satellite::UpdateData(const Satellite& other, SolarObject* earth, double validPeriod) {
    UpdateData(other.name(), other.Tle1, other.Tle2, earth, validPeriod);
    Name = other.Name;
    FullName = other.FullName;
    StdMagnitude = other.StdMagnitude;
    ModelId = other.ModelId;
    NoradId = other.NoradId;
}

// Null when no segment covers the date or its math is of another kind, so callers must check. The
// segment owns the result.
SatelliteBodyMath* Satellite::BodyMathAt(double JD) const {
    SolarOrbit* segment = baseObject()->OrbitByJD(JD);
    return segment ? dynamic_cast<SatelliteBodyMath*>(segment->bodyMath.get()) : nullptr;
}

Vector3D Satellite::GetPosition(double JD, const Vector3D&) { return SatellitePosition(JD); }

// A date without a segment yields the zero vector, which is the Earth's centre and not an error
// signal.
Vector3D Satellite::SatellitePosition(double JD) const {
    SolarOrbit* segment = baseObject()->OrbitByJD(JD);
    if (!segment) return {};
    return segment->orbit->GetPositionFromCache(JD);
}

// Heliocentric, unlike SatellitePosition; zero when there is no Earth.
Vector3D Satellite::EarthPosition(double JD) const {
    return _earth ? _earth->baseObject()->GetHeliocentricEclipticPosition(JD, false) : Vector3D{};
}

// Frames a fixed small extent, widened by the screen's aspect ratio. On 1920 x 1080 k is 2.67, and
// at a distance of 0.1 the result is about 0.31 degrees. It uses the stored position, not one for
// JD, and atan2 copes with a distance of zero by giving 180.
double Satellite::TargetFov(const Vector3D& from, double JD) {
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    const double k = 1.5 * std::max(w, h) / std::min(w, h);
    return 2 * std::atan2(k * 1e-4, Vector3D::Distance(from, position)) * 180.0 / std::numbers::pi;
}

// The limit grows with the orbital period, taken at the real present time rather than the
// simulated one. The trajectory's period is preferred when there is one.
double Satellite::TopSpeed() const {
    ITrajectoryObject* trajectory = TrajectoryObject();
    const double now = TimeManager::Instance().NowJD();
    const double period = trajectory ? trajectory->TrajectoryPeriod(now) : baseObject()->Period(now);
    return VALID_TOP_SPEED * period;
}

// Both must hold: the simulated clock is close to real time, and its step, forwards or backwards,
// is no larger than TopSpeed().
bool Satellite::IsValidTime() const {
    const TimeManager& clock = TimeManager::Instance();
    return std::fabs(clock.JD() - clock.NowJD()) <= VALID_TIME_INTERVAL && std::fabs(clock.JDstep()) <= TopSpeed();
}

// StdMagnitude is the brightness at 1000 km and a phase angle of 90 degrees, where both
// corrections vanish. With 4.0, 500 km and 60 degrees the result is 4.0 - 1.51 - 0.44, about 2.05.
// Shadow is not considered here.
float Satellite::GetMagnitude(const SkyObject* sun, double JD, const INavigator& navigator) {
    const Vector3D S = SatellitePosition(JD);
    const Vector3D O = navigator.Position(JD);
    const double d = Vector3D::Distance(S, O) / KmToEarthRadii;
    const Vector3D E = EarthPosition(JD);
    // E runs from the Sun to the Earth, so its negative is the Sun as seen from the Earth's
    // centre, the frame S is in.
    const Vector3D sunPos = sun ? const_cast<SkyObject*>(sun)->GetPosition(JD, E) : -E;
    const double phi = Vector3D::Angle(sunPos - S, O - S);
    return static_cast<float>(StdMagnitude + 5 * std::log10(d / 1000) - 2.5 * std::log10(1 + std::cos(phi)));
}

// E also points from the Earth away from the Sun, so a negative dot product means the sunlit side.
// With no Earth, alpha is NaN, the last comparison fails and the answer is false.
bool Satellite::CheckInEarthShadow(double JD) const {
    const Vector3D E = EarthPosition(JD);
    const Vector3D S = SatellitePosition(JD);
    if (Vector3D::Dot(E, S) < 0) return false;
    Vector3D A;
    double alpha;
    Umbra(E, A, alpha);
    // The cone touches the globe at pi/2 - alpha from its axis, measured at the Earth's centre.
    // Points at a wider angle lie outside the shadow, even where the cone extended towards the Sun
    // would contain them.
    if (Vector3D::Angle(S, A) > std::numbers::pi / 2 - alpha) return false;
    // Seen from the apex, the satellite must be within alpha of the direction to the Earth's
    // centre; beyond the apex this angle exceeds a right angle.
    return Vector3D::Angle(S - A, -A) <= alpha;
}

// Both ends must be in shadow, and neither boundary may be crossed between them. The boundaries
// are written as signed margins, positive inside, whose zeros are the crossings.
bool Satellite::CheckIntervalInEarthShadow(double fromJD, double toJD) const {
    if (!CheckInEarthShadow(fromJD) || !CheckInEarthShadow(toJD)) return false;
    const NoNavigator none;
    // Margin of the angle at the Earth's centre. The dot product test needs no function of its
    // own, since a positive margin already implies an angle below 90 degrees.
    const VisualAltitudeDelegate f0 = [this](double JD, const INavigator&) {
        Vector3D A;
        double alpha;
        Umbra(EarthPosition(JD), A, alpha);
        return (std::numbers::pi / 2 - alpha) - Vector3D::Angle(SatellitePosition(JD), A);
    };
    // Margin of the angle at the apex, the second condition of CheckInEarthShadow.
    const VisualAltitudeDelegate f1 = [this](double JD, const INavigator&) {
        Vector3D A;
        double alpha;
        Umbra(EarthPosition(JD), A, alpha);
        return alpha - Vector3D::Angle(SatellitePosition(JD) - A, -A);
    };
    const double second = SkyObjectCalculator::DT;
    for (const auto& f : {f0, f1}) {
        // The ends were tested above, so the search starts one DT inside them. A result of 0 is
        // taken as no crossing.
        const double t = SkyObjectCalculator::NextCrossZeroTime(none, f, fromJD + second, toJD - second, true);
        if (t != 0 && t >= fromJD && t <= toJD) return false;
    }
    return true;
}

// Localize is taken to hand back the key itself when it has no text, hence the comparisons. The
// short name is tried first, then the full one, then Name.
std::string Satellite::LocalizeTitle(const std::string& language) const {
    const std::string shortKey = "shortname_" + std::to_string(NoradId);
    std::string t = SkyText::Localize(shortKey, "name", language);
    if (t != shortKey) return t;
    const std::string key = "name_" + std::to_string(NoradId);
    t = SkyText::Localize(key, "name", language);
    if (t != key) return t;
    return Name;
}

std::string Satellite::Title() const {
    const std::string language = Localization::activeLanguage();
    // The language is stored with the title, so switching languages refreshes it on the next call.
    if (_title.empty() || _titleLanguage != language) {
        _title = LocalizeTitle(language);
        _titleLanguage = language;
    }
    return _title;
}

std::string Satellite::EnglishTitle() const {
    if (!englishTitle) englishTitle = LocalizeTitle("en");
    return *englishTitle;
}

std::optional<std::string> Satellite::Comment() const {
    if (!comment) comment = "NORAD ID " + std::to_string(NoradId);
    return comment;
}

const std::vector<std::string>& Satellite::Search() const {
    // Comment() fills its value before returning, so there is always one to dereference. The list
    // is built once and returned by reference.
    if (!search) search = std::vector<std::string>{name(), Name, FullName, std::to_string(NoradId), *Comment()};
    return *search;
}

const std::optional<std::string>& Satellite::SatelliteIcon() const {
    // The outer optional tells whether the lookup was done, the inner one whether an icon exists,
    // so a miss is remembered too.
    if (!_icon) _icon = ObjectsDB::GetSatelliteIcon(NoradId);
    return *_icon;
}

std::string Satellite::IconResource() const {
    const auto& icon = SatelliteIcon();
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Satellites/" +
                                          (icon && !icon->empty() ? *icon : std::string("Default")));
}

std::string Satellite::DefaultIconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Satellites/Default");
}

// Keys with a computed value are handled first; others fall through to a localized text, and an
// empty string means there is no value.
std::string Satellite::GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                      const INavigator& navigator) const {
    // The magnitude, azimuth and altitude methods are not const, so they are called through this
    // pointer.
    auto* self = const_cast<Satellite*>(this);
    if (key == "RA" || key == "DEC") {
        // Both are Earth-centred: the observer's offset from the centre and the satellite.
        const Engine::Vector2 radec = SkyUtils::WorldToRaDec(SatellitePosition(JD) - navigator.Position(JD));
        return key == "RA" ? FormatUtils::HourToString(radec.x) : FormatUtils::DegreeToString(radec.y, true);
    }
    if (key == "VISUAL_MAGNITUDE") return FormatUtils::FormatValue(self->GetMagnitude(sun, JD, navigator));
    if (key == "AZM") return FormatUtils::DegreeToString(self->GetAzimuth(JD, navigator), true);
    if (key == "ALT") return FormatUtils::DegreeToString(self->GetAltitude(JD, navigator), true);
    if (key == "NORAD_ID") return std::to_string(NoradId);
    if (key == "LAUNCH_DATE") return LaunchDate;
    if (key == "PERIOD") return FormatUtils::FormatPeriod(baseObject()->Period(JD));
    if (key == "LAT" || key == "LON" || key == "ELEV") {
        // Without SGP4 math for the date, these keys also go on to the localized lookup below.
        if (SatelliteBodyMath* body = BodyMathAt(JD)) {
            const Sgp4::Geo geo = body->GetCoordGeo(JD);
            if (key == "LAT") return FormatUtils::FormatLonLat(geo.LatitudeDeg(), "N", "S", 3);
            if (key == "LON") return FormatUtils::FormatLonLat(geo.LongitudeDeg(), "E", "W", 3);
            return FormatUtils::FormatKM(geo.altitude);
        }
    }
    // For key "MASS" and tag "X" the text looked up is "MASS_TAG_VALUE_X"; getting the same string
    // back means there is none.
    const std::string s = key + "_TAG_VALUE_" + tag();
    const std::string t = SkyText::Localize(s, "info");
    return t != s ? t : "";
}

std::string Satellite::IconName() const {
    const std::optional<std::string> icon = ObjectsDB::GetSatelliteIcon(id());
    // An empty icon name counts as none. Otherwise "25544" gives "Satellites/25544", without
    // folder prefix or pixel suffix.
    if (!icon || icon->empty()) return DefaultIconName();
    return "Satellites/" + *icon;
}

}  // namespace Tarq::Sky
