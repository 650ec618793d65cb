#pragma once
// A filter that never skips an event and turns events into parameterised ones only for the
// event-analytics service and the debug log; the other back ends get every event unchanged. The
// event keeps its category unless Parameters names another.
#include <optional>
#include <string>

#include "framework/IAnalyticsComponent.h"

namespace Tarq {

class ParameterAnalyticsFilter : public IAnalyticsFilter {
public:
    bool ShouldSkipEvent(AnalyticsComponentType, const std::string&, const std::string&) final { return false; }
    std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType componentType,
                                                      const std::string& eventCategory, const std::string& eventAction,
                                                      const std::optional<std::string>& eventLabel,
                                                      std::string& newEventCategory) final {
        newEventCategory = eventCategory;
        if (componentType != AnalyticsComponentType::Service && componentType != AnalyticsComponentType::Debug)
            return std::nullopt;
        return Parameters(eventCategory, eventAction, eventLabel, newEventCategory);
    }
    void Destroy() override {}

protected:
    // The parameters of an event for the service or the debug log; none leaves it as it is.
    virtual std::optional<AnalyticsParameters> Parameters(const std::string& eventCategory,
                                                          const std::string& eventAction,
                                                          const std::optional<std::string>& eventLabel,
                                                          std::string& newEventCategory) = 0;
};

}  // namespace Tarq
