#include "sky/catalogue/StaticObject.h"

#include <cmath>
#include <numbers>

#include "sky/INavigator.h"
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

void StaticObject::Recompute() {
    MathLib::Vector3D v = SkyUtils::RaDecToWorld(ra(), dec());
    direction_ = v.normalized();
    position = realPosition = v * fakeDistance();
}

double StaticObject::GetAzimuth(double JD, const INavigator& navigator) {
    return SkyUtils::Azimuth(direction(), navigator.LookRotation(JD));
}

double StaticObject::GetAltitude(double JD, const INavigator& navigator) {
    return 90.0 - MathLib::Vector3D::Angle(direction(), navigator.Up(JD)) * 180.0 / std::numbers::pi;
}

double StaticObject::GetLongitude(double JD, const INavigator& navigator) {
    return SkyUtils::Longitude(direction(), navigator.PlanetLocalRotation(JD));
}

std::string StarsPair::ToString() const {
    return "[StarsPair: constellationID=" + std::to_string(constellationID) + ", star1=" + std::to_string(star1) +
           ", star2=" + std::to_string(star2) + "]";
}

}  // namespace Tarq::Sky
