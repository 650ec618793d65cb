// links: render resources satellites missions sky ephemeris sgp4 math framework services engine
// Orbit lines: one frame of the trajectory manager with the lines of 50 satellites of the
// bright-satellite snapshot shown in one viewer while the clock runs at real time (each line
// follows the clock; at most one resamples), and the resampling of one line (the ISS) from
// scratch after the clock jumped, mesh included.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/SourceFile.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "render/trails/TrajectoryManager.h"
#include "render/trails/testdata/CameraViewer.h"
#include "satellites/Satellite.h"
#include "satellites/testdata/TestTles.h"
#include "sgp4/Orbit.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/testdata/SolarSystemFixture.h"

using namespace Tarq::Sky;


namespace {

std::vector<Sgp4::Tle> Snapshot() {
    return SatellitesTest::ReadTles(Bench::SourceFile("satellites/testdata/visual-2025-07-20.txt"));
}

// The sky view's orbit lines: the manager installed, a clock the benchmark moves, the Earth and
// the satellites, a viewer three Earth radii out looking at the Earth.
struct Sky {
    double now = 0;
    std::unique_ptr<Testing::SolarSystem> solar;
    std::vector<std::unique_ptr<Satellite>> satellites;
    std::unique_ptr<Trails::Testing::CameraViewer> viewer;

    explicit Sky(size_t count) {
        SkyCoreBase::Instance().GetProjectionHighQuality = [] { return false; };
        Tarq::Sky::TrajectoryManager::SetInstance(nullptr);  // a manager of this run's lines only
        Trails::TrajectoryManager::Install();
        const std::vector<Sgp4::Tle> tles = Snapshot();
        for (const auto& t : tles)
            if (t.satelliteNumber == 25544) now = Sgp4::Orbit(t).Epoch() + 0.1;
        TimeManager::SetInstance(std::make_unique<TimeManager>([this] { return now; }, [] { return 0.1; }));
        solar = std::make_unique<Testing::SolarSystem>();
        for (const auto& t : tles) {
            if (satellites.size() == count) break;
            if (count == 1 && t.satelliteNumber != 25544) continue;
            satellites.push_back(std::make_unique<Satellite>(static_cast<int>(satellites.size()) + 100, t.satelliteNumber,
                                                             t.name, t.line1, t.line2, solar->earth.get(), 10.0));
        }
        viewer = std::make_unique<Trails::Testing::CameraViewer>();
        viewer->Look({0, 3, 0}, {0, 0, 0}, {0, 0, 1});
        for (auto& s : satellites)
            Trails::TrajectoryManager::Instance().ShowTrajectory(s->TrajectoryObject(), viewer.get(), s->name(), 0.75,
                                                         {0, 1, 0, 1}, {1, 0, 0, 1});
    }
    ~Sky() {
        Tarq::Sky::TrajectoryManager::SetInstance(nullptr);
        Engine::FrameLoop::Reset();
    }
    // A frame of real time: the clock moves 0.1 s, then the lines follow.
    void Frame() {
        now += 0.1 / 86400;
        TimeManager::Instance().Update();
        Engine::Time::Advance(0.1f);
        Trails::TrajectoryManager::Instance().Update(false);
    }
};

void BM_ManagerFrameWith50Lines(benchmark::State& state) {
    Sky sky(50);
    for (int i = 0; i < 20; ++i) sky.Frame();  // faded in, each line at its scale
    for (auto _ : state) sky.Frame();
    size_t samples = 0;
    for (auto& s : sky.satellites)
        if (auto* line = Trails::TrajectoryManager::Instance().GetTrajectory(s->TrajectoryObject(), sky.viewer.get()))
            samples += static_cast<size_t>(line->Positions().Count());
    state.counters["lines"] = static_cast<double>(sky.satellites.size());
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_ManagerFrameWith50Lines)->Unit(benchmark::kMicrosecond);

void BM_ResampleOneLine(benchmark::State& state) {
    Sky sky(1);
    for (int i = 0; i < 20; ++i) sky.Frame();
    Trails::Trajectory* line = Trails::TrajectoryManager::Instance().GetTrajectory(sky.satellites[0]->TrajectoryObject(),
                                                                           sky.viewer.get());
    const double a = sky.now, b = sky.now + 1;
    bool there = false;
    for (auto _ : state) {
        // A jump outside the sampled time: every sample is taken again and the mesh rebuilt.
        sky.now = (there = !there) ? b : a;
        TimeManager::Instance().Update();
        Engine::Time::Advance(0.1f);
        line->Update(true);
    }
    state.counters["samples"] = static_cast<double>(line->Positions().Count());
}
BENCHMARK(BM_ResampleOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace
