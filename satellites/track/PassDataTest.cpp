/*
 * Checks passes, their segments and the small records and helpers around them. The IssPass tests
 * share a fixture that searches the test orbit for a high pass and keeps it with the orbit and
 * station it was found for. The later tests build their inputs by hand, so their expected numbers
 * and texts can be worked out from the values given.
 */
#include "satellites/track/PassData.h"

#include <gtest/gtest.h>

#include <numbers>

#include "satellites/testdata/TestTles.h"
#include "satellites/track/Solar.h"
#include "satellites/track/Track.h"
#include "satellites/track/Utility.h"

using namespace Corvath::Trellow::Track;

namespace {
constexpr double Deg = std::numbers::pi / 180.0;

class IssPass : public ::testing::Test {
protected:
    // Searches 2880 minutes, two days, and keeps the first pass with both rise and set that peaks
    // above 30 degrees, high enough for a 10 degree mask to hide its ends and leave its middle.
    // The pass starts without events, so the final assertion fails when none is found.
    void SetUp() override {
        const Track::VisualAltitudeDelegate f = [this](double mpe) {
            return station.Site().GetLookAngle(orbit.PositionEci(mpe)).elevation;
        };
        for (auto& p : Track::CalcPassData(f, &orbit, 0.0, 2880.0, true, false))
            if (p.Aos && p.Los && p.Max->Elevation > 30 * Deg) {
                pass = p;
                break;
            }
        ASSERT_TRUE(pass.Aos.has_value());
    }
    Sgp4::Orbit orbit{SatellitesTest::Iss()};
    Station station{50.1, 8.7, 0.1, Sgp4::EarthModel::Wgs84(), {}, "test"};
    PassData pass{std::nullopt, std::nullopt};
};
}  // namespace

TEST_F(IssPass, SegmentsCoverThePassSecondBySecond) {
    pass.CalcPassSegments(&station, &orbit, PassData::NoTime, PassData::NoTime);
    ASSERT_TRUE(pass.Segments.has_value());
    ASSERT_FALSE(pass.Segments->empty());
    EXPECT_TRUE(pass.Segments->front().IsVisible);
    double total = 0;
    for (const auto& s : *pass.Segments) total += s.DurationMin();
    // AOS and LOS are each rounded to a second before sampling, so the number of samples can
    // differ by one from this rounded length; hence the tolerance.
    const double seconds = std::round((pass.Los->TimeMpe - pass.Aos->TimeMpe) * 60);
    EXPECT_NEAR(total * 60, seconds, 1.0);
    EXPECT_GT(pass.Availability(), 95.0);

    // A mask up to 10 degrees leaves only the samples above it visible.
    Station masked = station;
    masked.AddMask(std::make_shared<HorizonMask>(0, 360, 10));
    PassData cut = pass;
    cut.CalcPassSegments(&masked, &orbit, PassData::NoTime, PassData::NoTime);
    // Hidden while climbing to 10 degrees, visible above, hidden again on the way down.
    ASSERT_EQ(cut.Segments->size(), 3u);
    const auto& visible = (*cut.Segments)[1];
    EXPECT_TRUE(visible.IsVisible);
    EXPECT_FALSE((*cut.Segments)[0].IsVisible);
    EXPECT_GT(visible.Start.Elevation, 10 * Deg);
    EXPECT_GT(visible.Stop.Elevation, 10 * Deg);
    EXPECT_LE((*cut.Segments)[0].Stop.Elevation, 10 * Deg);
    // One second outside either end of the visible stretch the satellite is at or below the mask,
    // which shows that the cuts fall on the right samples.
    EXPECT_LE(station.Site().GetLookAngle(orbit.PositionEci(visible.Start.TimeMpe - 1.0 / 60)).elevation, 10 * Deg);
    EXPECT_LE(station.Site().GetLookAngle(orbit.PositionEci(visible.Stop.TimeMpe + 1.0 / 60)).elevation, 10 * Deg);
    EXPECT_LT(cut.Availability(), pass.Availability());
}

