// links: services
// Reading links that other applications hand over: removing the "from" parameter from an address
// of range(0) bytes made of repeated parameters (every occurrence goes).
#include <benchmark/benchmark.h>

#include <string>

#include "services/OpenURLManager.h"

static void BM_ExtractFromParameter(benchmark::State& state) {
    std::string url = "https://x.example/p?a=1";
    while (url.size() < static_cast<size_t>(state.range(0))) url += "&from=m&b=2";
    for (auto _ : state) {
        auto result = Tarq::OpenURLManager::ExtractFromParameter(url);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(url.size()));
}
BENCHMARK(BM_ExtractFromParameter)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
