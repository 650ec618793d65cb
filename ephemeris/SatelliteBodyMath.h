#pragma once
// The body model of an Earth satellite given by a two-line element set: positions from the
// SGP4/SDP4 propagator, carried from its frame (true equator, mean equinox of date) into the world
// frame through the precession of date, in Earth radii. The element set is used from a
// margin before its epoch on; past the same margin after the epoch, the revolution that begins
// there repeats with a linear correction that closes it, so a stale element set still traces a
// smooth closed path. Further element sets can be merged; the one in force is the last whose
// epoch lies before the date. Propagation errors (a decay) pass to the caller. Main thread.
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

    // validPeriod in days. Propagates twice (the cycle correction); errors pass through.
    SatelliteBodyMath(OrbitPtr orbit, double validPeriod);

    MathLib::Vector3D GetPosition(double jd) override;
    // The element set in force at jd.
    const Sgp4::Orbit& Orbit(double jd) const;
    const OrbitPtr& OrbitPointer(double jd) const;
    // Latitude, longitude (radians) and height (km) under the satellite; jd clamped to the validity.
    Sgp4::Geo GetCoordGeo(double jd) const;
    // Merges further element sets, keeping them sorted by epoch (equal epochs after those present).
    void AddTles(const std::vector<OrbitPtr>& tles);

    std::string NoradId() const;
    double Eccentricity() const { return _orbit->Eccentricity(); }
    double CycleJD() const { return cycleJD; }
    // Whether GetPosition(jd) is the element set in force propagated to jd itself (no clamp to
    // the first valid date, no repeated revolution): TemeToWorld(Orbit(jd) at jd, jd).
    bool PropagatesTo(double jd) const { return jd >= minValidDate && jd <= cycleJD; }

    // Not defined for a satellite: callers ask only models with a rotation.
    MathLib::QuaternionD GetSpin(double jd) override;
    MathLib::QuaternionD GetEquatorOrientation(double jd) override;
    bool HasFixedRotation() const override { return true; }

    // A propagator position (km, true equator and mean equinox of jd) in world axes and Earth radii.
    static MathLib::Vector3D TemeToWorld(const Sgp4::Vector& km, double jd);

private:
    MathLib::Vector3D Position(double jd) const;

    OrbitPtr _orbit;
    std::unique_ptr<std::vector<OrbitPtr>> _orbits;
    double cycleJD;
    MathLib::Vector3D cycleCorrection;
};

}  // namespace Tarq::Astronomy
