/*
 * Posts each item through the Dispatcher to the main thread, where it joins one of three queues
 * and FlushCheck decides whether to send. The queues need no lock because the posted work runs on
 * that one thread. Until the cloud services are ready FlushCheck leaves the items waiting; it can
 * subscribe itself to the readiness signal, and every later item calls it again.
 */
#include "framework/CrashReportHelper.h"

#include <memory>

#include "engine/platform/CloudServices.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/Dispatcher.h"
#include "framework/TypeName.h"

namespace Tarq {
namespace {

// Main thread only.
struct Queues {
    std::deque<std::pair<std::string, std::string>> customKeys;
    std::deque<std::string> messages;
    std::deque<CrashReportHelper::Failure> exceptions;
    size_t dropped = 0;
    Engine::Connection flushOnReady;
};

Queues& Q() {
    static Queues queues;
    return queues;
}

// Adds first and then drops the oldest, so the newest items stay: the 201st item pushes out the
// first and raises the count to 1. The three queues share that one count.
template <typename T>
void Append(std::deque<T>& queue, T item) {
    queue.push_back(std::move(item));
    if (queue.size() > CrashReportHelper::MaxQueued) {
        queue.pop_front();
        ++Q().dropped;
    }
}

// Creates the dispatcher only on the main thread, and not again once it was destroyed.
void EnsureDispatcher() {
    if (!Dispatcher::HasInstance() && !Dispatcher::IsDestroyed() && Engine::MainThread::IsCurrent())
        if (auto* d = Dispatcher::Instance()) d->Ensure();
}

}  // namespace

void CrashReportHelper::Log(std::string message) {
    EnsureDispatcher();
    Dispatcher::Add([message = std::move(message)]() mutable {
        Append(Q().messages, std::move(message));
        FlushCheck();
    });
}

// typeid on the reference gives the thrown object's own type, so a std::runtime_error passed as
// std::exception is still reported as std::runtime_error. Type and text are copied here, so the
// exception may be gone when the item is sent.
void CrashReportHelper::LogException(const std::exception& exception) {
    LogException(Failure{DemangledName(typeid(exception)), exception.what()});
}

void CrashReportHelper::LogException(Failure failure) {
    EnsureDispatcher();
    Dispatcher::Add([failure = std::move(failure)]() mutable {
        Append(Q().exceptions, std::move(failure));
        FlushCheck();
    });
}

void CrashReportHelper::SetCustomKey(std::string key, std::string value) {
    EnsureDispatcher();
    Dispatcher::Add([item = std::make_pair(std::move(key), std::move(value))]() mutable {
        Append(Q().customKeys, std::move(item));
        FlushCheck();
    });
}

void CrashReportHelper::FlushCheck() {
    auto& q = Q();
    if (!CloudServicesInitializer::IsDependenciesResolved()) {
        // The subscription starts when exactly one line is queued. Keys and failures alone do not
        // start it; they go out with the first item posted after readiness.
        if (q.messages.size() == 1 && !q.flushOnReady.connected())
            q.flushOnReady = CloudServicesInitializer::DependenciesResolved().Subscribe([] { FlushCheck(); });
        return;
    }
    // This may run inside the very Raise that called FlushCheck, so the handler disconnects itself
    // while the signal is being raised.
    q.flushOnReady.reset();
    try {
        while (!q.customKeys.empty()) {
            Engine::CrashReporter::SetCustomKey(q.customKeys.front().first, q.customKeys.front().second);
            q.customKeys.pop_front();
        }
        if (q.dropped > 0) {
            Engine::CrashReporter::Log("CrashReportHelper: " + std::to_string(q.dropped) +
                                       " items dropped while waiting for the crash reporter");
            // Cleared only after the line was sent; if the send throws, the count stays for the
            // next flush.
            q.dropped = 0;
        }
        while (!q.messages.empty()) {
            Engine::CrashReporter::Log(q.messages.front());
            q.messages.pop_front();
        }
        while (!q.exceptions.empty()) {
            Engine::CrashReporter::RecordException(q.exceptions.front().type, q.exceptions.front().message);
            q.exceptions.pop_front();
        }
    } catch (const std::exception& e) {
        // Goes to the engine's log and not through Log above, which would queue one more item for
        // the reporter that has just failed.
        Engine::Log::Error(std::string("CrashReportHelper: flush failed, the rest waits: ") + e.what());
    }
}

size_t CrashReportHelper::QueuedMessages() { return Q().messages.size(); }
size_t CrashReportHelper::QueuedExceptions() { return Q().exceptions.size(); }
size_t CrashReportHelper::QueuedCustomKeys() { return Q().customKeys.size(); }
size_t CrashReportHelper::DroppedItems() { return Q().dropped; }

void CrashReportHelper::ResetForTesting() {
    auto& q = Q();
    q.customKeys.clear();
    q.messages.clear();
    q.exceptions.clear();
    q.dropped = 0;
    q.flushOnReady.reset();
}

}  // namespace Tarq
