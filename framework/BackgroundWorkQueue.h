#pragma once
// Works run one after another on a pool thread. The main thread collects new works in the
// preparing queue while a pool item drains the processing queue; the two swap roles only on the
// main thread while no pool item runs, so neither queue needs a lock. When a pool item has drained
// its queue it posts (through the Dispatcher) a restart that swaps the queues and starts the works
// collected meanwhile. A queue must outlive its works (the shared queues live for the whole run).
#include <atomic>
#include <deque>
#include <functional>
#include <memory>

#include "framework/ICancelable.h"

namespace Tarq {

class BackgroundWork : public ICancelable {
public:
    explicit BackgroundWork(std::function<void()> action) : Action(std::move(action)) {}
    std::function<void()> Action;
    bool IsCanceled() const override { return _canceled; }
    void Cancel() override { _canceled = true; }

private:
    std::atomic<bool> _canceled{false};
};

class BackgroundWorkQueue {
public:
    BackgroundWorkQueue();
    static BackgroundWorkQueue& MainQueue();

    // Main thread. Null for a null procedure (which still runs the start step).
    std::shared_ptr<BackgroundWork> EnqueueWork(std::function<void()> work);
    // Empties the preparing queue at once and the processing queue after the work in progress.
    void Clear();
    bool IsProcessing() const;

private:
    using Queue = std::deque<std::shared_ptr<BackgroundWork>>;
    void SetQueueRoles();
    void ThreadCallback();

    Queue _works1, _works2;
    Queue* _preparingWorks = nullptr;
    Queue* _processingWorks = nullptr;
    std::atomic<bool> _works1Processing{false};
    std::atomic<bool> _threadIsActive{false};
    std::atomic<bool> _clearProcessingWorks{false};
};

}  // namespace Tarq
