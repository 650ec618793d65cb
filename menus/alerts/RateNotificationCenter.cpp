/*
 * Decides when the app may ask for a rating. The state, a rule type with day numbers and counters,
 * and the rules are kept as JSON files in the persistent data folder, and the config provider can
 * deliver newer rules while the app runs. The constructor loads the state, counts this launch,
 * loads the rules and saves. Queries compare the active rule's conditions with the state and reuse
 * the first answer until ChangeState moves to another rule type. The native rating has a rule of
 * its own, checked afresh on each call.
 */
#include "menus/alerts/RateNotificationCenter.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "framework/Device.h"
#include "framework/Utils.h"
#include "framework/Versions.h"

namespace Tarq::Service {

namespace {

// Indexed by the enum's value, so the order has to match RuleType. The names are also keys and
// values in the JSON files: after a renaming, entries saved under the old name are no longer
// recognised.
constexpr std::array<const char*, 7> RuleNames = {"None", "Update", "Ignore", "Like", "Feedback", "NoFeedback", "Native"};
// Has to follow the order of ConditionType. The loops in NowState and Save run over this table, so
// a condition without a name here is neither preset nor saved.
constexpr std::array<const char*, 6> ConditionNames = {"TimeAfterUpdate",     "TimeAfterLastShow", "LaunchAfterUpdateCount",
                                                       "LaunchAfterLastShow", "OpenContentCount",  "IsNewVersion"};

// A JSON integer (not a fraction, text or boolean).
std::optional<int64_t> Integer(const nlohmann::ordered_json& v) {
    // A number above the signed range is taken as the top of it, not wrapped to a negative one.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    // In nlohmann's library this test also accepts unsigned numbers, so those within the signed
    // range are read here. A value such as 3.0 is a float and gives nothing.
    if (v.is_number_integer()) return v.get<int64_t>();
    return std::nullopt;
}

// Takes booleans, four spellings of text and numbers, where anything but zero is true. Other text,
// such as TRUE, gives nothing, so the caller can tell unset from false.
std::optional<bool> Boolean(const nlohmann::ordered_json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "true" || s == "True") return true;
        if (s == "false" || s == "False") return false;
        return std::nullopt;
    }
    if (v.is_number()) return v.get<double>() != 0;
    return std::nullopt;
}

}  // namespace

std::string ToString(RuleType type) {
    // A negative value turns into a huge index, so the single comparison covers both ends; values
    // outside the table are printed as numbers.
    const auto i = static_cast<size_t>(type);
    return i < RuleNames.size() ? RuleNames[i] : std::to_string(static_cast<int>(type));
}

std::string ToString(ConditionType type) {
    const auto i = static_cast<size_t>(type);
    return i < ConditionNames.size() ? ConditionNames[i] : std::to_string(static_cast<int>(type));
}

// The match is exact, including case. Callers skip unknown names, so a file with extra keys can
// still be read.
std::optional<RuleType> ParseRuleType(const std::string& name) {
    for (size_t i = 0; i < RuleNames.size(); ++i)
        if (name == RuleNames[i]) return static_cast<RuleType>(i);
    return std::nullopt;
}

std::optional<ConditionType> ParseConditionType(const std::string& name) {
    for (size_t i = 0; i < ConditionNames.size(); ++i)
        if (name == ConditionNames[i]) return static_cast<ConditionType>(i);
    return std::nullopt;
}

// Integer division drops the time of day, so 23:59 and 00:01 two minutes later are one day apart.
int64_t RateNotificationCenter::DayNumber(const Engine::DateTime& utc) { return utc.Ticks() / Engine::TimeSpan::TicksPerDay; }

std::string RateNotificationCenter::StatePath() { return Engine::Application::persistentDataPath() + "/" + currentStateFileName; }
std::string RateNotificationCenter::RulesPath() { return Engine::Application::persistentDataPath() + "/" + rulesFileName; }

void RateNotificationCenter::LogError(const std::string& operation, const std::string& message) {
    Engine::Log::Error("RateNotificationCenter." + operation + ": " + message);
}

