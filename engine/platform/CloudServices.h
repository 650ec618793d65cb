#pragma once
// Stand-ins of the platform's cloud SDKs (dependency check, analytics service, crash reporter).
// Nothing leaves the machine: every event, key, line or report is appended as one JSON line to a
// file in the cache folder ("analytics_events.jsonl", "crash_reports.jsonl").
#include <functional>
#include <map>
#include <string>

namespace Engine {

class CloudServices {
public:
    static constexpr int DependencyAvailable = 0;

    // The check-and-fix of the SDKs' dependencies: the continuation runs on a pool thread once the
    // first frame has ended (at once when it already has), with the status tests may set.
    static void CheckAndFixDependenciesAsync(std::function<void(int status)> continuation);
    static void SetDependencyStatus(int status);
    // The SDKs' default application object, once the services are ready.
    static std::string DefaultAppName() { return "[DEFAULT]"; }
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
    static std::string AnalyticsEventsPath();
    static std::string CrashReportsPath();
    static void Reset();
};

// The analytics service's SDK.
class AnalyticsService {
public:
    using Parameters = std::map<std::string, std::string>;
    static void Start(const std::string& apiKey, bool crashReporting, bool locationReporting, bool verboseLogging);
    static bool IsStarted();
    static void SetVersionName(const std::string& version);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const Parameters& parameters);
    static void StartTimedEvent(const std::string& name, const Parameters& parameters);
    static void EndTimedEvent(const std::string& name, const Parameters& parameters);
    // Throws while tests make user properties fail.
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void FailUserProperties(bool fail);
};

// The crash reporter's SDK. A send that cannot be written throws; tests can make sends fail.
class CrashReporter {
public:
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void Log(const std::string& message);
    static void RecordException(const std::string& type, const std::string& message);
    // Tests: the next `count` sends after `okFirst` successful ones throw.
    static void FailSends(int okFirst, int count);
};

}  // namespace Engine
