#pragma once
// The builders of craft that orbit or land on a planet, a moon or a comet: the Pioneer Venus
// probe and Chang'e-style planar landers (launch, transfer, descent), orbiters over a tabulated
// cruise and a chain of ellipses, the Express orbiters (launch, heliocentric transfer, tabulated
// approach, fixed orbit) and their lander, probes released by a carrier mission (drop or direct
// descent, surface point) and the tabulated landers bent from their carrier. A carrier is a
// mission already in the registry; a missing one leaves the probe out.
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class PlanetLanderOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class PlanetOrbiterOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class PlanetExpressOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class ProbeOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class SplineLanderOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
