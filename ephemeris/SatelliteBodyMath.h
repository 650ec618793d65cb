#pragma once
// The body model of an Earth satellite given by a two-line element set: positions from the
// SGP4/SDP4 propagator, carried from its frame (true equator, mean equinox of date) into the world
// frame through the precession of date, in Earth radii. Every date is propagated from the element
// set in force, however old it is: what is drawn and judged of a satellite (its place, shadow,
// brightness) is then the very orbit the pass search predicts from. The valid period only says
// from when the segment counts as valid (a margin before the epoch). Further element sets can be
// merged; the one in force is the last whose epoch lies before the date. Propagation errors (a
// decay) pass to the caller. Main thread.
#include <memory>
#include <vector>

#include "ephemeris/BaseBodyMath.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "sgp4/Coordinates.h"
#include "sgp4/Orbit.h"

namespace Tarq::Astronomy {

class SatelliteBodyMath : public BaseBodyMath {
public:
    using OrbitPtr = std::shared_ptr<const Sgp4::Orbit>;

    static constexpr double LongValidPeriod = 365.25;  // days
    static constexpr double ShortValidPeriod = 10.0;   // days

    // The rotation by minus the J2000 obliquity about +x: J2000 equator to world.
    static const MathLib::QuaternionD& J2000EquatorFrameRot();

    // validPeriod in days: the segment is valid from that long before the epoch on.
    SatelliteBodyMath(OrbitPtr orbit, double validPeriod);

    MathLib::Vector3D GetPosition(double jd) override;
    // The element set in force at jd.
    const Sgp4::Orbit& Orbit(double jd) const;
    const OrbitPtr& OrbitPointer(double jd) const;
    // Whether AddTles gave it a history of element sets (Orbit then depends on the date).
    bool HasElementHistory() const { return _orbits != nullptr; }
    // Latitude, longitude (radians) and height (km) under the satellite.
    Sgp4::Geo GetCoordGeo(double jd) const;
    // Merges further element sets, keeping them sorted by epoch (equal epochs after those present).
    void AddTles(const std::vector<OrbitPtr>& tles);

    std::string NoradId() const;
    double Eccentricity() const { return _orbit->Eccentricity(); }

    // Not defined for a satellite: callers ask only models with a rotation.
    MathLib::QuaternionD GetSpin(double jd) override;
    MathLib::QuaternionD GetEquatorOrientation(double jd) override;
    bool HasFixedRotation() const override { return true; }

    // A propagator position (km, true equator and mean equinox of jd) in world axes and Earth radii.
    static MathLib::Vector3D TemeToWorld(const Sgp4::Vector& km, double jd);
    // The same map for many positions at one date: its three columns, computed once.
    struct TemeFrame {
        MathLib::Vector3D x, y, z;
        MathLib::Vector3D operator()(const Sgp4::Vector& km) const { return x * km.x + y * km.y + z * km.z; }
    };
    static TemeFrame TemeToWorldAt(double jd);

private:
    MathLib::Vector3D Position(double jd) const;

    OrbitPtr _orbit;
    std::unique_ptr<std::vector<OrbitPtr>> _orbits;
};

}  // namespace Tarq::Astronomy
