// Rises, sets and transits of the Sun and the Moon over the real theories, checked against the
// same events found independently from ERFA's ephemerides (eraEpv00 for the Sun, eraMoon98 for
// the Moon) and its Earth orientation (eraC2t06a), on the system's own Earth model: a sphere of
// 6371 km with the observer on its radius. Events are the upper limb at the horizon with 34' of
// horizontal refraction for the Sun and the Moon alike. Measured differences: the Sun within 3.1 s,
// the Moon within 4.4 s (time scales, nutation, refraction formula and the two lunar theories).
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/text/TimeZone.h"
#include "ephemeris/theories/PrecisionScope.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/testdata/SolarSystemFixture.h"

namespace Tarq::Sky {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kAuKm = 149597870.7;
constexpr double kDtSeconds = 69.2;  // TT - UTC in the 2020s

enum class Body { Sun, Moon };

// Topocentric altitude of the upper limb plus 34' of refraction, degrees, for a UTC date.
double ErfaUpperLimb(Body body, double jd, double lonDeg, double latDeg) {
    const double tt = jd + kDtSeconds / 86400;
    double geo[3];
    double radiusKm;
    if (body == Body::Sun) {
        double pvh[2][3], pvb[2][3];
        eraEpv00(tt, 0, pvh, pvb);
        eraSxp(-1, pvh[0], geo);
        radiusKm = 695700;
    } else {
        double pv[2][3];
        eraMoon98(tt, 0, pv);
        eraCp(pv[0], geo);
        radiusKm = 1737.4;
    }
    double rc2t[3][3];
    eraC2t06a(tt, 0, jd, 0, 0, 0, rc2t);
    // The observer on the WGS-84 ellipsoid, as the sky's observer stands, with the horizon square
    // to the ellipsoid's normal.
    double itrs[3];
    eraGd2gc(ERFA_WGS84, lonDeg * kDeg, latDeg * kDeg, 0, itrs);
    for (double& c : itrs) c /= kAuKm * 1000;
    double normalItrs[3] = {std::cos(latDeg * kDeg) * std::cos(lonDeg * kDeg),
                            std::cos(latDeg * kDeg) * std::sin(lonDeg * kDeg), std::sin(latDeg * kDeg)};
    double observer[3], up[3], topo[3];
    eraTrxp(rc2t, itrs, observer);
    eraTrxp(rc2t, normalItrs, up);
    eraPmp(geo, observer, topo);
    const double altitude = std::asin(eraPdp(topo, up) / eraPm(topo)) / kDeg;
    const double semidiameter = std::asin(radiusKm / kAuKm / eraPm(topo)) / kDeg;
    return altitude + semidiameter + 34.0 / 60;
}

// The first crossing of f in [from, to] in the given direction (+1 rising), by a 5-minute scan and
// bisection to a millisecond; 0 when there is none.
double FirstCrossing(const std::function<double(double)>& f, double from, double to, int direction) {
    const double step = 5.0 / 1440;
    double a = from, fa = f(a);
    for (double b = from + step; a < to; a = b, b += step) {
        const double fb = f(b);
        if ((fa < 0) != (fb < 0) && (fb > fa) == (direction > 0)) {
            double lo = a, hi = b;
            while (hi - lo > 1e-8) {
                const double m = (lo + hi) / 2;
                ((f(m) < 0) == (fa < 0) ? lo : hi) = m;
            }
            return (lo + hi) / 2;
        }
        fa = fb;
    }
    return 0;
}

// The last such crossing in [from, to].
double LastCrossing(const std::function<double(double)>& f, double from, double to, int direction) {
    double last = 0;
    for (double t = FirstCrossing(f, from, to, direction); t != 0; t = FirstCrossing(f, t + 1e-4, to, direction))
        last = t;
    return last;
}

struct Place {
    const char* name;
    double lat, lon;
    double day;  // 0 h UTC
};

const Place kPlaces[] = {
    {"Berlin_midsummer", 52.52, 13.405, 2460482.5},      // 2024-06-21
    {"Greenwich_winter", 51.4779, -0.0015, 2460665.5},   // 2024-12-21
    {"Sydney_summer", -33.87, 151.21, 2460690.5},        // 2025-01-15
    {"Quito_equinox", -0.18, -78.47, 2460754.5},         // 2025-03-20
    {"Tromso_spring", 69.65, 18.96, 2460775.5},          // 2025-04-10
};

class SolarRiseSetTest : public ::testing::TestWithParam<Place> {
protected:
    static void SetUpTestSuite() {
        // Local days are UTC days here.
        Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
        AstronomyTimeZoneInfo::ClearCachedData();
        system = new Testing::SolarSystem();
    }
    static void TearDownTestSuite() {
        delete system;
        system = nullptr;
        Engine::TimeZone::SetLocal(nullptr);
        AstronomyTimeZoneInfo::ClearCachedData();
    }
    static Testing::SolarSystem* system;
};
Testing::SolarSystem* SolarRiseSetTest::system = nullptr;

TEST_P(SolarRiseSetTest, SunRisesAndSetsWhenErfaSaysSo) {
    const Place& p = GetParam();
    PlanetNavigator navigator(system->earth.get(), LocationService::Location(p.lat, p.lon, 0));
    auto f = [&](double jd) { return ErfaUpperLimb(Body::Sun, jd, p.lon, p.lat); };
    const double noon = p.day + 0.5;
    const double rise = SkyObjectCalculator::GetTodayRiseTime(*system->sun, noon, navigator);
    const double set = SkyObjectCalculator::GetTodaySetTime(*system->sun, noon, navigator, 0);
    // The first rise of the day; the set of the pass that the day's search finds first.
    const double refRise = FirstCrossing(f, p.day, p.day + 1, +1);
    ASSERT_NE(refRise, 0);
    EXPECT_NEAR((rise - refRise) * 86400, 0, 5) << "rise";
    const Appearance pass = SkyObjectCalculator::GetNextAppearance(*system->sun, navigator, p.day, p.day + 1);
    const double refSet = FirstCrossing(f, pass.rise != 0 ? pass.rise + 0.01 : p.day, p.day + 1.02, -1);
    if (set != 0) {
        EXPECT_NEAR((set - refSet) * 86400, 0, 5) << "set";
    }
    EXPECT_NEAR((pass.set - refSet) * 86400, 0, 5) << "pass set";
}

TEST_P(SolarRiseSetTest, MoonRisesAndSetsWhenErfaSaysSo) {
    const Place& p = GetParam();
    PlanetNavigator navigator(system->earth.get(), LocationService::Location(p.lat, p.lon, 0));
    auto f = [&](double jd) { return ErfaUpperLimb(Body::Moon, jd, p.lon, p.lat); };
    const Appearance pass = SkyObjectCalculator::GetNextAppearance(*system->moon, navigator, p.day, p.day + 2);
    ASSERT_NE(pass.rise, 0);
    ASSERT_NE(pass.set, 0);
    // The pass found is either in progress at the start (its rise lies before) or the next one.
    const double refRise = pass.rise < p.day ? LastCrossing(f, p.day - 1.2, p.day, +1)
                                             : FirstCrossing(f, p.day, p.day + 2, +1);
    const double refSet = FirstCrossing(f, pass.rise + 0.01, pass.rise + 2, -1);
    EXPECT_NEAR((pass.rise - refRise) * 86400, 0, 7) << "rise";
    EXPECT_NEAR((pass.set - refSet) * 86400, 0, 7) << "set";
    // The culmination lies between them, where the Moon stands highest.
    EXPECT_GT(pass.max, pass.rise);
    EXPECT_LT(pass.max, pass.set);
    EXPECT_GT(f(pass.max), f(pass.max - 0.02));
    EXPECT_GT(f(pass.max), f(pass.max + 0.02));
}

INSTANTIATE_TEST_SUITE_P(Places, SolarRiseSetTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// The object forms search the Moon on its series truncated to the precision they ask; that moves
// its rises and sets by less than the search's own 1-second resolution: the same events as a search
// over the full series (the function form with the Moon's own altitude, outside any scope), at
// places from the equator to beyond the polar circle and on dates over a lunar month and beyond.
TEST(MoonRiseSetPrecisionTest, SearchesOnTheTruncatedSeriesFindTheFullSeriesRisesAndSets) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    AstronomyTimeZoneInfo::ClearCachedData();
    Testing::SolarSystem system;
    PlanetSolarObject& moon = *system.moon;
    const VisualAltitudeDelegate full = [&moon](double jd, const INavigator& nav) {
        return moon.GetCorrectedAltitude(jd, nav);
    };
    struct Site {
        double lat, lon;
    };
    const Site sites[] = {{52.52, 13.405}, {-0.18, -78.47}, {-33.87, 151.21}, {69.65, 18.96}, {78.22, 15.65}};
    const double days[] = {2460482.5, 2460489.5, 2460496.5, 2460503.5, 2460775.5, 2462000.5, 2451545.5};
    const double kSecond = 1.0 / 86400;
    int events = 0;
    for (const Site& site : sites) {
        PlanetNavigator navigator(system.earth.get(), LocationService::Location(site.lat, site.lon, 0));
        for (double day : days) {
            SCOPED_TRACE(::testing::Message() << site.lat << " " << site.lon << " JD " << day);
            const Appearance a = SkyObjectCalculator::GetNextAppearance(navigator, full, day, day + 2);
            const Appearance b = SkyObjectCalculator::GetNextAppearance(moon, navigator, day, day + 2);
            const double fullTimes[] = {a.rise, a.set, SkyObjectCalculator::GetTodayRiseTime(day + 0.5, navigator, full),
                                        SkyObjectCalculator::GetTodaySetTime(day + 0.5, navigator, full, 0)};
            const double cutTimes[] = {b.rise, b.set, SkyObjectCalculator::GetTodayRiseTime(moon, day + 0.5, navigator),
                                       SkyObjectCalculator::GetTodaySetTime(moon, day + 0.5, navigator, 0)};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(fullTimes[i] == 0, cutTimes[i] == 0) << "event " << i;
                EXPECT_LE(std::fabs(fullTimes[i] - cutTimes[i]), kSecond) << "event " << i;
                events += fullTimes[i] != 0;
            }
        }
    }
    // Most days have their events; the table is not a set of empty searches.
    EXPECT_GT(events, 100);
}

