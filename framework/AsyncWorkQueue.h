#pragma once
// A serial queue of asynchronous works on the main thread: one work at a time; a work receives a
// done callback (callable from any thread, any number of times) that lets the next one start
// through the Dispatcher.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "framework/ICancelable.h"

namespace Tarq {

class AsyncWork : public ICancelable {
public:
    using Done = std::function<void()>;
    explicit AsyncWork(std::function<void(Done)> action) : Action(std::move(action)) {}
    std::function<void(Done)> Action;
    bool IsCanceled() const override { return _canceled; }
    void Cancel() override { _canceled = true; }

private:
    bool _canceled = false;
};

class AsyncWorkQueue : public std::enable_shared_from_this<AsyncWorkQueue> {
public:
    static std::shared_ptr<AsyncWorkQueue> Create() { return std::shared_ptr<AsyncWorkQueue>(new AsyncWorkQueue()); }
    static AsyncWorkQueue& MainQueue();

    // Null for a null procedure; either way the next work is started when none runs.
    std::shared_ptr<AsyncWork> EnqueueWork(std::function<void(AsyncWork::Done)> work);
    void Clear();
    bool IsProcessing() const { return _isProcessing; }
    int32_t WorkId() const { return _workId; }
    void SetWorkIdForTesting(int32_t id) { _workId = id; }

private:
    AsyncWorkQueue() = default;
    void ProcessNextWork();

    std::deque<std::shared_ptr<AsyncWork>> _works;
    bool _isProcessing = false;
    int32_t _workId = 0;
};

}  // namespace Tarq