std::optional<RateNotificationCenter::Json> RateNotificationCenter::ReadObject(const std::string& path,
                                                                              const std::string& operation) {
    // A missing file is logged as information and not as an error, since a first launch has none.
    if (!std::filesystem::exists(path)) {
        Engine::Log::Info("RateNotificationCenter." + operation + " error: File doesn't exist");
        return std::nullopt;
    }
    const std::optional<std::string> text = Utils::ReadAllTextSafe(path);
    if (!text || text->empty()) {
        LogError(operation, "Can't load file");
        return std::nullopt;
    }
    Json root = Engine::JsonText::TryParse<Json>(*text);
    if (!root.is_object()) {
        LogError(operation, "Can't parce file");
        return std::nullopt;
    }
    return root;
}

// The state of a fresh start: both dates are today, the version counts as new and the counters are
// zero. LoadState also uses it as the base for conditions the file does not mention.
RateNotificationCenter::Condition RateNotificationCenter::NowState() {
    Condition c;
    for (size_t i = 0; i < ConditionNames.size(); ++i) c[static_cast<ConditionType>(i)] = 0;
    const int64_t today = Today();
    c[ConditionType::TimeAfterUpdate] = today;
    c[ConditionType::TimeAfterLastShow] = today;
    c[ConditionType::IsNewVersion] = 1;
    return c;
}

RateNotificationCenter::RateNotificationCenter(std::shared_ptr<Configs::IConfigDataProvider> provider)
    : _configDataProvider(std::move(provider)) {
    // These defaults come before LoadState, which leaves them untouched if the file is missing or
    // cannot be used.
    activeRuleType = RuleType::Update;
    currentState = NowState();
    if (_configDataProvider)
        _fetched = _configDataProvider->DataFetchCompleted().Subscribe([this](const std::string& tag) {
            // Notices for other tags are ignored; only this one means that new rating rules may
            // have arrived.
            if (tag == ConfigTag) ParseRules();
        });
    LoadState();
    // Counts read from the state file stop at the top of their range instead of wrapping round.
    for (auto type : {ConditionType::LaunchAfterUpdateCount, ConditionType::LaunchAfterLastShow}) {
        int64_t& count = currentState[type];
        if (count < std::numeric_limits<int64_t>::max()) ++count;
    }
    if (Versions::IsNewVersionLaunch()) {
        // Done after the counting above, so the launch that brings a new version counts as its
        // first: a saved 7 becomes 8 and then 1.
        currentState[ConditionType::LaunchAfterUpdateCount] = 1;
        currentState[ConditionType::TimeAfterUpdate] = Today();
        currentState[ConditionType::IsNewVersion] = 1;
    }
    // The saved rules are loaded first, so that they apply even if the provider has no data yet;
    // ParseRules then reads newer ones over them.
    LoadRules();
    ParseRules();
    Save();
}

RateNotificationCenter::~RateNotificationCenter() = default;

void RateNotificationCenter::LoadState() {
    try {
        const std::optional<Json> file = ReadObject(StatePath(), "LoadState");
        if (!file) return;
        const Json& root = *file;
        const auto type = root.contains("ruleType") && root["ruleType"].is_string()
                              ? ParseRuleType(root["ruleType"].get<std::string>())
                              : std::nullopt;
        // Without a usable rule type the whole file is ignored, counters included.
        if (!type || *type == RuleType::None) return;
        // Filled in a local copy and moved into place at the end, so an exception midway leaves
        // the previous state whole.
        Condition state = NowState();
        if (auto it = root.find("state"); it != root.end() && it->is_object())
            for (const auto& [key, value] : it->items())
                if (auto c = ParseConditionType(key))
                    if (auto v = Integer(value)) state[*c] = *v;
        activeRuleType = *type;
        currentState = std::move(state);
    } catch (const std::exception& e) {
        LogError("LoadState", e.what());
    }
}