// A position asked within a search's scope is the truncated series' and is never remembered as
// the full one: the sky reads at the same date exactly what a Moon never searched gives.
TEST(MoonRiseSetPrecisionTest, ASearchsPositionNeverServesTheSky) {
    Testing::SolarSystem searched, untouched;
    const double jd = 2460482.73;
    const MathLib::Vector3D expected = untouched.moon->baseObject()->GetHeliocentricEclipticPosition(jd, false);
    MathLib::Vector3D inScope;
    {
        Astronomy::Planets::Orrery::PrecisionScope scope(SkyObjectCalculator::SearchPrecision);
        inScope = searched.moon->baseObject()->GetHeliocentricEclipticPosition(jd, false);
    }
    // Apart, but within an arcsecond at the Moon's distance (in Earth radii).
    const double apart = (inScope - expected).magnitude();
    EXPECT_GT(apart, 0);
    EXPECT_LT(apart, 2 * 407000 * 4.85e-6 / 6371);
    for (int i = 0; i < 2; ++i) {
        const MathLib::Vector3D p = searched.moon->baseObject()->GetHeliocentricEclipticPosition(jd, false);
        EXPECT_EQ(p.x, expected.x);
        EXPECT_EQ(p.y, expected.y);
        EXPECT_EQ(p.z, expected.z);
    }
}

