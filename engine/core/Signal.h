#pragma once
// The project's one event type. Subscribe returns a handle that unsubscribes when it is dropped
// or reset. Subscribing and raising are safe from any thread: handlers are kept in an immutable
// list that is replaced whole, so a raise runs the handlers present when it began.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            reset();
            _disconnect = std::exchange(other._disconnect, {});
        }
        return *this;
    }
    ~Connection() { reset(); }

    void reset() {
        if (auto d = std::exchange(_disconnect, {})) d();
    }
    bool connected() const { return static_cast<bool>(_disconnect); }
    // Keeps the subscription for the signal's whole life.
    void release() { _disconnect = {}; }

private:
    std::function<void()> _disconnect;
};

template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : _state(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Subscribe(Handler handler) {
        std::lock_guard lock(_state->mutex);
        auto id = ++_state->nextId;
        auto list = std::make_shared<List>(*_state->handlers);
        list->emplace_back(id, std::make_shared<Handler>(std::move(handler)));
        _state->handlers = std::move(list);
        std::weak_ptr<State> weak = _state;
        return Connection([weak, id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    // Raised only when somebody listens; returns whether anybody did.
    bool Raise(Args... args) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard lock(_state->mutex);
            list = _state->handlers;
        }
        for (const auto& [id, handler] : *list) (*handler)(args...);
        return !list->empty();
    }

    bool HasHandlers() const {
        std::lock_guard lock(_state->mutex);
        return !_state->handlers->empty();
    }

    void Clear() {
        std::lock_guard lock(_state->mutex);
        _state->handlers = std::make_shared<List>();
    }

private:
    using List = std::vector<std::pair<unsigned long, std::shared_ptr<Handler>>>;
    struct State {
        std::mutex mutex;
        std::shared_ptr<const List> handlers = std::make_shared<List>();
        unsigned long nextId = 0;
        void Remove(unsigned long id) {
            std::lock_guard lock(mutex);
            auto list = std::make_shared<List>(*handlers);
            std::erase_if(*list, [id](const auto& entry) { return entry.first == id; });
            handlers = std::move(list);
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine
