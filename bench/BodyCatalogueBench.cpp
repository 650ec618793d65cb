// links: ephemeris math engine
// The catalogue of the natural bodies: the positions of all 36 body models at one date (a new date
// each iteration, a minute later, so that no theory answers from its one-date memo), and each
// model alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ephemeris/JupiterMoons.h"
#include "ephemeris/MarsMoons.h"
#include "ephemeris/NeptuneMoons.h"
#include "ephemeris/PlutoSystem.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/SaturnMoons.h"
#include "ephemeris/UranusMoons.h"

using namespace Tarq::Astronomy;

namespace {

// The name must outlive the table, which string literals do; the shared pointer keeps the model
// alive.
struct Model {
    const char* name;
    std::shared_ptr<IBodyMath> body;
};

// Built on the first call and kept for the program. The order matters, because BM_CatalogueModel
// picks a model by its index: 0 is the sun, 10 pluto-charon and 35 charon.
const std::vector<Model>& Models() {
    static const std::vector<Model> models = {
        {"sun", PrimaryPlanets::sun()},         {"earth", PrimaryPlanets::earth()},
        {"moon", PrimaryPlanets::moon()},       {"saturn", PrimaryPlanets::saturn()},
        {"uranus", PrimaryPlanets::uranus()},   {"mars", PrimaryPlanets::mars()},
        {"mercury", PrimaryPlanets::mercury()}, {"venus", PrimaryPlanets::venus()},
        {"jupiter", PrimaryPlanets::jupiter()}, {"neptune", PrimaryPlanets::neptune()},
        {"pluto-charon", PrimaryPlanets::pluto()}, {"phobos", MarsMoons::phobos()},
        {"deimos", MarsMoons::deimos()},        {"callisto", JupiterMoons::callisto()},
        {"ganymede", JupiterMoons::ganymede()}, {"europa", JupiterMoons::europa()},
        {"io", JupiterMoons::io()},             {"hyperion", SaturnMoons::hyperion()},
        {"iapetus", SaturnMoons::iapetus()},    {"titan", SaturnMoons::titan()},
        {"rhea", SaturnMoons::rhea()},          {"dione", SaturnMoons::dione()},
        {"tethys", SaturnMoons::tethys()},      {"enceladus", SaturnMoons::enceladus()},
        {"mimas", SaturnMoons::mimas()},        {"oberon", UranusMoons::oberon()},
        {"titania", UranusMoons::titania()},    {"umbriel", UranusMoons::umbriel()},
        {"ariel", UranusMoons::ariel()},        {"miranda", UranusMoons::miranda()},
        {"triton", NeptuneMoons::triton()},     {"larissa", NeptuneMoons::larissa()},
        {"proteus", NeptuneMoons::proteus()},   {"nereid", NeptuneMoons::nereid()},
        {"pluto", PlutoSystem::pluto()},        {"charon", PlutoSystem::charon()},
    };
    return models;
}

constexpr double kMinute = 1.0 / 1440;

void BM_AllCatalogueModelsAtOneDate(benchmark::State& state) {
    const auto& models = Models();
    double jd = 2460000.5;
    for (auto _ : state) {
        for (const Model& m : models) benchmark::DoNotOptimize(m.body->GetPosition(jd));
        // Advanced after the inner loop, so one pass asks all models for the same date.
        jd += kMinute;
    }
    // An item is one body's position, so the rate is comparable with that of a single model.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(models.size()));
}
BENCHMARK(BM_AllCatalogueModelsAtOneDate);

void BM_CatalogueModel(benchmark::State& state) {
    // The table is built here if no earlier run has done so, outside the timed loop. The index is
    // not checked and must lie within the table.
    const Model& m = Models()[state.range(0)];
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.body->GetPosition(jd));
        jd += kMinute;
    }
    // The run's own name shows only the index; the label adds the body.
    state.SetLabel(m.name);
}
// Both ends are included, giving 36 runs. The upper bound must follow the table: a model added at
// its end would go unmeasured, and with one fewer the last index would read past it.
BENCHMARK(BM_CatalogueModel)->DenseRange(0, 35);

}  // namespace
