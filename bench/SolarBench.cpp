// links: sky services framework ephemeris math engine
// Cost of solar-system positions as the sky asks for them and of the Sun's rise and set search:
// the Earth's heliocentric position through its orbit segment and cache, the Moon's position
// through its body model (one-hour interpolating grid in front of the series), both at dates that
// advance like a running clock, and a day's sunrise and sunset for an observer; the Moon's rise and
// set of a day, the search on the series truncated to its precision and on the full series.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/text/TimeZone.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/testdata/SolarSystemFixture.h"

using namespace Tarq::Sky;

namespace {

Testing::SolarSystem& System() {
    static Testing::SolarSystem system;
    return system;
}

// One frame of a clock running at an hour per second, at 60 frames per second.
constexpr double kFrame = 1.0 / 24 / 60;

void BM_EarthPositionThroughOrbitCache(benchmark::State& state) {
    BaseSolarObject* earth = System().earth->baseObject();
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(earth->GetHeliocentricEclipticPosition(jd, false));
        jd += kFrame;
    }
}
BENCHMARK(BM_EarthPositionThroughOrbitCache);

void BM_MoonInterpolatedPosition(benchmark::State& state) {
    BaseSolarObject* moon = System().moon->baseObject();
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(moon->GetHeliocentricEclipticPosition(jd, false));
        jd += kFrame;
    }
}
BENCHMARK(BM_MoonInterpolatedPosition);

void BM_SunRiseAndSetOfADay(benchmark::State& state) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    Tarq::AstronomyTimeZoneInfo::ClearCachedData();
    PlanetNavigator navigator(System().earth.get(), Tarq::LocationService::Location(52.52, 13.405, 40));
    double day = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SkyObjectCalculator::GetTodayRiseTime(*System().sun, day + 0.5, navigator));
        benchmark::DoNotOptimize(SkyObjectCalculator::GetTodaySetTime(*System().sun, day + 0.5, navigator, 0));
        day += 1;
    }
    // The largest difference in seconds over the first 100 days from the same searches on the
    // exact Earth orientation (the function form outside any precision scope).
    PlanetSolarObject& sun = *System().sun;
    const VisualAltitudeDelegate exact = [&sun](double jd, const INavigator& nav) { return sun.GetCorrectedAltitude(jd, nav); };
    double worst = 0;
    for (double d = 2460000.5; d < 2460100.5; d += 1) {
        worst = std::max({worst, std::fabs(SkyObjectCalculator::GetTodayRiseTime(sun, d + 0.5, navigator) -
                                           SkyObjectCalculator::GetTodayRiseTime(d + 0.5, navigator, exact)),
                          std::fabs(SkyObjectCalculator::GetTodaySetTime(sun, d + 0.5, navigator, 0) -
                                    SkyObjectCalculator::GetTodaySetTime(d + 0.5, navigator, exact, 0))});
    }
    state.counters["s_off_exact"] = worst * 86400;
}
BENCHMARK(BM_SunRiseAndSetOfADay);

// The peer: the same searches asking for the altitude and its correction apart, as they did before
// the corrected altitude was worked out in one pass (the same values, twice the positions).
void BM_SunRiseAndSetOfADaySplitCorrection(benchmark::State& state) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    Tarq::AstronomyTimeZoneInfo::ClearCachedData();
    PlanetNavigator navigator(System().earth.get(), Tarq::LocationService::Location(52.52, 13.405, 40));
    PlanetSolarObject& sun = *System().sun;
    const VisualAltitudeDelegate split = [&sun](double jd, const INavigator& nav) {
        return sun.GetAltitude(jd, nav) + sun.GetRiseSetCorrection(jd, nav);
    };
    double day = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SkyObjectCalculator::GetTodayRiseTime(day + 0.5, navigator, split));
        benchmark::DoNotOptimize(SkyObjectCalculator::GetTodaySetTime(day + 0.5, navigator, split, 0));
        day += 1;
    }
}
BENCHMARK(BM_SunRiseAndSetOfADaySplitCorrection);

// The object forms search on the series truncated to their precision (1); the peer (0) searches
// the same altitude through the function form, on the full series.
void BM_MoonRiseAndSetOfADay(benchmark::State& state) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    Tarq::AstronomyTimeZoneInfo::ClearCachedData();
    PlanetNavigator navigator(System().earth.get(), Tarq::LocationService::Location(52.52, 13.405, 40));
    PlanetSolarObject& moon = *System().moon;
    const VisualAltitudeDelegate full = [&moon](double jd, const INavigator& nav) {
        return moon.GetCorrectedAltitude(jd, nav);
    };
    double day = 2460000.5;
    for (auto _ : state) {
        if (state.range(0)) {
            benchmark::DoNotOptimize(SkyObjectCalculator::GetTodayRiseTime(moon, day + 0.5, navigator));
            benchmark::DoNotOptimize(SkyObjectCalculator::GetTodaySetTime(moon, day + 0.5, navigator, 0));
        } else {
            benchmark::DoNotOptimize(SkyObjectCalculator::GetTodayRiseTime(day + 0.5, navigator, full));
            benchmark::DoNotOptimize(SkyObjectCalculator::GetTodaySetTime(day + 0.5, navigator, full, 0));
        }
        day += 1;
    }
}
BENCHMARK(BM_MoonRiseAndSetOfADay)->Arg(0)->Arg(1);

}  // namespace
