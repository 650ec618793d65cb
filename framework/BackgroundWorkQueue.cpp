/*
 * Runs queued functions in order on a pool thread by alternating two deques. EnqueueWork appends
 * to the preparing deque and, if no pool item is active, starts ThreadCallback on the processing
 * one. ThreadCallback drains that deque and then posts EnqueueWork(nullptr), which picks up
 * whatever arrived meanwhile.
 */
#include "framework/BackgroundWorkQueue.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"
#include "framework/Dispatcher.h"

namespace Tarq {

BackgroundWorkQueue::BackgroundWorkQueue() { SetQueueRoles(); }

BackgroundWorkQueue& BackgroundWorkQueue::MainQueue() {
    static BackgroundWorkQueue queue;
    return queue;
}

void BackgroundWorkQueue::SetQueueRoles() {
    if (_works1Processing) {
        _processingWorks = &_works1;
        _preparingWorks = &_works2;
    } else {
        _processingWorks = &_works2;
        _preparingWorks = &_works1;
    }
}

std::shared_ptr<BackgroundWork> BackgroundWorkQueue::EnqueueWork(std::function<void()> work) {
    std::shared_ptr<BackgroundWork> added;
    if (work) {
        added = std::make_shared<BackgroundWork>(std::move(work));
        _preparingWorks->push_back(added);
    }
    if (_threadIsActive) return added;
    // Roles flip only once the processing deque is drained. The first work on a new queue lands in
    // _works1; the flag then turns true and _works1 becomes the deque to process.
    if (_processingWorks->empty()) {
        _works1Processing = !_works1Processing;
        SetQueueRoles();
    }
    if (_processingWorks->empty()) return added;
    // Set before the item is queued, so a following EnqueueWork only appends and starts no second
    // item.
    _threadIsActive = true;
    _clearProcessingWorks = false;
    Engine::ThreadPool::Shared().QueueUserWorkItem([this] { ThreadCallback(); });
    return added;
}

void BackgroundWorkQueue::Clear() {
    _preparingWorks->clear();
    _clearProcessingWorks = true;
}

bool BackgroundWorkQueue::IsProcessing() const { return _threadIsActive || !_preparingWorks->empty(); }

void BackgroundWorkQueue::ThreadCallback() {
    while (!_processingWorks->empty()) {
        auto work = std::move(_processingWorks->front());
        _processingWorks->pop_front();
        if (work->IsCanceled()) continue;
        // A throwing work is logged and the loop goes on with the next one.
        try {
            work->Action();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("BackgroundWorkQueue: Exception in work: ") + e.what() + " IN ");
        } catch (...) {
            Engine::Log::Error("BackgroundWorkQueue: Exception in work: unknown failure IN ");
        }
        if (_clearProcessingWorks) _processingWorks->clear();
    }
    _threadIsActive = false;
    Dispatcher::Add([this] { EnqueueWork(nullptr); });
}

}  // namespace Tarq
