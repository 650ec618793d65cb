/*
 * Runs queued items on worker threads that loop in Run and share one mutex-guarded queue. Queueing
 * wakes a worker, and a worker that leaves nothing queued or running wakes WaitIdle.
 */
#include "engine/core/ThreadPool.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace Engine {

ThreadPool::ThreadPool(size_t threads) {
    threads = std::max<size_t>(threads, 1);
    for (size_t i = 0; i < threads; ++i) _threads.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() {
    {
        // Set under the lock, so a worker about to sleep can't check the flag too early and miss
        // the wake-up.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

void ThreadPool::QueueUserWorkItem(std::function<void()> item) {
    if (!item) return;
    {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(item));
    }
    _wake.notify_one();
}

// Must not be called from a work item of this pool, which would count itself as running and wait
// forever.
void ThreadPool::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _items.empty() && _running == 0; });
}

void ThreadPool::Run() {
    for (;;) {
        std::function<void()> item;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_items.empty(); });
            if (_items.empty()) return;  // stopping and drained
            item = std::move(_items.front());
            _items.pop_front();
            // Counted under the same lock as the pop, so WaitIdle can't take a moment between the
            // two for idle.
            ++_running;
        }
        try {
            item();
        } catch (const std::exception& e) {
            Log::Error(std::string("ThreadPool: work item failed: ") + e.what());
        } catch (...) {
            Log::Error("ThreadPool: work item failed");
        }
        {
            std::lock_guard lock(_mutex);
            --_running;
            if (_items.empty() && _running == 0) _idle.notify_all();
        }
    }
}

ThreadPool& ThreadPool::Shared() {
    // hardware_concurrency may return 0, which the clamp turns into 2 threads.
    static ThreadPool pool(std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8));
    return pool;
}

}  // namespace Engine
