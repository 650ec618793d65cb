// links: framework engine
// Costs of the text services: reading a ".strings" table of 2000 entries (the size of a large
// language table), looking a tag up in a loaded table, and rendering a date with a culture pattern.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/CultureInfo.h"
#include "framework/StringList.h"

namespace {

std::string MakeTable(int entries) {
    std::string text = "/* generated */\n";
    for (int i = 0; i < entries; ++i)
        text += "\"TAG_" + std::to_string(i) + "\" = \"Text number " + std::to_string(i) + " with \\\"quotes\\\"\\n\";\n";
    return text;
}

void BM_StringListRead(benchmark::State& state) {
    const std::string text = MakeTable(2000);
    for (auto _ : state) benchmark::DoNotOptimize(Tarq::StringList::Read(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_StringListRead);

void BM_StringListLookup(benchmark::State& state) {
    const Tarq::StringList table = Tarq::StringList::Read(MakeTable(2000));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Find("TAG_" + std::to_string(i)));
        i = (i + 7) % 2000;
    }
}
BENCHMARK(BM_StringListLookup);

void BM_CultureFormat(benchmark::State& state) {
    const auto culture = Engine::CultureInfo::CreateSpecificCulture("en-US");
    const Engine::DateTimeFields t{2024, 3, 5, 14, 7, 9};
    for (auto _ : state) benchmark::DoNotOptimize(culture->Format(t, "MMM d, yyyy h:mm tt"));
}
BENCHMARK(BM_CultureFormat);

}  // namespace

