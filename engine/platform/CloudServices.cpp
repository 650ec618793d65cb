/*
 * Records analytics and crash calls as JSON lines and answers dependency checks from the pool. A
 * check's continuation is parked in waiting until the frame hook fires, then Release queues it
 * with the current status; analytics calls pass through Analytics and crash calls through Crash,
 * which add what is common and append the line. The mutex guards the parked continuations, the
 * hook and the failure counters, while the plain flags are atomics read without it.
 */
#include "engine/platform/CloudServices.h"

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/JsonLineFile.h"
#include "engine/core/ThreadPool.h"

namespace Engine {
namespace {

using nlohmann::json;

std::mutex mutex;
std::atomic<int> dependencyStatus{CloudServices::DependencyAvailable};
// Stored and reported back only; the logging methods do not consult it.
std::atomic<bool> collection{false};
std::atomic<bool> analyticsStarted{false};
std::atomic<bool> userPropertiesFail{false};
std::vector<std::function<void(int)>> waiting;
Connection frameHook;
// Both counters are read and changed under the mutex, and okBeforeFailure has an effect only while
// failuresLeft is above zero.
int okBeforeFailure = 0;
int failuresLeft = 0;

// Reads the status once, so a whole batch gets the same value even if it is changed meanwhile.
// Each pool item holds its own copy of the continuation, which therefore outlives the vector.
void Release(std::vector<std::function<void(int)>> continuations) {
    int status = dependencyStatus;
    for (auto& c : continuations) ThreadPool::Shared().QueueUserWorkItem([c, status] { c(status); });
}

void Analytics(json line) {
    // Stamps the line with the time since startup; crash lines carry no such field.
    line["time"] = Application::realtimeSinceStartup();
    AppendJsonLine(CloudServices::AnalyticsEventsPath(), line);
}

// Decides on a staged failure before writing, so a failed send leaves no line. With FailSends(1,
// 1) the first call lowers okBeforeFailure to 0 and is written, the second lowers failuresLeft to
// 0 and throws, and the third is written. The lock ends before the append, keeping file work
// outside it.
void Crash(json line) {
    {
        std::lock_guard lock(mutex);
        if (failuresLeft > 0) {
            if (okBeforeFailure > 0) {
                --okBeforeFailure;
            } else {
                --failuresLeft;
                throw std::runtime_error("crash reporter: send failed");
            }
        }
    }
    AppendJsonLine(CloudServices::CrashReportsPath(), line);
}

}  // namespace

// An empty continuation is dropped here, since calling it later on the pool would throw.
void CloudServices::CheckAndFixDependenciesAsync(std::function<void(int)> continuation) {
    if (!continuation) return;
    std::lock_guard lock(mutex);
    // With a frame already ended and no hook in place there is nothing to wait for, so the
    // continuation goes straight to the pool.
    if (FrameLoop::frameCount() >= 1 && !frameHook.connected()) {
        Release({std::move(continuation)});
        return;
    }
    waiting.push_back(std::move(continuation));
    // One hook serves the whole list; it stays subscribed until Reset, and a second one would be
    // redundant.
    if (!frameHook.connected()) {
        frameHook = FrameLoop::FrameEnded().Subscribe([](long) {
            std::vector<std::function<void(int)>> ready;
            {
                // The lock covers only the swap. Continuations added after it land in the emptied
                // list and are released at the next frame end.
                std::lock_guard lock(mutex);
                ready.swap(waiting);
            }
            Release(std::move(ready));
        });
    }
}

void CloudServices::SetDependencyStatus(int status) { dependencyStatus = status; }
void CloudServices::SetAnalyticsCollectionEnabled(bool enabled) { collection = enabled; }
bool CloudServices::AnalyticsCollectionEnabled() { return collection; }
std::string CloudServices::AnalyticsEventsPath() { return Application::temporaryCachePath() + "/analytics_events.jsonl"; }
std::string CloudServices::CrashReportsPath() { return Application::temporaryCachePath() + "/crash_reports.jsonl"; }

void CloudServices::Reset() {
    std::lock_guard lock(mutex);
    // Parked continuations are discarded without being called. Those already handed to the pool
    // are beyond reach here and still run.
    waiting.clear();
    frameHook.reset();
    dependencyStatus = DependencyAvailable;
    collection = false;
    analyticsStarted = false;
    userPropertiesFail = false;
    okBeforeFailure = failuresLeft = 0;
}

void AnalyticsService::Start(const std::string& apiKey, bool crashReporting, bool locationReporting,
                             bool verboseLogging) {
    analyticsStarted = true;
    // A braced list whose items are all pairs starting with a string becomes a JSON object, not an
    // array; the other calls rely on this too.
    Analytics({{"call", "start"},
               {"apiKey", apiKey},
               {"crashReporting", crashReporting},
               {"locationReporting", locationReporting},
               {"verboseLogging", verboseLogging}});
}
bool AnalyticsService::IsStarted() { return analyticsStarted; }
void AnalyticsService::SetVersionName(const std::string& version) {
    Analytics({{"call", "setVersionName"}, {"version", version}});
}
void AnalyticsService::LogEvent(const std::string& name) { Analytics({{"call", "logEvent"}, {"name", name}}); }
void AnalyticsService::LogEvent(const std::string& name, const Parameters& parameters) {
    // The map becomes a nested object. An empty map still writes "parameters" as {}, whereas the
    // overload without parameters leaves the key out.
    Analytics({{"call", "logEvent"}, {"name", name}, {"parameters", parameters}});
}
void AnalyticsService::StartTimedEvent(const std::string& name, const Parameters& parameters) {
    Analytics({{"call", "startTimedEvent"}, {"name", name}, {"parameters", parameters}});
}
void AnalyticsService::EndTimedEvent(const std::string& name, const Parameters& parameters) {
    Analytics({{"call", "endTimedEvent"}, {"name", name}, {"parameters", parameters}});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    // Throws before anything is appended, so a failed property leaves no trace in the events file.
    if (userPropertiesFail) throw std::runtime_error("analytics: user property not set");
    Analytics({{"call", "setUserProperty"}, {"name", name}, {"value", value}});
}
void AnalyticsService::FailUserProperties(bool fail) { userPropertiesFail = fail; }

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    Crash({{"call", "setCustomKey"}, {"key", key}, {"value", value}});
}
void CrashReporter::Log(const std::string& message) { Crash({{"call", "log"}, {"message", message}}); }
void CrashReporter::RecordException(const std::string& type, const std::string& message) {
    Crash({{"call", "recordException"}, {"type", type}, {"message", message}});
}
void CrashReporter::FailSends(int okFirst, int count) {
    std::lock_guard lock(mutex);
    okBeforeFailure = okFirst;
    failuresLeft = count;
}

}  // namespace Engine
