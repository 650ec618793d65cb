#pragma once
// What a link, a push or a reminder tap names: the link forms that open the application at a
// satellite (a web or app path "app/<action>/<parameters>" anywhere in the link, or the scheme
// form "<scheme>://<action>/<parameters>"), the "select" parameters, and the satellite id in a
// push's data or a pass reminder's payload. The patterns are read by hand (no regular
// expressions: their repeats recurse once per character on a long link from outside); letters,
// word characters and digits are ASCII, numbers are read with std::from_chars. The link, which
// comes from outside, goes into log lines and analytics only bounded and escaped. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tarq {
class NotificationEventArgs;
}

namespace Tarq::Zandrel {

class ExternalLaunch {
public:
    // The sky-object type of satellites in a typed link.
    static constexpr int64_t SatelliteType = 6;
    // The reminder payload's key in a local notification's user info.
    static constexpr const char* ReminderKey = "SatelliteNotification";

    // The groups of a link form: 0 the whole match, then the groups in pattern order; a group
    // that took no part is empty.
    using AppPathGroups = std::array<std::string, 4>;  // app/(action)($|/(parameters))
    using SchemeGroups = std::array<std::string, 5>;   // ^(scheme)://(action)($|/(parameters))

    // The link without its "from" parameter, and that parameter's value ("" without one).
    static std::pair<std::string, std::string> ExtractUrlParameters(const std::string& url);
    // The leftmost "app/" followed by letters and then the end or "/", as a search finds it.
    static std::optional<AppPathGroups> MatchAppPath(std::string_view link);
    // The scheme form from the link's first character.
    static std::optional<SchemeGroups> MatchScheme(std::string_view link);

    // The whole handling of a link: analytics ("External", "URL", link) and the log lines, the
    // "from" parameter cut out, the forms matched; a "select" link goes to selectByURL with its
    // parameters and answers true. Any other link answers false, as does an error raised while
    // matching or selecting (logged "OpenedByURL: can't parse url: " and the message).
    static bool OpenedByURL(const std::string& url, const std::function<void(const std::string&)>& selectByURL);
    // The satellite that "select" parameters name: "typeID=<type>&objectID=<id>" with type 6, or
    // "satelliteId=<id>", each as the whole text; none for anything else. Throws
    // std::out_of_range for an id that is no 32-bit signed number (or a type over 64 bits).
    static std::optional<int> SelectedSatellite(std::string_view parameters);
    // SelectedSatellite, logged "SelectByURL: " first (nothing for empty parameters); a satellite
    // found goes to select.
    static void SelectByURL(const std::string& parameters, const std::function<void(int)>& select);

    // A value of push data or of a reminder payload as a 32-bit id: a JSON integer, a JSON number
    // that is a whole number, or decimal text, within the 32-bit signed range. Throws
    // std::invalid_argument (not a number, not whole) or std::out_of_range.
    static int32_t ToId(const nlohmann::json& value);
    // The satellite a push names: "satelliteId", else "objectID" with "typeID" 6. None without
    // data, without those keys, or for a value that does not convert (logged under logName).
    static std::optional<int> PushedSatellite(const NotificationEventArgs& args, const std::string& logName);
    // The satellite a reminder tap names: the payload under ReminderKey, JSON object text with
    // "satelliteId". None for a payload that is not such an object, or a value that does not
    // convert (logged under logName).
    static std::optional<int> ReminderSatellite(const NotificationEventArgs& args, const std::string& logName);
};

}  // namespace Tarq::Zandrel
