#pragma once
// The main-thread action queue. Any thread posts with Add; each frame the dispatcher takes the
// whole queue under its lock and runs the actions in order outside it. A failing action is logged
// and the rest of the batch runs. Posting needs the dispatcher to exist (created on the main
// thread by Dispatcher::Instance()->Ensure()); after it has been destroyed at quit, posts are
// dropped silently.
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Routine.h"
#include "framework/Singleton.h"

namespace Tarq {

class Dispatcher : public Singleton<Dispatcher> {
public:
    void Ensure() {}

    static void Add(std::function<void()> action);
    // Starts the routine on the main thread as a per-frame task owned by the dispatcher.
    static void Add(std::function<Engine::Routine()> routine);

    // The thread that created the dispatcher (the main thread); empty before.
    static std::optional<std::thread::id> CurrentThreadId();
    static void SetCurrentThreadId(std::optional<std::thread::id> id);
    // Tests: drops whatever is queued.
    static void ClearQueueForTesting();

protected:
    void Awake() override;
    void Update() override;

private:
    static bool IsInstanceExist();
    static void Post(std::function<void()> action);
};

}  // namespace Tarq
