// links: missions sky services framework ephemeris math engine
// Cost of the packaged missions: building every record of the packaged mission list that this
// build can build (goal: all of them under 50 ms), and positioning every built mission at one date
// as a frame does (goal: under 0.5 ms), over a sky of the Sun, Venus, the Earth, the Moon and Mars.
#include <benchmark/benchmark.h>

#include "ephemeris/BodyMath.h"
#include "ephemeris/theories/VSOP87Orbits.h"
#include "missions/MissionSolarObject.h"
#include "missions/OrbitBuilder.h"
#include "sky/SimpleObjects.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/MissionDataProvider.h"
#include "sky/catalogue/PackagedData.h"
#include "sky/testdata/SolarSystemFixture.h"

using namespace Tarq::Sky;

namespace {

// The Sun, the Earth and the Moon of the test sky, with VSOP87 Venus and Mars.
class BenchSky : public SimpleObjects {
protected:
    void FillObjects() override {
        using Tarq::Astronomy::BodyMath;
        namespace Orrery = Tarq::Astronomy::Planets::Orrery;
        const auto& ecliptic = BodyMath::EclipticFrame();
        std::vector<std::shared_ptr<SolarObject>> bodies{std::move(system.sun), std::move(system.earth),
                                                         std::move(system.moon)};
        for (auto [id, name, radius] : {std::tuple{2, "Venus", 6051.8f}, std::tuple{4, "Mars", 3389.5f}}) {
            PlanetObject row{id, name, 0, radius, 1, 1, 1, true, 0, true};
            std::shared_ptr<Orrery::Orbit> orbit = Orrery::VSOP87Orbits::CreateVSOP87Orbit(
                std::string("vsop87-") + (id == 2 ? "venus" : "mars"));
            bodies.push_back(std::make_shared<PlanetSolarObject>(
                row, bodies.front().get(), std::make_shared<BodyMath>(orbit, nullptr, ecliptic, ecliptic), false));
        }
        for (const auto& body : bodies) Table(SkyObjectType::Planet)->Add(body->id(), body);
        PickMainBodies(bodies);
    }
    Testing::SolarSystem system;
};

IObjects& Sky() {
    static BenchSky sky;
    static const bool ready = (sky.Initialize(), true);
    (void)ready;
    return sky;
}

const std::vector<MissionData>& Records() {
    // The packaged list as on 20 December, the seasonal record included.
    static const MissionDataProvider list(PackagedData::LoadText("MissionData.json"), {12, 20});
    return list.AllMissions();
}

std::vector<std::unique_ptr<MissionSolarObject>> BuildAll() {
    std::vector<std::unique_ptr<MissionSolarObject>> built;
    for (const MissionData& record : Records()) {
        if (!record.OrbitData) continue;
        try {
            built.push_back(MissionSolarObject::CreateFromMissionData(record, Sky()));
        } catch (const MissionBuildError&) {
            // Left out: a table or a kind this build lacks.
        }
    }
    return built;
}

void BM_BuildPackagedMissions(benchmark::State& state) {
    TimeManager::SetInstance(std::make_unique<TimeManager>([] { return 2461394.5; }, [] { return 0.0; }));
    Sky();
    Records();
    std::size_t count = 0;
    for (auto _ : state) {
        auto built = BuildAll();
        count = built.size();
        benchmark::DoNotOptimize(built.data());
    }
    state.counters["missions"] = static_cast<double>(count);
}
BENCHMARK(BM_BuildPackagedMissions)->Unit(benchmark::kMillisecond);

void BM_PositionAllMissionsAtOneDate(benchmark::State& state) {
    TimeManager::SetInstance(std::make_unique<TimeManager>([] { return 2461394.5; }, [] { return 0.0; }));
    auto built = BuildAll();
    // A frame every minute of a clock running through the Apollo years and on to now.
    double jd = 2440423.5;
    for (auto _ : state) {
        for (const auto& mission : built)
            benchmark::DoNotOptimize(mission->baseObject()->GetHeliocentricEclipticPosition(jd, false));
        jd += 1.0 / 1440;
    }
    state.counters["missions"] = static_cast<double>(built.size());
}
BENCHMARK(BM_PositionAllMissionsAtOneDate)->Unit(benchmark::kMicrosecond);

}  // namespace
