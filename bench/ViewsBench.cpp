// links: app menus content ui render resources satellites missions sky services framework engine
// One offscreen frame of the Main scene as the application builds it, over a fresh persistent
// folder (its catalogue seeded from the packaged one), the clock pinned at 2026-11-28 12:00 UTC:
// Map mode (the world map with the ground track under the Earth), Big mode (the altitude strip
// under the satellite's model) and Glintor at 18:00 with its captions. Each mode at 1280 x 720 and
// 1920 x 1080, at quality 100 (bloom and tone mapping, four samples a pixel) and at the quality
// the frame-rate governor settles on when it is fed this machine's own frame times (quality -1:
// from 6 until it has held for 60 frames; the counter "quality" says which), and at 6 held fixed
// (where an idle machine's governor stays: the case to compare builds by, since the governed level
// follows the machine's load); at 1920 x 1080 also at 4 (blur only), and at both sizes at 3 (no
// effects: what the scene itself draws). An iteration is one frame of the frame loop (updates and
// every camera) and the wait for the GPU to finish it; nothing is read back.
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
#include "services/DeviceFPSQuality.h"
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
    const int quality = static_cast<int>(state.range(0));
    Engine::Screen::SetSize(static_cast<int>(state.range(1)), static_cast<int>(state.range(1)) * 9 / 16);
    auto* governor = Engine::GameObject::Find("Main Camera")->GetComponent<Tarq::DeviceFPSQuality>();
    if (governor == nullptr) {
        state.SkipWithError("the Main scene has no frame-rate governor");
        return;
    }
    // A fixed level is forced as the scene data would force it; the governed one starts afresh
    // from 6 once the scene has settled (the settling frames' fixed steps are no frame times).
    governor->testQuality = quality < 0 ? 6 : quality;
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
    if (quality < 0) {
        // The governor sees each frame's real duration, as the program's frame loop gives it.
        using Clock = std::chrono::steady_clock;
        governor->FPS = governor->prevdt = governor->dtSum = 0;
        governor->dtCount = 0;
        governor->testQuality = -1;
        Tarq::Device::SetDynamicQuality(6);
        int held = 0, last = Tarq::Device::Quality();
        double dt = FrameTime;
        for (int i = 0; i < 2000 && held < 60; ++i) {
            const auto start = Clock::now();
            Engine::FrameLoop::Step(dt);
            Engine::GraphicsDevice::Finish();
            dt = std::chrono::duration<double>(Clock::now() - start).count();
            held = Tarq::Device::Quality() == last ? held + 1 : 0;
            last = Tarq::Device::Quality();
        }
        // Measured at that level, held fixed.
        governor->testQuality = last;
        Engine::FrameLoop::Step(FrameTime);
        Engine::GraphicsDevice::Finish();
    }
    for (auto _ : state) {
        Engine::FrameLoop::Step(FrameTime);
        Engine::GraphicsDevice::Finish();
    }
    const auto* effects = Tarq::Zandrel::CamerasEffectsManager::Instance();
    state.counters["quality"] = Tarq::Device::Quality();
    state.counters["HDR"] = effects && effects->isVisualEffectsActiveHDR ? 1 : 0;
    state.counters["BlurPublished"] = effects && effects->IsBlurPublished() ? 1 : 0;
    if (mode == Mode::Glintor && views && views->captions)
        state.counters["Captions"] = static_cast<double>(views->captions->sorted.size());
}

void Qualities(benchmark::internal::Benchmark* b) {
    b->ArgNames({"quality", "width"})->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int width : {1280, 1920})
        for (int quality : {100, -1, 6}) b->Args({quality, width});
    b->Args({4, 1920})->Args({3, 1920})->Args({3, 1280});
}
BENCHMARK_CAPTURE(BM_MainSceneFrame, Map, Mode::Map)->Apply(Qualities);
BENCHMARK_CAPTURE(BM_MainSceneFrame, Big, Mode::Big)->Apply(Qualities);
BENCHMARK_CAPTURE(BM_MainSceneFrame, Glintor, Mode::Glintor)->Apply(Qualities);

}  // namespace
