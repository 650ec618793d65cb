/*
 * Keeps a list of server-sent messages, counts named triggers against each one and offers a
 * message as an alert once a trigger has fired often enough. Construction restores the seen ids
 * and pending messages from cache files, then, if a server and application id are configured, asks
 * for the list of active ids and downloads the ones it doesn't know. Each downloaded message is
 * parsed from its own cache file, added to the pending list and saved with it. TryShowAlert
 * advances the counters and passes a due message to the caller's handler, and the button callback
 * opens the target and removes the message. Download and button callbacks hold a weak handle, so
 * they do nothing once the center is destroyed.
 */
#include "menus/services/ServerNotificationCenter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "framework/Analytics.h"
#include "framework/AppIdentifier.h"
#include "framework/DownloadFile.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/Utils.h"
#include "services/AppIds.h"
#include "services/ExternalLink.h"
#include "services/Market.h"
#include "services/Query.h"

namespace Tarq::Service {
namespace {

using Json = ServerNotificationCenter::Json;

// A decimal count as the server writes it; none for anything else.
std::optional<int32_t> ParseCount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    // strtoll skips leading blanks and stops quietly at trailing junk, so " 3" or "3x" would pass
    // as 3 without this digit check.
    for (size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return std::nullopt;
    // strtoll reports overflow through errno but never clears it, so a stale ERANGE would reject a
    // good number. "3000000000" fits long long and sets no error, yet the INT32_MAX test still
    // refuses it.
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// A count member: a number or a decimal text.
std::optional<int32_t> ConvertCount(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (it->is_number_float()) {
        double v = it->get<double>();
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too. The cast drops the fraction: 2.9 gives 2.
        if (!(v >= INT32_MIN && v <= INT32_MAX)) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (it->is_string()) return ParseCount(it->get<std::string>());
    return std::nullopt;
}

// "title" and "text": the member must be there; null reads as empty.
std::string NullableText(const Json& object, const char* name) {
    // at() throws when the member is missing, and get throws when it is neither null nor a string.
    // Both exceptions end up in the catch blocks of LoadNotifications and LoadNotification.
    const Json& value = object.at(name);
    return value.is_null() ? std::string() : value.get<std::string>();
}

std::optional<Json> ParseText(const std::string& text) {
    auto json = Engine::JsonText::TryParse<Json>(text);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// The JSON object a cached file holds, or none (logged); `text` keeps what was read, for the log.
std::optional<Json> ReadObjectFile(const std::string& path, std::string& text) {
    auto read = Utils::ReadAllTextSafe(path);
    // A missing file and an empty one are treated alike and logged only as information, since on a
    // first start there is no cache yet.
    if (!read || read->empty()) {
        Engine::Log::Info("ServerNotificationCenter: can't load notifications");
        return std::nullopt;
    }
    // Handed to the caller before parsing, so the text can still be quoted if a later step throws.
    text = std::move(*read);
    auto json = ParseText(text);
    if (!json || !json->is_object()) {
        Engine::Log::Error("ServerNotificationCenter: can't parse notifications json\n" + Engine::LogText::Excerpt(text));
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::string ServerNotificationCenter::ClientAction::Description() const {
    return "name: " + name + "\nlaunchCount: " + std::to_string(attemptCount) +
           "\ncurrentLaunchCount: " + std::to_string(currentAttemptCount);
}

std::string ServerNotificationCenter::Notification::Description() const {
    std::string list = "[";
    for (auto& a : actions) list += a.Description() + " ";
    list += "]";
    return "identifier:" + identifier + "\ntitle:" + title + "\ntext:" + text + "\nactions:" + list;
}

// Ids are used to build cache file names and request addresses, so every id read from JSON passes
// this check before it is used for either.
bool ServerNotificationCenter::IsValidIdentifier(const std::string& id) { return Apps::AppIconsLoader::IsPlainName(id); }

ServerNotificationCenter::ServerNotificationCenter()
    : ServerNotificationCenter(Engine::Config::Get(ApplicationIdSetting), Engine::Config::Get(ServerUrlSetting)) {}

ServerNotificationCenter::ServerNotificationCenter(std::string applicationIdentifier, std::string serverURL)
    : applicationIdentifier(std::move(applicationIdentifier)),
      serverURL(std::move(serverURL)),
      _self(std::make_shared<ServerNotificationCenter*>(this)) {
    // The seen ids must be loaded first, because ParseNotification drops messages found in that
    // list. The request comes last, because its callback compares the server's ids with both
    // lists.
    LoadAlreadySeenNotifications();
    LoadNotifications();
    // The parameters have the same names as the members and were moved from in the initializer
    // list, so "this->" is needed to test the stored values.
    if (this->serverURL.empty() || this->applicationIdentifier.empty()) {
        Engine::Log::Info(std::string("ServerNotificationCenter: no notification server configured (settings \"") +
                          ServerUrlSetting + "\", \"" + ApplicationIdSetting + "\"); nothing is requested");
        return;
    }
    RequestNotifications();
}

ServerNotificationCenter::~ServerNotificationCenter() = default;

std::string ServerNotificationCenter::CachePath(const std::string& name) const {
    std::string cache = Paths::TemporaryCachePath.empty() ? Engine::Application::temporaryCachePath() : Paths::TemporaryCachePath;
    return (std::filesystem::path(cache) / name).string();
}

std::string ServerNotificationCenter::Address(const std::string& name) const {
    return serverURL + "/" + Core::GraphQL::Query::EscapeDataString(name);
}

void ServerNotificationCenter::LoadAlreadySeenNotifications() {
    auto text = Utils::ReadAllTextSafe(CachePath(alreadySeenNotificationsFileName));
    if (!text) {
        Engine::Log::Info("ServerNotificationCenter: can't load already seen notifications");
        return;
    }
    auto json = ParseText(*text);
    if (!json || !json->is_array()) {
        Engine::Log::Error("ServerNotificationCenter: can't parse already seen notifications");
        return;
    }
    try {
        // Filled in a local list first: an entry that isn't a string throws, and the member then
        // keeps its previous content instead of half a list.
        std::vector<std::string> seen;
        for (auto& id : *json) seen.push_back(id.get<std::string>());
        alreadySeenNotifications = std::move(seen);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("ServerNotificationCenter: can't parse already seen notifications: ") + e.what());
    }
}

void ServerNotificationCenter::SaveAlreadySeenNotifications() {
    std::string text;
    try {
        // dump throws on strings that aren't valid UTF-8. Returning here leaves the file on disk
        // as it was.
        text = Json(alreadySeenNotifications).dump();
    } catch (const std::exception&) {
        Engine::Log::Error("ServerNotificationCenter: can't pack already seen notifications");
        return;
    }
    if (!Utils::WriteAllTextSafe(CachePath(alreadySeenNotificationsFileName), text))
        Engine::Log::Error("ServerNotificationCenter: can't write already seen notifications");
}

void ServerNotificationCenter::UpdateAlreadySeenNotifications(const std::string& id) {
    // An id is stored once however often it is reported, but the file is rewritten either way.
    if (std::find(alreadySeenNotifications.begin(), alreadySeenNotifications.end(), id) == alreadySeenNotifications.end())
        alreadySeenNotifications.push_back(id);
    SaveAlreadySeenNotifications();
}

void ServerNotificationCenter::LoadNotifications() {
    std::string text;
    auto json = ReadObjectFile(CachePath(notificationsFileName), text);
    if (!json) return;
    try {
        // A missing "notifications" member or a malformed entry throws and ends the loop; messages
        // added before that point stay. An entry for which ParseNotification returns none is just
        // skipped.
        for (auto& entry : json->at("notifications")) {
            if (auto notification = ParseNotification(entry)) {
                Engine::Log::Info("ServerNotificationCenter:LoadNotifications\n" + notification->Description());
                notifications.push_back(std::move(*notification));
            }
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("ServerNotificationCenter: can't parse notification ") + e.what() + "\n" +
                           Engine::LogText::Excerpt(text));
    }
}

// Runs after a completed download and reads the file that DownloadNotification had written. The id
// only selects the file; the duplicate test below uses the identifier inside the JSON.
void ServerNotificationCenter::LoadNotification(const std::string& id) {
    std::string text;
    auto json = ReadObjectFile(CachePath("action-" + id), text);
    if (!json) return;
    try {
        auto notification = ParseNotification(*json);
        if (!notification) return;
        auto same = [&](const Notification& n) { return n.identifier == notification->identifier; };
        // A second copy of a message would get its own counters, so a known one is left alone and
        // keeps its progress.
        if (std::any_of(notifications.begin(), notifications.end(), same)) return;
        notifications.push_back(std::move(*notification));
        SaveNotifications();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("ServerNotificationCenter: can't parse notification ") + e.what() + "\n" +
                           Engine::LogText::Excerpt(text));
    }
}

// Returns none for a message that should not be kept: refused id, already seen, no triggers, or
// its market app is already installed. Missing or wrongly typed required members throw instead, so
// callers need a try block.
std::optional<ServerNotificationCenter::Notification> ServerNotificationCenter::ParseNotification(const Json& object) const {
    Notification n;
    n.identifier = object.at("_id").get<std::string>();
    if (!IsValidIdentifier(n.identifier)) {
        Engine::Log::Error("ServerNotificationCenter: refused notification id " + Engine::LogText::Excerpt(n.identifier));
        return std::nullopt;
    }
    if (std::find(alreadySeenNotifications.begin(), alreadySeenNotifications.end(), n.identifier) !=
        alreadySeenNotifications.end())
        return std::nullopt;
    // Two layouts are accepted. "appear_after" lists triggers as plain strings and starts counting
    // at zero; "actions" is the layout Pack writes, which also carries the progress made so far.
    // If both are present, "appear_after" wins.
    if (auto after = object.find("appear_after"); after != object.end()) {
        for (auto& entry : *after) {
            const std::string trigger = entry.get<std::string>();
            ClientAction action{trigger, 0, 0};
            // Only the last underscore splits the count off, so names may contain underscores:
            // "level_end_3" becomes "level_end" with a count of 3. In "level_end" the tail "end"
            // is no number, so the whole string stays the name with a count of 0, which is due at
            // the first trigger.
            auto underscore = trigger.rfind('_');
            if (underscore != std::string::npos) {
                if (auto count = ParseCount(trigger.substr(underscore + 1))) {
                    action.name = trigger.substr(0, underscore);
                    action.attemptCount = *count;
                }
            }
            n.actions.push_back(std::move(action));
        }
    } else if (auto actions = object.find("actions"); actions != object.end()) {
        for (auto& entry : *actions) {
            if (!entry.is_object()) continue;
            ClientAction action;
            action.name = entry.at("name").get<std::string>();
            auto needed = ConvertCount(entry, "launchCount");
            auto current = ConvertCount(entry, "currentLaunchCount");
            action.attemptCount = needed.value_or(0);
            // Saved progress is used only together with a readable launchCount; otherwise both
            // counters start at 0.
            action.currentAttemptCount = needed ? current.value_or(0) : 0;
            n.actions.push_back(std::move(action));
        }
    }
    // Without a trigger TryShowAlert could never pick this message.
    if (n.actions.empty()) return std::nullopt;
    const Json& ok = object.at("ok_button");
    n.okTitle = ok.at("title").get<std::string>();
    // A missing or non-text action isn't an error; okAction stays empty and is still passed to
    // AnalyzeURL.
    if (auto link = ok.find("action"); link != ok.end() && link->is_string()) n.okAction = link->get<std::string>();
    n.cancelTitle = object.at("cancel_button").at("title").get<std::string>();
    n.title = NullableText(object, "title");
    n.text = NullableText(object, "text");

    std::string updated;
    bool isMarket = false;
    const auto* app = Apps::AppIds::Instance().AnalyzeURL(n.okAction, updated, isMarket);
    if (app && isMarket) {
        // An advert for an app the user already has is dropped. As cached messages also go through
        // here, one saved earlier disappears at the next start after the app is installed.
        if (app->IsInstalled()) return std::nullopt;
        // OnButton searches by title and then by name, which matches this fallback.
        n.appTitle = app->Title.value_or(app->Name);
    }
    n.okAction = updated;
    return n;
}

// Must stay readable by ParseNotification, with the same member names. appTitle is left out
// because parsing works it out again from the action address.
Json ServerNotificationCenter::Pack(const Notification& n) {
    Json actions = Json::array();
    for (auto& a : n.actions)
        actions.push_back(Json{{"name", a.name}, {"launchCount", a.attemptCount}, {"currentLaunchCount", a.currentAttemptCount}});
    return Json{{"_id", n.identifier},
                {"title", n.title},
                {"text", n.text},
                {"actions", actions},
                {"ok_button", {{"title", n.okTitle}, {"action", n.okAction}}},
                {"cancel_button", {{"title", n.cancelTitle}}}};
}

void ServerNotificationCenter::SaveNotifications() {
    std::string text;
    try {
        // The whole list is packed before anything is written, so a failure in packing doesn't
        // touch the existing file.
        Json list = Json::array();
        for (auto& n : notifications) list.push_back(Pack(n));
        text = Json{{"notifications", list}}.dump();
    } catch (const std::exception&) {
        Engine::Log::Error("ServerNotificationCenter: can't pack notifications");
        return;
    }
    if (!Utils::WriteAllTextSafe(CachePath(notificationsFileName), text))
        Engine::Log::Error("ServerNotificationCenter: can't write notifications");
}

void ServerNotificationCenter::RequestNotifications() {
    const std::string name = "active-message-" + applicationIdentifier;
    // The prefixed name is checked as a whole, since it serves both as the last part of the
    // address and as the cache file name.
    if (!IsValidIdentifier(name)) {
        Engine::Log::Error("ServerNotificationCenter: refused application id " + Engine::LogText::Excerpt(applicationIdentifier));
        return;
    }
    const std::string url = Address(name), path = CachePath(name);
    std::weak_ptr<ServerNotificationCenter*> self = _self;
    DownloadFile::LoadWithEtag(url, path, [self, url, path](DownloadFile::DownloadStatus status) {
        auto alive = self.lock();
        // _self is owned by the center, so the lock fails once the center is gone and the raw
        // pointer inside is not touched.
        if (!alive) return;
        ServerNotificationCenter& center = **alive;
        // Only these two statuses stop here. An unchanged list (NotModified) goes on to the cached
        // copy, so a message whose download failed earlier is requested again.
        if (status == DownloadFile::DownloadStatus::LoadingError || status == DownloadFile::DownloadStatus::WriteError) {
            Engine::Log::Error(std::string("ServerNotificationCenter: can't load active notification identifier from server ") +
                               ToString(status) + "\n" + url + "\n" + path);
            return;
        }
        auto text = Utils::ReadAllTextSafe(path);
        if (!text) {
            Engine::Log::Error("ServerNotificationCenter: can't load active notification identifier");
            return;
        }
        auto json = ParseText(*text);
        if (!json || !json->is_object()) {
            Engine::Log::Error("ServerNotificationCenter: can't parse active notification identifier\n" +
                               Engine::LogText::Excerpt(*text));
            return;
        }
        auto ids = json->find("current_ids");
        if (ids == json->end() || !ids->is_array()) {
            Engine::Log::Error("ServerNotificationCenter: wrong active notification identifier\n" + Engine::LogText::Excerpt(*text));
            return;
        }
        for (auto& entry : *ids) {
            // One unusable entry is skipped without giving up the rest of the list.
            if (!entry.is_string()) continue;
            const std::string id = entry.get<std::string>();
            if (id.empty()) continue;
            if (!IsValidIdentifier(id)) {
                Engine::Log::Error("ServerNotificationCenter: refused notification id " + Engine::LogText::Excerpt(id));
                continue;
            }
            // Pending and seen messages are both skipped, so neither is fetched again.
            auto known = [&](const Notification& n) { return n.identifier == id; };
            if (std::any_of(center.notifications.begin(), center.notifications.end(), known)) continue;
            auto& seen = center.alreadySeenNotifications;
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
            center.DownloadNotification(id);
        }
    });
}

void ServerNotificationCenter::DownloadNotification(const std::string& id) {
    const std::string url = Address(id), path = CachePath("action-" + id);
    std::weak_ptr<ServerNotificationCenter*> self = _self;
    DownloadFile::LoadWithEtag(url, path, [self, id, url, path](DownloadFile::DownloadStatus status) {
        auto alive = self.lock();
        if (!alive) return;
        // Only a fresh file is parsed. NotModified is passed over without a log entry, as it is
        // not a failure.
        if (status == DownloadFile::DownloadStatus::Complete)
            (*alive)->LoadNotification(id);
        else if (status != DownloadFile::DownloadStatus::NotModified)
            Engine::Log::Error(std::string("ServerNotificationCenter: can't load notification from server ") + ToString(status) +
                               "\n" + url + "\n" + path);
    });
}

// Call once for each occurrence of a trigger, because the call itself advances the counters.
// Returns true only if the handler accepted an alert.
bool ServerNotificationCenter::TryShowAlert(const std::string& identifier, const NotificationAction& handler) {
    // This comes before the counting, so triggers that arrive after an alert was shown, or without
    // a handler, leave the counters unchanged.
    if (alreadyShow || !handler) return false;
    std::optional<size_t> chosen;
    bool counted = false;
    // The loop goes on after a message is chosen, so that every message waiting for this trigger
    // is counted; the earliest due one in the list wins. With an attemptCount of 3, the first and
    // second calls only count and the third makes it due.
    for (size_t i = 0; i < notifications.size(); ++i) {
        auto& actions = notifications[i].actions;
        auto action = std::find_if(actions.begin(), actions.end(), [&](const ClientAction& a) { return a.name == identifier; });
        if (action == actions.end()) continue;
        ++action->currentAttemptCount;
        counted = true;
        if (!chosen && action->currentAttemptCount >= action->attemptCount) chosen = i;
    }
    // Saved before the handler runs, so progress survives a restart even when nothing is shown.
    if (counted) SaveNotifications();
    if (!chosen) return false;

    // A copy, not a reference: completion leads to OnButton, which erases the entry from the list,
    // possibly while the handler is still running. The lambda holds its own copy for the same
    // reason.
    const Notification notification = notifications[*chosen];
    std::weak_ptr<ServerNotificationCenter*> self = _self;
    auto completion = [self, notification](const std::string& button) {
        if (auto alive = self.lock()) (*alive)->OnButton(notification, button);
    };
    // Title and text go through localization here, while the button titles are passed on as they
    // were received.
    const bool shown = handler(identifier, Localization::Localize(notification.title), Localization::Localize(notification.text),
                               notification.okTitle, notification.cancelTitle, completion);
    // A refused alert leaves the message unseen with its counter, for the next trigger.
    if (!shown) return false;
    alreadyShow = true;
    // Marked as seen when shown, not when answered. If the program ends before a button is
    // pressed, the message is still in the saved list, but ParseNotification drops it at the next
    // start.
    UpdateAlreadySeenNotifications(notification.identifier);
    return true;
}

// Any button removes the message from the list; only "ButtonOk" opens something first.
void ServerNotificationCenter::OnButton(const Notification& notification, const std::string& button) {
    if (button == "ButtonOk") {
        Analytics::LogEvent("ServerNotification", "OpenURL", notification.okAction, false);
        const Apps::AppInfo* app = nullptr;
        // appTitle is set only for market links to a recognized app. If that app can't be found
        // now, or has no bundle identifier, the stored address is opened as an ordinary link.
        if (!notification.appTitle.empty()) {
            auto& ids = Apps::AppIds::Instance();
            app = ids.AppByTitle(notification.appTitle);
            if (!app) app = ids.AppByName(notification.appTitle);
        }
        if (app && !app->BundleIdentifier.empty())
            Market::OpenMarket(app->BundleIdentifier, true, AppIdentifier::ApplicationIdentifier(), "sn-" + notification.identifier,
                               false);
        else
            ExternalLink::Open(notification.okAction, "ServerNotificationCenter");
    }
    alreadyShow = true;
    auto same = [&](const Notification& n) { return n.identifier == notification.identifier; };
    // Matched by identifier rather than position, as downloads may have changed the list while the
    // alert was open. Saving afterwards keeps the message out of the next start.
    notifications.erase(std::remove_if(notifications.begin(), notifications.end(), same), notifications.end());
    SaveNotifications();
}

}  // namespace Tarq::Service
