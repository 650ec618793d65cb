#pragma once
// The update manager's contract, which this layer calls on (the configuration provider refetches
// on the day event) and the menus layer implements and registers with the service registry.
// Events fire on the main thread after the frame's updates; a handler subscribed to several events
// that fire in the same frame runs once. A handler's identity is its object: subscribe the same
// RequestUpdateEventHandler to several events to be called once.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/text/TimeSpan.h"

namespace Tarq::Service {

using RequestUpdateEventHandler = std::shared_ptr<const std::function<void()>>;

inline RequestUpdateEventHandler MakeRequestUpdateEventHandler(std::function<void()> f) {
    return std::make_shared<const std::function<void()>>(std::move(f));
}

// One multicast event: adding and removing are safe from any thread.
class RequestUpdateEvent {
public:
    RequestUpdateEvent() : _state(std::make_shared<State>()) {}
    RequestUpdateEvent(const RequestUpdateEvent&) = delete;
    RequestUpdateEvent& operator=(const RequestUpdateEvent&) = delete;

    // The same handler may be added twice; it still runs once per firing.
    void Add(RequestUpdateEventHandler handler) {
        if (!handler) return;
        std::lock_guard lock(_state->mutex);
        _state->handlers.push_back(std::move(handler));
    }
    // Removes the last occurrence of the handler.
    void Remove(const RequestUpdateEventHandler& handler) { _state->Remove(handler); }
    // A new handler made from f; dropping the connection removes it.
    [[nodiscard]] Engine::Connection Subscribe(std::function<void()> f) {
        auto handler = MakeRequestUpdateEventHandler(std::move(f));
        Add(handler);
        std::weak_ptr<State> weak = _state;
        return Engine::Connection([weak, handler] {
            if (auto state = weak.lock()) state->Remove(handler);
        });
    }
    // In invocation order.
    std::vector<RequestUpdateEventHandler> Handlers() const {
        std::lock_guard lock(_state->mutex);
        return _state->handlers;
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<RequestUpdateEventHandler> handlers;
        void Remove(const RequestUpdateEventHandler& handler) {
            std::lock_guard lock(mutex);
            for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
                if (*it == handler) {
                    handlers.erase(std::next(it).base());
                    return;
                }
        }
    };
    std::shared_ptr<State> _state;
};

class IUpdateManager {
public:
    virtual ~IUpdateManager() = default;
    virtual RequestUpdateEvent& NetworkAvailable() = 0;
    virtual RequestUpdateEvent& HourPassed() = 0;
    // Once each time local midnight passes.
    virtual RequestUpdateEvent& DayPassed() = 0;
    virtual RequestUpdateEvent& BackgroundEntered() = 0;
    virtual RequestUpdateEvent& ForegroundEnteredDefault() = 0;
    virtual RequestUpdateEvent& ForegroundEnteredAfterDefaultDeltaTime() = 0;
    virtual Engine::TimeSpan ForegroundEnteredDefaultDeltaTime() const = 0;
    virtual void SetForegroundEnteredDefaultDeltaTime(Engine::TimeSpan value) = 0;
    virtual void SubscribeToForegroundEnteredAfterCustomDeltaTime(RequestUpdateEventHandler handler,
                                                                  Engine::TimeSpan delta) = 0;
    virtual void UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const RequestUpdateEventHandler& handler,
                                                                      Engine::TimeSpan delta) = 0;
};

}  // namespace Tarq::Service
