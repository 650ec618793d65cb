/*
 * Finds the satellite id in a link, a push or a reminder, without keeping any state between calls.
 * For a link, OpenedByURL cuts out the "from" parameter, tries the app-path form before the scheme
 * form and hands the parameters of a "select" action to its callback; SelectByURL takes such
 * parameters and reports the id found. Notification data goes through PushedSatellite or
 * ReminderSatellite, which look up keys and convert values with ToId. An id that does not fit
 * throws on the link route, but is logged and becomes no id on the notification route.
 */
#include "app_interface/ExternalLaunch.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "engine/core/LogText.h"
#include "framework/Analytics.h"
#include "framework/NativeLog.h"
#include "services/NotificationScript.h"
#include "services/OpenURLManager.h"

namespace Tarq::Zandrel {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsSchemeChar(char c) { return IsWordChar(c) || c == '.' || c == '-'; }

// Returns the index just past the run, so a result equal to `from` means that no character was
// accepted.
size_t RunOf(std::string_view text, size_t from, bool (*accept)(char)) {
    size_t end = from;
    while (end < text.size() && accept(text[end])) ++end;
    return end;
}

// ([a-zA-Z]+)($|/([\s\S]*)) at `from`: (letters, tail, rest). The letters are greedy, and a
// shorter run would end before a letter, so the only candidate is the whole run.
std::optional<std::array<std::string, 3>> ActionAt(std::string_view text, size_t from) {
    size_t end = RunOf(text, from, IsLetter);
    if (end == from || (end < text.size() && text[end] != '/')) return std::nullopt;
    // For "select/satelliteId=5" the tail is "/satelliteId=5" and the rest "satelliteId=5"; for
    // plain "select" both are empty. "select?x" was already refused above, since its letters end
    // at neither a slash nor the end.
    std::string rest = end < text.size() ? std::string(text.substr(end + 1)) : std::string();
    return std::array<std::string, 3>{std::string(text.substr(from, end - from)), std::string(text.substr(end)),
                                      std::move(rest)};
}

// The whole text after `prefix` as a run of ASCII digits; none when the text is not that.
std::optional<std::string_view> DigitsAfter(std::string_view text, std::string_view prefix) {
    // substr shortens the count to what is there, so a text shorter than the prefix simply
    // compares unequal.
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = text.substr(prefix.size());
    if (digits.empty() || RunOf(digits, 0, IsDigit) != digits.size()) return std::nullopt;
    return digits;
}

// The callers pass non-empty runs of digits, so a number above 9223372036854775807 is the failure
// to expect. The message quotes a bounded excerpt because the run can be of any length.
int64_t ReadInt64(std::string_view digits) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("the number " + Engine::LogText::Excerpt(digits, 40) + " does not fit in 64 bits");
    if (error != std::errc() || end != digits.data() + digits.size())
        throw std::invalid_argument("not a number: " + Engine::LogText::Excerpt(digits, 40));
    return value;
}

// Narrowing would turn 4294992840 into 25544: an id must be a 32-bit number as it stands.
int32_t ToInt32(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw std::out_of_range("the id " + std::to_string(value) + " is outside the 32-bit range");
    return static_cast<int32_t>(value);
}

// By default dump throws on text that is not valid UTF-8. The replace handler substitutes such
// bytes, so that composing an error message does not raise a different error.
std::string Quoted(const nlohmann::json& value) {
    return Engine::LogText::Excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 64);
}

