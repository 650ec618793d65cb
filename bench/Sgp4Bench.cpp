// links: sgp4
// Cost of one SGP4/SDP4 propagation for a near-Earth, a half-day resonant and a geostationary
// orbit, and of one look angle; and of a propagation in a batch of 10,000 near-Earth satellites at
// one instant, through the vectorised batch and, its peer, through the scalar path one by one; the
// batch also at 100,000, where its constants no longer fit the caches.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/SourceFile.h"
#include "sgp4/Orbit.h"
#include "sgp4/OrbitBatch.h"
#include "sgp4/Site.h"

namespace {

using namespace Sgp4;

const Tle& Iss() {
    static const Tle tle = Tle::Parse("ISS (ZARYA)",
                                      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927",
                                      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
    return tle;
}

const Tle& Molniya() {
    static const Tle tle = Tle::Parse("MOLNIYA 2-14",
                                      "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
                                      "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656");
    return tle;
}

const Tle& Geostationary() {
    static const Tle tle = Tle::Parse("ITALSAT 2",
                                      "1 24208U 96044A   06177.04061740 -.00000094  00000-0  10000-3 0  1600",
                                      "2 24208   3.8536  80.0121 0026640 311.0977  48.3000  1.00778054 36119");
    return tle;
}

// Propagates over a spread of times from `from` minutes on, so that no two calls are alike.
void Propagate(benchmark::State& state, const Tle& tle, double from) {
    const Orbit orbit(tle, EarthModel::Wgs84());
    double t = from;
    for (auto _ : state) {
        PropagationResult r = orbit.Propagate(t);
        benchmark::DoNotOptimize(r);
        t += 0.73;
        if (t > from + 700.0) t = from;
    }
}

void BM_PropagateIss(benchmark::State& state) { Propagate(state, Iss(), 0.0); }
void BM_PropagateMolniya12h(benchmark::State& state) { Propagate(state, Molniya(), 0.0); }
void BM_PropagateGeostationary(benchmark::State& state) { Propagate(state, Geostationary(), 0.0); }
// Ten days past the epoch the resonance integrator takes 20 half-day steps per call.
void BM_PropagateGeostationary10Days(benchmark::State& state) { Propagate(state, Geostationary(), 14400.0); }

void BM_LookAngle(benchmark::State& state) {
    const Orbit orbit(Iss(), EarthModel::Wgs84());
    const Site site = Site::FromDegrees(48.85, 2.35, 0.035);
    Eci eci = orbit.PositionEci(10.0);
    for (auto _ : state) {
        LookAngle look = site.GetLookAngle(eci);
        benchmark::DoNotOptimize(look);
        eci.julianDate += 1e-5;
    }
}

void BM_PropagateIssAndLookAngle(benchmark::State& state) {
    const Orbit orbit(Iss(), EarthModel::Wgs84());
    const Site site = Site::FromDegrees(48.85, 2.35, 0.035);
    double t = 0.0;
    for (auto _ : state) {
        const PropagationResult r = orbit.Propagate(t);
        LookAngle look = site.GetLookAngle(Eci{r.position, r.velocity, orbit.JulianDate(t)});
        benchmark::DoNotOptimize(look);
        t += 0.73;
        if (t > 700.0) t = 0.0;
    }
}

// `count` near-Earth orbits: the packaged catalogue's, repeated with the mean anomaly and the
// node turned so that no two are alike.
std::vector<Orbit> NearEarth(std::size_t count) {
    const std::string path = Bench::SourceFile("data/tle/visual-2026-11-28.txt");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Tle> sets;
    std::string name, l1, l2;
    while (std::getline(in, name) && std::getline(in, l1) && std::getline(in, l2)) {
        const Tle tle = Tle::Parse(name, l1, l2);
        if (!Orbit(tle).IsDeepSpace()) sets.push_back(tle);
    }
    std::vector<Orbit> orbits;
    for (int i = 0; orbits.size() < count && !sets.empty(); ++i) {
        Tle tle = sets[static_cast<std::size_t>(i) % sets.size()];
        tle.meanAnomaly = std::fmod(tle.meanAnomaly + 7.1 * i, 360.0);
        tle.rightAscension = std::fmod(tle.rightAscension + 3.3 * i, 360.0);
        orbits.emplace_back(tle);
    }
    return orbits;
}

// The batch of state.range(0) orbits at one instant.
void BM_PropagateBatch(benchmark::State& state) {
    const OrbitBatch batch(NearEarth(static_cast<std::size_t>(state.range(0))));
    BatchPositions out;
    double jd = batch[0].Epoch() + 0.5;
    for (auto _ : state) {
        batch.Propagate(jd, out);
        benchmark::DoNotOptimize(out.x.data());
        jd += 1.0 / 86400.0;
    }
    state.counters["vector lanes"] = static_cast<double>(batch.VectorLanes());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(batch.size()));
}

void BM_PropagateScalar10000(benchmark::State& state) {
    const std::vector<Orbit> orbits = NearEarth(10000);
    std::vector<Vector> out(orbits.size());
    double jd = orbits[0].Epoch() + 0.5;
    for (auto _ : state) {
        for (std::size_t i = 0; i < orbits.size(); ++i)
            out[i] = orbits[i].Propagate(orbits[i].MinutesPastEpoch(jd)).position;
        benchmark::DoNotOptimize(out.data());
        jd += 1.0 / 86400.0;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(orbits.size()));
}

}  // namespace

BENCHMARK(BM_PropagateBatch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropagateScalar10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropagateIss);
BENCHMARK(BM_PropagateMolniya12h);
BENCHMARK(BM_PropagateGeostationary);
BENCHMARK(BM_PropagateGeostationary10Days);
BENCHMARK(BM_LookAngle);
BENCHMARK(BM_PropagateIssAndLookAngle);
