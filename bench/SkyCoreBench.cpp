// links: sky ephemeris math engine
// What the orbit cache saves: a planet's position straight from its theory (VSOP87 Mars behind the
// natural body model) against the same position read through an orbit cache, as a clock moving a
// minute per frame asks for it, and the cache's memo for a date asked again within the frame. The
// last one reads a planet's heliocentric position through the solar body model's parent chain.
#include <benchmark/benchmark.h>

#include <memory>

#include "ephemeris/BodyMath.h"
#include "ephemeris/OrbitCache.h"
#include "ephemeris/theories/VSOP87Orbits.h"
#include "sky/BaseSolarObject.h"

using namespace Tarq::Astronomy;
using Tarq::MathLib::Vector3D;

namespace {

constexpr double kMinute = 1.0 / 1440;

std::shared_ptr<BodyMath> Mars() {
    std::shared_ptr<Planets::Orrery::Orbit> orbit = Planets::Orrery::VSOP87Orbits::CreateVSOP87Orbit("vsop87-mars");
    return std::make_shared<BodyMath>(orbit, nullptr, nullptr, BodyMath::EclipticFrame());
}

void BM_UncachedTheoryPosition(benchmark::State& state) {
    auto body = Mars();
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(body->GetPosition(jd));
        jd += kMinute;
    }
}
BENCHMARK(BM_UncachedTheoryPosition);

void BM_OrbitCachePosition(benchmark::State& state) {
    auto body = Mars();
    OrbitCache cache("Mars", body, nullptr, false, 1);
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.GetPositionFromCache(jd));
        jd += kMinute;
    }
}
BENCHMARK(BM_OrbitCachePosition);

void BM_OrbitCacheSameDate(benchmark::State& state) {
    auto body = Mars();
    OrbitCache cache("Mars", body, nullptr, false, 1);
    double jd = 2460000.5;
    for (auto _ : state) benchmark::DoNotOptimize(cache.GetPositionFromCache(jd));
}
BENCHMARK(BM_OrbitCacheSameDate);

void BM_HeliocentricChain(benchmark::State& state) {
    auto sunBody = std::make_shared<BodyMath>(Planets::Orrery::VSOP87Orbits::CreateVSOP87Orbit("vsop87-sun"), nullptr,
                                              nullptr, BodyMath::EclipticFrame());
    Tarq::Sky::BaseSolarObject sun("Sun", sunBody, nullptr, 696000, false, 1);
    Tarq::Sky::BaseSolarObject mars("Mars", Mars(), &sun, 3389.5, false, 1);
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mars.GetHeliocentricEclipticPosition(jd, true));
        jd += kMinute;
    }
}
BENCHMARK(BM_HeliocentricChain);

}  // namespace
