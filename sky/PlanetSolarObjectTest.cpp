// A body's corrected altitude (what rise and set searches ask for) worked out in one pass is the
// altitude plus its rise-and-set correction to the bit, for the Sun, the Moon and a body taking
// Saturn's ring size, at dates round a day and far apart.
#include "sky/PlanetSolarObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "ephemeris/BodyMath.h"
#include "ephemeris/theories/SunOrbit.h"
#include "sky/PlanetNavigator.h"
#include "sky/testdata/SolarSystemFixture.h"

namespace Tarq::Sky {
namespace {

TEST(PlanetSolarObjectTest, TheCorrectedAltitudeIsTheAltitudePlusItsCorrectionToTheBit) {
    Testing::SolarSystem system;
    // The Sun's orbit under Saturn's name: the ring's size stands in for the disc's.
    const auto& ecliptic = Astronomy::BodyMath::EclipticFrame();
    PlanetObject saturnRow{6, "Saturn", 0, 58232, 1, 1, 1, true, 0, false};
    PlanetSolarObject saturn(
        saturnRow, system.sun.get(),
        std::make_shared<Astronomy::BodyMath>(std::make_shared<Astronomy::Planets::Orrery::SunOrbit>(), nullptr,
                                              ecliptic, ecliptic),
        false);
    PlanetNavigator berlin(system.earth.get(), LocationService::Location(52.52, 13.405, 40));
    PlanetNavigator south(system.earth.get(), LocationService::Location(-33.9, 151.2, 0));
    for (PlanetNavigator* navigator : {&berlin, &south})
        for (PlanetSolarObject* body : {system.sun.get(), system.moon.get(), &saturn})
            for (double jd : {2460000.5, 2460000.73, 2460001.1, 2451545.0, 2470000.25}) {
                const double split = body->GetAltitude(jd, *navigator) + body->GetRiseSetCorrection(jd, *navigator);
                EXPECT_EQ(body->GetCorrectedAltitude(jd, *navigator), split) << body->name() << " at " << jd;
            }
    // The ring's size is not the disc's: the check above went through both.
    EXPECT_NE(saturn.AngularSize(2460000.5, berlin), system.sun->AngularSize(2460000.5, berlin));
}

}  // namespace
}  // namespace Tarq::Sky
