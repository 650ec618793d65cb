// links: app_interface app menus content ui render resources satellites missions sky services framework engine
// One frame of the application's whole interface over the Main scene at 1920 x 1080, the info
// panel open (its pass rows, the countdown, the top bar with the clock, the view buttons), the
// clock pinned at 2026-11-28 12:00 UTC and the observer in Berlin. The interface is the
// application's own (MainInterface installed before the scene is built); the panel is opened as
// a tap would, and the frames run until nothing animates. An iteration's time (manual) is one
// Engine::FrameLoop::Step: the frame's updates, layout and the draws handed to the device; the
// wait for the device to finish them follows, untimed, and is the counter GpuWaitUs (the
// offscreen device rasterizes on the processor: its wait is no measure of the interface).
//   Interface:      the interface's camera alone draws (the sky's cameras and effects off): the
//                   interface's updates, layout and drawing, with the rest of the scene's updates;
//   InterfaceNoMap: the same with the world map and the altitude graph hidden: the bar, the
//                   panel and the buttons alone;
//   WithSky:        the whole frame as the application runs it (camera effects off).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/views/AltitudeGraphControl.h"
#include "app/views/MapControl.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/MainInterface.h"
#include "bench/MainSceneStart.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "framework/Device.h"
#include "framework/Styles.h"
#include "services/DeviceFPSQuality.h"

namespace {

using Tarq::Zandrel::InterfaceScript;
using Tarq::Zandrel::SkyCore;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr double FrameTime = 1.0 / 60;

void Step() {
    Engine::FrameLoop::Step(FrameTime);
    Engine::ThreadPool::Shared().WaitIdle();
}

// Frames until done() holds; false after the deadline, which only a hang reaches.
template <typename Done>
bool FramesUntil(Done done) {
    return Engine::Testing::WaitFor(done, [] {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

// The Main scene with the application's interface, built once for the program, its info panel
// open and settled; null when it cannot be.
InterfaceScript* Interface() {
    static InterfaceScript* script = []() -> InterfaceScript* {
        // As the application's start does: the interface's hooks before the scene is built.
        Tarq::Zandrel::MainInterface::Install();
        // No introduction over the panel.
        InterfaceScript::skipIntro = true;
        if (!Bench::StartMainScene("interface-frame", 1920, 1080, Noon)) return nullptr;
        Tarq::Styles::Instance();
        Engine::RenderPipeline::SetScreenAntiAliasing(4);
        Engine::RenderPipeline::Install();
        SkyCore* core = SkyCore::Instance;
        if (core == nullptr) return nullptr;
        // The satellite and its passes, the scene's globes and models, and the start's fade.
        if (!FramesUntil([core] {
                const InterfaceScript* s = InterfaceScript::Instance();
                return core->Object() != nullptr && core->IsSceneLoaded() && SkyCore::appearances && s != nullptr &&
                       s->IsSettled();
            }))
            return nullptr;
        InterfaceScript* made = InterfaceScript::Instance();
        if (!made->OpenByName("info")) return nullptr;
        if (!FramesUntil([made] { return made->infoPanel != nullptr && made->infoPanel->Open() && made->IsSettled(); }))
            return nullptr;
        return made;
    }();
    return script;
}

enum class Drawn { Interface, InterfaceNoMap, WithSky };

void BM_InterfaceFrameInfoOpen(benchmark::State& state, Drawn drawn) {
    InterfaceScript* script = Interface();
    if (script == nullptr || !Engine::GraphicsDevice::Available()) {
        state.SkipWithError("cannot build the Main scene with its interface offscreen, or open its info panel");
        return;
    }
    // No bloom, tone mapping or blur: the effects are the sky's cost, not the interface's. The
    // frame-rate governor holds the level (its fixed frame steps are no frame times).
    Tarq::Device::SetDynamicQuality(3);
    if (auto* camera = Engine::GameObject::Find("Main Camera"))
        if (auto* governor = camera->GetComponent<Tarq::DeviceFPSQuality>()) governor->testQuality = 3;
    std::vector<Engine::Camera*> off;
    std::vector<Engine::GameObject*> hidden;
    if (drawn == Drawn::InterfaceNoMap) {
        for (Engine::Component* view : {static_cast<Engine::Component*>(script->earthMap),
                                        static_cast<Engine::Component*>(script->altitudeGraph)})
            if (view != nullptr && view->gameObject().activeSelf()) {
                view->gameObject().SetActive(false);
                hidden.push_back(&view->gameObject());
            }
    }
    if (drawn != Drawn::WithSky)
        for (Engine::Camera* camera : Engine::Camera::allCameras())
            if (camera != script->interfaceCamera && camera->enabled()) {
                camera->SetEnabled(false);
                off.push_back(camera);
            }
    for (int i = 0; i < 30; ++i) Step();
    Engine::GraphicsDevice::Finish();
    using Clock = std::chrono::steady_clock;
    double waited = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Engine::FrameLoop::Step(FrameTime);
        const auto stepped = Clock::now();
        Engine::GraphicsDevice::Finish();
        state.SetIterationTime(std::chrono::duration<double>(stepped - start).count());
        waited += std::chrono::duration<double, std::micro>(Clock::now() - stepped).count();
    }
    state.counters["GpuWaitUs"] = benchmark::Counter(waited, benchmark::Counter::kAvgIterations);
    state.counters["InfoOpen"] = script->infoPanel->Open() ? 1 : 0;
    state.counters["Settled"] = script->IsSettled() ? 1 : 0;
    for (Engine::Camera* camera : off) camera->SetEnabled(true);
    for (Engine::GameObject* object : hidden) object->SetActive(true);
}
BENCHMARK_CAPTURE(BM_InterfaceFrameInfoOpen, Interface, Drawn::Interface)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_InterfaceFrameInfoOpen, InterfaceNoMap, Drawn::InterfaceNoMap)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_InterfaceFrameInfoOpen, WithSky, Drawn::WithSky)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