// The border between throwing and optional results: both exception types of ToId derive from
// std::exception and end here as one log line and no id.
std::optional<int> Converted(const nlohmann::json& value, const std::string& logName) {
    try {
        return ExternalLaunch::ToId(value);
    } catch (const std::exception& e) {
        NativeLog::Log(logName + ": can't parse data: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::pair<std::string, std::string> ExternalLaunch::ExtractUrlParameters(const std::string& url) {
    auto [link, from] = OpenURLManager::ExtractFromParameter(url);
    return {std::move(link), from.value_or("")};
}

std::optional<ExternalLaunch::AppPathGroups> ExternalLaunch::MatchAppPath(std::string_view link) {
    // A failed candidate does not end the search: in "app/1/app/select" the first "app/" is
    // followed by a digit, and the second one matches. Nothing is required before "app/", so
    // "myapp/select" matches too.
    for (size_t at = link.find("app/"); at != std::string_view::npos; at = link.find("app/", at + 1)) {
        if (auto action = ActionAt(link, at + 4))
            return AppPathGroups{std::string(link.substr(at)), (*action)[0], (*action)[1], (*action)[2]};
    }
    return std::nullopt;
}

std::optional<ExternalLaunch::SchemeGroups> ExternalLaunch::MatchScheme(std::string_view link) {
    // [\w.-]+ cannot take the ':' of "://", so the scheme is the whole leading run.
    size_t schemeEnd = RunOf(link, 0, IsSchemeChar);
    if (schemeEnd == 0 || link.substr(schemeEnd, 3) != "://") return std::nullopt;
    auto action = ActionAt(link, schemeEnd + 3);
    if (!action) return std::nullopt;
    return SchemeGroups{std::string(link), std::string(link.substr(0, schemeEnd)), (*action)[0], (*action)[1],
                        (*action)[2]};
}

bool ExternalLaunch::OpenedByURL(const std::string& url, const std::function<void(const std::string&)>& selectByURL) {
    const std::string shown = Engine::LogText::Excerpt(url);
    Analytics::LogEvent("External", "URL", shown, true);
    NativeLog::Log("OpenedByURL: " + shown);
    const std::string link = ExtractUrlParameters(url).first;
    try {
        std::string action, parameters;
        if (auto groups = MatchAppPath(link)) {
            for (size_t i = 0; i < groups->size(); ++i)
                NativeLog::Log("url.match " + std::to_string(i) + " " + Engine::LogText::Excerpt((*groups)[i]));
            action = (*groups)[1];
            parameters = (*groups)[3];
        } else if (auto scheme = MatchScheme(link)) {
            // The scheme takes group 1 in this form, so action and parameters sit one place later
            // than in the app path.
            action = (*scheme)[2];
            parameters = (*scheme)[4];
        } else {
            return false;
        }
        if (action != "select") return false;
        if (selectByURL) selectByURL(parameters);
        // True means that this was a select link, even if the parameters named no satellite or no
        // callback was given.
        return true;
    } catch (const std::exception& e) {
        NativeLog::Log(std::string("OpenedByURL: can't parse url: ") + e.what());
        return false;
    }
}

std::optional<int> ExternalLaunch::SelectedSatellite(std::string_view parameters) {
    // ^typeID=(\d+)&objectID=(\d+)$
    if (parameters.substr(0, 7) == "typeID=") {
        // 7 is the length of "typeID=", so the run starts at the first character of the type.
        size_t typeEnd = RunOf(parameters, 7, IsDigit);
        if (typeEnd > 7) {
            if (auto id = DigitsAfter(parameters.substr(typeEnd), "&objectID=")) {
                // Both numbers are read before the type is compared, so either one overflowing 64
                // bits throws whatever the type is. The 32-bit check comes after it: objectID
                // 4294992840 throws with type 6 but gives no id with type 5.
                const int64_t type = ReadInt64(parameters.substr(7, typeEnd - 7));
                const int64_t object = ReadInt64(*id);
                if (type != SatelliteType) return std::nullopt;
                return ToInt32(object);
            }
        }
    }
    // ^satelliteId=(\d+)$
    if (auto id = DigitsAfter(parameters, "satelliteId=")) return ToInt32(ReadInt64(*id));
    return std::nullopt;
}

void ExternalLaunch::SelectByURL(const std::string& parameters, const std::function<void(int)>& select) {
    NativeLog::Log("SelectByURL: " + Engine::LogText::Excerpt(parameters));
    if (parameters.empty()) return;
    // An exception for an id out of range passes through here; if this runs inside OpenedByURL's
    // callback, it is caught and logged there.
    if (auto id = SelectedSatellite(parameters); id && select) select(*id);
}

int32_t ExternalLaunch::ToId(const nlohmann::json& value) {
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values. Read as int64_t, 18446744073709551615 would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw std::out_of_range("the value " + Quoted(value) + " is outside the 32-bit range");
        return static_cast<int32_t>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            throw std::out_of_range("the value " + Quoted(value) + " is outside the 32-bit range");
        return static_cast<int32_t>(i);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 25544.0 is accepted and 25544.5 is not.
        if (!std::isfinite(d) || d != std::trunc(d))
            throw std::invalid_argument("the value " + Quoted(value) + " is no whole number");
        // Checked before the cast, since converting a double outside the target's range is
        // undefined behaviour.
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            throw std::out_of_range("the value " + Quoted(value) + " is outside the 32-bit range");
        return static_cast<int32_t>(d);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Decimal text: an optional sign, then digits, as the whole text.
        std::string_view digits = text;
        // The sign is taken off by hand because std::from_chars accepts no plus sign, and no minus
        // sign for an unsigned type.
        bool negative = false;
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
            negative = digits[0] == '-';
            digits.remove_prefix(1);
        }
        if (digits.empty() || RunOf(digits, 0, IsDigit) != digits.size())
            throw std::invalid_argument("the text " + Quoted(value) + " is no decimal number");
        uint64_t magnitude = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        // The negative range reaches one further: "-2147483648" is accepted while "2147483648" is
        // refused. Digits too long even for 64 bits are reported by from_chars through error.
        const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
        if (error != std::errc() || magnitude > limit)
            throw std::out_of_range("the text " + Quoted(value) + " is outside the 32-bit range");
        // Negated in 64 bits because a magnitude of 2147483648 does not fit in int32_t.
        return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    }
    throw std::invalid_argument("the value " + Quoted(value) + " is no number");
}

std::optional<int> ExternalLaunch::PushedSatellite(const NotificationEventArgs& args, const std::string& logName) {
    if (!args.dict || !args.dict->is_object()) return std::nullopt;
    const nlohmann::json& data = *args.dict;
    // When this key is present it decides alone: a value that does not convert gives no id, with
    // no fallback to objectID.
    if (auto it = data.find("satelliteId"); it != data.end()) return Converted(*it, logName);
    auto object = data.find("objectID");
    auto type = data.find("typeID");
    if (object == data.end() || type == data.end()) return std::nullopt;
    // The type goes through the same conversion as an id, so 6, 6.0 and "6" all qualify.
    auto typeValue = Converted(*type, logName);
    if (!typeValue || *typeValue != SatelliteType) return std::nullopt;
    return Converted(*object, logName);
}

std::optional<int> ExternalLaunch::ReminderSatellite(const NotificationEventArgs& args, const std::string& logName) {
    if (!args.dict || !args.dict->is_object()) return std::nullopt;
    auto it = args.dict->find(ReminderKey);
    if (it == args.dict->end() || !it->is_string()) return std::nullopt;
    // The payload is JSON text held in a string inside the user info, so it needs a parse of its
    // own; text that does not parse shows up as a discarded value.
    const auto payload = Engine::JsonText::TryParse<nlohmann::json>(it->get_ref<const std::string&>());
    if (payload.is_discarded() || !payload.is_object()) return std::nullopt;
    auto id = payload.find("satelliteId");
    if (id == payload.end()) return std::nullopt;
    return Converted(*id, logName);
}

}  // namespace Tarq::Zandrel
