#pragma once
// The trajectory of the seasonal record (id 0): one Earth orbit that starts a period after the
// record's launch date on a circle and settles over the following day into the record's ellipse.
#include "missions/OrbitBuilder.h"

namespace Tarq::Sky {

class SantaOrbitBuilder : public OrbitBuilder {
public:
    using OrbitBuilder::OrbitBuilder;
    Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) override;
};

}  // namespace Tarq::Sky