// The object forms search the Sun on the Earth's equator orientation of the nearest whole day (the
// precession moves it by at most 0.14" a day): the same rises and sets within the search's own
// 1-second resolution as the function form on the exact orientation, outside any scope, from the
// equator to beyond the polar circle, through a year and far from J2000.
TEST(SunRiseSetPrecisionTest, SearchesOnTheDaysEquatorFindTheExactRisesAndSets) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    AstronomyTimeZoneInfo::ClearCachedData();
    Testing::SolarSystem system;
    PlanetSolarObject& sun = *system.sun;
    const VisualAltitudeDelegate exact = [&sun](double jd, const INavigator& nav) { return sun.GetCorrectedAltitude(jd, nav); };
    const double sites[][2] = {{52.52, 13.405}, {-0.18, -78.47}, {-33.87, 151.21}, {66.0, 25.0}, {69.65, 18.96}};
    const double kSecond = 1.0 / 86400;
    int events = 0;
    for (const auto& site : sites) {
        PlanetNavigator navigator(system.earth.get(), LocationService::Location(site[0], site[1], 0));
        for (double day = 2460676.5; day < 2460676.5 + 365; day += 13) {
            for (double d : {day, day - 36525 * 3}) {
                SCOPED_TRACE(::testing::Message() << site[0] << " " << site[1] << " JD " << d);
                const double exactTimes[] = {SkyObjectCalculator::GetTodayRiseTime(d + 0.5, navigator, exact),
                                             SkyObjectCalculator::GetTodaySetTime(d + 0.5, navigator, exact, 0)};
                const double searched[] = {SkyObjectCalculator::GetTodayRiseTime(sun, d + 0.5, navigator),
                                           SkyObjectCalculator::GetTodaySetTime(sun, d + 0.5, navigator, 0)};
                for (int i = 0; i < 2; ++i) {
                    EXPECT_EQ(exactTimes[i] == 0, searched[i] == 0) << "event " << i;
                    EXPECT_LE(std::fabs(exactTimes[i] - searched[i]), kSecond) << "event " << i;
                    events += exactTimes[i] != 0;
                }
            }
        }
    }
    EXPECT_GT(events, 250);
}

