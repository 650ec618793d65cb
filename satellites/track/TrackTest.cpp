/*
 * Tests the pass search of CalcPassData against an independent scan of the same elevation
 * function. ElevationFrom turns a site and an orbit into elevation in radians over minutes past
 * the epoch; BruteForceCrossings walks that function in small steps and bisects its sign changes,
 * which must match the rises and sets in the returned passes. The overload that takes a site is
 * held to the same results as the one that takes a function. Further tests cover windows that cut
 * a pass, satellites that decay, failing propagation and the edge helpers behind the search.
 */
#include "satellites/track/Track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "satellites/testdata/TestTles.h"
#include "satellites/track/SiteExtension.h"
#include "sgp4/Site.h"

using Corvath::Trellow::SiteExtension;
using namespace Corvath::Trellow::Track;

namespace {

constexpr double Deg = std::numbers::pi / 180.0;
constexpr double Second = 1.0 / 60.0;  // minutes

// The returned function holds references to site and orbit, not copies, so both must outlive it.
Track::VisualAltitudeDelegate ElevationFrom(const Sgp4::Site& site, const Sgp4::Orbit& orbit) {
    return [&site, &orbit](double mpe) { return SiteExtension::GetLookAngleElevationRad(site, orbit.PositionEci(mpe)); };
}

struct Crossing {
    double t;
    bool rising;
};

// Every horizon crossing found by a dense scan (5 s steps) refined by bisection.
std::vector<Crossing> BruteForceCrossings(const Track::VisualAltitudeDelegate& f, double t1, double t2) {
    std::vector<Crossing> result;
    const double step = 5 * Second;
    double a = t1, fa = f(a);
    while (a < t2) {
        // The last step is clamped to t2, so the scan never evaluates the function outside the
        // window and the loop ends exactly there.
        const double b = std::min(a + step, t2), fb = f(b);
        if ((fa <= 0) != (fb <= 0)) {
            double lo = a, hi = b;
            for (int i = 0; i < 40; ++i) {
                const double m = (lo + hi) / 2;
                // lo stays on the side of the horizon where the step began, which lets the same
                // bisection serve rises and sets. Forty halvings of 5 seconds leave an error far
                // below the one second allowed.
                if ((f(m) <= 0) == (fa <= 0)) lo = m; else hi = m;
            }
            result.push_back({(lo + hi) / 2, fb > 0});
        }
        a = b;
        fa = fb;
    }
    return result;
}

class IssTrack : public ::testing::Test {
protected:
    Sgp4::Orbit orbit{SatellitesTest::Iss()};
    Sgp4::Site site = Sgp4::Site::FromDegrees(50.1, 8.7, 0.1);
    // Refers to the two members above, so they are declared first and live as long as the function
    // does.
    Track::VisualAltitudeDelegate f = ElevationFrom(site, orbit);
};

}  // namespace

TEST(TrackTest, SamplingStepFollowsTheTableAtItsBoundaries) {
    // A boundary belongs to the band of lower elevation: 75.01 degrees gives 3.5 but 75 gives 3,
    // and -4.99 gives 0.25 but -5 gives 1. The steps are finest around the horizon, where
    // crossings have to be caught, and coarsest far below it.
    const std::pair<double, double> cases[] = {
        {90, 3.5}, {75.01, 3.5}, {75, 3}, {60, 2.5}, {45, 2}, {30, 1.5}, {15, 1}, {10, 0.5},
        {5.01, 0.5}, {5, 0.25}, {0, 0.25}, {-4.99, 0.25}, {-5, 1}, {-10, 2.5}, {-20, 5}, {-30.01, 10},
        {-45, 15}, {-60.01, 20}, {-75, 30}, {-90, 30}};
    for (auto [el, step] : cases) EXPECT_EQ(Track::DeltaTime(el * Deg), step) << el;
}

