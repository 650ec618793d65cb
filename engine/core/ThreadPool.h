#pragma once
// A fixed set of worker threads for background work (downloads, unpacking, decoding). Items run
// in the order queued, several at once; a failing item is logged and the pool goes on.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class ThreadPool {
public:
    explicit ThreadPool(size_t threads);
    ~ThreadPool();  // runs what is queued, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void QueueUserWorkItem(std::function<void()> item);
    // Blocks until every item queued so far has finished (tests and shutdown).
    void WaitIdle();
    size_t ThreadCount() const { return _threads.size(); }

    // The process-wide pool (as many threads as cores, at least 2, at most 8).
    static ThreadPool& Shared();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _items;
    size_t _running = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace Engine
