/*
 * Fans the static logging calls out to the back ends held by the singleton. Each static call gets
 * the instance through Live and does nothing without one. The category and action forms go on to
 * Filtered, while parameterised events, events with a value, screens and errors go straight to the
 * back ends. Event calls raise _onLogEvent once after the last back end; screens and errors do not
 * raise it.
 */
#include "framework/Analytics.h"

#include <algorithm>

#include "framework/ServiceAnalyticsComponent.h"

namespace Tarq {

Analytics* Analytics::Live() {
    // Tested before Instance, which creates on first use, so a call made late in shutdown does not
    // ask for a new object.
    if (IsDestroyed()) return nullptr;
    return Instance();
}

void Analytics::Awake() { components.push_back(std::make_shared<ServiceAnalyticsComponent>()); }

void Analytics::OnApplicationPause(bool paused) {
    for (auto& c : components) c->ApplicationPaused(paused);
}

void Analytics::OnApplicationQuit() {
    for (auto& c : components) c->ApplicationQuitting();
}

void Analytics::OnDestroy() {
    for (auto& f : _analyticsFilters) f->Destroy();
    Singleton<Analytics>::OnDestroy();
}

void Analytics::AddFilter(std::shared_ptr<IAnalyticsFilter> filter) {
    if (filter) _analyticsFilters.push_back(std::move(filter));
}

void Analytics::AddAnalytics(std::shared_ptr<IAnalyticsComponent> component) {
    // Duplicates are found by pointer, so two separate objects of the same class are both kept.
    if (component && std::find(components.begin(), components.end(), component) == components.end())
        components.push_back(std::move(component));
}

void Analytics::Filtered(const std::string& category, const std::string& action,
                         const std::optional<std::string>& label, bool useScreen) {
    // Iterates over a copy, so a back end registered during a call cannot invalidate the loop; it
    // gets its first event with the next call.
    auto backEnds = components;
    for (auto& c : backEnds) {
        auto type = c->ComponentType();
        // One vote to skip is enough, and it drops the event for this back end only.
        if (std::any_of(_analyticsFilters.begin(), _analyticsFilters.end(),
                        [&](auto& f) { return f->ShouldSkipEvent(type, category, action); }))
            continue;
        bool tuned = false;
        // The first filter, in order of addition, that returns parameters wins. The event then
        // goes out under the category that filter wrote, without the label and screen arguments.
        // newCategory is fresh for each filter, so text written by one that declines is dropped.
        for (auto& f : _analyticsFilters) {
            std::string newCategory;
            if (auto parameters = f->TuneParameters(type, category, action, label, newCategory)) {
                c->LogEvent(newCategory, *parameters);
                tuned = true;
                break;
            }
        }
        if (!tuned) c->LogEvent(category, action, label, useScreen);
    }
    // Raised once per event, even when filters skipped it for every back end.
    _onLogEvent.Raise();
}

void Analytics::LogEvent(const std::string& c, const std::string& a, bool screen) {
    if (auto* self = Live()) self->Filtered(c, a, std::nullopt, screen);
}

void Analytics::LogEvent(const std::string& c, const std::string& a, const std::string& label, bool screen) {
    if (auto* self = Live()) self->Filtered(c, a, label, screen);
}

void Analytics::LogEvent(const std::string& c, const AnalyticsParameters& parameters) {
    if (auto* self = Live()) {
        for (auto& b : std::vector(self->components)) b->LogEvent(c, parameters);
        self->_onLogEvent.Raise();
    }
}

void Analytics::LogEventBegin(const std::string& c, const AnalyticsParameters& parameters) {
    if (auto* self = Live()) {
        for (auto& b : std::vector(self->components)) b->LogEventBegin(c, parameters);
        self->_onLogEvent.Raise();
    }
}

void Analytics::LogEventEnd(const std::string& c, const AnalyticsParameters& parameters) {
    if (auto* self = Live()) {
        for (auto& b : std::vector(self->components)) b->LogEventEnd(c, parameters);
        self->_onLogEvent.Raise();
    }
}

void Analytics::LogEventWithValue(const std::string& c, const std::string& a, const std::string& label, int64_t value,
                                  bool screen) {
    if (auto* self = Live()) {
        for (auto& b : std::vector(self->components)) b->LogEvent(c, a, label, value, screen);
        self->_onLogEvent.Raise();
    }
}

void Analytics::LogScreen(const std::string& name) {
    if (auto* self = Live())
        for (auto& b : std::vector(self->components)) b->LogScreen(name);
}

void Analytics::LogError(const std::exception& e, bool isFatal) {
    if (auto* self = Live())
        for (auto& b : std::vector(self->components)) b->LogError(e, isFatal);
}

void Analytics::LogError(const std::string& message, bool isFatal) {
    if (auto* self = Live())
        for (auto& b : std::vector(self->components)) b->LogError(message, isFatal);
}

}  // namespace Tarq