TEST_F(IssTrack, SevenDaysFindEveryPassInOrderWithCulminationsInside) {
    const double t2 = 7 * 1440.0;
    // In the overload that takes a function, the last argument stops the search after the first
    // complete pass; false asks for the whole window.
    const auto passes = Track::CalcPassData(f, &orbit, 0.0, t2, true, false);
    const auto crossings = BruteForceCrossings(f, 0.0, t2);
    // Without enough crossings the comparison below would hold for two empty lists.
    ASSERT_GT(crossings.size(), 20u);

    // The search's events are exactly the scan's crossings, in order, within a second.
    std::vector<Crossing> found;
    for (const auto& p : passes) {
        // Flattens the passes into one list of events. A pass cut by the window lacks one of its
        // ends and adds only the other, just as the scan sees only one crossing of it.
        if (p.Aos) found.push_back({p.Aos->TimeMpe, true});
        if (p.Los) found.push_back({p.Los->TimeMpe, false});
    }
    ASSERT_EQ(found.size(), crossings.size());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].rising, crossings[i].rising) << i;
        EXPECT_NEAR(found[i].t, crossings[i].t, Second) << i;
    }
    // Starts below zero so that a pass already under way at minute 0 satisfies the strict
    // comparison. From then on each pass must begin after the previous one ended.
    double last = -1;
    for (const auto& p : passes) {
        ASSERT_TRUE(p.Max.has_value());
        EXPECT_FALSE(p.IsDecayed());
        // A missing end is replaced by the window's own limit, since the culmination is searched
        // only inside the window.
        const double from = p.Aos ? p.Aos->TimeMpe : 0.0;
        const double to = p.Los ? p.Los->TimeMpe : t2;
        EXPECT_GT(from, last);
        EXPECT_LT(from, to);
        EXPECT_GE(p.Max->TimeMpe, from);
        EXPECT_LE(p.Max->TimeMpe, to);
        // The culmination is the highest elevation of the pass (scan at 2 s).
        double best = -1;
        for (double t = from; t <= to; t += 2 * Second) best = std::max(best, f(t));
        // The reported peak may lie at most 1e-4 rad, about 0.006 degrees, under the best scanned
        // value.
        EXPECT_GE(p.Max->Elevation, best - 1e-4);
        // The elevation must be the function's own value at the reported time and not an
        // interpolated estimate.
        EXPECT_NEAR(p.Max->Elevation, f(p.Max->TimeMpe), 1e-12);
        last = to;
    }
}

