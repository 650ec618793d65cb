#pragma once
// When to ask for a rating. A small state in "RateState.json" (the kind of the user's last
// answer, day numbers and launch and content counters) and a table of rules that arrives as
// "rateConfig" of the remote application configuration, kept in "RateRules.json"; both files lie
// in the persistent data folder and are written whole (AtomicFile). At a trigger point the
// alert manager asks whether the native review is due there (TryShowNativeRate) or, on devices
// without it, the own rate prompt (TryShow). A day number counts whole days from 0001-01-01 UTC
// (that day is 0). The answer of AvailableToShow is kept until the next answer (ChangeState).
//
// The native review is recorded as the state Native only once its request and launch reported
// no error (NativeRateShown); after a failure (NativeRateFailed) the previous state stays and no
// further native review is due in this run. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Signal.h"
#include "engine/text/DateTime.h"
#include "services/IConfigDataProvider.h"

namespace Tarq::Service {

enum class RuleType : int32_t { None = 0, Update = 1, Ignore = 2, Like = 3, Feedback = 4, NoFeedback = 5, Native = 6 };
enum class UserActionType : int32_t { Ignore = 2, Like = 3, Feedback = 4, NoFeedback = 5, Native = 6 };
enum class ConditionType : int32_t {
    TimeAfterUpdate = 0,
    TimeAfterLastShow = 1,
    LaunchAfterUpdateCount = 2,
    LaunchAfterLastShow = 3,
    OpenContentCount = 4,
    IsNewVersion = 5
};

std::string ToString(RuleType type);
std::string ToString(ConditionType type);
std::optional<RuleType> ParseRuleType(const std::string& name);
std::optional<ConditionType> ParseConditionType(const std::string& name);

class RateNotificationCenter {
public:
    using Json = nlohmann::ordered_json;
    using Condition = std::map<ConditionType, int64_t>;
    struct Rule {
        std::vector<Condition> conditions;
        std::vector<std::string> whereToShow;
    };

    static constexpr const char* rulesFileName = "RateRules.json";
    static constexpr const char* currentStateFileName = "RateState.json";
    static constexpr const char* ConfigTag = "rateConfig";

    // The clock of the day numbers; tests move it.
    static inline std::function<Engine::DateTime()> UtcNow = [] { return Engine::DateTime::UtcNow(); };
    static int64_t DayNumber(const Engine::DateTime& utc);
    static int64_t Today() { return DayNumber(UtcNow()); }

    explicit RateNotificationCenter(std::shared_ptr<Configs::IConfigDataProvider> provider);
    ~RateNotificationCenter();
    RateNotificationCenter(const RateNotificationCenter&) = delete;
    RateNotificationCenter& operator=(const RateNotificationCenter&) = delete;

    bool AvailableToShow();
    bool AvailableToShow(const std::string& identifier);
    bool TryShow(const std::string& identifier, const std::function<void()>& action);
    bool IsNativeRateSupported();
    // Runs the action (which requests the review) when the Native rule is due at the identifier.
    bool TryShowNativeRate(const std::string& identifier, const std::function<void()>& action);
    // The review's request and launch reported no error: the state becomes Native.
    void NativeRateShown() { ChangeState(UserActionType::Native); }
    // The review failed: the state stays (and is written), and no native review is due again
    // in this run.
    void NativeRateFailed();
    void ChangeState(UserActionType action);
    void ShowContent();
    void Save();

    std::optional<bool> filteringEnabled() const { return _filteringEnabled; }
    std::string ActiveRuleString() const { return ToString(activeRuleType); }
    RuleType ActiveRuleType() const { return activeRuleType; }
    const Condition& CurrentState() const { return currentState; }
    const std::map<RuleType, Rule>& Rules() const { return rules; }

    static std::string StatePath();
    static std::string RulesPath();

private:
    static Condition NowState();
    void LoadState();
    void LoadRules();
    void ParseRules();
    std::optional<Rule> ParseRule(const Json& node) const;
    bool CheckRule(const Rule& rule) const;
    bool CheckCondition(const Condition& condition, int64_t today) const;
    static void LogError(const std::string& operation, const std::string& message);
    // The JSON object the file at `path` holds, or none, the failure logged under `operation`.
    static std::optional<Json> ReadObject(const std::string& path, const std::string& operation);

    std::shared_ptr<Configs::IConfigDataProvider> _configDataProvider;
    RuleType activeRuleType = RuleType::Update;
    Condition currentState;
    std::map<RuleType, Rule> rules;
    std::optional<bool> _filteringEnabled;
    std::optional<bool> _availableToShow;
    std::optional<bool> _nativeRateSupported;
    bool _nativeRateFailed = false;
    Engine::Connection _fetched;
};

}  // namespace Tarq::Service
