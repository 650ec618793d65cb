/*
 * Turns analytics calls into events of the engine's analytics service or, in the debug back end,
 * into lines of the native log. In the service back end the LogEvent overloads and LogError end in
 * Send, which adds the current screen and picks the SDK call. Timed events bypass Send and go
 * straight to the SDK. The debug back end keeps no state and formats each call on the spot.
 */
#include "framework/ServiceAnalyticsComponent.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/platform/CloudServices.h"
#include "framework/AppIdentifier.h"
#include "framework/NativeLog.h"
#include "framework/Versions.h"

namespace Tarq {
namespace {

Engine::AnalyticsService::Parameters ToSdk(const AnalyticsParameters& parameters) {
    return Engine::AnalyticsService::Parameters(parameters.begin(), parameters.end());
}

std::string EventName(const std::string& category, const std::string& action) { return category + " - " + action; }

}  // namespace

ServiceAnalyticsComponent::ServiceAnalyticsComponent() {
    const std::string& key = AnalyticsServiceIdentifier::ApiKey();
    // Tested before Start, so a refused key leaves the SDK unstarted and the object unconstructed.
    if (key.empty()) throw std::invalid_argument("ServiceAnalyticsComponent: invalid service key ''");
    Engine::AnalyticsService::Start(key, true, true, true);
    // A version 2.5 whose Build() is -1 is sent as "2.5.0".
    const Version& v = Versions::Version();
    // An absent build number reads as 0 rather than -1.
    Engine::AnalyticsService::SetVersionName(std::to_string(v.Major()) + "." + std::to_string(v.Minor()) + "." +
                                             std::to_string(std::max(v.Build(), 0)));
}

// Takes the parameters by value, so adding the screen does not change the caller's map.
void ServiceAnalyticsComponent::Send(const std::string& name, std::optional<AnalyticsParameters> parameters) {
    if (!currentScreen.empty()) {
        // An event without parameters gets an empty map here to hold the screen. Assigning through
        // the index also replaces a "Screen" entry supplied by the caller.
        if (!parameters) parameters.emplace();
        (*parameters)["Screen"] = currentScreen;
    }
    if (parameters)
        Engine::AnalyticsService::LogEvent(name, ToSdk(*parameters));
    else
        Engine::AnalyticsService::LogEvent(name);
}

void ServiceAnalyticsComponent::LogEvent(const std::string& c, const std::string& a, bool screen) {
    // The typed empty optional selects the overload with a label, where the event is built.
    LogEvent(c, a, std::optional<std::string>(), screen);
}

// The flag is unnamed and has no effect on the result: Send adds the screen whenever one is set.
void ServiceAnalyticsComponent::LogEvent(const std::string& c, const std::string& a,
                                         const std::optional<std::string>& label, bool) {
    std::optional<AnalyticsParameters> parameters;
    // An empty label counts as no label. If no screen is set either, the event goes out through
    // the SDK call without parameters.
    if (label && !label->empty()) parameters = AnalyticsParameters{{"Label", *label}};
    Send(EventName(c, a), std::move(parameters));
}

void ServiceAnalyticsComponent::LogEvent(const std::string& c, const std::string& a, const std::string& label,
                                         int64_t value, bool screen) {
    // The value is sent only together with a label; without one it is dropped and a plain event
    // results.
    if (label.empty()) {
        LogEvent(c, a, std::optional<std::string>(), screen);
        return;
    }
    // Parameters are text, so a value of 42 is sent as "42".
    Send(EventName(c, a), AnalyticsParameters{{"Label", label}, {"Value", std::to_string(value)}});
}

void ServiceAnalyticsComponent::LogEvent(const std::string& c, const AnalyticsParameters& parameters) {
    // The category alone is the event's name here, with no " - " and action.
    Send(c, parameters);
}

void ServiceAnalyticsComponent::LogEventBegin(const std::string& c, const AnalyticsParameters& parameters) {
    // Going past Send means that a timed event carries no "Screen" parameter.
    Engine::AnalyticsService::StartTimedEvent(c, ToSdk(parameters));
}

void ServiceAnalyticsComponent::LogEventEnd(const std::string& c, const AnalyticsParameters& parameters) {
    // The category is the sole name handed over, so it should match the one given to
    // LogEventBegin.
    Engine::AnalyticsService::EndTimedEvent(c, ToSdk(parameters));
}

void ServiceAnalyticsComponent::LogError(const std::exception& e, bool isFatal) { LogError(std::string(e.what()), isFatal); }

void ServiceAnalyticsComponent::LogError(const std::string& message, bool isFatal) {
    // An error is an ordinary event with a fixed name, so it also carries the current screen. The
    // flag travels as the text "True" or "False".
    Send(logErrorTemplate, AnalyticsParameters{{"Message", message}, {"IsFatal", isFatal ? "True" : "False"}});
}

// Debug back end

namespace {
// One pair Level = 3 gives a line break and then "[Level : 3] " with its trailing space; an empty
// map gives just the line break.
std::string Params(const AnalyticsParameters& parameters) {
    std::string text = "\n";
    for (const auto& [k, v] : parameters) text += "[" + k + " : " + v + "] ";
    return text;
}
}  // namespace

void DebugAnalyticsComponent::LogEvent(const std::string& c, const std::string& a, bool screen) {
    LogEvent(c, a, std::optional<std::string>(), screen);
}

void DebugAnalyticsComponent::LogEvent(const std::string& c, const std::string& a,
                                       const std::optional<std::string>& label, bool) {
    // Follows the service back end's rule that an empty label is no label.
    if (label && !label->empty())
        NativeLog::Log("Analytics.event: category: " + c + " action: " + a + " label: " + *label);
    else
        NativeLog::Log("Analytics.event: category: " + c + " action: " + a);
}

void DebugAnalyticsComponent::LogEvent(const std::string& c, const std::string& a, const std::string& label,
                                       int64_t value, bool) {
    // As in the service back end, a missing label drops the value too.
    if (label.empty())
        NativeLog::Log("Analytics.event: category: " + c + " action: " + a);
    else
        NativeLog::Log("Analytics.event: category: " + c + " action: " + a + " label: " + label +
                       " value: " + std::to_string(value));
}

void DebugAnalyticsComponent::LogEvent(const std::string& c, const AnalyticsParameters& parameters) {
    NativeLog::Log("Analytics.event: category: " + c + " params: " + Params(parameters));
}
void DebugAnalyticsComponent::LogEventBegin(const std::string& c, const AnalyticsParameters& parameters) {
    // Begin and end produce the same line as a plain event with parameters.
    LogEvent(c, parameters);
}
void DebugAnalyticsComponent::LogEventEnd(const std::string& c, const AnalyticsParameters& parameters) {
    LogEvent(c, parameters);
}
void DebugAnalyticsComponent::LogError(const std::exception& e, bool isFatal) { LogError(std::string(e.what()), isFatal); }
void DebugAnalyticsComponent::LogError(const std::string& message, bool isFatal) {
    NativeLog::Log("Analytics.error: " + message + " isFatal: " + (isFatal ? "True" : "False"));
}
void DebugAnalyticsComponent::LogScreen(const std::string& name) { NativeLog::Log("Analytics.screen: " + name); }

}  // namespace Tarq
