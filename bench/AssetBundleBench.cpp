// links: engine
// Opening an asset bundle (a downloaded one may name 100,000 assets): the cost per name should
// stay flat as the bundle grows, and parsing outside JSON and CBOR with the depth limit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/JsonText.h"

namespace {

// The names run from note-0 to note-(names - 1), each holding its own number as text, so no two
// assets share a name.
std::string Bundle(int names) {
    Engine::AssetBundleWriter writer;
    for (int i = 0; i < names; ++i) writer.AddText("note-" + std::to_string(i), std::to_string(i));
    return writer.ToBytes();
}

void BM_AssetBundleOpen(benchmark::State& state) {
    // Built before the loop, so the timing covers opening alone.
    const std::string bytes = Bundle(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::AssetBundle::LoadFromMemory(bytes));
    // Counts names, not bundles: 10 iterations over 1000 names are 10,000 items. A flat cost per
    // name therefore shows as an equal item rate for all three sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AssetBundleOpen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AssetBundleWrite(benchmark::State& state) {
    // Here the building itself is timed, including the formatting of the names and texts.
    for (auto _ : state) benchmark::DoNotOptimize(Bundle(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AssetBundleWrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CborWithDepthLimit(benchmark::State& state) {
    nlohmann::json value = nlohmann::json::array();
    // The braces of two key and value pairs become one object, and the inner three values a mixed
    // array, so the document nests three levels: array, object, array.
    for (int i = 0; i < 10000; ++i) value.push_back({{"id", std::to_string(i)}, {"tle", {1.5, 2.5, "x"}}});
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(value);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::JsonText::FromCbor(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CborWithDepthLimit);

// Encodes the same document as the benchmark above, so the difference between the two times is
// what FromCbor costs beyond the library's own parser.
void BM_CborLibraryOwn(benchmark::State& state) {
    nlohmann::json value = nlohmann::json::array();
    for (int i = 0; i < 10000; ++i) value.push_back({{"id", std::to_string(i)}, {"tle", {1.5, 2.5, "x"}}});
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(value);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::from_cbor(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CborLibraryOwn);

}  // namespace
