#pragma once
// The four builders that wrap one shared operation each: the fallback point (kinds outside the
// kind table), one Kepler ellipse in the parent's equator, a landed point and a hovering point.
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class DefaultOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class OrbitingOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class StationaryOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class PassingOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
