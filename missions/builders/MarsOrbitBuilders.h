#pragma once
// The builders of craft bound for Mars: the Viking orbiters and landers (a shared Mars orbit; the
// orbiters arrive on it, the landers descend from it), Mars 3 and the Reconnaissance Orbiter
// (transfer, then an orbit that for MRO settles from a capture ellipse to the record's), Mangalyaan
// (an Earth orbit raised step by step, transfer, an orbit turning into the record's plane), the
// rovers and Phoenix (tabulated cruise, drop, surface) and Pathfinder (transfer, direct descent).
// Every launch from the Earth is aimed at the plane of Mars's motion.
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class VikingOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class MarsOrbiterOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class MangalyaanOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class MarsLanderOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class PathfinderOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
