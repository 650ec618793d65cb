#pragma once
// The single entry to the crash reporter: breadcrumb lines, handled failures and custom keys, from
// any thread once the dispatcher exists (on the main thread they create it). Every item is queued
// on the main thread until the cloud services are ready, then sent in one flush (keys, then lines,
// then failures); afterwards each item goes out in the frame after it was posted.
//
// The waiting queues are bounded: each keeps its newest MaxQueued items and counts what it dropped;
// the count goes out as a line at the next flush. An item leaves its queue only once it was sent,
// so a send that fails ends the flush without sending anything twice; the next flush goes on from
// the item that failed.
#include <cstddef>
#include <deque>
#include <exception>
#include <string>
#include <utility>

namespace Tarq {

class CrashReportHelper {
public:
    static constexpr size_t MaxQueued = 200;

    struct Failure {
        std::string type;
        std::string message;
    };

    static void Log(std::string message);
    static void LogException(const std::exception& exception);
    static void LogException(Failure failure);
    static void SetCustomKey(std::string key, std::string value);

    // Main thread: what waits, and what the bound dropped since the last flush.
    static size_t QueuedMessages();
    static size_t QueuedExceptions();
    static size_t QueuedCustomKeys();
    static size_t DroppedItems();
    static void ResetForTesting();

private:
    static void FlushCheck();
};

}  // namespace Tarq