// The object forms search a body's altitude with one value a step and a direct solve of each
// bracketed crossing; the general scan probes every step's slope and bisects. On the same altitude
// (the precision the object forms ask) they find the same events within the scan's 1-second
// resolution, present in both or neither, for the Sun and the Moon from pole to pole, where
// polar days and nights begin and end and passes graze the horizon.
TEST(SunRiseSetPrecisionTest, ObjectFormsFindTheScansEventsFromPoleToPole) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    AstronomyTimeZoneInfo::ClearCachedData();
    Testing::SolarSystem system;
    const double latitudes[] = {-89, -72, -66.6, -33.87, -0.18, 23.4, 52.52, 64, 66.5, 68, 78.22};
    const double kSecond = 1.0 / 86400;
    for (PlanetSolarObject* body : {system.sun.get(), system.moon.get()}) {
        const VisualAltitudeDelegate scanned = [body](double jd, const INavigator& nav) {
            Astronomy::Planets::Orrery::PrecisionScope scope(SkyObjectCalculator::SearchPrecision);
            return body->GetCorrectedAltitude(jd, nav);
        };
        int events = 0;
        for (double lat : latitudes) {
            PlanetNavigator navigator(system.earth.get(), LocationService::Location(lat, lat * 3.7, 0));
            for (double d = 2460676.5; d < 2460676.5 + 365; d += 4) {
                SCOPED_TRACE(::testing::Message() << body->name() << " " << lat << " JD " << d);
                const Appearance a = SkyObjectCalculator::GetNextAppearance(navigator, scanned, d, d + 2);
                const Appearance b = SkyObjectCalculator::GetNextAppearance(*body, navigator, d, d + 2);
                const double scan[] = {SkyObjectCalculator::GetTodayRiseTime(d + 0.5, navigator, scanned),
                                       SkyObjectCalculator::GetTodaySetTime(d + 0.5, navigator, scanned, 0), a.rise,
                                       a.set};
                const double found[] = {SkyObjectCalculator::GetTodayRiseTime(*body, d + 0.5, navigator),
                                        SkyObjectCalculator::GetTodaySetTime(*body, d + 0.5, navigator, 0), b.rise,
                                        b.set};
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(scan[i] == 0, found[i] == 0) << "event " << i;
                    EXPECT_LE(std::fabs(scan[i] - found[i]), kSecond) << "event " << i;
                    events += scan[i] != 0;
                }
            }
        }
        // Most days have their events, and the polar ones have none for months.
        EXPECT_GT(events, 2000);
        EXPECT_LT(events, 11 * 92 * 4);
    }
}

