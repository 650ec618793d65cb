#pragma once
// The analytics front end: every event goes to every registered back end; plain events first pass
// the filters, which may drop them for one back end or reshape them into parameterised events.
// Created on first use (with the SDK back end); silent once destroyed at quit. Main thread.
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "framework/IAnalyticsComponent.h"
#include "framework/Singleton.h"

namespace Tarq {

class Analytics : public Singleton<Analytics> {
public:
    static void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                         bool useScreenAsParameter = false);
    static void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                         const std::string& eventLabel, bool useScreenAsParameter = false);
    // A text literal is a label, not the bool of the short form.
    static void LogEvent(const std::string& eventCategory, const std::string& eventAction, const char* eventLabel,
                         bool useScreenAsParameter = false) {
        LogEvent(eventCategory, eventAction, std::string(eventLabel), useScreenAsParameter);
    }
    static void LogEvent(const std::string& eventCategory, const AnalyticsParameters& parameters);
    static void LogEventBegin(const std::string& eventCategory, const AnalyticsParameters& parameters);
    static void LogEventEnd(const std::string& eventCategory, const AnalyticsParameters& parameters);
    static void LogEventWithValue(const std::string& eventCategory, const std::string& eventAction,
                                  const std::string& eventLabel, int64_t value, bool useScreenAsParameter = false);
    static void LogScreen(const std::string& name);
    static void LogError(const std::exception& exception, bool isFatal);
    static void LogError(const std::string& message, bool isFatal);

    void AddFilter(std::shared_ptr<IAnalyticsFilter> filter);
    // Appends the back end unless it is there already.
    void AddAnalytics(std::shared_ptr<IAnalyticsComponent> component);
    Engine::Signal<>& OnLogEvent() { return _onLogEvent; }

    std::vector<std::shared_ptr<IAnalyticsComponent>> components;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static Analytics* Live();
    void Filtered(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                  bool useScreen);

    std::vector<std::shared_ptr<IAnalyticsFilter>> _analyticsFilters;
    Engine::Signal<> _onLogEvent;
};

}  // namespace Tarq
