/*
 * Leads each call to its completion either directly, after the ad network's start, or after the
 * consent answer and that start.
 */
#include "app/core/AppTrackingHelper.h"

#include "engine/core/Config.h"
#include "framework/ServiceInitializer.h"
#include "menus/ads/AdServicesInitializer.h"
#include "services/ExternalActivity.h"

namespace Tarq::Zandrel {

bool AppTrackingHelper::AdsEnabled() {
    const std::string value = Engine::Config::Get("AdsEnabled");
    // The comparison is exact: "False" or an empty value counts as enabled.
    return value != "false" && value != "0";
}

void AppTrackingHelper::InitAppTracking(std::function<void()> completion) {
    if (_isAppTrackingAsked || !AdsEnabled()) {
        if (completion) completion();
        return;
    }
    // Set before the request, so a second call made while the answer is pending completes at once
    // and asks nothing.
    _isAppTrackingAsked = true;
    auto start = [completion] {
        if (auto* starter = ServiceInitializer::Instance<Service::Ads::AdServicesInitializer>()) starter->Initialize();
        if (completion) completion();
    };
    using Tarq::AppTracking;
    if (AppTracking::IsAvailable() && AppTracking::Status() == AppTracking::AuthorizationStatus::NotDetermined) {
        AppTracking::RequestStatus([start](AppTracking::AuthorizationStatus) { start(); });
        return;
    }
    start();
}

}  // namespace Tarq::Zandrel
