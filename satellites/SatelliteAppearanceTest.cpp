/*
 * Checks the pass searches against elevations computed separately through ERFA, using fixed
 * element sets and observers. The fixture tests share one satellite, observer and orbit and
 * measure every date from that orbit's epoch, so the results do not depend on the clock. Most of
 * them take the full list from GetAppearances as the reference and compare filtered, cut or
 * single-pass results with it. The last test builds its own satellites for the cases without a
 * normal rise and set.
 */
#include "satellites/SatelliteAppearance.h"

#include <gtest/gtest.h>

#include <numbers>

#include "satellites/testdata/ErfaOracle.h"
#include "satellites/testdata/SatelliteFixture.h"
#include "satellites/track/Track.h"
#include "sky/SkyObjectCalculator.h"

using namespace Tarq::Sky;
using Corvath::Trellow::Track::Track;

namespace {
constexpr double Deg = std::numbers::pi / 180.0;
// One second in days, the step by which the tests probe just outside a visible stretch.
constexpr double SecondJD = 1.0 / 86400.0;

// Members are initialised in the order declared: the satellite and the navigator need the Earth
// from solar, and epoch needs orbit.
class PassesForTheObserver : public ::testing::Test {
protected:
    Testing::SolarSystem solar;
    std::unique_ptr<Satellite> iss = SatellitesTest::MakeSatellite(SatellitesTest::Iss(), solar.earth.get());
    PlanetNavigator navigator{solar.earth.get(), Tarq::LocationService::Location(50.1, 8.7, 100)};
    Sgp4::Orbit orbit{SatellitesTest::Iss()};
    double epoch = orbit.Epoch();

    // ERFA's elevation of the propagator's position from the navigator's place: independent of
    // the look angles the pass search computes.
    double ElevationDeg(double jd) const {
        // The place must match the navigator's above: 50.1 and 8.7 degrees, 100 metres.
        return SatellitesTest::ErfaElevationDeg(orbit.Position(orbit.MinutesPastEpoch(jd)), jd, 50.1, 8.7, 100);
    }
};
}  // namespace