// Around the winter solstice just north of the polar circle the Sun only grazes the horizon at
// noon, above it for minutes or not at all. The object forms and the general scan (function forms)
// find that day's rise and set where a dense 10-second walk over the same altitude finds them, and
// none when the walk finds none. (On 67.396 N 13 E, JD 2460667.5, a probe of the scan's turn lands
// on the set, after the rise.)
TEST(SunRiseSetPrecisionTest, BothFormsFindTheRiseAndSetOfAGrazingNoon) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    AstronomyTimeZoneInfo::ClearCachedData();
    Testing::SolarSystem system;
    PlanetSolarObject& sun = *system.sun;
    const double kSecond = 1.0 / 86400;
    int grazing = 0, empty = 0;
    for (double lat = 67.30; lat < 67.50; lat += 0.012) {
        PlanetNavigator navigator(system.earth.get(), LocationService::Location(lat, 13, 0));
        const VisualAltitudeDelegate scanned = [&sun](double jd, const INavigator& nav) {
            Astronomy::Planets::Orrery::PrecisionScope scope(SkyObjectCalculator::SearchPrecision);
            return sun.GetCorrectedAltitude(jd, nav);
        };
        auto f = [&](double jd) { return scanned(jd, navigator); };
        for (double d = 2460665.5; d < 2460668.5; d += 1) {
            SCOPED_TRACE(::testing::Message() << lat << " JD " << d);
            // The day's crossings (down at its start), each bisected to a millisecond.
            std::vector<double> crossings;
            double a = d, fa = f(a);
            ASSERT_LT(fa, 0);
            for (double b = d + 10 * kSecond; b <= d + 1; b += 10 * kSecond) {
                const double fb = f(b);
                if ((fa < 0) != (fb < 0)) {
                    double lo = a, hi = b;
                    while (hi - lo > kSecond / 1000) ((f((lo + hi) / 2) < 0) == (fa < 0) ? lo : hi) = (lo + hi) / 2;
                    crossings.push_back((lo + hi) / 2);
                }
                a = b;
                fa = fb;
            }
            ASSERT_TRUE(crossings.empty() || crossings.size() == 2) << crossings.size();
            const double rises[] = {SkyObjectCalculator::GetTodayRiseTime(sun, d + 0.5, navigator),
                                    SkyObjectCalculator::GetTodayRiseTime(d + 0.5, navigator, scanned)};
            const double sets[] = {SkyObjectCalculator::GetTodaySetTime(sun, d + 0.5, navigator, 0),
                                   SkyObjectCalculator::GetTodaySetTime(d + 0.5, navigator, scanned, 0)};
            empty += crossings.empty();
            if (!crossings.empty()) grazing += crossings[1] - crossings[0] < 0.02;
            for (int form = 0; form < 2; ++form) {
                SCOPED_TRACE(form == 0 ? "object form" : "function form");
                if (crossings.empty()) {
                    EXPECT_EQ(rises[form], 0);
                    EXPECT_EQ(sets[form], 0);
                    continue;
                }
                EXPECT_NEAR(rises[form], crossings[0], kSecond);
                EXPECT_NEAR(sets[form], crossings[1], kSecond);
            }
        }
    }
    // Both kinds of day are in the table, and days whose Sun is up for less than a scan step.
    EXPECT_GT(empty, 5);
    EXPECT_GT(grazing, 5);
}

