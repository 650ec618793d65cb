#pragma once
// Least stand-ins of the alerts and advertising services that the application core starts, until
// the alerts and advertising subsystem brings its own: they keep the contracts the core calls
// on, record what they were asked, and show nothing.
//   AlertManager: listeners asked in registration order at an alert trigger point.
//   TarqInterfaceProvider: the interface provider that would show in-house ads as alerts.
//   AdCoreCenter: the in-house ad core; it has no ad units, so no trigger shows an ad.
//   AdServicesInitializer: obtains the ad consent and starts the ad network (counts the starts).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/IBaseServiceStates.h"

namespace Tarq::Zandrel {

class AlertManager {
public:
    using TryToShowDelegate = std::function<bool(const std::string& tag)>;
    // The returned id removes the listener.
    int AddListener(TryToShowDelegate listener);
    void RemoveListener(int id);
    // Asks the listeners in order until one shows something.
    bool TryToShow(const std::string& tag);
    size_t ListenerCount() const { return _listeners.size(); }

private:
    std::vector<std::pair<int, TryToShowDelegate>> _listeners;
    int _nextId = 1;
};

class TarqInterfaceProvider {
public:
    explicit TarqInterfaceProvider(AlertManager* alertManager) : alertManager(alertManager) {}
    AlertManager* alertManager;
};

class AdCoreCenter {
public:
    AdCoreCenter(std::shared_ptr<Service::Core::IServiceStates> states, std::shared_ptr<TarqInterfaceProvider> provider)
        : states(std::move(states)), provider(std::move(provider)) {}
    // No ad units here: nothing is shown.
    bool TryToShowAd(const std::string& identifier) { return false; }
    void OnApplicationPause(bool pause) { paused = pause; }

    std::shared_ptr<Service::Core::IServiceStates> states;
    std::shared_ptr<TarqInterfaceProvider> provider;
    bool paused = false;
};

class AdServicesInitializer {
public:
    void Initialize() { ++starts; }
    int starts = 0;
};

}  // namespace Tarq::Zandrel
