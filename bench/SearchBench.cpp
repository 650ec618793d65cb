// links: ui sky
// The search index over the whole packaged catalogue: the 5,044 stars (names and catalogue
// designations) and the places of the generated objects database, and the satellites of the
// first-start catalogue's snapshot; indexed all at once and in frames of 100 as the panel drains
// it; then word-start, longest-substring and edit-distance queries on the full index; and the
// results list of 's' scrolled a screen at a time, its rows recycled through the shared cache.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/SourceFile.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "sky/catalogue/PackagedData.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/search/SearchIndex.h"
#include "ui/search/SearchList.h"
#include "ui/search/SearchProvider.h"

using Tarq::Interface::SearchIndex;
using Tarq::Interface::SearchItem;
using Tarq::Interface::SearchItemPtr;
using Tarq::Interface::SearchWordPriority;

namespace {

SearchItemPtr Item(const std::string& name) {
    auto item = std::make_shared<SearchItem>();
    item->set_displayName(name);
    item->set_isSelectable(true);
    item->set_isSearchable(true);
    return item;
}

std::string Text(sqlite3_stmt* s, int column) {
    const auto* t = sqlite3_column_text(s, column);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

void ReadDatabase(std::vector<SearchItemPtr>& items) {
    sqlite3* db = nullptr;
    const std::string path = Tarq::Sky::PackagedData::PathOf("catalogs/objects.sqlite");
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, constellation, HR, HIP, HD FROM Star", -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        std::string name = Text(s, 0);
        const std::string hip = Text(s, 3);
        auto item = Item(!name.empty() ? name + " " + Text(s, 1) : !hip.empty() ? "HIP " + hip : "Star");
        for (auto [column, prefix] : {std::pair{2, "HR "}, std::pair{3, "HIP "}, std::pair{4, "HD "}}) {
            const std::string number = Text(s, column);
            if (!number.empty()) item->AddSearchString(prefix + number, SearchWordPriority::AlternativeNameOfObject, false);
        }
        items.push_back(item);
    }
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT Name, Search FROM Location", -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        auto item = Item(Text(s, 0));
        item->AddSearchString(Text(s, 1), SearchWordPriority::NameOfObject, true);
        items.push_back(item);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}

void ReadSatellites(std::vector<SearchItemPtr>& items) {
    // The compiler cache may make this file's path relative to the build folder, which holds the
    // program's own folder.
    std::ifstream in(Bench::SourceFile("data/tle/visual-2026-11-28.txt"));
    std::string name, line1, line2;
    while (std::getline(in, name) && std::getline(in, line1) && std::getline(in, line2)) {
        while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
        auto item = Item(name);
        if (line1.size() > 7) item->AddSearchString("NORAD " + line1.substr(2, 5), SearchWordPriority::NameOfSatellite, false);
        items.push_back(item);
    }
}

const std::vector<SearchItemPtr>& Catalogue() {
    static const std::vector<SearchItemPtr> items = [] {
        std::vector<SearchItemPtr> all;
        ReadDatabase(all);
        ReadSatellites(all);
        return all;
    }();
    return items;
}

SearchIndex& FullIndex() {
    static SearchIndex index;
    static bool filled = [] {
        for (const auto& item : Catalogue()) index.AddItem(item);
        index.UpdateIndex();
        return true;
    }();
    (void)filled;
    return index;
}

void BM_IndexAllAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        SearchIndex index;
        for (const auto& item : Catalogue()) index.AddItem(item);
        index.UpdateIndex();
        state.counters["nodes"] = static_cast<double>(index.NodeCount());
        state.counters["ends"] = static_cast<double>(index.EndNodeCount());
    }
    state.counters["items"] = static_cast<double>(Catalogue().size());
}
BENCHMARK(BM_IndexAllAtOnce)->Unit(benchmark::kMillisecond);

