#pragma once
// The real Earth (with the Sun and the Moon) and satellites made from the test element sets.
#include <memory>

#include "satellites/Satellite.h"
#include "satellites/testdata/TestTles.h"
#include "sky/testdata/SolarSystemFixture.h"

namespace SatellitesTest {

inline std::unique_ptr<Tarq::Sky::Satellite> MakeSatellite(const Sgp4::Tle& tle, Tarq::Sky::SolarObject* earth,
                                                           double validPeriod = 10.0) {
    auto sat = std::make_unique<Tarq::Sky::Satellite>(100 + tle.satelliteNumber % 1000, tle.satelliteNumber, tle.name,
                                                      tle.line1, tle.line2, earth, validPeriod);
    sat->NoradId = tle.satelliteNumber;
    sat->Name = tle.name;
    return sat;
}

}  // namespace SatellitesTest