// Passes that barely clear the horizon (under 0.02 degrees, 14 to 30 s long), where a crossing
// refined only to an elevation tolerance lies seconds off, and a search that samples sparsely
// near the horizon could step over the whole pass: both families find each one, with every rise
// and set of the window within a second of the scan's and the highest point no lower than the
// scan's.
TEST(TrackTest, GrazingPassesAreFoundWithTheirCrossingsToASecond) {
    struct Case {
        int norad;
        double lat, lon, km, mpe;  // the observer; a grazing pass at about mpe
    };
    const Case cases[] = {{14032, 69.65, 18.9, 0.05, 1751.8}, {12904, 50.1, 8.7, 0.1, 1816.6},
                          {11574, 78.2, 15.6, 0.4, 4421.5}, {15483, 69.65, 18.9, 0.05, 8289.1}};
    for (const auto& c : cases) {
        const Sgp4::Orbit orbit{SatellitesTest::FindTle("testdata/visual-2025-07-20.txt", c.norad)};
        const Sgp4::Site site = Sgp4::Site::FromDegrees(c.lat, c.lon, c.km);
        const auto f = ElevationFrom(site, orbit);
        // Six hours on either side of the grazing pass, so that ordinary passes in the window are
        // checked too.
        const double t1 = c.mpe - 360, t2 = c.mpe + 360;
        const auto crossings = BruteForceCrossings(f, t1, t2);
        // The last argument differs in meaning between the two calls: it is single mode for the
        // function overload and parallel tiles for the site overload.
        for (const auto& passes : {Track::CalcPassData(f, &orbit, t1, t2, true, false),
                                   Track::CalcPassData(&site, &orbit, t1, t2, true, true)}) {
            std::vector<Crossing> found;
            bool grazing = false;
            for (const auto& p : passes) {
                if (p.Aos) found.push_back({p.Aos->TimeMpe, true});
                if (p.Los) found.push_back({p.Los->TimeMpe, false});
                ASSERT_TRUE(p.Max.has_value()) << c.norad;
                // Passes cut by the window have contributed their crossing and culmination
                // already; the peak comparison needs both ends.
                if (!p.Aos || !p.Los) continue;
                // Recognises the expected pass by a peak within a minute of the listed time and
                // under 0.02 degrees. Matching the number of crossings alone would not show that
                // this pass is among them.
                if (p.Max->TimeMpe > c.mpe - 1 && p.Max->TimeMpe < c.mpe + 1 && p.Max->Elevation < 0.02 * Deg)
                    grazing = true;
                double best = -1;
                for (double t = p.Aos->TimeMpe; t <= p.Los->TimeMpe; t += Second) best = std::max(best, f(t));
                EXPECT_GE(p.Max->Elevation, best - 1e-9) << c.norad;
            }
            EXPECT_TRUE(grazing) << c.norad;
            // Has to be fatal, because the loop below indexes both lists with the same counter.
            ASSERT_EQ(found.size(), crossings.size()) << c.norad;
            for (size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].rising, crossings[i].rising) << c.norad << " " << i;
                EXPECT_NEAR(found[i].t, crossings[i].t, Second) << c.norad << " " << i;
            }
        }
    }
}

TEST_F(IssTrack, SingleModeStopsAtTheFirstCompletePass) {
    const auto full = Track::CalcPassData(f, &orbit, 0.0, 3 * 1440.0, true, false);
    const auto single = Track::CalcPassData(f, &orbit, 0.0, 3 * 1440.0, true, true);
    ASSERT_FALSE(single.empty());
    // A shorter list proves that the search really stopped early.
    ASSERT_LT(single.size(), full.size());
    const auto& lastSingle = single.back();
    ASSERT_TRUE(lastSingle.Aos && lastSingle.Los);
    // A pass already in progress at the start has no rise. It is kept in the list but does not end
    // the search, so only the last entry may be complete.
    for (size_t i = 0; i + 1 < single.size(); ++i) EXPECT_FALSE(single[i].Aos && single[i].Los);
    for (size_t i = 0; i < single.size(); ++i) {
        // The single result must be the beginning of the full one, entry by entry.
        EXPECT_EQ(single[i].Aos.has_value(), full[i].Aos.has_value());
        if (single[i].Los) {
            EXPECT_NEAR(single[i].Los->TimeMpe, full[i].Los->TimeMpe, 1e-9);
        }
    }
}

TEST_F(IssTrack, PassesInProgressAtEitherEndLackTheirOuterEvent) {
    const auto passes = Track::CalcPassData(f, &orbit, 0.0, 2 * 1440.0, true, false);
    // The second pass, because the first could already be in progress at minute 0 and lack its
    // rise.
    const auto& p = passes[1];
    ASSERT_TRUE(p.Aos && p.Los);
    const double mid = (p.Aos->TimeMpe + p.Los->TimeMpe) / 2;
    // The window opens in the middle of a pass, so the rise is unknown but the set must still
    // agree with the full search.
    const auto from = Track::CalcPassData(f, &orbit, mid, mid + 600, true, false);
    ASSERT_FALSE(from.empty());
    EXPECT_FALSE(from.front().Aos.has_value());
    ASSERT_TRUE(from.front().Los.has_value());
    EXPECT_NEAR(from.front().Los->TimeMpe, p.Los->TimeMpe, Second);
    const auto to = Track::CalcPassData(f, &orbit, mid - 600, mid, true, false);
    ASSERT_FALSE(to.empty());
    EXPECT_TRUE(to.back().Aos.has_value());
    EXPECT_FALSE(to.back().Los.has_value());
    // Wholly inside the pass: only a culmination.
    const auto inside = Track::CalcPassData(f, &orbit, mid - 0.5, mid + 0.5, true, false);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_FALSE(inside[0].Aos || inside[0].Los);
    EXPECT_TRUE(inside[0].Max.has_value());
}

