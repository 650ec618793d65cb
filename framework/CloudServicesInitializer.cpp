/*
 * Starts the cloud services' dependency check in Awake and, on a good answer, publishes the result
 * through the Dispatcher. The ready flag is atomic and the application name has a mutex, so both
 * can be read from other threads.
 */
#include "framework/CloudServicesInitializer.h"

#include <mutex>

#include "engine/platform/CloudServices.h"
#include "engine/core/Log.h"
#include "framework/Dispatcher.h"

namespace Tarq {
namespace {

std::atomic<bool> resolved{false};
std::mutex appMutex;
std::string defaultApp;

}  // namespace

bool CloudServicesInitializer::IsDependenciesResolved() { return resolved; }

Engine::Signal<>& CloudServicesInitializer::DependenciesResolved() {
    static Engine::Signal<> signal;
    return signal;
}

std::string CloudServicesInitializer::DefaultApp() {
    std::lock_guard lock(appMutex);
    return defaultApp;
}

void CloudServicesInitializer::ResetForTesting() {
    resolved = false;
    std::lock_guard lock(appMutex);
    defaultApp.clear();
}

void CloudServicesInitializer::Awake() {
    // The answer is handed over through the dispatcher, which must exist for it.
    Dispatcher::Instance()->Ensure();
    Engine::CloudServices::CheckAndFixDependenciesAsync([](int status) {
        if (status != Engine::CloudServices::DependencyAvailable) {
            Engine::Log::Error("CloudServicesInitializer: Could not resolve all cloud services dependencies: " +
                               std::to_string(status));
            return;
        }
        Dispatcher::Add([] {
            {
                // The name is stored before the flag is set, so a reader who sees true also finds
                // the name. The lock ends with this block: a handler may call DefaultApp, which
                // would otherwise block on the same mutex.
                std::lock_guard lock(appMutex);
                defaultApp = Engine::CloudServices::DefaultAppName();
            }
            // Set before the signal is raised, because handlers such as CrashReportHelper's flush
            // test the flag again.
            resolved = true;
            DependenciesResolved().Raise();
            Engine::CloudServices::SetAnalyticsCollectionEnabled(true);
        });
    });
}

}  // namespace Tarq
