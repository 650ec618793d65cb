/*
 * Keeps the frame clock in three file-level variables that Advance updates together and the
 * getters read.
 */
#include "engine/core/Time.h"

namespace Engine {
namespace {
float frameDelta = 0;
// Summed as double, so less of each small frame time is lost to rounding as the total grows;
// time() narrows it on reading.
double sinceStart = 0;
int frames = 0;
}  // namespace

float Time::deltaTime() { return frameDelta; }
float Time::time() { return static_cast<float>(sinceStart); }
double Time::timeAsDouble() { return sinceStart; }
int Time::frameCount() { return frames; }

void Time::Advance(float dt) {
    frameDelta = dt;
    sinceStart += dt;
    ++frames;
}

void Time::SetDeltaTime(float dt) { frameDelta = dt; }

void Time::Reset() {
    frameDelta = 0;
    sinceStart = 0;
    frames = 0;
}

}  // namespace Engine
