#pragma once
// The builders of craft that visit asteroids: OSIRIS-REx and Hayabusa2 (cruise, an orbit whose
// pericentre follows a schedule down to the surface and back, the way home), NEAR Shoemaker
// (cruise, merge onto its body-relative table, rest where it ended) and Dawn (Vesta, then Ceres).
#include <span>

#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class OsirisOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
    // The schedule of (key date, value) pairs at jd: linear between keys, but easing into and out
    // of a crossing of 0.5 (km), slow on the side above it.
    static double GetValue(double jd, std::span<const double> data);
};

class HayabusaOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
    // The schedule at jd with a cosine ease between keys.
    static double GetValue(double jd, std::span<const double> data);
};

class ShoemakerOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class DawnOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
