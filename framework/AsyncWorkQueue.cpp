/*
 * Runs queued works one after another. EnqueueWork and each valid done callback lead to
 * ProcessNextWork, which starts the next work that is not cancelled; _workId ties a callback to
 * its attempt.
 */
#include "framework/AsyncWorkQueue.h"

#include <exception>

#include "engine/core/Log.h"
#include "framework/Dispatcher.h"

namespace Tarq {

AsyncWorkQueue& AsyncWorkQueue::MainQueue() {
    static std::shared_ptr<AsyncWorkQueue> queue = Create();
    return *queue;
}

std::shared_ptr<AsyncWork> AsyncWorkQueue::EnqueueWork(std::function<void(AsyncWork::Done)> work) {
    std::shared_ptr<AsyncWork> added;
    if (work) {
        added = std::make_shared<AsyncWork>(std::move(work));
        _works.push_back(added);
    }
    ProcessNextWork();
    return added;
}

// Drops waiting works only; one already started still ends through its done callback.
void AsyncWorkQueue::Clear() { _works.clear(); }

void AsyncWorkQueue::ProcessNextWork() {
    if (_isProcessing) return;
    for (;;) {
        // Changes on every pass, even with an empty queue, so a repeated done no longer matches.
        // 999999999 is followed by 0.
        _workId = (_workId + 1) % 1000000000;
        std::shared_ptr<AsyncWork> work;
        while (!_works.empty()) {
            auto front = std::move(_works.front());
            _works.pop_front();
            if (!front->IsCanceled()) {
                work = std::move(front);
                break;
            }
        }
        if (!work) return;
        int32_t localId = _workId;
        // A weak reference lets a late callback find the queue gone instead of keeping it alive.
        std::weak_ptr<AsyncWorkQueue> weak = weak_from_this();
        // The same action object is posted on every call of this attempt's done callback.
        auto onMain = std::make_shared<std::function<void()>>([weak, localId] {
            auto queue = weak.lock();
            if (!queue || queue->_workId != localId) return;
            queue->_isProcessing = false;
            queue->ProcessNextWork();
        });
        AsyncWork::Done done = [onMain] { Dispatcher::Add([onMain] { (*onMain)(); }); };
        try {
            work->Action(done);
            // Skipped when the action throws, so the loop moves on to the next work.
            _isProcessing = true;
            return;
        } catch (const std::exception& e) {
            Engine::Log::Info(std::string("AsyncWorkQueue.ProcessNextWork: action crash: ") + e.what() + "\n");
        } catch (...) {
            Engine::Log::Info("AsyncWorkQueue.ProcessNextWork: action crash: unknown failure\n");
        }
    }
}

}  // namespace Tarq