TEST_F(IssTrack, SiteFamilyInParallelTilesAgreesWithTheElevationFunction) {
    const double t2 = 3 * 1440.0;
    const auto byFunction = Track::CalcPassData(f, &orbit, 0.0, t2, true, false);
    // The last argument splits the window into tiles that are searched in parallel. Equal list
    // lengths show that no pass was lost, or reported twice, where two tiles meet.
    const auto bySite = Track::CalcPassData(&site, &orbit, 0.0, t2, true, true);
    ASSERT_EQ(bySite.size(), byFunction.size());
    for (size_t i = 0; i < bySite.size(); ++i) {
        ASSERT_EQ(bySite[i].Aos.has_value(), byFunction[i].Aos.has_value());
        ASSERT_EQ(bySite[i].Los.has_value(), byFunction[i].Los.has_value());
        if (bySite[i].Aos) {
            EXPECT_NEAR(bySite[i].Aos->TimeMpe, byFunction[i].Aos->TimeMpe, 2 * Second);
        }
        if (bySite[i].Los) {
            EXPECT_NEAR(bySite[i].Los->TimeMpe, byFunction[i].Los->TimeMpe, 2 * Second);
        }
        ASSERT_TRUE(bySite[i].Max.has_value());
        EXPECT_NEAR(bySite[i].Max->Elevation, byFunction[i].Max->Elevation, 0.1 * Deg);
    }
}

TEST_F(IssTrack, ArgumentErrors) {
    EXPECT_THROW(Track::CalcPassData(f, nullptr, 0.0, 10.0, true, false), std::invalid_argument);
    try {
        // Equal times are rejected too, with the wording GroundTrack uses, although GroundTrack
        // accepts an empty interval.
        Track::CalcPassData(f, &orbit, 10.0, 10.0, true, false);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Start time must be prior to Stop time");
    }
    EXPECT_THROW(Track::CalcPassData(&site, &orbit, 5.0, 1.0, true, false), std::invalid_argument);
}

TEST(TrackTest, GeostationarySatelliteGivesNoPassOrOneEndlessOne) {
    const Sgp4::Orbit geo(SatellitesTest::Geostationary());
    // 28626 stands near 75 degrees west.
    const Sgp4::Site below = Sgp4::Site::FromDegrees(40.0, 105.0, 0.0);
    const Sgp4::Site above = Sgp4::Site::FromDegrees(10.0, -75.0, 0.0);
    // A satellite that stays below the horizon leaves no record at all, not even a culmination.
    EXPECT_TRUE(Track::CalcPassData(ElevationFrom(below, geo), &geo, 0.0, 1440.0, true, false).empty());
    const auto passes = Track::CalcPassData(ElevationFrom(above, geo), &geo, 0.0, 1440.0, true, false);
    ASSERT_EQ(passes.size(), 1u);
    // One that stays above it gives a single pass without rise or set, still carrying its highest
    // point.
    EXPECT_FALSE(passes[0].Aos || passes[0].Los);
    ASSERT_TRUE(passes[0].Max.has_value());
    // Ten degrees of latitude away from its subpoint a geostationary satellite stands about 78
    // degrees high, so 60 leaves a wide margin.
    EXPECT_GT(passes[0].Max->Elevation, 60 * Deg);
}

