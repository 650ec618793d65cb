/*
 * Gives the default behaviour of a sky object: directions and horizon angles from its position,
 * localized texts, icons and identity. Azimuth, altitude and longitude go through the virtual
 * GetPosition, so overriding it moves all three together, while the direction methods read the
 * stored fields and take no date. The text getters build their keys from tag() and fill caches on
 * first read, so the name has to be set before then.
 */
#include "sky/SkyObject.h"

#include "engine/assets/Resources.h"
#include "engine/render/Texture2D.h"
#include "sky/INavigator.h"
#include "sky/IViewer.h"
#include "sky/SkyText.h"
#include "sky/SkyUtils.h"

namespace Tarq::Sky {

using MathLib::Vector3D;

Vector3D SkyObject::GetPosition(double, const Vector3D&) { return position; }

Vector3D SkyObject::GetDirection(const Vector3D& from) const { return (position - from).normalized(); }

Vector3D SkyObject::GetRealDirection(const Vector3D& from) const { return (realPosition - from).normalized(); }

Vector3D SkyObject::GetDirection(const IViewer& viewer) const { return GetDirection(viewer.Position()); }

// Uses realPosition, so for a moving body the point must be heliocentric and unscaled too, not in
// the Earth-centred frame of position.
float SkyObject::GetRa(const Vector3D& from) const { return SkyUtils::WorldToRaDec(GetRealDirection(from)).x; }

float SkyObject::GetDec(const Vector3D& from) const { return SkyUtils::WorldToRaDec(GetRealDirection(from)).y; }

bool SkyObject::IsElliptical() const {
    SkyObjectType t = type();
    return t == SkyObjectType::Asteroid || t == SkyObjectType::Dwarf || t == SkyObjectType::Comet;
}

double SkyObject::TargetFov(const Vector3D&, double) { return 1; }

double SkyObject::GetAzimuth(double JD, const INavigator& navigator) {
    // The planet's centre goes in as the zero point, then the observer's position is subtracted,
    // so the vector starts at the observer.
    Vector3D v = GetPosition(JD, navigator.Center(JD)) - navigator.Position(JD);
    return SkyUtils::Azimuth(v, navigator.LookRotation(JD));
}

double SkyObject::GetAltitude(double JD, const INavigator& navigator) {
    Vector3D v = GetPosition(JD, navigator.Center(JD)) - navigator.Position(JD);
    return SkyUtils::Altitude(v, navigator.Up(JD));
}

double SkyObject::GetCorrectedAltitude(double JD, const INavigator& navigator) {
    // A positive correction makes the rise earlier and the set later: altitude -0.3 with a
    // correction of 0.5 gives 0.2, which counts as up.
    return GetAltitude(JD, navigator) + GetRiseSetCorrection(JD, navigator);
}

double SkyObject::GetLongitude(double JD, const INavigator& navigator) {
    // From the planet's centre, not from the observer.
    return SkyUtils::Longitude(GetPosition(JD, navigator.Center(JD)), navigator.PlanetLocalRotation(JD));
}

double SkyObject::GetRiseSetCorrection(double, const INavigator&) { return 0; }

std::string SkyObject::tag() const { return name(); }

std::string SkyObject::Title() const {
    if (!title) title = SkyText::Localize("name_" + tag(), "name");
    return *title;
}

std::string SkyObject::EnglishTitle() const {
    if (!englishTitle) englishTitle = SkyText::Localize("name_" + tag(), "name", "en");
    return *englishTitle;
}

std::string SkyObject::ShortTitle() const {
    if (!shortTitle) {
        std::string key = "shortname_" + tag();
        std::string s = SkyText::Localize(key, "name");
        // Getting the key itself back is taken as no short name: for tag "Mars" the result
        // "shortname_Mars" is dropped and the full title is cached instead.
        shortTitle = s == key ? Title() : s;
    }
    return *shortTitle;
}

std::optional<std::string> SkyObject::Comment() const { return std::nullopt; }

const std::vector<std::string>& SkyObject::Search() const {
    if (!search) search = std::vector<std::string>{Title()};
    return *search;
}

const Engine::Texture2D* SkyObject::Icon() const {
    if (const auto* icon = LoadIcon(IconResource())) return icon;
    return LoadIcon(DefaultIconResource());
}

const Engine::Texture2D* SkyObject::LoadIcon(const std::string& resource) {
    // A name (of a body, from a catalogue) that is no path inside the folder has no icon either.
    if (!Engine::Resources::IsPathInside(resource)) return nullptr;
    // The folder keeps what it loaded, so the pointer stays valid for the callers.
    return Engine::Resources::Load<Engine::Texture2D>(resource).get();
}

std::string SkyObject::IconName() const { return ""; }

std::string SkyObject::DefaultIconName() const { return ""; }

bool SkyObject::AreObjectsEqual(const SkyObject* o1, const SkyObject* o2) {
    if (o1 == o2) return true;
    // Both null has already returned true, so here only o1 is null; a null o2 is left to
    // IsEqualTo.
    if (!o1) return false;
    return o1->IsEqualTo(o2);
}

bool SkyObject::IsEqualTo(const SkyObject* obj) const {
    if (!obj) return false;
    // Ids need only be distinct within a type; two objects of one type left at the default id 0
    // compare equal.
    return id() == obj->id() && type() == obj->type();
}

}  // namespace Tarq::Sky
