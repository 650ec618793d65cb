// links: content sky resources services framework engine
// The news: one change-feed page of 200 entries applied to the store (one transaction, each
// entry validated and written with its sky-object and event rows); a hostile page of 100,000
// edges (a tenth of them repeating an earlier id) read from the server's answer, and stored;
// 2,000 stored entries read back
// newest first through the data provider; the Markdown parser on a 100 KB body and on a hostile
// text (10,000 "[" and an unclosed "**").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "content/markdown/MarkdownParser.h"
#include "content/newsfeed/NewsFeedDataDownloader.h"
#include "content/newsfeed/NewsFeedDataProvider.h"
#include "content/newsfeed/SQLiteNewsFeedDB.h"
#include "engine/core/Log.h"
#include "framework/Paths.h"
#include "framework/Utils.h"

namespace {

using namespace Tarq::Service::NewsFeed;
namespace fs = std::filesystem;

// Times the news path from server answer to stored rows and back, and the Markdown parser next to
// it. Node makes one full entry, Changes gathers such entries into a change map, and PageOfEdges
// wraps smaller ones in the JSON shape of an answer. Store gives each case a database folder of
// its own, so that cases do not share rows. Input is built before the state loop and so stays out
// of the timing.
Json Node(const std::string& id, int day) {
    char date[32];
    // The day runs from 1 to 28, so the date is valid in any month: day 30 gives 2024-07-03. The
    // pair of month and day repeats after 84 steps, so a page of 200 holds entries with equal
    // dates.
    std::snprintf(date, sizeof date, "2024-%02d-%02dT12:00:00Z", day % 12 + 1, day % 28 + 1);
    return {{"id", id},
            {"date", date},
            {"shareUrl", "https://share/" + id},
            {"tags", {"space", "moon"}},
            {"skyObjects", Json::array({{{"__typename", "Planet"}, {"id", "mars"}}, {{"__typename", "Star"}, {"id", "vega"}}})},
            {"events", Json::array({{{"id", "e1"}}})},
            {"copyright", {{"author", "A"}, {"url", "https://a/"}}},
            {"content", {{"title", "Title " + id}, {"preview", "Preview"}, {"text", std::string(2000, 'x')}, {"readingTime", 4}}},
            {"image",
             {{"id", "img-" + id},
              {"content", {{"sourceUrl", "https://cdn/"}, {"thumbnails", Json::array({{{"fileName", "a.jpg"}, {"width", 100}, {"height", 50}}})}}}}}};
}

std::unique_ptr<SQLiteNewsFeedDB> Store(const std::string& name) {
    Engine::Log::SetEcho(false);
    const auto folder = fs::temp_directory_path() / ("zandrel-news-bench-" + std::to_string(::getpid()) + "-" + name);
    // The library may call a benchmark function several times to settle its iteration count.
    // Clearing the folder keeps rows of an earlier call out of the next one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    SQLiteNewsFeedDB::Layout layout;
    layout.persistentFolder = folder.string();
    layout.version = "1.0";
    layout.seedPath = (fs::path(Tarq::Paths::GeneratedDataPath()) / "catalogs" / "news.sqlite").string();
    // The path is captured by value because layout is a local; the copied function must still work
    // after this returns. seedPath has to be set before this line.
    layout.seed = [path = layout.seedPath] { return Tarq::Utils::ReadAllBytesSafe(path); };
    return std::make_unique<SQLiteNewsFeedDB>(layout);
}

// The argument from shifts the ids but not the dates: Changes(200, 400) gives news_400 to
// news_599, with dates that start again at i = 0.
NewsChangesMap Changes(int count, int from) {
    NewsChangesMap changes;
    for (int i = 0; i < count; ++i) SetChange(changes, "news_" + std::to_string(from + i), Node("news_" + std::to_string(from + i), i));
    return changes;
}

void ApplyAPageOf200Entries(benchmark::State& state) {
    auto store = Store("apply");
    const auto changes = Changes(200, 0);
    // Every round applies the same 200 ids, so from the second round on they have already been
    // applied to this store.
    for (auto _ : state) store->ApplyNewsChangesFeed(&changes, "cursor");
}
BENCHMARK(ApplyAPageOf200Entries)->Unit(benchmark::kMillisecond);

// The server's answer of one page of n edges: small nodes, every tenth repeating an earlier id.
Json PageOfEdges(int n) {
    Json edges = Json::array();
    for (int i = 0; i < n; ++i) {
        // Edge 9 repeats the id of edge 4, edge 19 that of edge 14. The id taken always ends in 4,
        // so it is never itself a repeat, and 100,000 edges hold 90,000 distinct ids.
        const std::string id = "news_" + std::to_string(i % 10 == 9 ? i - 5 : i);
        edges.push_back({{"cursor", "c" + std::to_string(i)},
                         {"node",
                          {{"id", id},
                           {"date", "2024-01-01T12:00:00Z"},
                           {"skyObjects", Json::array({{{"__typename", "Planet"}, {"id", "mars"}}})},
                           {"events", Json::array({{{"id", "e1"}}})},
                           {"content", {{"title", "T"}, {"text", "x"}}}}}});
    }
    // totalCount is the number of edges with repeats included, so it is larger than the number of
    // distinct ids.
    return {{"data", {{"newsChangesFeed", {{"totalCount", n}, {"offset", 0}, {"edges", std::move(edges)}}}}}};
}

void ReadAPageOf100000Edges(benchmark::State& state) {
    const Json root = PageOfEdges(100000);
    for (auto _ : state) {
        auto page = NewsFeedDataDownloader::ParseNewsChangesFeed(root);
        // One change per distinct id is expected. This number follows from the every-tenth rule in
        // PageOfEdges and must change with it.
        if (!page || page->NewsChanges.size() != 90000) state.SkipWithError("not 90,000 changes");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(ReadAPageOf100000Edges)->Unit(benchmark::kMillisecond);

void StoreAPageOf100000Edges(benchmark::State& state) {
    auto store = Store("hostile");
    const auto page = NewsFeedDataDownloader::ParseNewsChangesFeed(PageOfEdges(100000));
    for (auto _ : state) store->ApplyNewsChangesFeed(&page->NewsChanges, "cursor");
}
// A fixed count of three rounds spares the library's search for one, which would build and parse
// the big page again on each call.
BENCHMARK(StoreAPageOf100000Edges)->Unit(benchmark::kMillisecond)->Iterations(3);

void Read2000ItemsNewestFirst(benchmark::State& state) {
    auto store = Store("read");
    for (int page = 0; page < 10; ++page) {
        // The ten pages start at 0, 200 and so on to 1800, so their ids do not overlap and add up
        // to 2,000.
        const auto changes = Changes(200, page * 200);
        store->ApplyNewsChangesFeed(&changes, "c" + std::to_string(page));
    }
    // The provider gets a plain pointer, so the store must outlive it; being declared later, the
    // provider is destroyed first.
    NewsFeedDataProvider provider(nullptr, store.get());
    for (auto _ : state) {
        provider.Update();  // no downloader: the cache is read again from the store
        auto items = provider.GetNewsFeedItems();
        benchmark::DoNotOptimize(items.data());
        if (items.size() != 2000) state.SkipWithError("not 2,000 items");
    }
}
BENCHMARK(Read2000ItemsNewestFirst)->Unit(benchmark::kMillisecond);

std::string Body() {
    std::string text;
    // The size ends the loop, not a count, so the text passes 102,400 bytes by less than one
    // block. The number i makes each header and link different.
    for (int i = 0; text.size() < 100 * 1024; ++i) {
        text += "## Header " + std::to_string(i) + "\n\nSome **bold** words and a [link](https://x.org/" + std::to_string(i) +
                " \"title\") in a paragraph that goes on for a while.\n- item one\n- item two\n12. numbered\n\n";
    }
    return text;
}

void ParseA100KBBody(benchmark::State& state) {
    const std::string text = Body();
    for (auto _ : state) benchmark::DoNotOptimize(Tarq::Markdown::MarkdownParser::Parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(ParseA100KBBody)->Unit(benchmark::kMillisecond);

void ParseAHostileText(benchmark::State& state) {
    // No bracket is ever closed. A parser that searched to the end of the text from each one would
    // take about 60 million steps for these 11,011 characters.
    const std::string text = std::string(10000, '[') + "**unclosed " + std::string(1000, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(Tarq::Markdown::MarkdownParser::Parse(text));
}
BENCHMARK(ParseAHostileText)->Unit(benchmark::kMillisecond);

}  // namespace
