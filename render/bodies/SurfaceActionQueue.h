#pragma once
// The per-body queue of surface actions. It runs its actions one at a time, in batches (one per
// mode change, in order); within a batch: closes of other surfaces, closes of main surfaces, opens
// of main surfaces, opens of other surfaces. Optimize drops pairs that undo each other. A surface
// that shows or hides without animation finishes inside its Launch, so a run of such actions plays
// within one call. An action whose surface has been removed before it starts is dropped (logged)
// and the next one runs. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "render/bodies/SurfaceAction.h"

namespace Tarq::Sky::Bodies {

class BaseBody;

class SurfaceActionQueue {
public:
    explicit SurfaceActionQueue(BaseBody* owner) : ownerBody(owner) {}

    // The actions enqueued from now on form a new, later batch.
    void UpdatePriority() { ++currentPriority; }
    // Stamps the action with the current batch and sorts the queue.
    void Enqueue(std::shared_ptr<SurfaceAction> action);
    std::shared_ptr<SurfaceAction> Peek() const { return q.empty() ? nullptr : q.front(); }
    void Dequeue();
    int Count() const { return static_cast<int>(q.size()); }
    // Processes the queue unless an action is current.
    void Launch();
    // Drops pairs of actions that undo each other (0 from outside).
    void Optimize(int recursiveLayer);
    void OnActionFinish();
    std::string Description() const;

    int currentPriority = 0;
    std::vector<std::shared_ptr<SurfaceAction>> q;
    BaseBody* ownerBody = nullptr;
    std::shared_ptr<SurfaceAction> currentAction;

private:
    void Process();
    void StartCurrent();
    // 0 closes of other surfaces, 1 closes of main ones, 2 opens of main ones, 3 opens of others.
    int Rank(const SurfaceAction& action) const;
};

}  // namespace Tarq::Sky::Bodies
