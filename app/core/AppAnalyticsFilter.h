#pragma once
// The application's analytics filter: skips nothing, and turns the remote-configuration events of
// the parameter-based back end into parameters ("Key": the action, "Value": the label when there is
// one). AnalyticsInitializer adds it and, once the crash and analytics services are ready, tells
// the crash reporter the device's language ("systemLanguage").
#include "engine/core/Signal.h"
#include "framework/IAnalyticsComponent.h"

namespace Tarq::Zandrel {

class AppAnalyticsFilter : public IAnalyticsFilter {
public:
    bool ShouldSkipEvent(AnalyticsComponentType, const std::string&, const std::string&) override { return false; }
    std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType componentType, const std::string& eventCategory,
                                                      const std::string& eventAction,
                                                      const std::optional<std::string>& eventLabel,
                                                      std::string& newEventCategory) override;
    void Destroy() override {}
};

namespace Initializer {

// Created once by the service registry; its constructor does the work.
class AnalyticsInitializer {
public:
    AnalyticsInitializer();

private:
    Engine::Connection _resolved;
};

}  // namespace Initializer

}  // namespace Tarq::Zandrel
