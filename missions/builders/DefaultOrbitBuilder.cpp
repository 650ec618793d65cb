/*
 * Each method returns a list of exactly one segment and leaves its geometry to an inherited Create
 * function; the builders differ in which function they call and in whether they demand a parent
 * first.
 */
#include "missions/builders/DefaultOrbitBuilder.h"

#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

// Hands parent on as the pointer it received, while the other three go through Require.
OrbitBuilder::Orbits DefaultOrbitBuilder::CreateOrbits(SolarObject&, const MissionData& missionData,
                                                       SolarObject* parent) {
    return {CreateDefault(missionData, parent)};
}

OrbitBuilder::Orbits OrbitingOrbitBuilder::CreateOrbits(SolarObject&, const MissionData& missionData,
                                                        SolarObject* parent) {
    SolarObject& body = Require(parent, missionData);
    // The frame is taken from the parent itself, so the ellipse lies relative to that body's own
    // equator.
    return {CreateOrbiting(missionData, body, body.baseObject()->EquatorFrame())};
}

OrbitBuilder::Orbits StationaryOrbitBuilder::CreateOrbits(SolarObject&, const MissionData& missionData,
                                                          SolarObject* parent) {
    return {CreateStationary(missionData, Require(parent, missionData))};
}

OrbitBuilder::Orbits PassingOrbitBuilder::CreateOrbits(SolarObject&, const MissionData& missionData,
                                                       SolarObject* parent) {
    return {CreatePassing(missionData, Require(parent, missionData))};
}

}  // namespace Tarq::Sky
