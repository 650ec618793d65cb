/*
 * Gives tests an analytics back end that stores plain events in call order: a test installs it,
 * runs the code in question and compares the list, or one category of it. Events with parameter
 * maps, errors, screens and application state changes are accepted and dropped.
 */
#pragma once
// Tests only: an analytics back end that keeps every plain event it was given.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/Analytics.h"

namespace Tarq::Testing {

class RecordingAnalytics : public IAnalyticsComponent {
public:
    struct Event {
        std::string category, action, label;
        // Compares all three fields, so a test can check a whole list of events at once.
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;

    // Adds a new recorder to the analytics service and returns it.
    static std::shared_ptr<RecordingAnalytics> Install() {
        auto recorder = std::make_shared<RecordingAnalytics>();
        Analytics::Instance()->AddAnalytics(recorder);
        return recorder;
    }
    // Returns copies in recorded order; events logged later do not appear in a result already
    // taken.
    std::vector<Event> Of(const std::string& category) const {
        std::vector<Event> out;
        for (auto& e : events)
            if (e.category == category) out.push_back(e);
        return out;
    }

    void LogEvent(const std::string& c, const std::string& a, bool) override { events.push_back({c, a, ""}); }
    void LogEvent(const std::string& c, const std::string& a, const std::optional<std::string>& l, bool) override {
        // An absent label is stored as an empty one, so the two cannot be told apart afterwards.
        events.push_back({c, a, l.value_or("")});
    }
    // The number is not kept, so events that differ only in it compare equal.
    void LogEvent(const std::string& c, const std::string& a, const std::string& l, int64_t, bool) override {
        events.push_back({c, a, l});
    }
    void LogEvent(const std::string&, const AnalyticsParameters&) override {}
    void LogEventBegin(const std::string&, const AnalyticsParameters&) override {}
    void LogEventEnd(const std::string&, const AnalyticsParameters&) override {}
    void LogError(const std::exception&, bool) override {}
    void LogError(const std::string&, bool) override {}
    void LogScreen(const std::string&) override {}
    void ApplicationPaused(bool) override {}
    void ApplicationQuitting() override {}
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Cloud; }
};

}  // namespace Tarq::Testing
