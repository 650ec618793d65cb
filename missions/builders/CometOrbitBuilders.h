#pragma once
// The builders of Rosetta and its lander Philae: a cruise onto an orbit about the comet whose
// pericentre and eccentricity follow a schedule, a descent to the surface; the lander's
// separation, three hops and rest. Both chains are relative to the comet and are built again
// whenever the comet's own orbit is replaced, by one subscription per mission object.
#include <functional>
#include <span>

#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class RosettaOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    // Subscribes the rebuild and builds.
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
    Orbits CreateOrbits(const MissionData& missionData, SolarObject& comet);
    // The schedule (key date, pericentre km, eccentricity) at jd, cosine-eased between keys.
    static MathLib::Vector3D GetValue(double jd, std::span<const MathLib::Vector3D> data);
};

class PhilaeOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
    Orbits CreateOrbits(const MissionData& missionData, SolarObject& comet);
};

}  // namespace Tarq::Sky
