#pragma once
// The frame loop. A frame: FrameStarted is raised (the input takes its frame there), pending
// scene loads advance, new components Start, every active component Updates, the tasks due run,
// the frame is drawn, then the end-of-frame tasks run, then objects destroyed during the frame go,
// then FrameEnded is raised.
#include <functional>

#include "engine/core/Signal.h"

namespace Engine {

class FrameLoop {
public:
    // One frame that took `deltaTime` seconds (tests drive the loop with this); Engine::Time
    // advances with it.
    static void Step(double deltaTime);
    // `frames` frames in real time, paced to Application::targetFrameRate (as fast as the
    // machine allows when it is 0 or less); each frame's time is the measured one, from the start
    // of the frame before it, also across calls (the first frame since start or Reset takes one
    // period of the rate).
    static void Run(long frames);

    static long frameCount();
    static double deltaTime();
    // Seconds of frame time since start.
    static double time();

    // Raised at the start of every frame, before anything else runs in it, with its number.
    static Signal<long>& FrameStarted();
    // The drawing of the frame, run after the updates and the frame's tasks and before the
    // end-of-frame tasks (the renderer installs itself here); empty: nothing is drawn.
    static void SetRenderStep(std::function<void()> step);

    // Raised at the end of every frame with the frame's number.
    static Signal<long>& FrameEnded();

    // Tests: destroys every object without the quit calls, forgets scenes, tasks and the clock.
    static void Reset();
};

}  // namespace Engine
