#pragma once
// Readiness of the cloud crash-report and analytics services. Created through Instance (it is
// listed in the start-up groups); it starts the services' dependency check, whose answer arrives
// on a worker thread and is handed to the main thread: there IsDependenciesResolved becomes true,
// DependenciesResolved is raised with the handlers subscribed then, and analytics collection is
// switched on. Any other answer is logged and readiness never comes. Users test
// IsDependenciesResolved first, else subscribe (from any thread).
#include <atomic>
#include <string>

#include "engine/core/Signal.h"
#include "framework/Singleton.h"

namespace Tarq {

class CloudServicesInitializer : public Singleton<CloudServicesInitializer> {
public:
    void Ensure() {}
    static bool IsDependenciesResolved();
    static Engine::Signal<>& DependenciesResolved();
    // The services' default application object, once resolved.
    static std::string DefaultApp();
    // Tests: back to "not resolved".
    static void ResetForTesting();

protected:
    void Awake() override;
};

}  // namespace Tarq
