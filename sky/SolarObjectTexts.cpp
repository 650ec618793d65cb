// Tags, titles, search words and information values of solar objects.
#include <cmath>

#include "framework/StringExtensions.h"
#include "sky/FormatUtils.h"
#include "sky/INavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/SkyText.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using MathLib::Vector3D;

namespace {

constexpr double AU = 23481.065876628472;  // Earth radii


}  // namespace

// Computed on the first call and then kept. The result goes into translation keys and facts
// identifiers, so changing the replacements also changes which entries are found: "C/1995 O1" is
// looked up as "C_1995 O1", while other types keep their slashes.
std::string SolarObject::tag() const {
    if (!_tag) {
        const SkyObjectType t = type();
        if (t == SkyObjectType::Asteroid || t == SkyObjectType::Comet || t == SkyObjectType::Dwarf)
            // The turned comma goes.
            _tag = StringExtensions::ReplaceAll(StringExtensions::ReplaceAll(name(), "/", "_"), "\u02BB", "");
        else
            _tag = name();
    }
    return *_tag;
}

std::string SolarObject::Title() const {
    if (!title) {
        const std::string key = "name_" + tag();
        std::string s = SkyText::Localize(key, "name");
        // Localize hands back the key itself when there is no translation, so equality means
        // falling back to the body's name.
        title = s == key ? _baseObject->Name() : s;
    }
    return *title;
}

// The title comes first, then the comment if there is one. The list is built once, and callers get
// a reference to the stored copy.
const std::vector<std::string>& SolarObject::Search() const {
    if (!search) {
        std::vector<std::string> words{Title()};
        if (auto c = Comment()) words.push_back(*c);
        search = std::move(words);
    }
    return *search;
}

std::vector<std::string> SolarObject::GetFactsIdentifiers() const {
    std::vector<std::string> ids{tag()};
    // The list has two entries even without a type identifier; the second is then empty.
    ids.push_back(TypeIdentifier().value_or(""));
    return ids;
}

std::string SolarObject::GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                        const INavigator& navigator) const {
    // The computations read the body at other dates through its caches; the object's own state
    // does not change.
    return const_cast<SolarObject*>(this)->BaseValueForKey(key, JD, sun, navigator).value_or("");
}

std::optional<std::string> SolarObject::BaseValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                                        const INavigator& navigator) {
    // A fixed value written into the translations wins over every computed one.
    const std::string fixedKey = key + "_TAG_VALUE_" + tag();
    // For "RA" on Mars the key is "RA_TAG_VALUE_Mars"; getting that same text back means no fixed
    // value exists and the computation goes on.
    std::string fixed = SkyText::Localize(fixedKey, "info");
    if (fixed != fixedKey) return fixed;

    // Position is an offset from the navigator's centre, so the sum puts the observer in the same
    // frame as `realPosition`.
    const Vector3D P = navigator.Position(JD) + navigator.Center(JD);
    if (key == "RA") return FormatUtils::HourToString(GetRa(P));
    if (key == "DEC") return FormatUtils::DegreeToString(GetDec(P), true);
    if (key == "AZM") return FormatUtils::DegreeToString(GetAzimuth(JD, navigator), true);
    if (key == "ALT") return FormatUtils::DegreeToString(GetAltitude(JD, navigator), true);
    if (key == "RISE") return FormatUtils::FormatTime(SkyObjectCalculator::GetTodayRiseTime(*this, JD, navigator), true);
    if (key == "SET")
        return FormatUtils::FormatTime(SkyObjectCalculator::GetTodaySetTime(*this, JD, navigator, 0), true);
    if (key == "DISTANCE_FROM_SUN") {
        if (name() == "Sun" || !sun) return std::string("-");
        // Both distance values read the stored `realPosition` instead of computing one for JD, so
        // the positions must already have been updated to the wanted date.
        return FormatUtils::FormatDistanceAU(Vector3D::Distance(realPosition, sun->realPosition) / AU);
    }
    if (key == "DISTANCE_FROM_EARTH") return FormatUtils::FormatDistanceAU(Vector3D::Distance(realPosition, P) / AU);
    if (key == "VISUAL_MAGNITUDE") {
        const float m = GetMagnitude(sun, JD, navigator);
        // Infinity means no reflected light reaches the observer, as with an albedo of 0.
        if (std::isinf(m)) return std::string("-");
        return FormatUtils::FormatValue(m);
    }
    if (key == "APPARENT_DIAMETER") {
        const double a = AngularSize();
        // The size is in radians; the limit is about 0.02 arcseconds, below which no diameter is
        // shown.
        if (a < 1e-7) return std::string("-");
        return FormatUtils::DegreeToString(a * 57.295780181884766, false);
    }
    if (key == "ALBEDO") return Albedo == 0 ? std::string("-") : FormatUtils::FormatValue(Albedo);
    if (key == "RADIUS") {
        const double r = _baseObject->Radius();
        // Radii are in Earth radii, so 2 is shown as 12742 km; 0 counts as unknown.
        return r == 0 ? std::string("-") : FormatUtils::FormatKM(r * 6371);
    }
    if (key == "PERIOD") {
        const double p = _baseObject->Period(JD);
        // Periods are in days: 730.5 becomes 2 years. An infinite period, of a body that does not
        // orbit, ends up here as "-".
        if (p > 1e20) return std::string("-");
        return FormatUtils::FormatYears(p / 365.25);
    }
    // No value means the key is unknown, which GetValueForKey turns into an empty string; "-" is
    // kept for known keys with nothing to show.
    return std::nullopt;
}

}  // namespace Tarq::Sky
