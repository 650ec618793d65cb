/*
 * Declares two back ends behind the same analytics interface, told apart by ComponentType. The
 * service one remembers the last screen name and attaches it to later events, so the order of
 * LogScreen and LogEvent calls matters. The debug one treats each call on its own.
 */
#pragma once
// The back end of the analytics service's SDK: events named "category - action" with "Label",
// "Value" and "Screen" parameters.
#include "framework/IAnalyticsComponent.h"

namespace Tarq {

class ServiceAnalyticsComponent : public IAnalyticsComponent {
public:
    static constexpr const char* logEventTemplate = "{0} - {1}";
    // Used as the event's name as it stands; the message goes into a parameter.
    static constexpr const char* logErrorTemplate = "Error";

    // Starts the SDK; an empty service key is refused (std::invalid_argument).
    ServiceAnalyticsComponent();

    void LogEvent(const std::string& eventCategory, const std::string& eventAction, bool useScreenAsParameter) override;
    // Null and empty labels are equal: both leave "Label" out.
    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  const std::optional<std::string>& eventLabel, bool useScreenAsParameter) override;
    // With an empty label this acts as the overload without label and value.
    void LogEvent(const std::string& eventCategory, const std::string& eventAction, const std::string& eventLabel,
                  int64_t value, bool useScreenAsParameter) override;
    void LogEvent(const std::string& eventCategory, const AnalyticsParameters& parameters) override;
    // Begin and end are paired by the caller; this class keeps no record of open events.
    void LogEventBegin(const std::string& eventCategory, const AnalyticsParameters& parameters) override;
    void LogEventEnd(const std::string& eventCategory, const AnalyticsParameters& parameters) override;
    void LogError(const std::exception& exception, bool isFatal) override;
    void LogError(const std::string& message, bool isFatal) override;
    // Sends nothing itself. The name applies to later events until it is replaced, and an empty
    // name stops the screen from being added.
    void LogScreen(const std::string& name) override { currentScreen = name; }
    void ApplicationPaused(bool) override {}
    void ApplicationQuitting() override {}
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Service; }

    // Empty until the first LogScreen. It is public, so other code can change it without going
    // through LogScreen.
    std::string currentScreen;

private:
    // A null optional differs from an empty map: it selects the SDK call without parameters,
    // unless a screen has to be added.
    void Send(const std::string& name, std::optional<AnalyticsParameters> parameters);
};

// Writes every call to the native log.
class DebugAnalyticsComponent : public IAnalyticsComponent {
public:
    void LogEvent(const std::string& eventCategory, const std::string& eventAction, bool useScreenAsParameter) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  const std::optional<std::string>& eventLabel, bool useScreenAsParameter) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction, const std::string& eventLabel,
                  int64_t value, bool useScreenAsParameter) override;
    void LogEvent(const std::string& eventCategory, const AnalyticsParameters& parameters) override;
    void LogEventBegin(const std::string& eventCategory, const AnalyticsParameters& parameters) override;
    void LogEventEnd(const std::string& eventCategory, const AnalyticsParameters& parameters) override;
    void LogError(const std::exception& exception, bool isFatal) override;
    void LogError(const std::string& message, bool isFatal) override;
    // Written at once and not remembered, so later event lines do not mention the screen.
    void LogScreen(const std::string& name) override;
    // Pausing and quitting need no work here, since no lines are held back.
    void ApplicationPaused(bool) override {}
    void ApplicationQuitting() override {}
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Debug; }
};

}  // namespace Tarq
