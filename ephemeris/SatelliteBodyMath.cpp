#include "ephemeris/SatelliteBodyMath.h"

#include <algorithm>
#include <stdexcept>
#include <string>


namespace Tarq::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr double J2000 = 2451545.0;
constexpr double ArcSecToRad = 4.84813681109536e-6;

// The IAU 1976 precession from the mean equator and equinox of jd back to J2000 (Lieske et al.
// 1977), as active rotations of the vector: -z about the pole, theta about y, -zeta about the pole.
Sgp4::Vector PrecessToJ2000(const Sgp4::Vector& r, double jd) {
    const double T = (jd - J2000) / 36525.0;
    const double zeta = ((0.017998 * T + 0.30188) * T + 2306.2181) * T * ArcSecToRad;
    const double z = ((0.018203 * T + 1.09468) * T + 2306.2181) * T * ArcSecToRad;
    const double theta = ((-0.041833 * T - 0.42665) * T + 2004.3109) * T * ArcSecToRad;
    return r.RotateZ(-z).RotateY(theta).RotateZ(-zeta);
}
}  // namespace

const QuaternionD& SatelliteBodyMath::J2000EquatorFrameRot() {
    static const QuaternionD q = QuaternionD::AngleAxis(-0.4090928022894658, Vector3D::right);
    return q;
}

Vector3D SatelliteBodyMath::TemeToWorld(const Sgp4::Vector& km, double jd) {
    // The propagator's equator is the equator of jd, which has precessed since J2000 (about 50"
    // a year): taken as the J2000 equator, a satellite would stand tens of kilometres away from
    // where an observer on the precessing Earth sees it.
    const Sgp4::Vector e = PrecessToJ2000(km, jd);
    const Vector3D v(-e.x * KilometersToEarthRadii, e.z * KilometersToEarthRadii, -e.y * KilometersToEarthRadii);
    return J2000EquatorFrameRot() * v;
}

SatelliteBodyMath::TemeFrame SatelliteBodyMath::TemeToWorldAt(double jd) {
    // The map is linear: its columns are the images of the unit vectors.
    return {TemeToWorld({1, 0, 0}, jd), TemeToWorld({0, 1, 0}, jd), TemeToWorld({0, 0, 1}, jd)};
}

SatelliteBodyMath::SatelliteBodyMath(OrbitPtr orbit, double validPeriod) : _orbit(std::move(orbit)) {
    if (!_orbit) throw std::invalid_argument("orbit");
    const double epoch = _orbit->Epoch();
    minValidDate = epoch - validPeriod;
    orbitPeriod = _orbit->PeriodDays();
    orbitSize = _orbit->SemiMajorAxisEarthRadii();
}

const SatelliteBodyMath::OrbitPtr& SatelliteBodyMath::OrbitPointer(double jd) const {
    if (!_orbits) return _orbit;
    const OrbitPtr* found = nullptr;
    for (const auto& o : *_orbits) {
        if (o->Epoch() < jd) found = &o;
        else break;
    }
    return found ? *found : _orbits->front();
}

const Sgp4::Orbit& SatelliteBodyMath::Orbit(double jd) const { return *OrbitPointer(jd); }

Vector3D SatelliteBodyMath::Position(double jd) const {
    const Sgp4::Orbit& o = Orbit(jd);
    const double m = (jd - o.Epoch()) * 24 * 60;
    return TemeToWorld(o.Position(m), jd);
}

Vector3D SatelliteBodyMath::GetPosition(double jd) { return Position(jd); }

Sgp4::Geo SatelliteBodyMath::GetCoordGeo(double jd) const {
    const Sgp4::Orbit& o = Orbit(jd);
    return Sgp4::EciToGeo(o.Position((jd - o.Epoch()) * 1440.0), jd, o.Model());
}

void SatelliteBodyMath::AddTles(const std::vector<OrbitPtr>& tles) {
    if (!_orbits) _orbits = std::make_unique<std::vector<OrbitPtr>>();
    for (const auto& t : tles) {
        if (!t) continue;
        auto at = std::find_if(_orbits->begin(), _orbits->end(),
                               [&](const OrbitPtr& o) { return o->Epoch() > t->Epoch(); });
        _orbits->insert(at, t);
    }
    if (!_orbits->empty()) minValidDate = _orbits->front()->Epoch();
}

std::string SatelliteBodyMath::NoradId() const { return std::to_string(_orbit->NoradNumber()); }

QuaternionD SatelliteBodyMath::GetSpin(double) { throw std::logic_error("SatelliteBodyMath.GetSpin: not implemented"); }

QuaternionD SatelliteBodyMath::GetEquatorOrientation(double) {
    throw std::logic_error("SatelliteBodyMath.GetEquatorOrientation: not implemented");
}

}  // namespace Tarq::Astronomy
