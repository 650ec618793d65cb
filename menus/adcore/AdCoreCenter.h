#pragma once
// The in-house ads: requests the ad units of the application's trigger points, prepares their
// pictures, and at each trigger point (TryToShowAd with the trigger's identifier, registered as a
// listener of the alert manager) decides whether the unit's ad may be shown: not before its
// session-start delay, not before its count of launches, and not for the first
// TriggerCountDelay triggers of the unit in this run. A shown ad's impression start and finish go
// to the service and to analytics; the chosen action's address opens through the link check of
// ExternalLink. The units are requested again at start, on a change of the service states, when a
// trigger finds an expired ad, after each impression start and on a return after more than 10
// minutes in the background. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/text/DateTime.h"
#include "framework/ParameterAnalyticsFilter.h"
#include "menus/adcore/AdLoader.h"

namespace Tarq::Service::AdCore {

class AdCoreCenter {
public:
    AdCoreCenter(std::shared_ptr<IStatesProvider> statesProvider, std::shared_ptr<IInterfaceProvider> interfaceProvider);

    bool TryToShowAd(const std::string& adUnitId);
    void OnApplicationPause(bool pause);
    std::shared_ptr<IAd> Ad(const std::string& adUnitId) const;
    template <typename T>
    std::shared_ptr<T> Ad(const std::string& adUnitId) const {
        return std::dynamic_pointer_cast<T>(Ad(adUnitId));
    }
    bool HasExpiredAds() const;
    AdLoader& Loader() { return *_loader; }

    // From the registry's AppAnalytics at construction; tests replace them.
    std::function<float()> TimeSinceStartup;
    std::function<int()> LaunchesAfterInstall;

private:
    void OnAdUnitsUpdated(const std::optional<AdUnitMap>& units);
    bool NeedToDelay(const std::string& adUnitId, const IAd& ad);
    void StartAd(const std::string& adUnitId, const IAd& ad);
    void FinishAd(const std::string& adUnitId, const IAd& ad, const AdAction* action);

    std::unique_ptr<AdLoader> _loader;
    std::shared_ptr<IInterfaceProvider> _interfaceProvider;
    std::optional<AdUnitMap> _adUnits;
    std::optional<Engine::DateTime> _pauseTime;
    std::map<std::string, int> _triggeredIdentifiers;
    Engine::Connection _unitsConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// "AdCoreStartImpression" and "AdCoreFinishImpression" for the service and debug back ends as
// parameter events: "Campaign" and "Ad" from the action (split at its first ":"), "UnitId" and,
// for the finish, "Action" from the label. Never skips an event.
class AdCoreAnalyticsFilter : public ParameterAnalyticsFilter {
protected:
    std::optional<AnalyticsParameters> Parameters(const std::string& eventCategory, const std::string& eventAction,
                                                  const std::optional<std::string>& eventLabel,
                                                  std::string& newEventCategory) override;
};

}  // namespace Tarq::Service::AdCore
