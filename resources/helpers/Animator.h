#pragma once
// A small animation tree that its owner advances by hand, calling Update with the frame time
// each frame: single actions, linear float ramps at a given speed, queues (one step after
// another: one child works per update, the next starts on the following update) and parallel
// groups (every child that has not ended, in order). No clock, curve or callback of its own
// beyond its leaves' actions; an animator runs until HasEnded and cannot be restarted. Main
// thread.
#include <functional>
#include <memory>
#include <vector>

namespace Tarq {

class Animator {
public:
    virtual ~Animator() = default;
    // Nothing left to do.
    virtual bool HasEnded() const = 0;
    // One step, unless the animator has ended.
    void Update(float deltaTime) {
        if (!HasEnded()) UpdateImpl(deltaTime);
    }

    // Runs the action on the first update.
    static std::unique_ptr<Animator> Single(std::function<void()> action);
    // Reports x0 + (x1 - x0) × elapsed / duration each update, duration = |x0 - x1| / speed, the
    // last report being exactly x1. Equal ends have ended from the start.
    static std::unique_ptr<Animator> Lerp(float x0, float x1, float speed, std::function<void(float)> action);
    static std::unique_ptr<Animator> Queue(std::vector<std::unique_ptr<Animator>> animators);
    static std::unique_ptr<Animator> Parallel(std::vector<std::unique_ptr<Animator>> animators);

protected:
    virtual void UpdateImpl(float deltaTime) = 0;
    // Composites step their children directly, guarded by the children's own HasEnded.
    static void Step(Animator& child, float deltaTime) { child.UpdateImpl(deltaTime); }
};

}  // namespace Tarq
