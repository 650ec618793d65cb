#include "framework/Dispatcher.h"

#include <exception>
#include <vector>

namespace Tarq {
namespace {

std::mutex queueMutex;
// Never destroyed: an action still queued at exit may hold objects whose destruction posts
// again (a resource handle posts its release), which must not reach a queue being torn down.
std::deque<std::function<void()>>& actions = *new std::deque<std::function<void()>>;
std::mutex idMutex;
std::optional<std::thread::id> currentThreadId;

}  // namespace

std::optional<std::thread::id> Dispatcher::CurrentThreadId() {
    std::lock_guard lock(idMutex);
    return currentThreadId;
}

void Dispatcher::SetCurrentThreadId(std::optional<std::thread::id> id) {
    std::lock_guard lock(idMutex);
    currentThreadId = id;
}

void Dispatcher::ClearQueueForTesting() {
    // The dropped actions are destroyed outside the lock, as their destruction may post again;
    // what they post is dropped in turn.
    for (;;) {
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(queueMutex);
            if (actions.empty()) return;
            dropped.swap(actions);
        }
    }
}

void Dispatcher::Awake() { SetCurrentThreadId(std::this_thread::get_id()); }

bool Dispatcher::IsInstanceExist() {
    // The singleton's lock is taken and released here, before the queue's lock.
    if (IsDestroyed()) return false;
    if (HasInstance()) return true;
    Engine::Log::Error(
        "Instance of Dispatcher hasn't been created. Call Dispatcher.Instance.Ensure() in main thread to use Add "
        "method");
    return false;
}

void Dispatcher::Post(std::function<void()> action) {
    if (!IsInstanceExist()) return;
    std::lock_guard lock(queueMutex);
    actions.push_back(std::move(action));
}

void Dispatcher::Add(std::function<void()> action) {
    if (action) Post(std::move(action));
}

void Dispatcher::Add(std::function<Engine::Routine()> routine) {
    if (!routine) return;
    Post([routine = std::move(routine)] {
        if (auto* dispatcher = Instance()) dispatcher->StartTask(routine());
    });
}

void Dispatcher::Update() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        if (actions.empty()) return;
        batch.assign(std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
        actions.clear();
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Dispatcher: action failed: ") + e.what());
        } catch (...) {
            Engine::Log::Error("Dispatcher: action failed");
        }
    }
}

}  // namespace Tarq