// One frame's slice of 100; the counter is the number of frames the whole catalogue takes.
void BM_IndexFrameOf100(benchmark::State& state) {
    auto index = std::make_unique<SearchIndex>();
    for (const auto& item : Catalogue()) index->AddItem(item);
    for (auto _ : state) {
        if (index->QueuedCount() == 0) {
            state.PauseTiming();
            index = std::make_unique<SearchIndex>();
            for (const auto& item : Catalogue()) index->AddItem(item);
            state.ResumeTiming();
        }
        index->UpdateIndex(100);
    }
    state.counters["frames for all"] = static_cast<double>((Catalogue().size() + 99) / 100);
}
BENCHMARK(BM_IndexFrameOf100)->Unit(benchmark::kMicrosecond);

void BM_WordStartQuery(benchmark::State& state, const char* query) {
    auto& index = FullIndex();
    std::vector<SearchItemPtr> result;
    for (auto _ : state) {
        index.FindExactSubsting(query, result, true);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["results"] = static_cast<double>(result.size());
    state.counters["nodes"] = static_cast<double>(index.NodeCount());
}
BENCHMARK_CAPTURE(BM_WordStartQuery, s, "s")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordStartQuery, sir, "sir")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordStartQuery, international_space, "international space")->Unit(benchmark::kMillisecond);

void BM_MaxSubstring(benchmark::State& state) {
    auto& index = FullIndex();
    std::vector<SearchItemPtr> result;
    for (auto _ : state) benchmark::DoNotOptimize(index.FindMaxSubstring("sirius", result));
    state.counters["results"] = static_cast<double>(result.size());
}
BENCHMARK(BM_MaxSubstring)->Unit(benchmark::kMillisecond);

void BM_MinDiff(benchmark::State& state) {
    auto& index = FullIndex();
    std::vector<SearchItemPtr> result;
    for (auto _ : state) benchmark::DoNotOptimize(index.FindMinDiff("sirius", result));
    state.counters["results"] = static_cast<double>(result.size());
}
BENCHMARK(BM_MinDiff)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One tab holding the query's results, as the results tab shows them.
class ResultsProvider : public Tarq::Interface::SearchProvider {
public:
    explicit ResultsProvider(const std::vector<SearchItemPtr>& items) {
        auto tab = std::make_shared<Tarq::Interface::SearchTab>("Results", true);
        tab->AddSection(std::nullopt).AddItems(items);
        Tabs.push_back(tab);
    }
};

// A 1080 x 1920 list of the results of 's' (48-point rows at one pixel per point), moved down a
// third of a screen per frame and back to the top at the end; each frame lays it out, so rows
// that leave go into the shared cache and the rows that come in are taken from it.
void BM_ScrollResultsOfS(benchmark::State& state) {
    using namespace Tarq::Interface;
    std::vector<SearchItemPtr> results;
    FullIndex().FindExactSubsting("s", results, true);
    Engine::FrameLoop::Reset();
    Engine::Screen::SetSize(1080, 1920);
    InterfaceRoot& root = InterfaceRoot::Create();
    root.forcedScale = 1;
    root.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    ResultsProvider provider(results);
    SearchList& list = Engine::GameObject::Create("List", &root.gameObject()).AddComponent<SearchList>();
    list.forcedScale = 1;
    list.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    list.searchProvider = &provider;
    list.Tab = provider.GetTab(0);
    Engine::FrameLoop::Step(1 / 60.0);
    float position = 0;
    for (auto _ : state) {
        position += 640;
        if (position > list.TotalSpace() - 1920) position = 0;
        list.ScrollToPos(position, false, false);
        Engine::FrameLoop::Step(1 / 60.0);
    }
    state.counters["results"] = static_cast<double>(results.size());
    state.counters["rows shown"] = static_cast<double>(list.VisibleItems().size());
    state.counters["rows cached"] = static_cast<double>(SearchList::cacheItems().size());
    Engine::FrameLoop::Reset();
    SearchList::cacheItems().clear();
}
BENCHMARK(BM_ScrollResultsOfS)->Unit(benchmark::kMicrosecond);

}  // namespace
