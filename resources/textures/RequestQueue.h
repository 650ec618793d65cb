#pragma once
// The hidden scene object of a loader and its locked request queue, shared by the texture loader
// and the load manager. A request only appends to the queue under the lock; at the object's next
// frame every request queued until then starts, in queue order, as a per-frame task of the
// object's component (Loader::Load). The object is made by the first request on the main thread;
// once it exists, requests may come from any thread. A request from another thread while there
// is no object yet is handed to the main thread (Dispatcher) to make it first. When the object
// has been destroyed (with its scene), the next request makes a new one with a new, empty queue:
// what waited in the old one is dropped, and tasks still running ended with the old object.
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Dispatcher.h"

namespace Tarq {

// Loader: a component with a default constructor, `static constexpr const char* ObjectName`
// and `Engine::Routine Load(Request)`.
template <typename Loader, typename Request>
class RequestQueue {
public:
    static void Add(Request request) {
        {
            std::lock_guard lock(S().mutex);
            if (S().instance) {
                S().actions.push_back(std::move(request));
                return;
            }
        }
        if (!Engine::MainThread::IsCurrent()) {
            Dispatcher::Add(std::function<void()>([request = std::move(request)]() mutable { Add(std::move(request)); }));
            return;
        }
        Instantiate();
        std::lock_guard lock(S().mutex);
        S().actions.push_back(std::move(request));
    }

    // The hidden object's component; null before the first request or after its object went.
    static Loader* Instance() {
        std::lock_guard lock(S().mutex);
        return S().instance.get();
    }

    // The component's per-frame step: starts every queued request.
    static void StartQueued(Loader& loader) {
        std::deque<Request> due;
        {
            std::lock_guard lock(S().mutex);
            if (S().instance.get() != &loader) return;
            due.swap(S().actions);
        }
        for (auto& request : due) loader.StartTask(loader.Load(std::move(request)));
    }

private:
    struct Shared {
        std::mutex mutex;
        Engine::Ref<Loader> instance;
        std::deque<Request> actions;
    };
    static Shared& S() {
        static Shared shared;
        return shared;
    }

    // Main thread.
    static void Instantiate() {
        std::lock_guard lock(S().mutex);
        if (S().instance) return;
        Engine::GameObject& object = Engine::GameObject::Create(Loader::ObjectName);
        S().instance = &object.AddComponent<Loader>();
        S().actions.clear();
    }
};

}  // namespace Tarq
