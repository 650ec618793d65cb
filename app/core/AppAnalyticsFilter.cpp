/*
 * Turns remote-configuration events into parameters, and installs that filter together with a
 * one-time report of the system language to the crash reporter.
 */
#include "app/core/AppAnalyticsFilter.h"

#include "framework/Analytics.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/CrashReportHelper.h"
#include "framework/Localization.h"

namespace Tarq::Zandrel {

std::optional<AnalyticsParameters> AppAnalyticsFilter::TuneParameters(AnalyticsComponentType componentType,
                                                                      const std::string& eventCategory,
                                                                      const std::string& eventAction,
                                                                      const std::optional<std::string>& eventLabel,
                                                                      std::string& newEventCategory) {
    // The category is handed back unchanged, also when nullopt leaves the event without
    // parameters.
    newEventCategory = eventCategory;
    if (componentType != AnalyticsComponentType::Service || eventCategory != "RemoteConfig") return std::nullopt;
    AnalyticsParameters parameters;
    parameters["Key"] = eventAction;
    // The action "theme" with the label "dark" gives Key = theme and Value = dark; with a missing
    // or empty label only Key is set.
    if (eventLabel && !eventLabel->empty()) parameters["Value"] = *eventLabel;
    return parameters;
}

namespace Initializer {

AnalyticsInitializer::AnalyticsInitializer() {
    Analytics::Instance()->AddFilter(std::make_shared<AppAnalyticsFilter>());
    auto tell = [] { CrashReportHelper::SetCustomKey("systemLanguage", Localization::systemLanguage()); };
    if (CloudServicesInitializer::IsDependenciesResolved()) {
        tell();
        return;
    }
    // The dependencies may be resolved later than this constructor runs; dropping the connection
    // after the first signal keeps the report from repeating.
    _resolved = CloudServicesInitializer::DependenciesResolved().Subscribe([this, tell] {
        tell();
        _resolved.reset();
    });
}

}  // namespace Initializer

}  // namespace Tarq::Zandrel
