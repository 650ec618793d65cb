// links: satellites missions sky ephemeris sgp4 math framework services engine
// The pass search and satellite positions: the ISS's passes over one observer for seven days from
// its element epoch, the visibility segments of those passes (one look angle a second), and one
// frame of positions of every satellite of the bright-satellite snapshot through its orbit cache
// while the clock runs at real time.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/SourceFile.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteFrame.h"
#include "satellites/track/SiteExtension.h"
#include "satellites/track/Track.h"
#include "sgp4/Orbit.h"
#include "sgp4/Tle.h"
#include "sky/testdata/SolarSystemFixture.h"

using Corvath::Trellow::SiteExtension;
using namespace Corvath::Trellow::Track;

namespace {

std::vector<Sgp4::Tle> Snapshot() {
    const std::string path = Bench::SourceFile("satellites/testdata/visual-2025-07-20.txt");
    std::ifstream in(path);
    std::vector<Sgp4::Tle> result;
    std::string name, l1, l2;
    while (std::getline(in, name) && std::getline(in, l1) && std::getline(in, l2))
        result.push_back(Sgp4::Tle::Parse(name, l1, l2));
    return result;
}

Sgp4::Tle Iss() {
    for (auto& t : Snapshot())
        if (t.satelliteNumber == 25544) return t;
    throw std::runtime_error("no ISS in the snapshot");
}

struct IssPasses {
    Sgp4::Orbit orbit{Iss()};
    Station station{50.1, 8.7, 0.1, Sgp4::EarthModel::Wgs84(), {}, ""};
    mutable long calls = 0;
    Track::VisualAltitudeDelegate f = [this](double mpe) {
        ++calls;
        return SiteExtension::GetElevationRad(station.Site(), orbit, mpe);
    };
};

void BM_IssSevenDayPassList(benchmark::State& state) {
    IssPasses iss;
    size_t count = 0;
    for (auto _ : state) {
        auto passes = Track::CalcPassData(iss.f, &iss.orbit, 0.0, 7 * 1440.0, true, false);
        count = passes.size();
        benchmark::DoNotOptimize(passes.data());
    }
    state.counters["passes"] = static_cast<double>(count);
    state.counters["evaluations"] = static_cast<double>(iss.calls) / state.iterations();
}
BENCHMARK(BM_IssSevenDayPassList)->Unit(benchmark::kMillisecond);

void BM_IssSevenDayVisibleSegments(benchmark::State& state) {
    IssPasses iss;
    const auto passes = Track::CalcPassData(iss.f, &iss.orbit, 0.0, 7 * 1440.0, true, false);
    for (auto _ : state) {
        for (auto p : passes) {
            p.CalcPassSegments(&iss.station, &iss.orbit, 0.0, 7 * 1440.0);
            benchmark::DoNotOptimize(p.Segments);
        }
    }
    state.counters["passes"] = static_cast<double>(passes.size());
}
BENCHMARK(BM_IssSevenDayVisibleSegments)->Unit(benchmark::kMillisecond);

void BM_SnapshotPositionsOneFrame(benchmark::State& state) {
    Tarq::Sky::Testing::SolarSystem solar;
    std::vector<std::unique_ptr<Tarq::Sky::Satellite>> satellites;
    for (const auto& t : Snapshot())
        satellites.push_back(std::make_unique<Tarq::Sky::Satellite>(t.satelliteNumber, t.satelliteNumber, t.name,
                                                                    t.line1, t.line2, solar.earth.get(), 10.0));
    double jd = Sgp4::Orbit(Iss()).Epoch();
    const double frame = 1.0 / 60 / 86400;
    for (auto _ : state) {
        jd += frame;
        for (auto& s : satellites) benchmark::DoNotOptimize(s->GetPosition(jd, {}));
    }
    state.counters["satellites"] = static_cast<double>(satellites.size());
}
BENCHMARK(BM_SnapshotPositionsOneFrame)->Unit(benchmark::kMicrosecond);

// One frame of the positions of 10,000 tracked satellites (the snapshot's element sets again and
// again, each its own satellite) through their orbit caches, as the frame asks them: heliocentric,
// the clock at real time 30 days after the elements' epoch. The counter "km_off_sgp4" is the largest
// distance of a cached position from the propagator's own at the last frame.
void BM_TenThousandTrackedPositionsOneFrame(benchmark::State& state) {
    Tarq::Sky::Testing::SolarSystem solar;
    const auto snapshot = Snapshot();
    if (snapshot.empty()) {
        state.SkipWithError("the snapshot of element sets is missing");
        return;
    }
    std::vector<std::unique_ptr<Tarq::Sky::Satellite>> satellites;
    for (int i = 0; satellites.size() < 10000; ++i) {
        const auto& t = snapshot[static_cast<size_t>(i) % snapshot.size()];
        satellites.push_back(std::make_unique<Tarq::Sky::Satellite>(i + 1, t.satelliteNumber, t.name, t.line1, t.line2,
                                                                    solar.earth.get(), 10.0));
    }
    double jd = Sgp4::Orbit(snapshot.front()).Epoch() + 30;
    const double frame = 1.0 / 60 / 86400;
    for (auto& s : satellites) benchmark::DoNotOptimize(s->baseObject()->GetHeliocentricEclipticPosition(jd, false));
    for (auto _ : state) {
        jd += frame;
        for (auto& s : satellites) benchmark::DoNotOptimize(s->baseObject()->GetHeliocentricEclipticPosition(jd, false));
    }
    double worst = 0;
    for (auto& s : satellites) {
        auto* body = s->BodyMathAt(jd);
        const auto& o = body->Orbit(jd);
        const auto own = Tarq::Astronomy::SatelliteBodyMath::TemeToWorld(o.Position((jd - o.Epoch()) * 1440), jd);
        worst = std::max(worst, (s->GetPosition(jd, {}) - own).magnitude() * 6371.0);
    }
    state.counters["satellites"] = static_cast<double>(satellites.size());
    state.counters["km_off_sgp4"] = worst;
}
BENCHMARK(BM_TenThousandTrackedPositionsOneFrame)->Unit(benchmark::kMicrosecond);

// The frame's positions of 10,000 tracked satellites as the sky's frame computes them
// (SkyCore::UpdatePositions through SatelliteFrame): the Earth's position, the list of satellites,
// then every satellite's heliocentric position and its position from the Earth, the clock at real
// time 30 days after the elements' epoch. With the argument 1 the satellites propagate directly
// (as after an element update: one batch propagation), with 0 through their splines (as the
// constructors make them). "km_off_sgp4" is the largest distance of a frame position from the
// propagator's own at the last frame; "answered" how many the frame's records answered (the rest
// went their objects' own way); "heap_per_satellite" the bytes the satellites hold.
void BM_TenThousandTrackedFramePositions(benchmark::State& state) {
    Tarq::Sky::Testing::SolarSystem solar;
    const auto snapshot = Snapshot();
    if (snapshot.empty()) {
        state.SkipWithError("the snapshot of element sets is missing");
        return;
    }
    std::vector<std::unique_ptr<Tarq::Sky::Satellite>> satellites;
    satellites.reserve(10000);
    const auto heapBefore = mallinfo2().uordblks;
    for (int i = 0; satellites.size() < 10000; ++i) {
        const auto& t = snapshot[static_cast<size_t>(i) % snapshot.size()];
        satellites.push_back(std::make_unique<Tarq::Sky::Satellite>(i + 1, t.satelliteNumber, t.name, t.line1, t.line2,
                                                                    solar.earth.get(), 10.0));
        if (state.range(0) == 1) satellites.back()->UpdateData(t.name, t.line1, t.line2, solar.earth.get(), 10.0);
    }
    const auto heapAfter = mallinfo2().uordblks;
    double jd = Sgp4::Orbit(snapshot.front()).Epoch() + 30;
    const double frame = 1.0 / 60 / 86400;
    Tarq::Sky::SatelliteFrame positions;
    std::vector<Tarq::Sky::Satellite*> list;
    auto step = [&] {
        const auto earth = solar.earth->baseObject()->GetHeliocentricEclipticPosition(jd, false);
        list.clear();
        for (auto& s : satellites) list.push_back(s.get());
        positions.Update(list, jd, earth);
    };
    step();
    for (auto _ : state) {
        jd += frame;
        step();
        benchmark::DoNotOptimize(satellites.back()->position);
    }
    double worst = 0;
    for (auto& s : satellites) {
        auto* body = s->BodyMathAt(jd);
        const auto& o = body->Orbit(jd);
        const auto own = Tarq::Astronomy::SatelliteBodyMath::TemeToWorld(o.Position((jd - o.Epoch()) * 1440), jd);
        worst = std::max(worst, (s->GetPosition(jd, {}) - own).magnitude() * 6371.0);
    }
    state.counters["satellites"] = static_cast<double>(satellites.size());
    state.counters["answered"] = static_cast<double>(positions.answered());
    state.counters["km_off_sgp4"] = worst;
    state.counters["heap_per_satellite"] = static_cast<double>(heapAfter - heapBefore) / 10000;
}
BENCHMARK(BM_TenThousandTrackedFramePositions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
