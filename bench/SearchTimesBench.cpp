// links: app_interface app menus content ui render resources satellites missions sky services framework engine
// The search's next-pass times of every satellite the registry holds after a first start from
// the packaged catalogue (its 151, and the few the registry adds of its own), computed by the provider's UpdateTimes as the running application does: six satellites a
// frame through the dispatcher, each the search for its next visible pass within a day. The
// sky core is the Main scene's, started over a fresh persistent folder (its catalogue seeded
// from the packaged one), the clock pinned at 2026-11-28 12:00 UTC and the observer in Berlin.
//
// An iteration is one whole run from an emptied pass cache to its completion; its time (manual)
// is the work of the task's steps alone, not the rest of the frames between them. Counters: the
// longest step of a run (the goal: under 8 ms, half a frame at 60 Hz), the steps of a run and
// the satellites.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app_interface/search/Provider.h"
#include "bench/MainSceneStart.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "framework/Dispatcher.h"
#include "framework/ServiceInitializer.h"
#include "satellites/Satellite.h"
#include "sky/IObjects.h"
#include "sky/LocationObserver.h"
#include "sky/PlanetNavigator.h"
#include "sky/TimeManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tarq::Zandrel::SkyCore;
using Tarq::Zandrel::Search::Provider;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr double FrameTime = 1.0 / 60;

void Step() {
    Engine::FrameLoop::Step(FrameTime);
    Engine::ThreadPool::Shared().WaitIdle();
}

// The Main scene, built once for the program, with its catalogue loaded; null when it cannot be.
SkyCore* Scene() {
    static SkyCore* core = []() -> SkyCore* {
        if (!Bench::StartMainScene("search-times", 1080, 1920, Noon)) return nullptr;
        Tarq::Dispatcher::Instance()->Ensure();  // the frames' queue of the resumable tasks, in the new scene
        SkyCore* made = SkyCore::Instance;
        const bool loaded = made && Engine::Testing::WaitFor([made] { return made->Object() != nullptr && made->IsSceneLoaded(); }, Step);
        return loaded && SkyCore::navigator ? made : nullptr;
    }();
    return core;
}

void BM_UpdateTimes(benchmark::State& state) {
    SkyCore* core = Engine::GraphicsDevice::Available() ? Scene() : nullptr;
    if (!core) {
        state.SkipWithError("cannot start the Main scene offscreen");
        return;
    }
    Tarq::Sky::TimeManager::Instance().SetJD(Noon);
    core->JDspeed = 0;
    SkyCore::navigator->Observer().SetCurrentLocation(Tarq::LocationService::Location(52.52, 13.405, 34));
    auto* objects = Tarq::ServiceInitializer::Instance<Tarq::Sky::IObjects>();
    Provider::SatelliteList satellites;
    if (objects)
        for (const auto& satellite : objects->SkyObjects<Tarq::Sky::Satellite>(Tarq::Sky::SkyObjectType::Satellite))
            satellites.push_back(satellite);

    // The application's pass search, timed: the task's steps are these searches and the cache's
    // look-ups around them.
    Clock::duration inStep{};
    Provider::Sources sources = Provider::ApplicationSources();
    sources.clock = [] { return Noon; };
    sources.passSearch = [search = sources.passSearch, &inStep](Tarq::Sky::Satellite& satellite, double from, double to) {
        const auto start = Clock::now();
        auto found = search(satellite, from, to);
        inStep += Clock::now() - start;
        return found;
    };
    Provider provider(sources);
    double longestMs = 0, steps = 0;
    for (auto _ : state) {
        provider.ResetAppearanceCache();
        bool done = false;
        Clock::duration run{};
        int frames = 0;
        provider.UpdateTimes(satellites, [&done] { done = true; });
        while (!done && frames < 1000) {
            // One frame: the dispatcher resumes the task once.
            inStep = {};
            Step();
            run += inStep;
            longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(inStep).count());
            ++frames;
        }
        if (!done) {
            state.SkipWithError("UpdateTimes did not complete within 1000 frames");
            return;
        }
        steps = frames;
        state.SetIterationTime(std::chrono::duration<double>(run).count());
    }
    state.counters["LongestStepMs"] = longestMs;
    state.counters["Steps"] = steps;
    state.counters["Satellites"] = static_cast<double>(satellites.size());
}
BENCHMARK(BM_UpdateTimes)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
