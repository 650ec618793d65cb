#pragma once
// The interstitial events (category "Ad") for the service and debug back ends become parameter
// events: "Action" = the action and the label keyed "Info" for "Error" and "FailedToLoad", "Ad"
// otherwise. Never skips an event; everything else passes unchanged.
#include "framework/IAnalyticsComponent.h"

namespace Tarq::Service::Ads {

class AdsAnalyticsFilter : public IAnalyticsFilter {
public:
    bool ShouldSkipEvent(AnalyticsComponentType, const std::string&, const std::string&) override { return false; }
    std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType componentType,
                                                      const std::string& eventCategory, const std::string& eventAction,
                                                      const std::optional<std::string>& eventLabel,
                                                      std::string& newEventCategory) override {
        newEventCategory = eventCategory;
        if (eventCategory != "Ad" ||
            (componentType != AnalyticsComponentType::Service && componentType != AnalyticsComponentType::Debug))
            return std::nullopt;
        AnalyticsParameters parameters;
        parameters["Action"] = eventAction;
        bool info = eventAction == "Error" || eventAction == "FailedToLoad";
        parameters[info ? "Info" : "Ad"] = eventLabel.value_or("");
        return parameters;
    }
    void Destroy() override {}
};

}  // namespace Tarq::Service::Ads
