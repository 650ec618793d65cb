#pragma once
// Turns the text-experiment events ("TextExperiment") for the service and debug back ends into
// parameterised events: "Key" = the action and, when there is a label, "Value" = the label.
// Never skips an event.
#include "framework/IAnalyticsComponent.h"

namespace Tarq {

class LocalizationAnalyticsFilter : public IAnalyticsFilter {
public:
    bool ShouldSkipEvent(AnalyticsComponentType componentType, const std::string& eventCategory,
                         const std::string& eventAction) override {
        return false;
    }
    std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType componentType,
                                                      const std::string& eventCategory, const std::string& eventAction,
                                                      const std::optional<std::string>& eventLabel,
                                                      std::string& newEventCategory) override {
        newEventCategory = eventCategory;
        if (eventCategory != "TextExperiment" ||
            (componentType != AnalyticsComponentType::Service && componentType != AnalyticsComponentType::Debug))
            return std::nullopt;
        AnalyticsParameters parameters;
        parameters["Key"] = eventAction;
        if (eventLabel && !eventLabel->empty()) parameters["Value"] = *eventLabel;
        return parameters;
    }
    void Destroy() override {}
};

}  // namespace Tarq
