/*
 * Builds one segment of a body's path about a parent by pairing the motion's mathematics with a
 * position cache. The cache gets a callback for the parent's position, which picks the parent's
 * segment for the date and reads that segment's cache, so parents can be chained. Segments copied
 * under a new name share both the mathematics and the cache.
 */
#include "sky/SolarOrbit.h"

#include "sky/BaseSolarObject.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

const char* ToString(SolarOrbit::OrbitType type) {
    switch (type) {
        case SolarOrbit::OrbitType::Orbiting: return "Orbiting";
        case SolarOrbit::OrbitType::Stationary: return "Stationary";
        case SolarOrbit::OrbitType::Passing: return "Passing";
    }
    return "Unknown";
}

SolarOrbit::SolarOrbit(std::string name_, BaseSolarObject* parent_, std::shared_ptr<Astronomy::IBodyMath> bodyMath_,
                       bool regularOrbit_, double accuracy)
    : SolarOrbit(std::move(name_), parent_, OrbitType::Orbiting, std::move(bodyMath_), regularOrbit_, accuracy) {}

SolarOrbit::SolarOrbit(std::string name_, BaseSolarObject* parent_, OrbitType orbitType_,
                       std::shared_ptr<Astronomy::IBodyMath> bodyMath_, bool regularOrbit_, double accuracy)
    : orbitType(orbitType_), regularOrbit(regularOrbit_), parent(parent_), name(std::move(name_)) {
    // The cache asks the parent directly rather than through this segment, so that copies that
    // share the cache never depend on this object's lifetime.
    BaseSolarObject* p = parent;
    // The callback holds a plain pointer, so the parent must outlive every segment sharing this
    // cache. A null parent puts the segment about the origin.
    orbit = std::make_shared<Astronomy::OrbitCache>(
        name, bodyMath_, [p](double jd) { return RealPositionOf(p, jd); }, regularOrbit_, accuracy);
    // Moved only now because the cache needed the pointer above. It must not be null, since the
    // next lines dereference it.
    bodyMath = std::move(bodyMath_);
    bodyMath->SetCache(orbit.get());
    if (bodyMath->HasRotation()) {
        // The lambda owns the mathematics itself, so copied segments can keep using it. Without
        // rotation GetSelfRotation stays unset.
        std::shared_ptr<Astronomy::IBodyMath> body = bodyMath;
        GetSelfRotation = [body](double JD) {
            return QuaternionD::Rh2Lh2(QuaternionD::Conjugate(body->GetSpin(JD) * body->GetEquatorOrientation(JD)));
        };
    }
}

// The dates `startJD` and `finishJD` are not taken over from `other`.
SolarOrbit::SolarOrbit(std::string name_, const SolarOrbit& other)
    : orbitType(other.orbitType),
      regularOrbit(other.regularOrbit),
      bodyMath(other.bodyMath),
      orbit(other.orbit),
      parent(other.parent),
      name(std::move(name_)),
      GetSelfRotation(other.GetSelfRotation) {}

Vector3D SolarOrbit::RealPositionOf(BaseSolarObject* body, double jd) {
    if (!body) return Vector3D::zero;
    // A date that no segment covers gives the origin, just as a missing body does.
    SolarOrbit* seg = body->OrbitByJD(jd);
    if (!seg) return Vector3D::zero;
    return seg->orbit->GetRealPositionFromCache(jd);
}

Vector3D SolarOrbit::GetRealParentPosition(double jd) const { return RealPositionOf(parent, jd); }

std::string SolarOrbit::LogString() const {
    std::string text = bodyMath ? bodyMath->ToString() : std::string();
    text += "(";
    if (parent) text += parent->Name();
    text += "), type = ";
    text += ToString(orbitType);
    return text;
}

}  // namespace Tarq::Sky
