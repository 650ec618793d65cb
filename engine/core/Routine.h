#pragma once
// Per-frame resumable tasks. A routine is a C++ coroutine that yields what it waits for:
//
//   Engine::Routine Fade(float seconds) {
//       co_yield Engine::WaitForSeconds{seconds};
//       co_yield Engine::NextFrame{};
//   }
//
// Started through Component::StartTask, it runs at once up to its first co_yield, then the frame
// loop resumes it after the frame's updates (NextFrame, WaitForSeconds in scaled frame time) or at
// the end of the frame (WaitForEndOfFrame). A failure inside it is logged and ends the routine.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace Engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    double seconds = 0;
};
// Resumed after the frame's updates once the condition answers true (asked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

using YieldInstruction = std::variant<NextFrame, WaitForEndOfFrame, WaitForSeconds, WaitUntil>;

class Routine {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(YieldInstruction instruction) {
            current = std::move(instruction);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    // Runs to the next co_yield; false when the routine has ended. A failure is rethrown here.
    bool Resume() {
        if (Done()) return false;
        _handle.resume();
        if (auto failure = std::exchange(_handle.promise().failure, nullptr)) std::rethrow_exception(failure);
        return !_handle.done();
    }
    const YieldInstruction& Current() const { return _handle.promise().current; }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

}  // namespace Engine