TEST_F(PassesForTheObserver, SevenDaysOfPassesAndTheCountRule) {
    const auto all = Satellite_Appearance::GetAppearances(*iss, navigator, 1000, epoch, epoch + 7, 0);
    ASSERT_GT(all.size(), 20u);
    // The set of the previous complete pass. Each later rise must come after it, which checks both
    // the order of the passes and that they do not overlap.
    double last = 0;
    for (const auto& a : all) {
        // A rise or set of 0 marks a pass cut by the interval, so there is no horizon crossing to
        // check on that side.
        if (a.rise != 0) {
            EXPECT_GT(a.rise, last);
            EXPECT_LT(a.rise, a.set);
            EXPECT_GE(a.max, a.rise);
            EXPECT_NEAR(ElevationDeg(a.rise), 0, 0.05);
        }
        if (a.set != 0) {
            EXPECT_LE(a.max, a.set);
            EXPECT_NEAR(ElevationDeg(a.set), 0, 0.05);
            last = a.set;
        }
    }
    // The count only shortens the list: the three entries must equal the first three of the full
    // one.
    const auto three = Satellite_Appearance::GetAppearances(*iss, navigator, 3, epoch, epoch + 7, 0);
    ASSERT_EQ(three.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(three[i].Equals(all[i]));
    // The filter keeps only passes culminating at least that high.
    const auto high = Satellite_Appearance::GetAppearances(*iss, navigator, 1000, epoch, epoch + 7, 40);
    ASSERT_FALSE(high.empty());
    EXPECT_LT(high.size(), all.size());
    for (const auto& a : high) EXPECT_GE(ElevationDeg(a.max), 40 - 1e-6);
    // An empty interval is an error for the list search, while the single search returns zeros for
    // a reversed one, as the next test checks.
    EXPECT_THROW(Satellite_Appearance::GetAppearances(*iss, navigator, 3, epoch + 1, epoch + 1, 0), std::invalid_argument);
}

// Compares the restarting search with a plain walk through the unfiltered list. Both must arrive
// at the same pass.
TEST_F(PassesForTheObserver, NextPassFilterRestartsPastEachLowPass) {
    const auto all = Satellite_Appearance::GetAppearances(*iss, navigator, 1000, epoch, epoch + 3, 0);
    const Appearance first = Satellite_Appearance::GetNextAppearance(*iss, navigator, epoch, epoch + 3);
    EXPECT_TRUE(first.Equals(all.front()));
    // The first pass reaching 40 degrees, found pass by pass.
    Appearance expected;
    for (const auto& a : all)
        if (a.rise != 0 && a.set != 0 && ElevationDeg(a.max) >= 40) {
            expected = a;
            break;
        }
    // Makes sure the three days hold a pass of 40 degrees, as otherwise the comparison below would
    // be between empty results.
    ASSERT_NE(expected.rise, 0);
    EXPECT_TRUE(Satellite_Appearance::GetNextAppearance(*iss, navigator, epoch, epoch + 3, 40).Equals(expected));
    // No pass reaches 89.9 degrees: the search walks to the end and gives nothing.
    const Appearance none = Satellite_Appearance::GetNextAppearance(*iss, navigator, epoch, epoch + 1, 89.9);
    EXPECT_EQ(none.rise, 0);
    EXPECT_EQ(none.set, 0);
    EXPECT_EQ(none.max, 0);
    EXPECT_EQ(Satellite_Appearance::GetNextAppearance(*iss, navigator, epoch + 1, epoch).rise, 0);
}

TEST_F(PassesForTheObserver, PassInProgressAtTheStart) {
    const auto all = Satellite_Appearance::GetAppearances(*iss, navigator, 1000, epoch, epoch + 2, 0);
    const Appearance* pass = nullptr;
    for (const auto& a : all)
        if (a.rise != 0 && a.set != 0 && ElevationDeg(a.max) > 30) {
            pass = &a;
            break;
        }
    ASSERT_NE(pass, nullptr);
    // Halfway between rise and culmination: with a rise at minute 100 and a culmination at 106 the
    // search starts at 103, when the satellite is up and still climbing.
    const double from = (pass->rise + pass->max) / 2;
    const Appearance current = Satellite_Appearance::GetNextAppearance(*iss, navigator, from, from + 1);
    // The rise lies before the interval and is given as 0, while the set must agree with the full
    // search to two seconds.
    EXPECT_EQ(current.rise, 0);
    EXPECT_NEAR(current.set, pass->set, 2 * SecondJD);
    // With a minimum altitude the pass in progress is cut to its stretch above it from the start.
    const double atFrom = ElevationDeg(from);
    // The satellite must already be above the 10 degree minimum at the start, or the stretch would
    // begin later than from.
    ASSERT_GT(atFrom, 10);
    const Appearance cut = Satellite_Appearance::GetNextAppearance(*iss, navigator, from, from + 1, 0, 10);
    // With a minimum altitude the start of the search stands in for the missing rise, so it is not
    // 0 as in the uncut result.
    EXPECT_NEAR(cut.rise, from, SecondJD);
    EXPECT_GT(ElevationDeg(cut.set), 10);
    // The set is the last one-second sample above 10 degrees, so one second later the satellite is
    // no longer above it.
    EXPECT_LE(ElevationDeg(cut.set + SecondJD), 10);
    const auto cuts = Satellite_Appearance::GetAppearances(*iss, navigator, 5, from, from + 1, 0, 10);
    ASSERT_FALSE(cuts.empty());
    EXPECT_NEAR(cuts.front().rise, from, SecondJD);
    // Still in progress at the end: cut there.
    const auto ending = Satellite_Appearance::GetAppearances(*iss, navigator, 5, from - 0.5, from, 0, 10);
    ASSERT_FALSE(ending.empty());
    // The interval ends while the satellite is up, so its end replaces the set. Samples are one
    // second apart, and the tolerance leaves room for one step.
    EXPECT_NEAR(ending.back().set, from, 1.5 * SecondJD);
}

TEST_F(PassesForTheObserver, MinimumAltitudeGivesTheOneSecondSamplesAboveIt) {
    const auto all = Satellite_Appearance::GetAppearances(*iss, navigator, 1000, epoch, epoch + 2, 30);
    ASSERT_FALSE(all.empty());
    const auto above = Satellite_Appearance::GetAppearances(*iss, navigator, 1000, epoch, epoch + 2, 30, 10);
    // Both lists use a filter of 30 degrees, so every pass climbs through 10 degrees and must give
    // exactly one stretch. That lets the two lists be compared index by index.
    ASSERT_EQ(above.size(), all.size());
    for (size_t i = 0; i < above.size(); ++i) {
        const auto& a = above[i];
        EXPECT_GT(ElevationDeg(a.rise), 10);
        // One second before the rise the satellite is not yet above 10 degrees, so the stretch
        // starts at the first sample that is.
        EXPECT_LE(ElevationDeg(a.rise - SecondJD), 10);
        EXPECT_GT(ElevationDeg(a.set), 10);
        EXPECT_LE(ElevationDeg(a.set + SecondJD), 10);
        // Cutting a pass moves its ends inwards but keeps the culmination of the whole pass, hence
        // the exact comparison.
        EXPECT_EQ(a.max, all[i].max);
        EXPECT_GT(a.rise, all[i].rise);
        EXPECT_LT(a.set, all[i].set);
    }
    const Appearance next = Satellite_Appearance::GetNextAppearance(*iss, navigator, epoch, epoch + 2, 30, 10);
    EXPECT_TRUE(next.Equals(above.front()));
}

TEST_F(PassesForTheObserver, StationAtTheObserversPlace) {
    PlanetNavigator high(solar.earth.get(), Tarq::LocationService::Location(-33.9, 18.4, 1500));
    const auto station = Satellite_Appearance::CreateStation(high, 0);
    // 1500 metres in the navigator are 1.5 kilometres at the station.
    EXPECT_NEAR(station.Site().Altitude(), 1.5, 1e-12);
    EXPECT_NEAR(station.Site().Latitude() / Deg, -33.9, 1e-12);
    EXPECT_TRUE(station.Site().Model() == Sgp4::EarthModel::Wgs84());
    EXPECT_TRUE(station.HorizonMasks().empty());
    const Sgp4::Vector ecef = Sgp4::GeoToEcef(Sgp4::Geo::FromDegrees(-33.9, 18.4, 0), Sgp4::EarthModel::Wgs84());
    // The reference point has the same latitude and longitude at height 0, so the distance between
    // the two must be the height itself, 1.5 km.
    EXPECT_NEAR((station.Site().PositionEcef() - ecef).Magnitude(), 1.5, 1e-6);
    // A minimum altitude above 0 adds one mask, and 0, as above, adds none.
    EXPECT_EQ(Satellite_Appearance::CreateStation(high, 10).HorizonMasks().size(), 1u);
}

TEST_F(PassesForTheObserver, RiseAndSetSearchOfTheSkyGoesToThePassSearch) {
    // Changes state shared by the whole process, which the last line of the test resets so that
    // later tests start without the hook.
    Satellite_Appearance::Install();
    const Appearance direct = Satellite_Appearance::GetNextAppearance(*iss, navigator, epoch, epoch + 2, 20, 0);
    const Appearance viaSky = SkyObjectCalculator::GetNextAppearance(*iss, navigator, epoch, epoch + 2, 20, 0);
    EXPECT_TRUE(direct.Equals(viaSky));
    // Guards against two empty results counting as a match.
    EXPECT_NE(viaSky.rise, 0);
    SkyObjectCalculator::SatellitePasses = {};
}

TEST(SatellitePasses, GeostationaryAndDecayedElementSets) {
    Testing::SolarSystem solar;
    auto geo = SatellitesTest::MakeSatellite(SatellitesTest::Geostationary(), solar.earth.get(), 365.25);
    const double geoEpoch = Sgp4::Orbit(SatellitesTest::Geostationary()).Epoch();
    PlanetNavigator under(solar.earth.get(), Tarq::LocationService::Location(10, -75, 0));
    // Half a turn of longitude away from the other observer, -75 + 180 = 105, where this satellite
    // stays below the horizon.
    PlanetNavigator far(solar.earth.get(), Tarq::LocationService::Location(40, 105, 0));
    EXPECT_TRUE(Satellite_Appearance::GetAppearances(*geo, far, 10, geoEpoch, geoEpoch + 3, 0).empty());
    const auto endless = Satellite_Appearance::GetAppearances(*geo, under, 10, geoEpoch, geoEpoch + 3, 0);
    // A satellite that is up for the whole interval gives a single pass without rise or set,
    // recognisable only by its culmination.
    ASSERT_EQ(endless.size(), 1u);
    EXPECT_EQ(endless[0].rise, 0);
    EXPECT_EQ(endless[0].set, 0);
    EXPECT_NE(endless[0].max, 0);
    // Checks max because rise and set are 0 for the endless pass too; only a max of 0 tells that
    // nothing was found.
    EXPECT_EQ(Satellite_Appearance::GetNextAppearance(*geo, far, geoEpoch, geoEpoch + 3).max, 0);

    const Sgp4::Tle decaying = SatellitesTest::Decaying();
    auto sat = SatellitesTest::MakeSatellite(decaying, solar.earth.get(), 0.01);
    const double epoch = Sgp4::Orbit(decaying).Epoch();
    PlanetNavigator equator(solar.earth.get(), Tarq::LocationService::Location(0, 0, 0));
    const auto list = Satellite_Appearance::GetAppearances(*sat, equator, 10, epoch, epoch + 1, 0);
    ASSERT_FALSE(list.empty());
    // With filter 0 and no minimum altitude the list keeps the decayed pass as its last entry,
    // with all three dates 0.
    const Appearance& decayed = list.back();
    EXPECT_EQ(decayed.rise, 0);
    EXPECT_EQ(decayed.set, 0);
    EXPECT_EQ(decayed.max, 0);
    // The single search skips decayed passes, so a start after the decay finds nothing.
    const Appearance next = Satellite_Appearance::GetNextAppearance(*sat, equator, epoch + 0.5, epoch + 1);
    EXPECT_EQ(next.rise, 0);
    EXPECT_EQ(next.max, 0);
}
