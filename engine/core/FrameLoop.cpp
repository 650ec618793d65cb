#include "engine/core/FrameLoop.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

double lastDelta = 0;
// When the last frame that Run began started: a frame of a later Run (one frame at a time, as a
// boot or a wait loop runs it) is measured from there too, not taken as a steady one.
std::optional<std::chrono::steady_clock::time_point> lastRunFrame;

std::function<void()>& renderStep() {
    static std::function<void()> step;
    return step;
}

}  // namespace

void FrameLoop::Step(double dt) {
    auto& w = Lifecycle::Get();
    if (w.inFrame) return;  // no frame inside a frame
    w.inFrame = true;
    ++w.frame;
    lastDelta = dt;
    w.time += dt;
    Time::Advance(static_cast<float>(dt));
    FrameStarted().Raise(w.frame);

    SceneManager::AdvanceLoads();
    // Components added by a Start also start in this frame.
    for (bool more = true; more;) {
        more = false;
        for (auto& ref : Lifecycle::Snapshot()) {
            Component* c = ref.get();
            if (c && Lifecycle::Live(*c) && !Lifecycle::Started(*c)) {
                Lifecycle::CallStart(*c);
                more = true;
            }
        }
    }
    for (auto& ref : Lifecycle::Snapshot()) {
        Component* c = ref.get();
        if (c && Lifecycle::Live(*c) && Lifecycle::Started(*c)) Lifecycle::CallUpdate(*c);
    }
    Lifecycle::RunTasks(false);
    if (renderStep()) renderStep()();
    Lifecycle::RunTasks(true);
    w.inFrame = false;
    Lifecycle::DestroyPending();
    FrameEnded().Raise(w.frame);
}

void FrameLoop::Run(long frames) {
    using Clock = std::chrono::steady_clock;
    MainThread::SetCurrent();
    for (long i = 0; i < frames && !Application::isQuitting(); ++i) {
        int rate = Application::targetFrameRate();
        auto frameStart = Clock::now();
        double dt = lastRunFrame ? std::chrono::duration<double>(frameStart - *lastRunFrame).count()
                                 : (rate > 0 ? 1.0 / rate : 0.0);
        lastRunFrame = frameStart;
        Step(dt);
        if (rate > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / rate));
    }
}

void FrameLoop::SetRenderStep(std::function<void()> step) { renderStep() = std::move(step); }

long FrameLoop::frameCount() { return Lifecycle::Get().frame; }
double FrameLoop::deltaTime() { return lastDelta; }
double FrameLoop::time() { return Lifecycle::Get().time; }

Signal<long>& FrameLoop::FrameStarted() {
    static Signal<long> signal;
    return signal;
}

Signal<long>& FrameLoop::FrameEnded() {
    static Signal<long> signal;
    return signal;
}

void FrameLoop::Reset() {
    auto& w = Lifecycle::Get();
    Lifecycle::DestroyAll();
    SceneManager::Reset();
    w.unloading.clear();
    w.survivors.reset();
    w.frame = 0;
    w.time = 0;
    w.inFrame = false;
    lastDelta = 0;
    lastRunFrame.reset();
    Time::Reset();
}

}  // namespace Engine
