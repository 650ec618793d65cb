#pragma once
// The tracking-consent request that precedes the ad network's start, at most once per run. Both
// are switched by the build setting "AdsEnabled" (Engine::Config; true unless "false" or "0").
#include <functional>

namespace Tarq::Zandrel {

class AppTrackingHelper {
public:
    static bool AdsEnabled();
    static bool IsAppTrackingAsked() { return _isAppTrackingAsked; }
    // The first call of a run (with ads enabled) asks for the consent where the platform can, then
    // starts the ad network (the registry's AdServicesInitializer, when there is one); every call
    // ends with completion.
    static void InitAppTracking(std::function<void()> completion);
    static void ResetForTesting() { _isAppTrackingAsked = false; }

private:
    static inline bool _isAppTrackingAsked = false;
};

}  // namespace Tarq::Zandrel
