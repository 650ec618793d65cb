// links: satellites missions sky ephemeris sgp4 math framework services engine
// The work one frame of a reminder run does: one segment of the pass search at the desktop's
// quality (six hours, at most six passes above 10 degrees) for the ISS over one observer, at
// each of the 28 segments of the week from its element epoch. A run must never hold a frame
// longer than one of these.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/SourceFile.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteAppearance.h"
#include "services/Location.h"
#include "sgp4/Orbit.h"
#include "sgp4/Tle.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/testdata/SolarSystemFixture.h"

namespace {

Sgp4::Tle Iss() {
    const std::string path = Bench::SourceFile("satellites/testdata/visual-2025-07-20.txt");
    std::ifstream in(path);
    std::string name, l1, l2;
    while (std::getline(in, name) && std::getline(in, l1) && std::getline(in, l2)) {
        auto t = Sgp4::Tle::Parse(name, l1, l2);
        if (t.satelliteNumber == 25544) return t;
    }
    throw std::runtime_error("no ISS in the snapshot");
}

void BM_ReminderSegment(benchmark::State& state) {
    Tarq::Sky::Satellite_Appearance::Install();
    Tarq::Sky::Testing::SolarSystem solar;
    const auto tle = Iss();
    Tarq::Sky::Satellite iss(tle.satelliteNumber, tle.satelliteNumber, tle.name, tle.line1, tle.line2, solar.earth.get(), 10.0);
    Tarq::Sky::PlanetNavigator navigator(solar.earth.get(), Tarq::LocationService::Location(55, 83, 150));
    const double epoch = Sgp4::Orbit(tle).Epoch();
    int segment = 0;
    size_t found = 0;
    for (auto _ : state) {
        const double from = epoch + (segment++ % 28) / 4.0;
        auto passes = Tarq::Sky::SkyObjectCalculator::GetAppearances(iss, navigator, 6, from, from + 0.25, 10.0);
        found += passes.size();
        benchmark::DoNotOptimize(passes.data());
    }
    state.counters["passes"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReminderSegment)->Unit(benchmark::kMillisecond);

}  // namespace
