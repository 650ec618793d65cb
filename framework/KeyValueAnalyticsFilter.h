#pragma once
// Turns the events of one category for the service and debug back ends into parameterised events:
// "Key" = the action and, when there is a label, "Value" = the label. Never skips an event; other
// categories and back ends pass unchanged. The text experiments and the remote configuration's
// variant draws report this way.
#include <string>
#include <utility>

#include "framework/IAnalyticsComponent.h"

namespace Tarq {

class KeyValueAnalyticsFilter : public IAnalyticsFilter {
public:
    explicit KeyValueAnalyticsFilter(std::string category) : _category(std::move(category)) {}

    bool ShouldSkipEvent(AnalyticsComponentType componentType, const std::string& eventCategory,
                         const std::string& eventAction) override {
        return false;
    }
    std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType componentType,
                                                      const std::string& eventCategory, const std::string& eventAction,
                                                      const std::optional<std::string>& eventLabel,
                                                      std::string& newEventCategory) override {
        newEventCategory = eventCategory;
        if (eventCategory != _category ||
            (componentType != AnalyticsComponentType::Service && componentType != AnalyticsComponentType::Debug))
            return std::nullopt;
        AnalyticsParameters parameters;
        parameters["Key"] = eventAction;
        if (eventLabel && !eventLabel->empty()) parameters["Value"] = *eventLabel;
        return parameters;
    }
    void Destroy() override {}

private:
    std::string _category;
};

}  // namespace Tarq