TEST_F(IssPass, FiveMinutePassAndOneSecondPass) {
    // AOS at a whole second, LOS five minutes later: samples to 4:59, one visible segment of 5 min.
    const double aos = Utility::TimeToMpe(orbit, Utility::NearestSecond(Utility::MpeToTime(orbit, pass.Max->TimeMpe - 2.5)));
    // Azimuth and elevation can be 0 because sampling takes only the times of these events and
    // computes each look from the orbit.
    PassData five(AzElTime(aos, 0, 0), AzElTime(aos + 5.0, 0, 0));
    five.CalcPassSegments(&station, &orbit, PassData::NoTime, PassData::NoTime);
    ASSERT_EQ(five.Segments->size(), 1u);
    // The last of the 300 samples lies 299 seconds after the first; the second it stands for makes
    // up the 5 minutes.
    EXPECT_NEAR((*five.Segments)[0].DurationMin(), 5.0, 1e-9);
    EXPECT_NEAR((*five.Segments)[0].Stop.TimeMpe - aos, 299.0 / 60, 1e-9);

    // These are 0.06 and 0.12 seconds after a whole second, so both ends round to that second and
    // no sample is taken. Segments is then present but empty, and the availability is 0.
    PassData blink(AzElTime(aos + 0.001, 0, 0), AzElTime(aos + 0.002, 0, 0));
    blink.CalcPassSegments(&station, &orbit, PassData::NoTime, PassData::NoTime);
    EXPECT_TRUE(blink.Segments->empty());
    EXPECT_EQ(blink.Availability(), 0.0);
}

TEST_F(IssPass, MissingEventsNeedStandInTimes) {
    PassData open(std::nullopt, pass.Los);
    try {
        open.CalcPassSegments(&station, &orbit, PassData::NoTime, PassData::NoTime);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "t1 must be specified when no valid AOS exists");
    }
    PassData end(pass.Aos, std::nullopt);
    EXPECT_THROW(end.CalcPassSegments(&station, &orbit, PassData::NoTime, PassData::NoTime), std::invalid_argument);
    end.CalcPassSegments(&station, &orbit, PassData::NoTime, pass.Los->TimeMpe);
    EXPECT_FALSE(end.Segments->empty());
    EXPECT_THROW(end.CalcPassSegments(nullptr, &orbit, 0.0, 1.0), std::invalid_argument);
}

// The join keeps the rise at 10 and takes the set at 20 and the higher peak, 0.5 over 0.3. With a
// LOS the pass is closed, so the next merge is refused and must change nothing, not even for its
// peak of 0.9. A decayed pass is refused without having a LOS.
TEST(PassDataTest, MergeJoinsOnlyAnOpenPass) {
    PassData first(AzElTime(10, 0, 0), std::nullopt, AzElTime(12, 0, 0.3));
    PassData rest(std::nullopt, AzElTime(20, 1, 0), AzElTime(14, 0, 0.5));
    EXPECT_TRUE(first.Merge(rest));
    EXPECT_EQ(first.Aos->TimeMpe, 10);
    EXPECT_EQ(first.Los->TimeMpe, 20);
    EXPECT_EQ(first.Max->Elevation, 0.5);
    PassData again(std::nullopt, AzElTime(30, 0, 0), AzElTime(25, 0, 0.9));
    EXPECT_FALSE(first.Merge(again));
    EXPECT_EQ(first.Los->TimeMpe, 20);
    EXPECT_EQ(first.Max->Elevation, 0.5);
    PassData decayed(5.0);
    EXPECT_FALSE(decayed.Merge(rest));
}

TEST(PassDataTest, ArgumentChecksOfTheSmallRecords) {
    try {
        HorizonMask(100, 100, 5);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "High azimuth must exceed low azimuth");
    }
    EXPECT_THROW(HorizonMask(-1, 100, 5), std::out_of_range);
    EXPECT_THROW(HorizonMask(0, 361, 5), std::out_of_range);
    EXPECT_THROW(HorizonMask(0, 100, 91), std::out_of_range);
    HorizonMask mask(0, 360, 10);
    // A point exactly at the mask's elevation still counts as hidden; 0.001 degrees more clears
    // it.
    EXPECT_TRUE(mask.IsMasked(AzEl(1.0, 10 * Deg)));
    EXPECT_FALSE(mask.IsMasked(AzEl(1.0, 10.001 * Deg)));
    EXPECT_THROW(PassSegment(AzElTime(2, 0, 0), AzElTime(1, 0, 0), true), std::invalid_argument);
    EXPECT_THROW(CircularBeamProfile(90), std::invalid_argument);
    EXPECT_THROW(CircularBeamProfile(0), std::invalid_argument);
}

