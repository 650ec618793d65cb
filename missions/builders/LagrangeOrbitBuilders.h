#pragma once
// The builders of craft bound for the Sun-Earth libration points: the seven Lagrange missions
// (launch, a transfer of one of four forms, then a Lissajous orbit about L1 or L2 for ever), the
// table-driven variant with the plain L1 point that no kind selects, ICE (a halo whose centre
// wanders from L1 to L2, Earth-centred loops, a lunar flyby and a comet pass) and Genesis (a
// halo that moves from L1 to L2 and shrinks on the way, then its table).
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class LagrangeOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class SohoOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class ICEOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class GenesisOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
