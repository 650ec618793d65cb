#pragma once
// Tests only: waiting for an event that another thread (a pool item, a server, a child process)
// brings about. A test waits for the event itself, never for a fixed number of frames or
// milliseconds that a loaded machine can miss; the deadline is long enough that only a real hang
// reaches it.
#include <chrono>
#include <thread>

namespace Engine::Testing {

inline constexpr std::chrono::seconds EventDeadline{60};

// Runs step() until done() holds or the deadline has passed; done()'s last answer.
template <typename Done, typename Step>
bool WaitFor(Done done, Step step, std::chrono::steady_clock::duration deadline = EventDeadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return done();
        step();
    }
    return true;
}

// The same, sleeping a millisecond between looks.
template <typename Done>
bool WaitFor(Done done, std::chrono::steady_clock::duration deadline = EventDeadline) {
    return WaitFor(done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, deadline);
}

}  // namespace Engine::Testing