TEST(TrackTest, DecayEndsTheListWithADecayedRecord) {
    const Sgp4::Orbit orbit(SatellitesTest::Decaying());
    const Sgp4::Site site = Sgp4::Site::FromDegrees(0.0, 0.0, 0.0);
    const auto f = ElevationFrom(site, orbit);
    const auto passes = Track::CalcPassData(f, &orbit, 0.0, 200.0, true, false);
    ASSERT_FALSE(passes.empty());
    ASSERT_TRUE(passes.back().IsDecayed());
    const double decay = *passes.back().DecayMpe;
    EXPECT_GT(decay, 0.0);
    EXPECT_LT(decay, 200.0);
    // The reported time must already fail, while 0.01 minute earlier, 0.6 seconds, must still
    // propagate. Together they pin the decay from both sides.
    EXPECT_TRUE(orbit.Propagate(decay - 0.01).ok());
    EXPECT_EQ(orbit.Propagate(decay).error, Sgp4::Error::Decayed);
    for (size_t i = 0; i + 1 < passes.size(); ++i) EXPECT_FALSE(passes[i].IsDecayed());

    const auto after = Track::CalcPassData(f, &orbit, decay + 10, decay + 100, true, false);
    // A window that opens after the decay holds one record, whose decay time is the start of the
    // window and not the earlier real moment.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(*after[0].DecayMpe, decay + 10);
}

// Past its first decay (near 52 min) this element set propagates again for stretches. The
// answer ends at the decay met first, wherever the observer stands (a search that samples
// sparsely far below the horizon could step over the first decay and meet only a later one).
TEST(TrackTest, TheDecayRecordIsTheFirstDecayNotALaterOne) {
    const Sgp4::Orbit orbit(SatellitesTest::Decaying());
    const double places[][3] = {{0.0, 0.0, 0.0}, {50.1, 8.7, 0.1}, {69.65, 18.9, 0.05}, {78.2, 15.6, 0.4}};
    for (const auto& [lat, lon, km] : places) {
        const Sgp4::Site site = Sgp4::Site::FromDegrees(lat, lon, km);
        const auto f = ElevationFrom(site, orbit);
        // Neither call asks for an early stop or for tiles, so both overloads search the whole
        // span in one piece.
        for (const auto& passes : {Track::CalcPassData(&site, &orbit, 0.0, 3000.0, true, false),
                                   Track::CalcPassData(f, &orbit, 0.0, 3000.0, true, false)}) {
            ASSERT_FALSE(passes.empty()) << lat;
            ASSERT_TRUE(passes.back().IsDecayed()) << lat;
            const double decay = *passes.back().DecayMpe;
            // Walks from the epoch to just before the reported decay in half-minute steps. A
            // failure on the way would mean that the search had passed over an earlier decay.
            for (double t = 0; t < decay - 0.01; t += 0.5) ASSERT_TRUE(orbit.Propagate(t).ok()) << lat << " " << t;
            EXPECT_FALSE(orbit.Propagate(decay).ok()) << lat;
        }
    }
}

// Propagating past the decay fails in other ways too (an out-of-range eccentricity from about
// 1725 min on). Tiles searched in parallel past the decay must not turn the answer into that error.
TEST(TrackTest, ParallelTilesPastADecayGiveTheAnswerOfOnePiece) {
    const Sgp4::Orbit orbit(SatellitesTest::Decaying());
    // Confirms that this late region fails with an error other than decay, without which the test
    // would prove nothing.
    ASSERT_EQ(orbit.Propagate(1800.0).error, Sgp4::Error::MeanEccentricityOutOfRange);
    const Sgp4::Site site = Sgp4::Site::FromDegrees(0.0, 0.0, 0.0);
    // From 0 the decay comes early; from 1620 late in the first tile, while the next fails at once.
    for (const double start : {0.0, 1620.0}) {
        const auto whole = Track::CalcPassData(&site, &orbit, start, 1900.0, true, false);
        ASSERT_FALSE(whole.empty());
        ASSERT_TRUE(whole.back().IsDecayed());
        // Repeated because the order in which parallel tiles finish can vary from run to run.
        for (int run = 0; run < 20; ++run) {
            std::vector<PassData> tiled;
            ASSERT_NO_THROW(tiled = Track::CalcPassData(&site, &orbit, start, 1900.0, true, true)) << start;
            ASSERT_EQ(tiled.size(), whole.size()) << start;
            // Compared exactly: dividing the window must not move the decay time at all.
            EXPECT_EQ(*tiled.back().DecayMpe, *whole.back().DecayMpe) << start;
        }
    }
    // Without a decay before it, the failure is the answer.
    EXPECT_THROW(Track::CalcPassData(&site, &orbit, 1730.0, 3000.0, true, true), Sgp4::PropagationError);
}

