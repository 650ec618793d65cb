// links: missions sky services framework ephemeris math engine
// Cost of the packaged missions: building every record of the packaged mission list that this
// build can build (goal: all of them under 50 ms), and positioning every built mission at one date
// as a frame does (goal: under 0.5 ms), over a sky of the Sun, Venus, the Earth, the Moon and Mars;
// and building the table-driven and comet missions over synthetic tables (goal: each under 5 ms),
// Rosetta with the revolutions of its scheduled orbit.
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/text/TextResources.h"
#include "ephemeris/theories/EllipticalOrbit.h"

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
        // A comet on a 6.4-year ellipse for Rosetta.
        auto ellipse = std::make_shared<Orrery::EllipticalOrbit>(1.85e8, 0.64, 7, 50, 12, 0, 2345, 2457247.5);
        auto node = std::make_unique<BaseSolarObject>("67P", std::make_shared<BodyMath>(ellipse, nullptr, ecliptic, ecliptic),
                                                      bodies.front()->baseObject(), 2, false, 0);
        comet = std::make_shared<SolarObject>(1000067, SkyObjectType::Comet, "67P", std::move(node), false);
        Table(SkyObjectType::Comet)->Add(comet->id(), comet);
    }

public:
    std::shared_ptr<SolarObject> comet;
    const std::vector<std::shared_ptr<SolarObject>>& SolarObjects() const override {
        if (merged.empty()) {
            merged = SimpleObjects::SolarObjects();
            merged.push_back(comet);
        }
        return merged;
    }

private:
    mutable std::vector<std::shared_ptr<SolarObject>> merged;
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

// A straight heliocentric table of three records (date, period, spline coefficients, position).
void Table(const std::string& path, const std::vector<double>& dates, double x0, double speed) {
    std::vector<double> values;
    for (double jd : dates)
        values.insert(values.end(), {jd, 365, 0, 0, 0, 0, 0, 0, speed, 0, 0, x0 + speed * (jd - dates.front()), 0, 20000});
    values.insert(values.end(), {0.1, 20000});
    std::string bytes(values.size() * sizeof(double), '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    Engine::TextResources::Register(path, bytes);
}

MissionData Record(int id, const std::string& name, OrbitKind kind, int parent, double launchJD, double stopJD) {
    MissionData m;
    m.id = id;
    m.name = name;
    m.launchSiteID = 2;
    m.launchJD = launchJD;
    m.stopJD = stopJD;
    OrbitData o;
    o.Kind = kind;
    o.ParentID = parent;
    m.OrbitData = o;
    return m;
}

// Builds each record once an iteration, the clock standing still at JD 2461394.5.
void BuildEach(benchmark::State& state, const std::vector<MissionData>& records) {
    TimeManager::SetInstance(std::make_unique<TimeManager>([] { return 2461394.5; }, [] { return 0.0; }));
    Sky();
    for (auto _ : state)
        for (const auto& record : records) {
            auto mission = MissionSolarObject::CreateFromMissionData(record, Sky());
            benchmark::DoNotOptimize(mission.get());
        }
}

void BM_BuildRosettaWithItsDynamicPeriods(benchmark::State& state) {
    Table("MissionOrbits/RosettaSun", {2453067.5, 2455000.5, 2456880.5}, 0, 5);
    BuildEach(state, {Record(200400601, "Rosetta", OrbitKind::Rosetta, 1000067, 2453066.8, 2457661.944074)});
}
BENCHMARK(BM_BuildRosettaWithItsDynamicPeriods)->Unit(benchmark::kMillisecond);

void BM_BuildLagrangeMissions(benchmark::State& state) {
    const std::vector<MissionData> records{Record(199407101, "Wind", OrbitKind::Lagrange, 3, 2449657.9, 2488069.5),
                                           Record(199704501, "ACE", OrbitKind::Lagrange, 3, 2450686.1, 2488069.5),
                                           Record(201507001, "LISA Pathfinder", OrbitKind::Lagrange, 3, 2457359.7, 2457952.5),
                                           Record(201904001, "Spektr-RG", OrbitKind::Lagrange, 3, 2458678.0, 2488069.5)};
    BuildEach(state, records);
}
BENCHMARK(BM_BuildLagrangeMissions)->Unit(benchmark::kMillisecond);

void BM_BuildTableCruises(benchmark::State& state) {
    Table("MissionOrbits/Voyager", {2443400.5, 2446000.5, 2450000.5}, 0, 5);
    Table("MissionOrbits/Mars OrbiterX", {2459000.5, 2459100.5, 2459200.5}, 0, 5);
    // One ellipse in the table's fixed columns: date, eccentricity, inclination, node, argument of
    // pericentre, mean anomaly, semi-major axis (AU), period (days).
    std::string line(340, ' ');
    const std::pair<std::size_t, const char*> fields[] = {{0, "2459200.5"}, {51, "0.5"}, {99, "10"}, {123, "0"},
                                                          {147, "0"},       {219, "0"},  {267, "0.0001"}, {315, "1.0"}};
    for (const auto& [column, text] : fields) line.replace(column, std::strlen(text), text);
    Engine::TextResources::Register("MissionOrbits/Mars OrbiterXElements", line);
    const std::vector<MissionData> records{Record(197707601, "Voyager", OrbitKind::Far, 0, 2443400.4, 2488069.5),
                                           Record(7, "Mars OrbiterX", OrbitKind::PlanetOrbiter, 4, 2459000.4, 2488069.5)};
    BuildEach(state, records);
}
BENCHMARK(BM_BuildTableCruises)->Unit(benchmark::kMillisecond);

}  // namespace
