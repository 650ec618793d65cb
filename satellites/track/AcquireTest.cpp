// Acquisition schedules over real element sets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "satellites/testdata/TestTles.h"
#include "satellites/track/Acquire.h"
#include "satellites/track/Track.h"
#include "satellites/track/Utility.h"

namespace {

using namespace Corvath::Trellow::Track;
using Source = Acquire::Source;

constexpr double Pi = std::numbers::pi;

Sgp4::DateTime Plus(Sgp4::DateTime t, double minutes) { return t.AddMinutes(minutes); }

bool Holds(const PeriodInfo<Source>& p, const Source& s) {
    return std::find(p.Content().begin(), p.Content().end(), s) != p.Content().end();
}

// The passes of a satellite over a site, as the periods the schedule should hold.
std::vector<std::pair<Sgp4::DateTime, Sgp4::DateTime>> Passes(const Sgp4::Site& site, const Sgp4::Orbit& sat,
                                                              Sgp4::DateTime t1, Sgp4::DateTime t2) {
    std::vector<std::pair<Sgp4::DateTime, Sgp4::DateTime>> out;
    for (const auto& p : Track::CalcPassData(&site, &sat, t1, t2, false, false))
        out.emplace_back(PeriodInfo<Source>::ToNearestSecond(p.Aos ? Utility::MpeToTime(sat, p.Aos->TimeMpe) : t1),
                         PeriodInfo<Source>::ToNearestSecond(p.Los ? Utility::MpeToTime(sat, p.Los->TimeMpe) : t2));
    return out;
}

// Whether some period holding the source covers [a, b].
bool Covered(const std::vector<PeriodInfo<Source>>& periods, const Source& s, Sgp4::DateTime a, Sgp4::DateTime b) {
    Sgp4::DateTime t = a;
    for (const auto& p : periods) {
        if (!Holds(p, s) || p.Stop < t || p.Start > t) continue;
        t = p.Stop;
        if (t >= b) return true;
        t.ticks += Sgp4::DateTime::TicksPerSecond;
    }
    return t >= b;
}

struct TwoSatellites : ::testing::Test {
    Sgp4::Orbit iss{SatellitesTest::Iss()};
    Sgp4::Orbit hst{SatellitesTest::FindTle("testdata/visual-2025-07-20.txt", 20580)};
    // The ISS's orbit 3 degrees ahead of it (its passes overlap the ISS's), and one higher up
    // (14.9 revolutions a day) that the ISS overtakes.
    Sgp4::Orbit ahead{SatellitesTest::WithLine2(SatellitesTest::Iss(), 43, "266.0347")};
    Sgp4::Orbit higher{SatellitesTest::WithLine2(SatellitesTest::Iss(), 52, "14.90000000")};
    // A site at 20 N sees both the ISS (51.6 degrees) and the HST (28.5 degrees).
    Sgp4::Site site = Sgp4::Site::FromDegrees(20.0, -100.0, 0.0);
    Sgp4::DateTime t1 = iss.EpochDateTime();
    Sgp4::DateTime t2 = Plus(iss.EpochDateTime(), 2 * 1440.0);
};

TEST_F(TwoSatellites, SiteToSatellitesMergesEveryPass) {
    Acquire acquire(site, {&iss, &hst}, t1, t2);
    EXPECT_EQ(acquire.AcquireType, eAcquireType::SiteToSat);
    const auto& any = acquire.AcquireAny().Periods();
    const auto issPasses = Passes(site, iss, t1, t2);
    const auto hstPasses = Passes(site, hst, t1, t2);
    ASSERT_GT(issPasses.size(), 3u);
    ASSERT_GT(hstPasses.size(), 3u);
    for (const auto& [a, b] : issPasses) EXPECT_TRUE(Covered(any, &iss, a, b));
    for (const auto& [a, b] : hstPasses) EXPECT_TRUE(Covered(any, &hst, a, b));
    // Every moment of every period is a moment of a pass of what it holds.
    for (const auto& p : any) {
        for (const auto& s : p.Content()) {
            const auto& passes = std::get<const Sgp4::Orbit*>(s) == &iss ? issPasses : hstPasses;
            EXPECT_TRUE(std::any_of(passes.begin(), passes.end(),
                                    [&](const auto& pass) { return pass.first <= p.Start && p.Stop <= pass.second; }));
        }
    }
    // The two never pass at once here: the busiest periods are all of them.
    EXPECT_TRUE(acquire.AcquireAll().Periods().empty());
    EXPECT_EQ(acquire.AcquireMax().Periods().size(), any.size());
}

TEST_F(TwoSatellites, OverlappingPassesGiveTheBusiestAndTheQuietest) {
    Acquire acquire(site, {&iss, &ahead}, t1, t2);
    // The quietest first, then the busiest: each from the merged schedule.
    const auto min = acquire.AcquireMin();
    const auto max = acquire.AcquireMax();
    const auto all = acquire.AcquireAll().Periods();
    ASSERT_GT(all.size(), 3u);
    for (const auto& p : all) {
        EXPECT_EQ(p.OverlapCount, 2);
        EXPECT_TRUE(Holds(p, &iss) && Holds(p, &ahead));
    }
    EXPECT_EQ(max.Periods().size(), all.size());
    EXPECT_EQ(max.OverlapMax().size(), all.size());
    EXPECT_EQ(max.OverlapMin().size(), all.size());
    ASSERT_FALSE(min.Periods().empty());
    for (const auto& p : min.Periods()) EXPECT_EQ(p.OverlapCount, 1);
    EXPECT_EQ(min.OverlapMin().size(), min.Periods().size());
}

TEST_F(TwoSatellites, SatelliteToSitesIsTheSamePassesSeenTheOtherWay) {
    const Sgp4::Site other = Sgp4::Site::FromDegrees(-33.87, 151.21, 0.0);
    Acquire acquire(iss, std::vector<const Sgp4::Site*>{&site, &other}, t1, t2);
    EXPECT_EQ(acquire.AcquireType, eAcquireType::SatToSite);
    const auto& periods = acquire.AcquireAny().Periods();
    for (const Sgp4::Site* s : std::vector<const Sgp4::Site*>{&site, &other})
        for (const auto& [a, b] : Passes(*s, iss, t1, t2)) EXPECT_TRUE(Covered(periods, Source(s), a, b));
}

TEST_F(TwoSatellites, SatelliteToSatelliteOverTheLimb) {
    const double grazing = 100.0;
    Acquire acquire(iss, {&higher}, t1, t2, grazing);
    EXPECT_EQ(acquire.AcquireType, eAcquireType::SatToSat);
    const auto& periods = acquire.AcquireAny().Periods();
    ASSERT_GE(periods.size(), 2u);
    auto clearance = [&](Sgp4::DateTime t) {
        return Utility::SurfaceDistance(iss.Model(), iss.Position(Utility::TimeToMpe(iss, t)),
                                        higher.Position(Utility::TimeToMpe(higher, t)));
    };
    // Inside a period the line of sight clears the grazing height; between periods it does not.
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const auto& p = periods[i];
        Sgp4::DateTime mid{(p.Start.ticks + p.Stop.ticks) / 2};
        EXPECT_GT(clearance(mid), grazing);
        if (i > 0) {
            Sgp4::DateTime gap{(periods[i - 1].Stop.ticks + p.Start.ticks) / 2};
            EXPECT_LE(clearance(gap), grazing);
        }
    }
}

