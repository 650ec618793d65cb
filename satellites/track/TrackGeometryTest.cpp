// The orbit geometry of Track on real element sets: the ISS, a Molniya orbit, a geostationary one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "satellites/testdata/TestTles.h"
#include "satellites/track/Track.h"
#include "satellites/track/Utility.h"

namespace {

using namespace Corvath::Trellow::Track;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

// Radians in one degree: multiplying turns degrees into radians, dividing turns radians into
// degrees.
constexpr double Deg = 0.017453292519943295;

Sgp4::Orbit Iss() { return Sgp4::Orbit(SatellitesTest::Iss()); }
Sgp4::Orbit Molniya() { return Sgp4::Orbit(SatellitesTest::Molniya()); }

// Latitude of the subpoint in radians, mpe minutes after the element set's epoch. Mostly its sign
// matters below: positive one minute after a node means the satellite crossed going north.
double LatitudeAt(const Sgp4::Orbit& o, double mpe) { return Track::Subpoint(o, mpe, 0).geo.latitude; }

// Compares the whole what() text, so a changed message fails as surely as a missing exception. A
// call that returns normally records a failure without ending the test, and the argument checks
// after it still run.
template <class F>
void ExpectThrows(F f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST(TrackGeometryTest, TracksByTimeStepEndOnTheStopTime) {
    const Sgp4::Orbit iss = Iss();
    std::vector<double> times;
    // Points carry Julian dates in days, so the difference from the epoch times 1440 gives
    // minutes. Doubles of that size lie about 4.7e-10 day apart, or 6.7e-7 minute, so 1e-6 is
    // about as tight as these times can be compared.
    for (const auto& p : Track::GroundTrack(iss, 0.0, 10.0, 4min, 0.0)) times.push_back((p.julianDate - iss.Epoch()) * 1440);
    // Ten minutes in steps of four give 0, 4 and 8. The next step would reach 12, so it is cut
    // short and the track ends at 10.
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 0, 1e-6);
    EXPECT_NEAR(times[1], 4, 1e-6);
    EXPECT_NEAR(times[2], 8, 1e-6);
    EXPECT_NEAR(times[3], 10, 1e-6);
    // Equal start and stop times are a valid track of one point; CalcApsides below rejects the
    // same input.
    EXPECT_EQ(Track::GroundTrack(iss, 5.0, 5.0, 4min, 0.0).size(), 1u);

    std::vector<double> orbit;
    for (const auto& p : Track::OrbitTrack(iss, 0.0, 10.0, 5min)) orbit.push_back((p.julianDate - iss.Epoch()) * 1440);
    // Here the step divides the interval evenly. Three points, not four, show that the stop time
    // isn't appended again after the step that already reached it.
    ASSERT_EQ(orbit.size(), 3u);
    EXPECT_NEAR(orbit[0], 0, 1e-6);
    EXPECT_NEAR(orbit[1], 5, 1e-6);
    EXPECT_NEAR(orbit[2], 10, 1e-6);

    // Every point is the subpoint at its time, at the asked altitude.
    const auto lofted = Track::GroundTrack(iss, 0.0, 10.0, 4min, 12.5);
    for (const auto& p : lofted) EXPECT_DOUBLE_EQ(p.geo.altitude, 12.5);
    const auto ecf = Track::GroundTrackEcf(iss, 0.0, 10.0, 4min, 0.0);
    ASSERT_EQ(ecf.size(), 4u);
    // Index 1 is one step of 4 minutes after the start. The limit of 1e-6 km is one millimetre.
    EXPECT_LT(ecf[1].position.Distance(Sgp4::GeoToEcef(Track::Subpoint(iss, 4.0, 0).geo, iss.Model())), 1e-6);
}

TEST(TrackGeometryTest, TrackArgumentsAreChecked) {
    const Sgp4::Orbit iss = Iss();
    ExpectThrows([&] { Track::GroundTrack(iss, 10.0, 0.0, 1min, 0.0); }, "Start time must be prior to Stop time");
    // The type of the fourth argument picks the overload: a chrono duration is a time step, a
    // plain double is a distance in kilometres. Zero is passed both ways because each overload has
    // its own check and message.
    ExpectThrows([&] { Track::GroundTrack(iss, 0.0, 10.0, 0min, 0.0); }, "Invalid time span");
    ExpectThrows([&] { Track::GroundTrack(iss, 0.0, 10.0, 0.0, 0.0); }, "Distance value must be greater than zero");
    ExpectThrows([&] { Track::GroundTrack(iss, 10.0, 0.0, 100.0, 0.0); }, "Start time must be prior to Stop time");
    ExpectThrows([&] { Track::OrbitTrack(iss, 0.0, 10.0, -1min); }, "Invalid time span");
    ExpectThrows([&] { Track::OrbitTrack(iss, 0.0, 10.0, -5.0); }, "Distance value must be greater than zero");
    // Equal times are already an error here, so t1 must be strictly smaller.
    ExpectThrows([&] { Track::CalcApsides(&iss, 10.0, 10.0); }, "t1 must precede t2");
    // For null pointers the message is just the name of the argument.
    ExpectThrows([&] { Track::CalcApsides(nullptr, 0.0, 10.0); }, "sat");
    ExpectThrows([&] { Track::CalcAscendingNode(nullptr, 0.0); }, "orbit");
    ExpectThrows([&] { Track::SolarSubpoint(nullptr, 2451545.0, 0.0); }, "ellipsoid");
}

TEST(TrackGeometryTest, GroundTrackByDistanceSpacesItsPoints) {
    const Sgp4::Orbit iss = Iss();
    const auto track = Track::GroundTrack(iss, 0.0, 100.0, 500.0, 0.0);
    // Makes sure there are enough points for the spacing loop to mean something; a nearly empty
    // track would pass it unnoticed.
    ASSERT_GT(track.size(), 15u);
    for (std::size_t i = 1; i < track.size(); ++i) {
        ASSERT_GT(track[i].julianDate, track[i - 1].julianDate);
        const double d = Sgp4::GroundDistance(track[i - 1].geo, track[i].geo, iss.Model());
        // Inner gaps must lie within 5 percent of the request, 475 to 525 km. The last gap has
        // only the upper limit, because the track is cut at the stop time and may end with a short
        // remainder.
        if (i + 1 < track.size()) {
            EXPECT_GE(d, 0.95 * 500) << i;
            EXPECT_LE(d, 1.05 * 500) << i;
        } else {
            EXPECT_LE(d, 1.05 * 500);
        }
    }
    EXPECT_NEAR((track.back().julianDate - iss.Epoch()) * 1440, 100.0, 1e-6);
    // The point before the last must not already be the stop time, or the end would have been
    // added twice.
    EXPECT_NE((track[track.size() - 2].julianDate - iss.Epoch()) * 1440, 100.0);

    // In space: about 500 km apart at the ISS's 7.7 km/s.
    const auto orbit = Track::OrbitTrack(iss, 0.0, 30.0, 500.0);
    // Leaves out the last pair, which may be closer together for the same reason as on the ground.
    for (std::size_t i = 1; i + 1 < orbit.size(); ++i)
        EXPECT_NEAR(orbit[i].position.Distance(orbit[i - 1].position), 500, 5);
}

TEST(TrackGeometryTest, AscendingAndDescendingNodes) {
    const Sgp4::Orbit iss = Iss();
    const double period = iss.PeriodMinutes();
    for (double mpe : {0.0, 20.0, 55.0, 70.0, 300.0}) {
        SCOPED_TRACE(mpe);
        const auto asc = Track::CalcAscendingNode(&iss, mpe);
        ASSERT_TRUE(asc);
        // On the equator, going north, and the last such crossing at or before mpe.
        EXPECT_LT(std::fabs(asc->LatitudeRad), 1e-5);
        // The flag is checked along with the motion itself: a minute after the node the subpoint
        // must be north of the equator.
        EXPECT_TRUE(asc->IsAscending);
        EXPECT_GT(LatitudeAt(iss, asc->TimeMpe + 1), 0);
        EXPECT_LE(asc->TimeMpe, mpe);
        // With the upper limit above, this confines the node to the single revolution ending at
        // mpe, so a search that skipped back one crossing too many fails.
        EXPECT_GT(asc->TimeMpe, mpe - period);
        EXPECT_NEAR(asc->RadiusKm, iss.Position(asc->TimeMpe).Magnitude(), 1e-6);
        // The descending node belongs to the revolution that the ascending node opens, so it isn't
        // simply the last one before mpe. With the satellite in the south it has already passed;
        // with the satellite in the north it is still ahead.
        const auto desc = Track::CalcDescendingNode(&iss, mpe);
        ASSERT_TRUE(desc);
        EXPECT_LT(std::fabs(desc->LatitudeRad), 1e-5);
        EXPECT_LT(LatitudeAt(iss, desc->TimeMpe + 1), 0);
        if (LatitudeAt(iss, mpe) < 0) {
            // In the south: the node before the previous descending node.
            EXPECT_LT(asc->TimeMpe, desc->TimeMpe);
            EXPECT_LE(desc->TimeMpe, mpe);
        } else {
            EXPECT_GE(desc->TimeMpe, mpe);
            EXPECT_LT(desc->TimeMpe, mpe + period);
        }
    }
    // Just after an ascending node: that node.
    const auto node = Track::CalcAscendingNode(&iss, 300.0);
    // 0.05 minute is 3 seconds past the node. Starting this close, a search that steps backwards
    // could miss the crossing and return the one a revolution earlier.
    EXPECT_NEAR(Track::CalcAscendingNode(&iss, node->TimeMpe + 0.05)->TimeMpe, node->TimeMpe, 1e-4);
    // An inclined orbit yields both nodes of the revolution; the equatorial orbits below yield an
    // empty list.
    EXPECT_THAT(Track::CalcNodes(&iss, 300.0).size(), 2u);
}

TEST(TrackGeometryTest, EquatorialOrbitsHaveNoNodes) {
    // Inclination 0: the latitude stays exactly 0 and never changes sign, so a search for its
    // change would never end.
    const Sgp4::Orbit equatorial(SatellitesTest::WithLine2(SatellitesTest::Iss(), 8, "  0.0000"));
    // Compared exactly on purpose: a latitude of even a tiny amount could change sign, and this
    // would no longer be the case under test.
    ASSERT_EQ(LatitudeAt(equatorial, 13.0), 0.0);
    EXPECT_TRUE(Track::CalcNodes(&equatorial, 0.0).empty());
    EXPECT_FALSE(Track::CalcAscendingNode(&equatorial, 0.0));
    EXPECT_FALSE(Track::CalcDescendingNode(&equatorial, 0.0));
    EXPECT_TRUE(Track::CalcApsides(&equatorial, 0.0).empty());
}

// An equatorial orbit that never decays, propagated back or forth: nothing but their bound ends
// the node searches. The ISS's orbit without drag (B* 0) and the geostationary orbit turned into
// the equator; under SDP4's lunar and solar terms the latter leaves the plane by a few thousandths
// of a degree and so has nodes of its own: tiny crossings, found within the bound.
TEST(TrackGeometryTest, NodeSearchesOfEquatorialOrbitsThatNeverDecayEnd) {
    const Sgp4::Orbit dragFree(
        SatellitesTest::WithLine1(SatellitesTest::WithLine2(SatellitesTest::Iss(), 8, "  0.0000"), 53, " 00000+0"));
    const double period = dragFree.PeriodMinutes();
    for (double mpe : {0.0, 13.0, -5000.0, 5000.0}) {
        SCOPED_TRACE(mpe);
        ASSERT_EQ(LatitudeAt(dragFree, mpe), 0.0);
        // Propagation must work three periods to either side of mpe. The missing nodes below then
        // come from the geometry and not from a failed propagation.
        ASSERT_TRUE(dragFree.Propagate(mpe - 3 * period).ok());
        ASSERT_TRUE(dragFree.Propagate(mpe + 3 * period).ok());
        EXPECT_FALSE(Track::CalcAscendingNode(&dragFree, mpe));
        EXPECT_FALSE(Track::CalcDescendingNode(&dragFree, mpe));
        EXPECT_TRUE(Track::CalcApsides(&dragFree, mpe).empty());
    }

    const Sgp4::Orbit deepSpace(SatellitesTest::WithLine2(SatellitesTest::Geostationary(), 8, "  0.0000"));
    // Periods of 225 minutes and more are propagated with the deep-space terms, which this half of
    // the test depends on.
    ASSERT_GT(deepSpace.PeriodMinutes(), 1400.0);
    // CalcNodes finds nothing for this orbit although CalcAscendingNode, which follows the
    // propagated latitude, does find a crossing below.
    EXPECT_TRUE(Track::CalcNodes(&deepSpace, 0.0).empty());  // its mean elements are equatorial
    for (double mpe : {0.0, 700.0, -2000.0}) {
        SCOPED_TRACE(mpe);
        const auto ascending = Track::CalcAscendingNode(&deepSpace, mpe);
        ASSERT_TRUE(ascending);
        EXPECT_LE(ascending->TimeMpe, mpe);
        // Allows two periods instead of the one used for the ISS, since these crossings come from
        // small perturbations and not from an inclined plane.
        EXPECT_GT(ascending->TimeMpe, mpe - 2 * deepSpace.PeriodMinutes());
        EXPECT_LT(std::fabs(LatitudeAt(deepSpace, ascending->TimeMpe)), 1e-6);
        // Looks 30 minutes ahead instead of one, because the latitude climbs only thousandths of a
        // degree.
        EXPECT_GT(LatitudeAt(deepSpace, ascending->TimeMpe + 30), 0.0);
    }
}

TEST(TrackGeometryTest, RevolutionNumberCountsFromTheEpochsNode) {
    const Sgp4::Orbit iss = Iss();
    const int atEpoch = iss.RevolutionNumber();
    const double t0 = Track::CalcAscendingNode(&iss, 0.0)->TimeMpe;
    const double p = iss.PeriodMinutes();
    EXPECT_EQ(Utility::RevAtTime(&iss, 0.0), atEpoch);
    // The samples sit at half revolutions from the node t0, far from the instants where the count
    // changes, so rounding cannot tip them into a neighbouring revolution.
    EXPECT_EQ(Utility::RevAtTime(&iss, t0 + 0.5 * p), atEpoch);
    EXPECT_EQ(Utility::RevAtTime(&iss, t0 + 1.5 * p), atEpoch + 1);
    EXPECT_EQ(Utility::RevAtTime(&iss, t0 + 10.5 * p), atEpoch + 10);
    // Half a revolution before the node belongs to the previous one. Plain truncation of -0.5
    // would give 0 and leave the number unchanged.
    EXPECT_EQ(Utility::RevAtTime(&iss, t0 - 0.5 * p), atEpoch - 1);
    EXPECT_EQ(Utility::RevAtTime(&iss, Utility::MpeToTime(iss, t0 + 1.5 * p)), atEpoch + 1);
}

// The largest and smallest distance from the Earth's centre by dense sampling.
std::pair<double, double> SampledExtremes(const Sgp4::Orbit& o, double t1, double t2) {
    // Start values that the first sample replaces on both sides.
    double hi = 0, lo = 1e12;
    for (double t = t1; t <= t2; t += 0.02) {
        const double r = o.Position(t).Magnitude();
        hi = std::max(hi, r);
        lo = std::min(lo, r);
    }
    return {hi, lo};
}

TEST(TrackGeometryTest, ApsidesOfARevolution) {
    for (const Sgp4::Orbit& o : {Iss(), Molniya()}) {
        SCOPED_TRACE(o.NoradNumber());
        const auto apsides = Track::CalcApsides(&o, 100.0);
        ASSERT_EQ(apsides.size(), 2u);
        // The order is fixed: apogee first, perigee second, whichever comes earlier in time.
        const Apsis& apogee = apsides[0];
        const Apsis& perigee = apsides[1];
        EXPECT_TRUE(apogee.IsApogee);
        EXPECT_TRUE(perigee.IsPerigee());
        // The expected extremes are sampled over one period from the last ascending node before
        // minute 100, the revolution CalcApsides has to cover when given a single time.
        const double start = Track::CalcAscendingNode(&o, 100.0)->TimeMpe;
        const auto [hi, lo] = SampledExtremes(o, start, start + o.PeriodMinutes());
        EXPECT_NEAR(apogee.RadiusKm, hi, 0.01);
        EXPECT_NEAR(perigee.RadiusKm, lo, 0.01);
        EXPECT_NEAR(o.Position(apogee.TimeMpe).Magnitude(), apogee.RadiusKm, 0.01);
        const Sgp4::Geo below = Track::Subpoint(o, apogee.TimeMpe, 0).geo;
        EXPECT_NEAR(apogee.LatitudeRad, below.latitude, 1e-4);
    }
    // The Molniya's apogee lies in the north, about a(1 + e) from the centre.
    const Sgp4::Orbit m = Molniya();
    const auto a = Track::CalcApsides(&m, 100.0);
    EXPECT_GT(a[0].LatitudeRad, 40 * Deg);
    // The formula uses fixed elements while the radius is propagated with perturbations, so the
    // two agree only to within 1 percent of the semi-major axis.
    EXPECT_NEAR(a[0].RadiusKm, m.SemiMajorAxisKm() * (1 + m.Eccentricity()), 0.01 * m.SemiMajorAxisKm());
}

TEST(TrackGeometryTest, ApsisAcrossTheEndOfTheInterval) {
    // A window whose distance peaks at its very start: the apogee comes from the end windows.
    const Sgp4::Orbit m = Molniya();
    const auto apsides = Track::CalcApsides(&m, 100.0);
    const double apogee = apsides[0].TimeMpe;
    // The window opens 5 minutes before the known apogee and lasts one period. The next apogee
    // falls 5 minutes after its end, so the known one is the only right answer.
    const auto shifted = Track::CalcApsides(&m, apogee - 5.0, apogee - 5.0 + m.PeriodMinutes());
    EXPECT_NEAR(shifted[0].TimeMpe, apogee, 0.01);
    EXPECT_NEAR(shifted[0].RadiusKm, apsides[0].RadiusKm, 0.01);
}

TEST(TrackGeometryTest, SatelliteInSunlightAgreesWithTheShadowCylinder) {
    const Sgp4::Orbit iss = Iss();
    int lit = 0, dark = 0;
    for (double t = 0; t < 2 * iss.PeriodMinutes(); t += 1.0) {
        const Sgp4::Eci p = iss.PositionEci(t);
        const Sgp4::Vector sun = Solar::PositionEci(p.julianDate).position;
        const Sgp4::Vector s = sun / sun.Magnitude();
        // Splits the position into a part along the Sun's direction and a part across it. At 6790
        // km from the centre with along = -5000, across is about 4594 km: behind the Earth and
        // inside its radius, therefore dark.
        const double along = p.position.Dot(s);
        const double across = (p.position - s * along).Magnitude();
        // Away from the shadow's edge by 150 km: plainly lit or plainly dark.
        if (along > 0 || across > 6378.137 + 150) {
            EXPECT_TRUE(Track::InSunlight(p, iss.Model())) << t;
            ++lit;
        } else if (across < 6378.137 - 150) {
            EXPECT_FALSE(Track::InSunlight(p, iss.Model())) << t;
            EXPECT_FALSE(Track::InSunlight(iss, p.julianDate)) << t;
            ++dark;
        }
    }
    // Samples within 150 km of the shadow's edge on the night side are not judged. These counts
    // prove that both branches above still ran often enough.
    EXPECT_GT(lit, 50);
    EXPECT_GT(dark, 20);
}

TEST(TrackGeometryTest, SiteInSunlightAboveTheTwilightAngle) {
    const Sgp4::Site greenwich = Sgp4::Site::FromDegrees(51.48, 0.0, 0.0);
    auto sunElevation = [&](double jd) {
        return greenwich.GetLookAngle(Solar::PositionEci(jd)).elevation / Deg;
    };
    // The evening of 2025-03-20: find the moment the Sun stands 3 degrees below the horizon.
    double a = Sgp4::DateTime::FromCalendar(2025, 3, 20, 18, 0, 0).ToJulian();
    double b = a + 1.0 / 24;
    ASSERT_GT(sunElevation(a), -3);
    ASSERT_LT(sunElevation(b), -3);
    // Bisection keeps the Sun above -3 degrees at a and at or below it at b. Forty halvings of one
    // hour go below the resolution of a Julian date, so a ends just before the crossing.
    for (int i = 0; i < 40; ++i) {
        const double m = (a + b) / 2;
        (sunElevation(m) > -3 ? a : b) = m;
    }
    EXPECT_TRUE(Track::InSunlight(greenwich, a, -6.0));   // civil twilight: still light
    EXPECT_FALSE(Track::InSunlight(greenwich, a, 0.0));   // but the Sun has set
    // Noon and late evening as plain controls, passed through the overload that takes a DateTime
    // instead of a Julian date.
    EXPECT_TRUE(Track::InSunlight(greenwich, Sgp4::DateTime::FromCalendar(2025, 3, 20, 12, 0, 0), 0.0));
    EXPECT_FALSE(Track::InSunlight(greenwich, Sgp4::DateTime::FromCalendar(2025, 3, 20, 23, 0, 0), -6.0));
}

TEST(TrackGeometryTest, SolarSubpointHasTheSunOverhead) {
    const Sgp4::EarthModel& model = Sgp4::EarthModel::Wgs84();
    const double jd = Sgp4::DateTime::FromCalendar(2025, 6, 21, 9, 30, 0).ToJulian();
    const GeoTime sub = Track::SolarSubpoint(&model, jd, 0.0);
    EXPECT_NEAR(sub.geo.latitude / Deg, 23.44, 0.05);  // the June solstice
    // An observer placed on the subpoint must see the Sun at the zenith, which tests latitude and
    // longitude together without a second formula.
    const Sgp4::Site there(sub.geo, model);
    EXPECT_NEAR(there.GetLookAngle(Solar::PositionEci(jd)).elevation / Deg, 90.0, 0.01);
    const Sgp4::Eci eci = Track::SolarSubpointEci(&model, jd, 0.0);
    // Only latitude is compared for the inertial result; the Earth-fixed comparison below covers
    // the longitude as well.
    EXPECT_NEAR(Sgp4::EciToGeo(eci, model).latitude, sub.geo.latitude, 1e-9);
    const EcfTime ecf = Track::SolarSubpointEcf(&model, jd, 0.0);
    EXPECT_LT(ecf.position.Distance(Sgp4::GeoToEcef(sub.geo, model)), 1e-6);
}

}  // namespace
