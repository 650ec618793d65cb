#pragma once
// The builders of missions that stay around the Earth: the first satellites and stations
// (launch, one orbit whose elements may drift and decay), the crewed capsules and gliders (launch,
// orbit, then a descent to the landing point or a glide to the runway with the craft's attitude),
// and any record with its own Kepler elements (launch, transfer, orbit).
#include "math/QuaternionD.h"
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class SputnikOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class VostokOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
    // The attitude of a craft gliding along the segment: nose along the path, top away from the
    // Earth, banked into the coming turn, the bank growing in over the segment's first 0.001 day.
    static MathLib::QuaternionD GetShuttleRotation(const SolarOrbit& solarOrbit, double JD);
    static double hms(double from, int h, int m, double sec) { return from + (h * 3600 + m * 60 + sec) / 86400; }
};

class GeocentricOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