TEST(AcquireTest, GeostationarySatelliteIsSeenTheWholeTime) {
    const Sgp4::Orbit geo(SatellitesTest::Geostationary());
    const GeoTime below = Track::Subpoint(geo, 0.0, 0.0);
    const Sgp4::Site site(below.geo, geo.Model());
    const Sgp4::DateTime t1 = geo.EpochDateTime(), t2 = t1.AddMinutes(1440.0);
    Acquire acquire(site, {&geo}, t1, t2);
    const auto& periods = acquire.AcquireAny().Periods();
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(periods[0].Start, PeriodInfo<Source>::ToNearestSecond(t1));
    EXPECT_EQ(periods[0].Stop, PeriodInfo<Source>::ToNearestSecond(t2));
    // From the far side of the Earth: never.
    Sgp4::Geo antipode{-below.geo.latitude, below.geo.longitude + Pi, 0};
    const Sgp4::Site far(antipode, geo.Model());  // the acquisition keeps a reference to its site
    Acquire hidden(far, {&geo}, t1, t2);
    EXPECT_TRUE(hidden.AcquireAny().Periods().empty());
}

// A satellite that decays in the interval is seen in its passes before the decay, never after it:
// the record of the decay is no pass. From a site below its track, and from one it never reaches.
TEST(AcquireTest, ADecayedSatelliteIsSeenOnlyBeforeItsDecay) {
    const Sgp4::Orbit orbit(SatellitesTest::Decaying());
    const Sgp4::Geo below = Track::Subpoint(orbit, 10.0, 0.0).geo;
    const Sgp4::Site under(below, orbit.Model());
    const Sgp4::Site elsewhere(Sgp4::Geo{-below.latitude, below.longitude + Pi, 0}, orbit.Model());
    const Sgp4::DateTime t1 = orbit.EpochDateTime(), t2 = t1.AddMinutes(300.0);
    const auto passes = Track::CalcPassData(&under, &orbit, t1, t2, false, false);
    ASSERT_FALSE(passes.empty());
    ASSERT_TRUE(passes.back().IsDecayed());
    const Sgp4::DateTime decay = Utility::MpeToTime(orbit, *passes.back().DecayMpe);
    ASSERT_LT(decay, t2);

    Acquire seen(under, {&orbit}, t1, t2);
    const auto& periods = seen.AcquireAny().Periods();
    ASSERT_FALSE(periods.empty());  // the pass overhead at 10 minutes
    EXPECT_LT(periods.front().Start, t1.AddMinutes(10.0));
    EXPECT_GT(periods.front().Stop, t1.AddMinutes(10.0));
    for (const auto& p : periods) EXPECT_LE(p.Stop, decay);

    Acquire unseen(elsewhere, {&orbit}, t1, t2);
    EXPECT_TRUE(unseen.AcquireAny().Periods().empty());
    // The same the other way round, and over an interval that starts after the decay.
    Acquire fromTheSatellite(orbit, std::vector<const Sgp4::Site*>{&elsewhere}, t1, t2);
    EXPECT_TRUE(fromTheSatellite.AcquireAny().Periods().empty());
    Acquire afterwards(under, {&orbit}, decay.AddMinutes(10.0), t2);
    EXPECT_TRUE(afterwards.AcquireAny().Periods().empty());
}

