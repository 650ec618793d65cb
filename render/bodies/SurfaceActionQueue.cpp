/*
 * Orders a body's pending surface actions and plays them one after another. Process moves the
 * front action into currentAction, StartCurrent hands it to its surface, and the surface's
 * VisibilityChangeFinished callback leads through OnActionFinish back to Process. The current
 * action has already left q, so sorting and the dropping of pairs work on waiting actions alone.
 */
#include "render/bodies/SurfaceActionQueue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/BaseSurface.h"

namespace Tarq::Sky::Bodies {

int SurfaceActionQueue::Rank(const SurfaceAction& action) const {
    const bool main = ownerBody != nullptr && ownerBody->IsMainSurface(action.SurfaceName);
    if (!action.Open) return main ? 1 : 0;
    return main ? 2 : 3;
}

void SurfaceActionQueue::Enqueue(std::shared_ptr<SurfaceAction> action) {
    if (!action) return;
    action->priority = currentPriority;
    q.push_back(std::move(action));
    // The sort is stable, so actions of equal batch and rank keep the order in which they were
    // enqueued.
    std::stable_sort(q.begin(), q.end(), [this](const auto& x, const auto& y) {
        if (x->priority != y->priority) return x->priority < y->priority;
        return Rank(*x) < Rank(*y);
    });
}

void SurfaceActionQueue::Dequeue() {
    if (!q.empty()) q.erase(q.begin());
}

std::string SurfaceActionQueue::Description() const {
    std::string text;
    for (const auto& action : q) text += action->Description();
    return text;
}

void SurfaceActionQueue::Optimize(int recursiveLayer) {
    // Each removal makes the indices stale, so the search starts again in a deeper call, and the
    // outermost call alone goes on to the log and the playing action. Open then close of a hidden
    // surface drops both; of a shown surface, just the open.
    for (size_t i = 0; i < q.size(); ++i) {
        for (size_t j = i + 1; j < q.size(); ++j) {
            if (q[i]->SurfaceName != q[j]->SurfaceName || q[i]->Open == q[j]->Open) continue;
            // The second would leave the surface as it is now; the first is undone by the second.
            const bool present = ownerBody != nullptr && ownerBody->SurfaceEnabled(q[j]->SurfaceName);
            // The later element goes first, since erasing i would shift j.
            if (q[j]->Open == present) q.erase(q.begin() + static_cast<std::ptrdiff_t>(j));
            q.erase(q.begin() + static_cast<std::ptrdiff_t>(i));
            Optimize(recursiveLayer + 1);
            if (recursiveLayer > 0) return;
            i = q.size();
            break;
        }
    }
    if (recursiveLayer > 0 || q.empty()) return;
    Engine::Log::Info("Frame: " + std::to_string(Engine::Time::frameCount()) +
                      ", Queue after optimize: " + Description());
    if (!currentAction || !currentAction->Playing) return;
    const bool undone = std::any_of(q.begin(), q.end(), [this](const auto& a) {
        return a->SurfaceName == currentAction->SurfaceName && a->Open != currentAction->Open;
    });
    if (!undone) return;
    // The playing action is no longer followed: its surface's end no longer reaches the queue.
    if (ownerBody != nullptr)
        if (BaseSurface* surface = ownerBody->GetSurface(currentAction->SurfaceName))
            surface->VisibilityChangeFinished = nullptr;
    // The front goes next to keep the queue's order; it need not be the action that undoes the
    // playing one.
    currentAction = q.front();
    Dequeue();
    StartCurrent();
}

void SurfaceActionQueue::Launch() {
    if (!currentAction) Process();
}

void SurfaceActionQueue::Process() {
    // While the body is not ready the queue stays untouched, and a later Launch has to try again.
    if (ownerBody == nullptr || !ownerBody->IsReady()) return;
    if ((!currentAction || !currentAction->Playing) && !q.empty()) {
        currentAction = q.front();
        Dequeue();
    }
    StartCurrent();
}

void SurfaceActionQueue::StartCurrent() {
    if (!currentAction || currentAction->Playing) return;
    BaseSurface* surface = ownerBody ? ownerBody->GetSurface(currentAction->SurfaceName) : nullptr;
    if (surface == nullptr) {
        // Removed before its turn: nothing to show or hide; go on with the next.
        Engine::Log::Warning("Surface action skipped, the body has no surface " + currentAction->SurfaceName);
        currentAction.reset();
        Process();
        return;
    }
    // Playing and the callback are set before Launch because a surface without animation finishes
    // inside it. By the time Launch returns, currentAction may be null or another action.
    currentAction->Playing = true;
    surface->VisibilityChangeFinished = [this] { OnActionFinish(); };
    surface->Launch(currentAction->Open);
}

void SurfaceActionQueue::OnActionFinish() {
    // Keeps the action alive while the body is told of its end. currentAction is cleared
    // afterwards, so a Launch made during that call starts nothing.
    const std::shared_ptr<SurfaceAction> finished = currentAction;
    if (ownerBody != nullptr) ownerBody->SurfaceActionFinished(finished.get());
    currentAction.reset();
    Process();
}

}  // namespace Tarq::Sky::Bodies