TEST(PassDataTest, SecondsSunAndHeights) {
    const auto t = Sgp4::DateTime::FromCalendar(2025, 7, 20, 12, 0, 0.5);
    // Exactly half a second rounds up, while 0.499 rounds down.
    EXPECT_EQ(Utility::NearestSecond(t), Sgp4::DateTime::FromCalendar(2025, 7, 20, 12, 0, 1));
    EXPECT_EQ(Utility::NearestSecond(Sgp4::DateTime::FromCalendar(2025, 7, 20, 12, 0, 0.499)),
              Sgp4::DateTime::FromCalendar(2025, 7, 20, 12, 0, 0));
    EXPECT_DOUBLE_EQ(Solar::DeltaT(1998.5), 62.224);
    // At the June solstice the Sun stands near declination +23.44 degrees, 1.016 AU away.
    const auto sun = Solar::PositionEci(Sgp4::DateTime::FromCalendar(2025, 6, 21, 2, 42, 0).ToJulian());
    const double r = sun.position.Magnitude();
    EXPECT_NEAR(std::asin(sun.position.z / r) / Deg, 23.44, 0.02);
    EXPECT_NEAR(r / 149597870.7, 1.0163, 0.0005);
    const auto model = Sgp4::EarthModel::Wgs84();
    // On the x axis the ellipsoid's radius is the equatorial one, so the height is just the 400 km
    // added.
    EXPECT_NEAR(Utility::EciAltitude(model, {model.equatorialRadiusKm + 400, 0, 0}), 400, 1e-6);
    // A chord between two points 7000 km out on opposite sides passes through the Earth.
    EXPECT_TRUE(Utility::LineIntersects(model, {7000, 0, 0}, {-7000, 0, 0}, 0));
    EXPECT_FALSE(Utility::LineIntersects(model, {7000, 0, 0}, {7000, 100, 0}, 100));
    EXPECT_NEAR(Utility::SurfaceDistance(model, {7000, 0, 0}, {7000, 0, 0}), 7000 - model.equatorialRadiusKm, 1e-6);
}

TEST(PassDataTest, ReportLinesTakeTheZonesDateAndTheNameInForceAtEachTime) {
    const Sgp4::Orbit orbit(SatellitesTest::Iss());
    auto mpe = [&](int y, int mo, int d, int h, int mi, int s) {
        return Utility::TimeToMpe(orbit, Sgp4::DateTime::FromCalendar(y, mo, d, h, mi, s));
    };
    const double deg = std::numbers::pi / 180;
    // Summer, across midnight in Berlin: the report's date is the local one.
    const PassData summer(AzElTime(mpe(2025, 7, 20, 21, 58, 30), 200 * deg, 0),
                          AzElTime(mpe(2025, 7, 20, 22, 5, 10), 45 * deg, 0),
                          AzElTime(mpe(2025, 7, 20, 22, 1, 50), 120 * deg, 38.25 * deg));
    EXPECT_EQ(summer.ToStringUtc(orbit),
              "2025-07-20 21:58:30 UTC AOS [AZ 200] 22:01:50 UTC MAX [AZ 120 EL 38.2] 22:05:10 UTC LOS [AZ 045]");
    const auto berlin = Engine::TimeZone::FindSystemTimeZoneById("Europe/Berlin");
    // Berlin is two hours ahead here: 21:58:30 becomes 23:58:30 on the 20th, and that date heads
    // the line although the later times fall on the 21st.
    EXPECT_EQ(summer.ToString(orbit, *berlin, "CET", "CEST"),
              "2025-07-20 23:58:30 CEST AOS [AZ 200] 00:01:50 CEST MAX [AZ 120 EL 38.2] 00:05:10 CEST LOS [AZ 045]");

    // Winter, with no rise found: the blank times carry the standard name.
    const PassData winter(std::nullopt, AzElTime(mpe(2026, 1, 15, 23, 30, 0), 10 * deg, 0),
                          AzElTime(mpe(2026, 1, 15, 23, 25, 0), 80 * deg, 5 * deg));
    // With no AOS the date comes from the culmination: 23:25 UTC on the 15th is 00:25 on the 16th
    // in Berlin.
    EXPECT_EQ(winter.ToString(orbit, *berlin, "CET", "CEST"),
              "2026-01-16 --:--:-- CET AOS [AZ ---] 00:25:00 CET MAX [AZ 080 EL  5.0] 00:30:00 CET LOS [AZ 010]");

    // The device's zone.
    Engine::TimeZone::SetLocal(berlin);
    EXPECT_EQ(winter.ToStringLocal(orbit, "CET", "CEST"), winter.ToString(orbit, *berlin, "CET", "CEST"));
    Engine::TimeZone::SetLocal(nullptr);
}