TEST(TrackTest, APropagationFaultOtherThanDecayIsLoggedNotHidden) {
    const Sgp4::Orbit orbit(SatellitesTest::Iss());
    std::vector<std::string> lines;
    Engine::Log::SetEcho(false);
    // The handler appends to lines by reference, so lines is declared first and is destroyed after
    // the connection.
    auto connection = Engine::Log::MessageReceived().Subscribe(
        [&](Engine::LogLevel, const std::string& m) { lines.push_back(m); });
    // Stays well below the horizon until minute 30 and then fails, so no pass has been found when
    // the fault occurs.
    const Track::VisualAltitudeDelegate broken = [](double mpe) -> double {
        if (mpe > 30) throw Sgp4::PropagationError(Sgp4::Error::PerturbedEccentricityOutOfRange, mpe);
        return -0.5;
    };
    // With a caller's function, a fault other than decay is caught, logged once, and the passes
    // found so far are returned. The site overload in the test above throws instead.
    EXPECT_TRUE(Track::CalcPassData(broken, &orbit, 0.0, 100.0, true, false).empty());
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(lines[0].rfind("Track.CalcPassData: ", 0), 0u) << lines[0];
    lines.clear();
    const Track::VisualAltitudeDelegate decayed = [](double mpe) -> double { throw Sgp4::DecayError(mpe); };
    const auto passes = Track::CalcPassData(decayed, &orbit, 0.0, 100.0, true, false);
    // Decay is an ordinary result: it yields a record and leaves the log empty.
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_TRUE(passes[0].IsDecayed());
}

TEST(TrackTest, EdgesAndTheirCrossingEstimate) {
    TrackEdge rising({0, -0.2});
    rising.Add({1, -0.1});
    rising.Add({2, 0.1});
    EXPECT_TRUE(rising.IsRising());
    EXPECT_TRUE(rising.IsZeroCrossing());
    // Interpolates between the last two points only: from -0.1 at 1 to 0.1 at 2 the zero lies at
    // 1.5. A line from the first point to the last would give about 1.33.
    EXPECT_DOUBLE_EQ(rising.EstZero(), 1.5);
    EXPECT_TRUE(rising.IsSameSlope(0.2));
    // A value equal to the last elevation of 0.1 does not continue the rise; it has to be strictly
    // higher.
    EXPECT_FALSE(rising.IsSameSlope(0.1));
    TrackEdge falling({2, 0.1}, {3, -0.3});
    EXPECT_TRUE(falling.IsFalling());
    // From 0.1 at 2 down to -0.3 at 3, a quarter of the way is above zero, hence 2.25.
    EXPECT_DOUBLE_EQ(falling.EstZero(), 2.25);
    EXPECT_DOUBLE_EQ(falling.MaxElevation(), 0.1);
    TrackEdge high({0, 0.1}, {1, 0.2});
    EXPECT_FALSE(high.IsZeroCrossing());
    // Without a crossing the estimate is NaN. It compares unequal even to itself, so callers need
    // IsZeroCrossing or isnan to detect it.
    EXPECT_TRUE(std::isnan(high.EstZero()));
    EXPECT_FALSE(Track::HasGoodEdges({rising}));
    // A usable set opens with a rising edge and closes with a falling one; edges entirely above
    // the horizon may lie between them.
    EXPECT_TRUE(Track::HasGoodEdges({rising, high, falling}));
    EXPECT_FALSE(Track::HasGoodEdges({falling, rising}));
}
