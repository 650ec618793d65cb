/*
 * Keeps the direction and scene position of a fixed object in step with its coordinates, and
 * answers the information keys that static kinds share. Each coordinate setter stores its value
 * and runs Recompute; the horizon angles are then worked out from the direction and the
 * navigator's frame for the given date.
 */
#include "sky/catalogue/StaticObject.h"

#include <cmath>
#include <charconv>
#include <numbers>

#include "sky/INavigator.h"
#include "sky/FormatUtils.h"
#include "sky/SkyText.h"
#include "sky/SkyUtils.h"

namespace Tarq::Sky {

void StaticObject::SetRa(float value) {
    _ra = value;
    Recompute();
}

void StaticObject::SetDec(float value) {
    _dec = value;
    Recompute();
}

void StaticObject::SetDistance(float value) {
    _distance = value;
    Recompute();
}

// The direction comes from the angles alone, so a distance of 0 moves the position to the origin
// but leaves the direction usable.
void StaticObject::Recompute() {
    MathLib::Vector3D v = SkyUtils::RaDecToWorld(ra(), dec());
    direction_ = v.normalized();
    position = realPosition = v * fakeDistance();
}

double StaticObject::GetAzimuth(double JD, const INavigator& navigator) {
    return SkyUtils::Azimuth(direction(), navigator.LookRotation(JD));
}

double StaticObject::GetAltitude(double JD, const INavigator& navigator) {
    // Angle is in radians. An object straight overhead gives 90, one on the horizon 0, one below
    // it a negative value.
    return 90.0 - MathLib::Vector3D::Angle(direction(), navigator.Up(JD)) * 180.0 / std::numbers::pi;
}

double StaticObject::GetLongitude(double JD, const INavigator& navigator) {
    return SkyUtils::Longitude(direction(), navigator.PlanetLocalRotation(JD));
}

// to_chars writes no terminating zero, so the string's end is taken from result.ptr. 0.45f gives
// "0.45", where std::to_string would give "0.450000".
std::string StaticObject::FloatText(float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

std::optional<std::string> StaticObject::CommonValue(const std::string& key, double JD,
                                                     const INavigator& navigator) const {
    // Azimuth and altitude go through the kind's own overrides.
    auto* self = const_cast<StaticObject*>(this);
    if (key == "RA") return FormatUtils::HourToString(ra());
    if (key == "DEC") return FormatUtils::DegreeToString(dec(), true);
    if (key == "VISUAL_MAGNITUDE") return FloatText(magnitude());
    if (key == "AZM") return FormatUtils::DegreeToString(self->GetAzimuth(JD, navigator), true);
    if (key == "ALT") return FormatUtils::DegreeToString(self->GetAltitude(JD, navigator), true);
    if (key == "CONSTELLATION") {
        // Empty text means the key is known but has no value; nullopt below means the key is left
        // to the caller.
        if (!constellation) return std::string();
        return SkyText::Localize("name_" + *constellation, "name");
    }
    return std::nullopt;
}

std::string StarsPair::ToString() const {
    return "[StarsPair: constellationID=" + std::to_string(constellationID) + ", star1=" + std::to_string(star1) +
           ", star2=" + std::to_string(star2) + "]";
}

}  // namespace Tarq::Sky