// Builds a rule from a list of places and a list of condition objects. Both arrays must be
// present, though they may be empty; entries of the wrong type inside them are skipped without
// rejecting the rule.
std::optional<RateNotificationCenter::Rule> RateNotificationCenter::ParseRule(const Json& node) const {
    if (!node.is_object()) return std::nullopt;
    auto where = node.find("whereToShow");
    if (where == node.end() || !where->is_array()) {
        LogError("ParseRule", "Can't find whereToShow tag");
        return std::nullopt;
    }
    auto conditions = node.find("conditions");
    if (conditions == node.end() || !conditions->is_array()) {
        LogError("ParseRule", "Can't find conditions");
        return std::nullopt;
    }
    Rule rule;
    for (const auto& w : *where)
        if (w.is_string()) rule.whereToShow.push_back(w.get<std::string>());
    // The conditions inside one object must all hold, while one object that holds is enough for
    // the rule. With {"OpenContentCount": 5, "TimeAfterUpdate": 3} and {"IsNewVersion": 1}, a new
    // version alone is enough.
    for (const auto& c : *conditions) {
        if (!c.is_object()) continue;
        Condition condition;
        for (const auto& [key, value] : c.items())
            if (auto type = ParseConditionType(key))
                if (auto v = Integer(value)) condition[*type] = *v;
        // An empty condition would hold at all times, because CheckCondition finds nothing to
        // refuse, so it is left out.
        if (!condition.empty()) rule.conditions.push_back(std::move(condition));
    }
    return rule;
}

void RateNotificationCenter::LoadRules() {
    try {
        const std::optional<Json> file = ReadObject(RulesPath(), "LoadRules");
        if (!file) return;
        const Json& root = *file;
        // Keys that are not rule types, such as filtering, are passed over here. A type that is
        // absent or fails to parse keeps the rule it had before.
        for (const auto& [key, value] : root.items()) {
            auto type = ParseRuleType(key);
            if (!type || *type == RuleType::None) continue;
            if (auto rule = ParseRule(value)) rules[*type] = std::move(*rule);
        }
        // Reset first, so a file without the key leaves the setting unset instead of keeping an
        // earlier value.
        _filteringEnabled.reset();
        if (auto it = root.find("filtering"); it != root.end()) _filteringEnabled = Boolean(*it);
    } catch (const std::exception& e) {
        LogError("LoadRules", e.what());
    }
}

void RateNotificationCenter::ParseRules() {
    if (!_configDataProvider) {
        Engine::Log::Info("RateNotificationCenter.ParseRules(): _configDataProvider is NULL");
        return;
    }
    const std::optional<Json> node = _configDataProvider->Data(ConfigTag);
    if (!node || node->is_null()) {
        Engine::Log::Info("RateNotificationCenter.ParseRules(): json is NULL");
        return;
    }
    std::string error;
    // The config goes to disk and is read back by LoadRules, so fetched and saved rules take the
    // same route. If writing fails, LoadRules reads whatever the file still holds.
    if (!Engine::AtomicFile::Write(RulesPath(), node->dump(), &error))
        Engine::Log::Error("RateNotificationCenter.ParseRules(): config file not saved: " + error);
    LoadRules();
}

