#pragma once
// The interstitial events (category "Ad") for the service and debug back ends become parameter
// events: "Action" = the action and the label keyed "Info" for "Error" and "FailedToLoad", "Ad"
// otherwise. Never skips an event; everything else passes unchanged.
#include "framework/ParameterAnalyticsFilter.h"

namespace Tarq::Service::Ads {

class AdsAnalyticsFilter : public ParameterAnalyticsFilter {
protected:
    std::optional<AnalyticsParameters> Parameters(const std::string& eventCategory, const std::string& eventAction,
                                                  const std::optional<std::string>& eventLabel, std::string&) override {
        if (eventCategory != "Ad") return std::nullopt;
        AnalyticsParameters parameters;
        parameters["Action"] = eventAction;
        bool info = eventAction == "Error" || eventAction == "FailedToLoad";
        parameters[info ? "Info" : "Ad"] = eventLabel.value_or("");
        return parameters;
    }
};

}  // namespace Tarq::Service::Ads
