#pragma once
// Turns the events of one category for the service and debug back ends into parameterised events:
// "Key" = the action and, when there is a label, "Value" = the label. Never skips an event; other
// categories and back ends pass unchanged. The text experiments and the remote configuration's
// variant draws report this way.
#include <string>
#include <utility>

#include "framework/ParameterAnalyticsFilter.h"

namespace Tarq {

class KeyValueAnalyticsFilter : public ParameterAnalyticsFilter {
public:
    explicit KeyValueAnalyticsFilter(std::string category) : _category(std::move(category)) {}

protected:
    std::optional<AnalyticsParameters> Parameters(const std::string& eventCategory, const std::string& eventAction,
                                                  const std::optional<std::string>& eventLabel, std::string&) override {
        if (eventCategory != _category) return std::nullopt;
        AnalyticsParameters parameters;
        parameters["Key"] = eventAction;
        if (eventLabel && !eventLabel->empty()) parameters["Value"] = *eventLabel;
        return parameters;
    }

private:
    std::string _category;
};

}  // namespace Tarq