// The navigator's memos hold one precision: after a search at a date, the sky reads at that very
// date the observer of the exact orientation, as a navigator that never searched gives it.
TEST(SunRiseSetPrecisionTest, ASearchsObserverNeverServesTheSky) {
    Testing::SolarSystem system;
    PlanetNavigator searched(system.earth.get(), LocationService::Location(52.52, 13.405, 0));
    PlanetNavigator untouched(system.earth.get(), LocationService::Location(52.52, 13.405, 0));
    const double jd = 2460482.73;
    MathLib::Vector3D inScope;
    {
        Astronomy::Planets::Orrery::PrecisionScope scope(SkyObjectCalculator::SearchPrecision);
        inScope = searched.Up(jd);
    }
    const MathLib::Vector3D expected = untouched.Up(jd);
    EXPECT_GT((inScope - expected).magnitude(), 0) << "the search's orientation is the day's";
    EXPECT_LT((inScope - expected).magnitude(), 4.85e-6) << "within an arcsecond";
    const MathLib::Vector3D up = searched.Up(jd), position = searched.Position(jd);
    const MathLib::Vector3D ownPosition = untouched.Position(jd);
    EXPECT_EQ(up.x, expected.x);
    EXPECT_EQ(up.y, expected.y);
    EXPECT_EQ(up.z, expected.z);
    EXPECT_EQ(position.x, ownPosition.x);
    EXPECT_EQ(position.z, ownPosition.z);
    EXPECT_EQ(searched.PlanetLocalRotation(jd).w, untouched.PlanetLocalRotation(jd).w);
}

// The Sun's transit: when it stands over the observer's meridian (hour angle 0 from ERFA). Near
// the antimeridian the longitudes jump between +180 and -180 degrees, which the search must not
// take for a distance of 360 degrees.
TEST(SolarTransitTest, MeridianTimeMatchesErfaAlsoNearTheAntimeridian) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    AstronomyTimeZoneInfo::ClearCachedData();
    Testing::SolarSystem system;
    const double longitudes[] = {13.4, -0.01, 179.95, -179.95, 179.999, -179.7};
    double worst = 0;
    for (double lon : longitudes) {
        PlanetNavigator navigator(system.earth.get(), LocationService::Location(-17.7, lon, 0));
        for (double day = 2460676.5; day < 2460676.5 + 30; day += 1.37) {
            const double t = SkyObjectCalculator::MeridianTime(*system.sun, day, navigator);
            // ERFA: the Sun's longitude over the rotating Earth, minus the observer's, folded.
            auto hourAngle = [&](double jd) {
                double pvh[2][3], pvb[2][3], geo[3], itrs[3], rc2t[3][3];
                const double tt = jd + kDtSeconds / 86400;
                eraEpv00(tt, 0, pvh, pvb);
                eraSxp(-1, pvh[0], geo);
                eraC2t06a(tt, 0, jd, 0, 0, 0, rc2t);
                eraRxp(rc2t, geo, itrs);
                return std::remainder(std::atan2(itrs[1], itrs[0]) / kDeg - lon, 360.0);
            };
            // The Sun's longitude decreases through the day: transit where it falls through 0.
            const double ref = FirstCrossing([&](double jd) { return -hourAngle(jd); }, day, day + 1, +1);
            if (t == 0 || ref == 0) {
                // Both must agree that the transit falls on an end of the day (the reference scan
                // may find it just past the end, or not at all).
                const bool refAtAnEnd = ref == 0 || ref - day < 2e-5 || ref > day + 1 - 2e-5;
                EXPECT_TRUE(t == 0 && refAtAnEnd) << lon << " " << day << " " << t << " " << ref;
                continue;
            }
            worst = std::max(worst, std::fabs(t - ref) * 86400);
        }
    }
    // The sidereal-time Earth has no nutation: 0.8 s measured. Comparing unfolded longitudes
    // misses the transit by up to a minute at these places.
    EXPECT_LT(worst, 2.0);
    Engine::TimeZone::SetLocal(nullptr);
    AstronomyTimeZoneInfo::ClearCachedData();
}

}  // namespace
}  // namespace Tarq::Sky