TEST(AcquireTest, OriginPlaneCoordinates) {
    const struct {
        Sgp4::Vector a, b;
        double azimuth, elevation;
    } cases[] = {
        {{7000, 0, 0}, {7000, 100, 0}, Pi / 2, 0},
        {{7000, 0, 0}, {8000, 0, 0}, Pi, 0},
        {{7000, 0, 0}, {7000, 0, 100}, Pi, Pi / 2},
        {{7000, 0, 0}, {6000, 0, 0}, 0, 0},  // behind: azimuth 2 pi reads 0, elevation folds to 0
        {{0, 7000, 0}, {0, 7100, 100}, Pi, Pi / 4},
        {{0, 0, 7000}, {0, 0, 8000}, Pi, 0},
    };
    for (const auto& c : cases) {
        const AzEl d = Acquire::OriginPlaneCoord(c.a, c.b);
        EXPECT_NEAR(d.Azimuth, c.azimuth, 1e-12) << c.b.x << " " << c.b.y << " " << c.b.z;
        EXPECT_NEAR(d.Elevation, c.elevation, 1e-12) << c.b.x << " " << c.b.y << " " << c.b.z;
    }
    const Sgp4::Orbit iss(SatellitesTest::Iss());
    const AzElTime t = Acquire::OriginPlaneCoord(iss, iss, iss.EpochDateTime().AddMinutes(12.0));
    EXPECT_NEAR(t.TimeMpe, 12.0, 1e-6);
}

}  // namespace
