#pragma once
// The engine's main thread: the one that runs the frame loop; the thread that started the process
// unless the frame loop claims another one.
#include <thread>

namespace Engine {

class MainThread {
public:
    static std::thread::id Id();
    static bool IsCurrent();
    // Makes the calling thread the main thread (the frame loop does this when it starts).
    static void SetCurrent();
};

}  // namespace Engine
