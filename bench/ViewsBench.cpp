// links: app menus content ui render resources satellites missions sky services framework engine
// One offscreen frame of 1920 x 1080 of the Main scene as the application builds it, over a fresh
// persistent folder (its catalogue seeded from the packaged one), the clock pinned at 2026-11-28
// 12:00 UTC: Map mode (the world map with the ground track under the Earth), Big mode (the
// altitude strip under the satellite's model) and Glintor at 18:00 with its captions. Each mode at
// each state of the camera effects: quality 100 (bloom, tone mapping and blur), 4 (blur only) and
// 3 (none). An iteration is one frame of the frame loop (updates and every camera) and the wait
// for the GPU to finish it; nothing is read back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/views/CamerasEffectsManager.h"
#include "app/views/CaptionsScript.h"
#include "app/views/SkyViews.h"
#include "bench/MainSceneStart.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "framework/Device.h"
#include "framework/Styles.h"
#include "sky/TimeManager.h"

namespace {

using Tarq::Zandrel::SkyCore;
using Mode = SkyCore::Mode;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr double Evening = Noon + 0.25;  // 18:00 UTC: Glintor's sky is dark
constexpr int W = 1920, H = 1080;
constexpr double FrameTime = 1.0 / 60;

// The scene is built once for the program: every benchmark switches its mode, time and quality.
SkyCore* Scene() {
    static SkyCore* core = [] {
        // The stored place and no motion sensors, as the program has them on a desktop.
        if (!Bench::StartMainScene("views", W, H, Noon)) return static_cast<SkyCore*>(nullptr);
        Tarq::Styles::Instance();
        Engine::RenderPipeline::SetScreenAntiAliasing(4);
        Engine::RenderPipeline::Install();
        return SkyCore::Instance;
    }();
    return core;
}

// Frames (with the background work they start) until done() holds; false after the deadline,
// which only a hang reaches.
template <typename Done>
bool FramesUntil(Done done) {
    return Engine::Testing::WaitFor(done, [] {
        Engine::FrameLoop::Step(FrameTime);
        Engine::ThreadPool::Shared().WaitIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

void BM_MainSceneFrame(benchmark::State& state, Mode mode) {
    SkyCore* core = Scene();
    if (core == nullptr || !Engine::GraphicsDevice::Available()) {
        state.SkipWithError("cannot build the Main scene offscreen");
        return;
    }
    Tarq::Device::SetDynamicQuality(static_cast<int>(state.range(0)));
    Tarq::Sky::TimeManager::Instance().SetJD(mode == Mode::Glintor ? Evening : Noon);
    if (core->ViewerMode() != mode) core->SetViewerMode(mode);
    auto* views = Engine::GameObject::Find(Tarq::Zandrel::SkyViews::ObjectName)->GetComponent<Tarq::Zandrel::SkyViews>();
    // The satellite, the globes and models loaded, then a few frames for the mode's change (its
    // captions, the band's line) and the effects' state to settle.
    if (!FramesUntil([&] { return core->Object() != nullptr && core->IsSceneLoaded(); })) {
        state.SkipWithError("the scene did not load within a minute");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        Engine::FrameLoop::Step(FrameTime);
        Engine::ThreadPool::Shared().WaitIdle();
    }
    Engine::GraphicsDevice::Finish();
    for (auto _ : state) {
        Engine::FrameLoop::Step(FrameTime);
        Engine::GraphicsDevice::Finish();
    }
    const auto* effects = Tarq::Zandrel::CamerasEffectsManager::Instance();
    state.counters["HDR"] = effects && effects->isVisualEffectsActiveHDR ? 1 : 0;
    state.counters["BlurPublished"] = effects && effects->IsBlurPublished() ? 1 : 0;
    if (mode == Mode::Glintor && views && views->captions)
        state.counters["Captions"] = static_cast<double>(views->captions->sorted.size());
}

void Qualities(benchmark::internal::Benchmark* b) {
    b->ArgName("quality")->Arg(100)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK_CAPTURE(BM_MainSceneFrame, Map, Mode::Map)->Apply(Qualities);
BENCHMARK_CAPTURE(BM_MainSceneFrame, Big, Mode::Big)->Apply(Qualities);
BENCHMARK_CAPTURE(BM_MainSceneFrame, Glintor, Mode::Glintor)->Apply(Qualities);

}  // namespace
