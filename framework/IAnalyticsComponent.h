/*
 * Declares the contract between event senders, analytics back ends and filters. A back end reports
 * its ComponentType, and a filter receives such a type with each event, so it can decide
 * differently for each back end. A filter can ask for an event to be skipped, or give parameters
 * and a category that turn it into a parameterised event. Only interfaces stand here, with no
 * state.
 */
#pragma once
// An analytics back end, and the filters that may drop or reshape plain events per back end.
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Tarq {

// Parameters keep the order in which they were set.
using AnalyticsParameters = nlohmann::ordered_map<std::string, std::string>;

// Explicit numbers keep each value fixed if the order of the names changes.
enum class AnalyticsComponentType : int32_t { Cloud = 0, Service = 1, Debug = 2 };

class IAnalyticsComponent {
public:
    virtual ~IAnalyticsComponent() = default;
    // The LogEvent overloads differ in argument count: two with parameters, three without a label,
    // four with an optional one, five with a label and value.
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          bool useScreenAsParameter) = 0;
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          const std::optional<std::string>& eventLabel, bool useScreenAsParameter) = 0;
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          const std::string& eventLabel, int64_t value, bool useScreenAsParameter) = 0;
    virtual void LogEvent(const std::string& eventCategory, const AnalyticsParameters& parameters) = 0;
    virtual void LogEventBegin(const std::string& eventCategory, const AnalyticsParameters& parameters) = 0;
    virtual void LogEventEnd(const std::string& eventCategory, const AnalyticsParameters& parameters) = 0;
    virtual void LogError(const std::exception& exception, bool isFatal) = 0;
    virtual void LogError(const std::string& message, bool isFatal) = 0;
    virtual void LogScreen(const std::string& name) = 0;
    virtual void ApplicationPaused(bool pause) = 0;
    virtual void ApplicationQuitting() = 0;
    virtual AnalyticsComponentType ComponentType() const = 0;
};

class IAnalyticsFilter {
public:
    // Lets a filter be deleted through this interface; Destroy is a separate call that this
    // destructor does not make.
    virtual ~IAnalyticsFilter() = default;
    // Gets no label or value, so the decision rests on the back end, category and action.
    virtual bool ShouldSkipEvent(AnalyticsComponentType componentType, const std::string& eventCategory,
                                 const std::string& eventAction) = 0;
    // Parameters turn the event into a parameterised one under newEventCategory; none leaves it.
    virtual std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType componentType,
                                                              const std::string& eventCategory,
                                                              const std::string& eventAction,
                                                              const std::optional<std::string>& eventLabel,
                                                              std::string& newEventCategory) = 0;
    virtual void Destroy() = 0;
};

}  // namespace Tarq
