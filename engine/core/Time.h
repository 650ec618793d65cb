#pragma once
// The frame clock: the frame loop advances it once per frame; tests set it directly. Seconds.
// Main thread.
namespace Engine {

class Time {
public:
    // Duration of the last frame.
    static float deltaTime();
    // Seconds since start: the sum of the frames' durations.
    static float time();
    static double timeAsDouble();
    // Number of frames begun since start.
    static int frameCount();

    // Begins a new frame that took dt seconds.
    static void Advance(float dt);
    static void SetDeltaTime(float dt);
    // Back to the state at start: no frame, time 0, deltaTime 0.
    static void Reset();
};

}  // namespace Engine
