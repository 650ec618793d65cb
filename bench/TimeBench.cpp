// links: math engine
// The cost of the clock's conversions: a date-time to its Julian date, a Julian date back to a
// UTC date-time (rounded to the second), and a UTC date-time to TDB (leap seconds, TT, TDB term).
#include <benchmark/benchmark.h>

#include "engine/text/DateTime.h"
#include "math/AstroDate.h"
#include "math/TimeUtils.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Tarq::TimeUtils;
using Tarq::Astronomy::AstroDate;

static void BM_UTCtoJD(benchmark::State& state) {
    DateTime t(2024, 6, 1, 12, 34, 56, 789, DateTimeKind::Utc);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(TimeUtils::UTCtoJD(t));
    }
}
BENCHMARK(BM_UTCtoJD);

static void BM_JDToUTC(benchmark::State& state) {
    double jd = 2460463.0241;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jd);
        benchmark::DoNotOptimize(TimeUtils::JDToUTC(jd));
    }
}
BENCHMARK(BM_JDToUTC);

static void BM_UTCtoTDB(benchmark::State& state) {
    DateTime t(2024, 6, 1, 12, 34, 56, 789, DateTimeKind::Utc);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(AstroDate::UTCtoTDB(t));
    }
}
BENCHMARK(BM_UTCtoTDB);

// The clock's own form: a UTC Julian date to TDB.
static void BM_JDtoTDB(benchmark::State& state) {
    double jd = 2460463.0241;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jd);
        benchmark::DoNotOptimize(AstroDate::JDtoTBD(jd));
    }
}
BENCHMARK(BM_JDtoTDB);
