// links: sky
// The packaged objects database at start-up: the first query of a launch, with the copy of the
// packaged file into the working copy that the first launch of a version makes and without it;
// the collections the object registry reads at start; and the place lists (English, Russian).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "sky/catalogue/PackagedData.h"
#include "sky/catalogue/SQLiteObjectsDB.h"

using Tarq::Sky::SQLiteObjectsDB;

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("zandrel_catalogue_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

std::unique_ptr<SQLiteObjectsDB> Open() {
    SQLiteObjectsDB::Options o;
    o.persistentFolder = Folder().string();
    o.packagedDatabase = Tarq::Sky::PackagedData::PathOf("catalogs/objects.sqlite");
    o.isNewVersionLaunch = [] { return false; };
    return std::make_unique<SQLiteObjectsDB>(o);
}

void BM_FirstLaunchCopyOpenAndFirstQuery(benchmark::State& state) {
    state.counters["bytes"] = static_cast<double>(fs::file_size(Tarq::Sky::PackagedData::PathOf("catalogs/objects.sqlite")));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(Folder() / "objects.sqlite");
        state.ResumeTiming();
        auto db = Open();
        benchmark::DoNotOptimize(db->StarNamedObjects());
    }
}
BENCHMARK(BM_FirstLaunchCopyOpenAndFirstQuery)->Unit(benchmark::kMillisecond);

void BM_LaterLaunchOpenAndFirstQuery(benchmark::State& state) {
    Open();
    for (auto _ : state) {
        auto db = Open();
        benchmark::DoNotOptimize(db->StarNamedObjects());
    }
}
BENCHMARK(BM_LaterLaunchOpenAndFirstQuery)->Unit(benchmark::kMillisecond);

// What the registry fills at start: named stars, constellations, deep-sky objects, showers.
void BM_StartupCollections(benchmark::State& state) {
    Open();
    for (auto _ : state) {
        auto db = Open();
        benchmark::DoNotOptimize(db->StarNamedObjects());
        benchmark::DoNotOptimize(db->ConstellationObjects());
        benchmark::DoNotOptimize(db->DeepSpaceObjects());
        benchmark::DoNotOptimize(db->MeteorObjects());
    }
}
BENCHMARK(BM_StartupCollections)->Unit(benchmark::kMillisecond);

void BM_PlaceList(benchmark::State& state, const char* language) {
    auto db = Open();
    for (auto _ : state) benchmark::DoNotOptimize(db->GetLocations(language));
}
BENCHMARK_CAPTURE(BM_PlaceList, English, "en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaceList, Russian, "ru")->Unit(benchmark::kMillisecond);

}  // namespace
