// links: app_interface
// One keystroke in the location list over the packaged places: the search over every city's
// folded search words and name, with the list's model rebuilt for the new rows. Typing "york"
// after "yor", and a first letter that matches thousands of places.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app_interface/LocationList.h"
#include "engine/core/GameObject.h"
#include "framework/Localization.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/PackagedData.h"
#include "sky/catalogue/SQLiteObjectsDB.h"

namespace {

Tarq::Zandrel::LocationList& LoadedList() {
    static Tarq::Zandrel::LocationList* list = [] {
        Tarq::Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        Tarq::Localization::SetActiveLanguage("en");
        const auto folder = std::filesystem::temp_directory_path() / ("zandrel_location_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Tarq::Sky::SQLiteObjectsDB::Options o;
        o.persistentFolder = folder.string();
        o.packagedDatabase = Tarq::Sky::PackagedData::PathOf("catalogs/objects.sqlite");
        o.isNewVersionLaunch = [] { return false; };
        Tarq::Sky::ObjectsDB::SetDatabase(std::make_unique<Tarq::Sky::SQLiteObjectsDB>(o));
        auto& l = Engine::GameObject::Create("LocationList").AddComponent<Tarq::Zandrel::LocationList>();
        l.Set();
        return &l;
    }();
    return *list;
}

void Keystrokes(benchmark::State& state, const char* before, const char* typed) {
    auto& list = LoadedList();
    state.counters["places"] = static_cast<double>(list.Locations().size());
    for (auto _ : state) {
        state.PauseTiming();
        list.OnTextChanged(nullptr, before);
        state.ResumeTiming();
        list.OnTextChanged(nullptr, typed);
        benchmark::DoNotOptimize(list.SearchIndices().data());
    }
    state.counters["shown"] = static_cast<double>(list.SearchIndices().size());
}

void BM_TypingYork(benchmark::State& state) { Keystrokes(state, "yor", "york"); }
void BM_TypingAFirstLetter(benchmark::State& state) { Keystrokes(state, "", "s"); }

BENCHMARK(BM_TypingYork)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingAFirstLetter)->Unit(benchmark::kMillisecond);

}  // namespace
