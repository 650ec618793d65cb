// links: ephemeris math engine
// Cost of the analytic theories: a planet's position straight from its VSOP87 series (no cache in
// front of it), the Moon's full ELP 2000-82B series evaluation, and the Moon's position as a
// steady clock asks for it (one series evaluation per simulated hour, interpolated in between); the
// Moon's series truncated to a precision, and a cold position (a new orbit's first answer) at
// each precision, the full series (0) as their peer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ephemeris/theories/LunarElp82Orbit.h"
#include "ephemeris/theories/MixedOrbit.h"
#include "ephemeris/theories/VSOP87Orbits.h"

using namespace Tarq::Astronomy::Planets::Orrery;

namespace {

const char* const kPlanets[] = {"vsop87-earth", "vsop87-jupiter", "vsop87-saturn", "vsop87-sun"};

void BM_PlanetSeriesPosition(benchmark::State& state) {
    auto orbit = VSOP87Orbits::CreateVSOP87Orbit(kPlanets[state.range(0)]);
    auto& series = dynamic_cast<CachingOrbit&>(*dynamic_cast<MixedOrbit&>(*orbit).primary);
    double jd = 2451545.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(series.computePosition(jd));
        jd += 0.37;
    }
    state.SetLabel(kPlanets[state.range(0)]);
}
BENCHMARK(BM_PlanetSeriesPosition)->DenseRange(0, 3);

void BM_MoonSeriesEvaluation(benchmark::State& state) {
    double t = -0.5;
    double elem[3];
    for (auto _ : state) {
        LunarElp82Orbit::GetElp82bSphericalCoor(t, elem);
        benchmark::DoNotOptimize(elem);
        t += 1e-5;
    }
}
BENCHMARK(BM_MoonSeriesEvaluation);

// Precision in tenths of an arcsecond.
void BM_MoonSeriesEvaluationAtPrecision(benchmark::State& state) {
    const auto& truncation = LunarElp82Orbit::Truncated(state.range(0) / 10.0);
    double t = -0.5;
    double elem[3];
    for (auto _ : state) {
        LunarElp82Orbit::GetElp82bSphericalCoor(t, elem, truncation);
        benchmark::DoNotOptimize(elem);
        t += 1e-5;
    }
    state.SetLabel(std::to_string(truncation.terms) + " terms");
}
BENCHMARK(BM_MoonSeriesEvaluationAtPrecision)->Arg(1)->Arg(5)->Arg(10)->Arg(50);

void BM_MoonColdPosition(benchmark::State& state) {
    const double precision = state.range(0) / 10.0;
    double jd = 2460000.5;
    for (auto _ : state) {
        LunarElp82Orbit moon;
        moon.SetPrecision(precision);
        benchmark::DoNotOptimize(moon.positionAtTime(jd));
        jd += 0.37;
    }
}
BENCHMARK(BM_MoonColdPosition)->Arg(0)->Arg(10);

void BM_MoonPositionOneMinuteSteps(benchmark::State& state) {
    LunarElp82Orbit moon;
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(moon.positionAtTime(jd));
        jd += 1.0 / 1440;
    }
}
BENCHMARK(BM_MoonPositionOneMinuteSteps);

}  // namespace
