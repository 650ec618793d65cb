#pragma once
// The builders of craft that fly to the Moon: the Apollo landers and the Luna sample returns
// (launch, translunar arc, lunar orbit with a turning plane, descent, time on the surface, then a
// rendezvous and the way home, or a direct climb and return arc), the lunar orbiter that leaves a
// tabulated trajectory for the record's elements, and the ARTEMIS pair (Earth orbit with a drifting
// phase, tabulated Earth ellipses, tabulated trajectory, tabulated lunar ellipses).
#include "math/Vector3D.h"
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class ApolloOrbitBuilder : public OrbitBuilder {
public:
    // One Apollo-kind mission: dates (Julian), the lunar orbit and the landing place on the Earth.
    struct ApolloData {
        double translunarJD = 0, insertionJD = 0, moonLandingJD = 0, backLaunchJD = 0, transearthJD = 0, entryJD = 0,
               finishJD = 0;
        double apocelene = 0, pericelene = 0;  // km above the surface
        double inclination = 0;                // degrees
        double period = 0;                     // days
        double epochJD = 0;
        MathLib::Vector3D earthLandingLonLatAlt;
        double translunarJDCorrection = 0, insertionJDCorrection = 0, transearthJDCorrection = 0;
    };
    // The inclination of the Moon's orbit to the ecliptic, degrees.
    static constexpr double MoonInclination = 5.145;

    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
    static double hms(double from, int h, int m, double sec) { return from + (h * 3600 + m * 60 + sec) / 86400; }
    // The inclination a lunar orbit starts from before it turns to its own: the Moon's, or its
    // reverse for a retrograde orbit.
    static double StartInclination(double inclination) {
        return inclination > 90 && inclination < 270 ? MoonInclination + 180 : MoonInclination;
    }
};

class LroOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

class ArtemisOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
