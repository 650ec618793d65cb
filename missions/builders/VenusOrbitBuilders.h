#pragma once
// The builders of craft sent to Venus: Venus Express (tabulated cruise and approach, a fixed final
// orbit), the Venera flybys and entry craft and IKAROS (one arc round the Sun to a point beside
// Venus), the orbiters of 1978 and 1983 (a spiral transfer in the ecliptic, then the record's orbit
// whose plane turns in over fifty periods), the Vega pair (Venus, then comet Halley) and Akatsuki
// (two arcs through its first pass by Venus, a tabulated trajectory, tabulated Venus ellipses).
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class VenusExpressOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class VenusPassingOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class VenusOrbiterOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class VegaOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class AkatsukiOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
