#pragma once
// The builder of the uncrewed craft that reach the Moon's surface, in five families told apart by
// the mission id: tabulated Earth orbits then a slow capture (Chandrayaan-2's lander), a fast
// capture into an orbit that circularises in one period (Chang'e 3 and 4), an impactor (Luna 2),
// a direct descent (Luna 9, Surveyors 1 and 7), and a lunar orbit with a turning plane before the
// landing (Lunas 17, 21 and 23).
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class MoonLanderOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;

private:
    Orbits FamilyA(SolarObject& obj, const MissionData& missionData, SolarObject& moon);
    Orbits FamilyB(SolarObject& obj, const MissionData& missionData, SolarObject& moon);
    Orbits FamilyC(SolarObject& obj, const MissionData& missionData, SolarObject& moon);
    Orbits FamilyD(SolarObject& obj, const MissionData& missionData, SolarObject& moon);
    Orbits FamilyE(SolarObject& obj, const MissionData& missionData, SolarObject& moon);
};

}  // namespace Tarq::Sky