// Compares each listed condition with the state and stops at the first that fails. A condition
// missing from the state counts as 0.
bool RateNotificationCenter::CheckCondition(const Condition& condition, int64_t today) const {
    for (const auto& [type, value] : condition) {
        auto it = currentState.find(type);
        const int64_t state = it == currentState.end() ? 0 : it->second;
        bool holds = false;
        switch (type) {
            case ConditionType::TimeAfterUpdate:
            case ConditionType::TimeAfterLastShow: {
                // The delay comes from the server: a sum beyond the range is a day that never
                // comes, not one long past.
                int64_t due = 0;
                // The comparison is strict: with a state of day 100 and a delay of 3, due is 103
                // and the condition first holds on day 104.
                holds = !__builtin_add_overflow(state, value, &due) && due < today;
                break;
            }
            case ConditionType::LaunchAfterUpdateCount:
            case ConditionType::LaunchAfterLastShow:
            // Also strict: a value of 5 needs a count of at least 6.
            case ConditionType::OpenContentCount: holds = state > value; break;
            case ConditionType::IsNewVersion: holds = state == value; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool RateNotificationCenter::CheckRule(const Rule& rule) const {
    const int64_t today = Today();
    // A rule without conditions never allows showing, as there is nothing here that could hold.
    for (const Condition& c : rule.conditions)
        if (CheckCondition(c, today)) return true;
    return false;
}

bool RateNotificationCenter::AvailableToShow() {
    if (!_availableToShow) {
        // Set to false before the lookup, so a rule type without a rule also leaves a stored
        // answer and is not looked up again.
        _availableToShow = false;
        if (auto it = rules.find(activeRuleType); it != rules.end()) _availableToShow = CheckRule(it->second);
    }
    return *_availableToShow;
}

bool RateNotificationCenter::AvailableToShow(const std::string& identifier) {
    if (!AvailableToShow()) return false;
    // The lookup cannot fail: the answer is true only if a rule was found for the active type, and
    // this file replaces rules but does not remove them.
    const Rule& rule = rules.at(activeRuleType);
    return std::find(rule.whereToShow.begin(), rule.whereToShow.end(), identifier) != rule.whereToShow.end();
}

// Runs the action only when showing is allowed in this place, and tells the caller whether it ran.
// It records nothing itself; the state moves on through ChangeState.
bool RateNotificationCenter::TryShow(const std::string& identifier, const std::function<void()>& action) {
    if (!action || !AvailableToShow(identifier)) return false;
    action();
    return true;
}

bool RateNotificationCenter::IsNativeRateSupported() {
    if (!_nativeRateSupported) {
        const std::optional<int> level = Device::GetAndroidSDKInt();
        // Needs Android API level 21 or higher. Where no level is reported the answer is no, and
        // either answer is kept for later calls.
        _nativeRateSupported = level && *level > 20;
    }
    return *_nativeRateSupported;
}

// Looks up the Native rule directly, whatever the active type is, and applies its conditions and
// places. The cheap refusals come first, so the rules are not checked on devices that cannot show
// the native rating.
bool RateNotificationCenter::TryShowNativeRate(const std::string& identifier, const std::function<void()>& action) {
    if (!action || _nativeRateFailed || !IsNativeRateSupported()) return false;
    auto it = rules.find(RuleType::Native);
    if (it == rules.end() || !CheckRule(it->second)) return false;
    const auto& where = it->second.whereToShow;
    if (std::find(where.begin(), where.end(), identifier) == where.end()) return false;
    action();
    return true;
}

void RateNotificationCenter::NativeRateFailed() {
    // From now on TryShowNativeRate refuses before it looks at any rule.
    _nativeRateFailed = true;
    Save();
}

void RateNotificationCenter::ChangeState(UserActionType action) {
    // The user's answer becomes the next rule type by its number, so the values of UserActionType
    // have to match those of RuleType.
    const auto next = static_cast<RuleType>(static_cast<int32_t>(action));
    Engine::Log::Info("RateNotificationCenter.ChangeState: from: " + ToString(activeRuleType) + " to: " + ToString(next));
    activeRuleType = next;
    // Restarts what is measured from the last showing. TimeAfterUpdate and LaunchAfterUpdateCount
    // stay as they are, because they are measured from the last update.
    currentState[ConditionType::OpenContentCount] = 0;
    currentState[ConditionType::LaunchAfterLastShow] = 0;
    currentState[ConditionType::TimeAfterLastShow] = Today();
    currentState[ConditionType::IsNewVersion] = 0;
    Save();
    // The stored answer belonged to the previous rule type, so the next query has to work it out
    // again.
    _availableToShow.reset();
}

void RateNotificationCenter::ShowContent() { currentState[ConditionType::OpenContentCount] += 1; }

// Writes the rule type and conditions by name, in the form LoadState reads. A condition missing
// from the state is written as 0, so the file lists each name in the table.
void RateNotificationCenter::Save() {
    Json state = Json::object();
    for (size_t i = 0; i < ConditionNames.size(); ++i) {
        auto it = currentState.find(static_cast<ConditionType>(i));
        state[ConditionNames[i]] = it == currentState.end() ? 0 : it->second;
    }
    const Json root{{"ruleType", ToString(activeRuleType)}, {"state", state}};
    std::string error;
    if (!Engine::AtomicFile::Write(StatePath(), root.dump(), &error)) LogError("SateState", "Can't save state: " + error);
}

}  // namespace Tarq::Service
