/*
 * Keeps the list of scheduled local notifications in step with the platform that fires them. The
 * list lives in a map by id, is loaded from a JSON file on first use, and is then completed with
 * what the platform still holds. Changes go through one routine, which compares notifications by
 * their values, asks the platform for new ones, saves the file and only then cancels the old ones.
 * The id counter is kept in the preferences and outlives any one service object. Public calls load
 * the store first, as the inner helpers use the map without checking it.
 */
#include "services/NotificationScript.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unordered_map>

#include "engine/core/JsonText.h"
#include "engine/core/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/Log.h"
#include "framework/AppIdentifier.h"
#include "framework/PlayerPrefsEx.h"
#include "framework/Utils.h"

namespace Tarq {

// Defined next to the event pools in NotificationRegistration.cpp.
void ResetPoolsForTesting();

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::NotificationCenter;
using json = nlohmann::json;
using LocalNotification = NotificationScript::LocalNotification;

// Stays empty until someone assigns it; FireDateFromJd checks for that before calling.
NotificationScript::ConverJDToUTCDelegate NotificationScript::ConvertJDToUTC;

namespace {

// The last id given out. Empty until it is read from the preferences, and shared by successive
// service objects in the same run.
std::optional<int32_t> localNotificationId;

// Compact JSON in ASCII: quote, backslash and the five control escapes as such, every other
// character outside 32..126 as \u with four lower-case hexadecimal digits.
std::string AsciiJson(const nlohmann::ordered_json& value) {
    // Malformed UTF-8 is replaced instead of making dump throw, so one bad text cannot stop the
    // whole save.
    return value.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

// The JSON object sorts its keys, so equal maps give equal text: b=2, a=1 becomes
// {"a":"1","b":"2"}. Characters outside ASCII are kept as they are.
std::string CompactJson(const LocalNotification::UserInfoMap& info) {
    json object = json::object();
    for (const auto& [k, v] : info) object[k] = v;
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Depends on the order of the calls, so the same text counts differently as a title than as a
// body.
void HashCombine(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

size_t HashText(const std::optional<std::string>& s) { return s ? std::hash<std::string>{}(*s) : 0x51ed27u; }

}  // namespace

// ---- NotificationEventArgs ----

NotificationEventArgs NotificationEventArgs::FromText(const std::string& text) {
    NotificationEventArgs args;
    // The raw text is kept even when it does not parse; dict is filled only from a JSON object.
    // The text [1], for example, arrives in Json alone.
    args.Json = text;
    json parsed = Engine::JsonText::TryParse<json>(text);
    if (!parsed.is_discarded() && parsed.is_object()) args.dict = std::move(parsed);
    return args;
}

// Goes the other way from FromText: the map is given and its text is derived, with malformed UTF-8
// replaced.
NotificationEventArgs NotificationEventArgs::FromMap(const json& map) {
    NotificationEventArgs args;
    args.dict = map;
    args.Json = map.dump(-1, ' ', false, json::error_handler_t::replace);
    return args;
}

// ---- LocalNotification ----

LocalNotification::LocalNotification(int32_t id, DateTime fireDate, std::optional<std::string> alertBody,
                                     std::optional<std::string> title, std::optional<UserInfoMap> userInfo)
    : Id(id),
      FireDate(fireDate),
      AlertBody(std::move(alertBody)),
      Title(std::move(title)),
      UserInfo(userInfo ? std::move(*userInfo) : UserInfoMap{}) {}

// Id 0 stands for "no id yet"; scheduling then draws one from the counter.
LocalNotification::LocalNotification(DateTime fireDate, std::optional<std::string> alertBody,
                                     std::optional<std::string> title, std::optional<UserInfoMap> userInfo)
    : LocalNotification(0, fireDate, std::move(alertBody), std::move(title), std::move(userInfo)) {}

// The identity covers date, title, body and user info but leaves out the id, so the same
// notification under two ids compares equal. The hash is worked out once here, from the same
// values that operator== compares.
LocalNotification::ValuesIdentity::ValuesIdentity(const LocalNotification& n)
    : _fireTicks(n.FireDate.Ticks()), _title(n.Title), _alertBody(n.AlertBody), _userInfo(n.UserInfo.begin(), n.UserInfo.end()) {
    size_t h = std::hash<int64_t>{}(_fireTicks);
    HashCombine(h, HashText(_title));
    HashCombine(h, HashText(_alertBody));
    for (const auto& [k, v] : _userInfo) {
        HashCombine(h, std::hash<std::string>{}(k));
        HashCombine(h, std::hash<std::string>{}(v));
    }
    _hashCode = h;
}

bool LocalNotification::ValuesIdentity::operator==(const ValuesIdentity& other) const {
    return _fireTicks == other._fireTicks && _title == other._title && _alertBody == other._alertBody &&
           _userInfo == other._userInfo;
}

std::string LocalNotification::ToString() const {
    return "LocalNotification: " + std::to_string(Id) + "\nDate: " + std::to_string(FireDate.Ticks()) + "\n" +
           "title: " + Title.value_or("") + "\nbody: " + AlertBody.value_or("") + "\nuserInfo: " + CompactJson(UserInfo);
}

// Writes the keys that Parse reads. User info goes in as JSON text inside the JSON, and an absent
// title becomes empty text, so it is read back as empty and not as absent.
nlohmann::ordered_json LocalNotification::ToDictionary() const {
    nlohmann::ordered_json element;
    element["id"] = Id;
    element["fireDateTicks"] = FireDate.Ticks();
    element["alertBody"] = AlertBody.value_or("");
    element["title"] = Title.value_or("");
    element["userInfoJson"] = CompactJson(UserInfo);
    return element;
}

std::optional<DateTime> LocalNotification::FireDateFromJd(double jd) {
    // Without a converter there is no date, and Parse then rejects the entry.
    if (!NotificationScript::ConvertJDToUTC) {
        Engine::Log::Error("NotificationScript.LocalNotification.FireDateFromJd: ConvertJDToUTC is null");
        return std::nullopt;
    }
    return NotificationScript::ConvertJDToUTC(jd);
}

// Returns null for an entry that cannot be used: not an object, no id, no body text or no valid
// date. The loader skips such entries and keeps the rest.
std::shared_ptr<LocalNotification> LocalNotification::Parse(const json& element) {
    if (!element.is_object()) return nullptr;
    auto id = NotificationScript::GetValue<int64_t>(&element, "id");
    if (!id) return nullptr;
    auto body = NotificationScript::GetString(&element, "alertBody");
    if (!body || body->empty()) return nullptr;
    std::optional<DateTime> fireDate;
    if (auto ticks = NotificationScript::GetValue<int64_t>(&element, "fireDateTicks"))
        fireDate = NotificationScript::UtcDateTimeFromTicks(*ticks);
    // A jd value takes precedence over ticks, even when its conversion gives no date: an entry
    // with both and no converter set is rejected.
    if (auto jd = NotificationScript::GetValue<double>(&element, "jd")) fireDate = FireDateFromJd(*jd);
    if (!fireDate) return nullptr;
    auto title = NotificationScript::GetString(&element, "title");
    UserInfoMap info;
    if (auto text = NotificationScript::GetString(&element, "userInfoJson")) {
        json parsed = Engine::JsonText::TryParse<json>(*text);
        if (!parsed.is_discarded() && parsed.is_object()) {
            for (const auto& [k, v] : parsed.items()) {
                if (v.is_string()) {
                    info[k] = v.get<std::string>();
                } else if (v.is_null()) {
                    info[k] = "";  // never written by this system; kept as an empty text
                } else {
                    // User info holds only texts, so other values are kept as their JSON form: the
                    // number 5 becomes "5".
                    info[k] = v.dump(-1, ' ', false, json::error_handler_t::replace);
                }
            }
        }
    }
    return std::make_shared<LocalNotification>(static_cast<int32_t>(*id), *fireDate, std::move(body), std::move(title),
                                               std::move(info));
}

// ---- static helpers ----

std::optional<DateTime> NotificationScript::UtcDateTimeFromTicks(int64_t ticks) {
    try {
        // Ticks outside the range of DateTime are answered with no value, so a damaged entry is
        // dropped and does not end the load.
        return DateTime(ticks, DateTimeKind::Utc);
    } catch (const std::exception& e) {
        Engine::Log::Error("NotificationScript.UtcDateTimeFromTicks: error: " + std::to_string(ticks) + " " + e.what());
        return std::nullopt;
    }
}

// Does not convert: a number under the key counts as missing, just like a null map, an empty key
// or a map that is not an object.
std::optional<std::string> NotificationScript::GetString(const json* map, const std::string& key) {
    if (!map || key.empty() || !map->is_object()) return std::nullopt;
    auto it = map->find(key);
    if (it == map->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool NotificationScript::FileExists(const std::string& path) {
    try {
        return Utils::IsFileExists(path);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("NotificationScript.FileExists: error: ") + e.what());
        // A failed check counts as no file, so loading goes on with an empty store.
        return false;
    }
}

std::string NotificationScript::CombineLocalNotificationsPath() {
    return Engine::Application::persistentDataPath() + "/" + StoreFileName;
}

// ---- the store ----

void NotificationScript::InsertNotification(const LocalNotificationPtr& n) {
    (*_idToLocalNotification)[n->Id] = n;
    // The list handed out to callers is rebuilt on the next request, not on each change.
    _localNotificationsListNeedsUpdate = true;
}

void NotificationScript::RemoveNotification(int32_t id) {
    // Removing an unknown id changes nothing and leaves the cached list valid.
    if (_idToLocalNotification->erase(id)) _localNotificationsListNeedsUpdate = true;
}

void NotificationScript::LoadLocalNotifications() {
    if (_idToLocalNotification) return;
    // Created before the file is looked at: a missing, empty or damaged file thus leaves an empty
    // store, while a null map keeps meaning "not loaded yet".
    _idToLocalNotification = std::make_unique<std::map<int32_t, LocalNotificationPtr>>();
    _localNotificationsListNeedsUpdate = true;
    std::string path = CombineLocalNotificationsPath();
    if (!FileExists(path)) return;
    auto text = Utils::ReadAllTextSafe(path);
    if (!text || text->empty()) return;
    json list = Engine::JsonText::TryParse<json>(*text);
    if (list.is_discarded() || !list.is_array()) return;
    for (const auto& element : list) {
        if (auto n = LocalNotification::Parse(element)) InsertNotification(n);
    }
}

void NotificationScript::AdoptPlatformNotifications() {
    // The platform is handed a notification before this list is saved: a run killed in between
    // leaves one the platform will deliver but the list does not know, which would be scheduled
    // again (and fire twice). It is taken in under the platform's id, with the values it carries.
    bool adopted = false;
    for (const auto& p : NotificationCenter::Scheduled()) {
        // For an id known to both sides, the stored version is kept.
        if (_idToLocalNotification->contains(p.id)) continue;
        LocalNotification::UserInfoMap info;
        if (p.intentData) {
            const json data = Engine::JsonText::TryParse<json>(*p.intentData);
            // Text that does not parse is not an object either, so the notification is still taken
            // in, with empty user info.
            if (data.is_object())
                for (const auto& [key, value] : data.items()) info[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
        // The platform works in local time and the store in UTC; scheduling makes the opposite
        // conversion.
        InsertNotification(std::make_shared<LocalNotification>(p.id, p.fireTime.ToUniversalTime(), p.text, p.title,
                                                               std::move(info)));
        adopted = true;
    }
    if (!adopted) return;
    Engine::Log::Info("NotificationScript.InitLocalNotificationsData: took in the platform's notifications the list had lost");
    SaveLocalNotifications();
}

// Drops what is due before writing, so the file lists only notifications still to come. One whose
// date equals the present moment counts as fired. The map must exist already.
void NotificationScript::SaveLocalNotifications() {
    DateTime now = DateTime::UtcNow();
    // Ids are collected first, since erasing inside the loop would invalidate its iterator.
    std::vector<int32_t> fired;
    for (const auto& [id, n] : *_idToLocalNotification) {
        if (!(n->FireDate > now)) fired.push_back(id);
    }
    for (int32_t id : fired) RemoveNotification(id);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [id, n] : *_idToLocalNotification) list.push_back(n->ToDictionary());
    std::string text = AsciiJson(list);
    // Replaced whole, so a crash while writing never leaves half a store.
    if (!Engine::AtomicFile::Write(CombineLocalNotificationsPath(), text))
        Engine::Log::Error("NotificationScript.SaveLocalNotifications: cannot write " + CombineLocalNotificationsPath());
}

// The map doubles as the "already done" mark, so later calls cost nothing. Loading must come
// before adopting, which compares the platform's ids with the map.
void NotificationScript::InitLocalNotificationsData() {
    if (_idToLocalNotification) return;
    LoadLocalNotifications();
    AdoptPlatformNotifications();
    // A second service object in the same run keeps the counter already in memory.
    if (!localNotificationId) {
        localNotificationId = PlayerPrefsEx::GetInt(LocalNotificationIdKey, 0);
        PlayerPrefsEx::SetInt(LocalNotificationIdKey, *localNotificationId);
        PlayerPrefsEx::Save();
    }
    Engine::Log::Info("NotificationScript.InitLocalNotificationsData: " + std::to_string(_idToLocalNotification->size()) +
                      " id: " + std::to_string(*localNotificationId));
}

// Adds one and wraps below 1000000000: 41 is followed by 42, and 999999999 by 0. The sum is made
// in 64 bits. The new value is saved before it is returned, so a run killed right afterwards does
// not hand out the same id again.
int32_t NotificationScript::NextLocalNotificationId() {
    int32_t last = localNotificationId.value_or(PlayerPrefsEx::GetInt(LocalNotificationIdKey, 0));
    int32_t id = static_cast<int32_t>((static_cast<int64_t>(last) + 1) % 1000000000);
    localNotificationId = id;
    PlayerPrefsEx::SetInt(LocalNotificationIdKey, id);
    PlayerPrefsEx::Save();
    return id;
}

// Ordered by id, as the map is. The result refers to a member that is refilled in place after a
// change, so a caller that wants to keep it must copy it.
const NotificationScript::NotificationList& NotificationScript::ScheduledLocalNotifications() {
    InitLocalNotificationsData();
    if (_localNotificationsListNeedsUpdate) {
        _localNotifications.clear();
        for (const auto& [id, n] : *_idToLocalNotification) _localNotifications.push_back(n);
        _localNotificationsListNeedsUpdate = false;
    }
    return _localNotifications;
}

NotificationScript::LocalNotificationPtr NotificationScript::GetScheduledLocalNotification(int32_t id) {
    InitLocalNotificationsData();
    auto it = _idToLocalNotification->find(id);
    // Null when the id is unknown. Otherwise this is the stored object itself, so changes to it
    // show in the store.
    return it == _idToLocalNotification->end() ? nullptr : it->second;
}

void NotificationScript::ScheduleLocalNotifications(const NotificationList& list) {
    CancelAndScheduleLocalNotifications(nullptr, &list, false);
}

void NotificationScript::CancelLocalNotifications(const NotificationList& list) {
    CancelAndScheduleLocalNotifications(&list, nullptr, false);
}

namespace {

struct IdentityHash {
    size_t operator()(const LocalNotification::ValuesIdentity& i) const { return i.GetHashCode(); }
};

}  // namespace

// Carries out cancellations and new notifications in one go. Unless force is set, what is already
// scheduled with the same values is left alone: with A stored as id 5, cancelling A and scheduling
// an equal A touches neither platform nor file, and the new object just receives id 5. With force
// the comparison is skipped and both lists are carried out as given.
void NotificationScript::CancelAndScheduleLocalNotifications(const NotificationList* toCancelIn,
                                                             const NotificationList* toScheduleIn, bool force) {
    InitLocalNotificationsData();
    // Works on copies: the null entries are erased from them, and a caller may pass the service's
    // own cached list.
    NotificationList toCancel = toCancelIn ? *toCancelIn : NotificationList{};
    NotificationList toSchedule = toScheduleIn ? *toScheduleIn : NotificationList{};
    std::erase(toCancel, nullptr);
    std::erase(toSchedule, nullptr);
    if (!force) {
        // Kept in first-seen order; a later equal notification replaces the earlier one.
        std::vector<std::pair<LocalNotification::ValuesIdentity, LocalNotificationPtr>> wanted;
        for (const auto& n : toSchedule) {
            auto identity = n->Identity();
            auto it = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == identity; });
            if (it == wanted.end()) {
                wanted.emplace_back(identity, n);
            } else {
                // Takes the earlier one's place in the order: A1, B, A2 with equal A values gives
                // A2, B.
                it->second = n;
            }
        }
        NotificationList cancelList;
        for (const auto& c : toCancel) {
            auto stored = _idToLocalNotification->find(c->Id);
            if (stored == _idToLocalNotification->end()) continue;
            auto identity = stored->second->Identity();
            // The stored values decide, not those of the object passed in. A notification that is
            // wanted again stays scheduled.
            if (std::any_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == identity; })) continue;
            cancelList.push_back(c);
        }
        NotificationList scheduleList;
        if (!wanted.empty()) {
            std::unordered_map<LocalNotification::ValuesIdentity, LocalNotificationPtr, IdentityHash> storedByIdentity;
            // If several stored notifications share the same values, the one with the highest id
            // remains, as the map runs in ascending order.
            for (const auto& [id, n] : *_idToLocalNotification) storedByIdentity[n->Identity()] = n;
            for (const auto& [identity, n] : wanted) {
                auto it = storedByIdentity.find(identity);
                if (it != storedByIdentity.end()) {
                    // Nothing is sent for this one, but the caller's object learns the id it can
                    // later be cancelled by.
                    n->Id = it->second->Id;
                } else {
                    scheduleList.push_back(n);
                }
            }
        }
        toCancel = std::move(cancelList);
        toSchedule = std::move(scheduleList);
    }
    // The platform is told of new notifications first, then the list is saved once, then the
    // platform lets go of the cancelled ones: at every point of the way the platform holds all
    // the list does (and maybe more), so a run killed on the way leaves only notifications the
    // platform holds and the list lacks, which the next start takes in (InitLocalNotificationsData).
    // The other way round, the list would keep one that never fires.
    NotificationList cancelled;
    // Resolves each request to the stored object by id; unknown ids and repeats fall away.
    for (const auto& c : toCancel)
        if (auto stored = _idToLocalNotification->find(c->Id); stored != _idToLocalNotification->end())
            if (std::find(cancelled.begin(), cancelled.end(), stored->second) == cancelled.end())
                cancelled.push_back(stored->second);
    auto isCancelled = [&cancelled](int32_t id) {
        return std::any_of(cancelled.begin(), cancelled.end(), [id](const auto& c) { return c->Id == id; });
    };
    bool changed = false;
    for (const auto& n : toSchedule) {
        if (n->Id <= 0) {
            // A new notification: after the counter has wrapped, ids still held (the cancelled
            // ones too, still on the platform) are passed over.
            n->Id = NextLocalNotificationId();
            // The number of tries exceeds the number of stored ids, so a free id is found before
            // the limit ends the search.
            for (size_t tries = 0; _idToLocalNotification->contains(n->Id) && tries <= _idToLocalNotification->size(); ++tries)
                n->Id = NextLocalNotificationId();
        } else if (isCancelled(n->Id)) {
            // Its own id given back: it replaces the cancelled one on the platform, which is then
            // not cancelled.
            if (ScheduleLocalNotificationImplementation(n)) {
                // Taken off the cancel list, or the loops below would remove the replacement from
                // the store and the platform. For example, cancelling id 7 and scheduling new text
                // under id 7 leaves just the new text.
                std::erase_if(cancelled, [&n](const auto& c) { return c->Id == n->Id; });
                InsertNotification(n);
                changed = true;
            }
            continue;
        }
        // An id that is stored and not being cancelled is left untouched; to change such a
        // notification, cancel it in the same call.
        if (_idToLocalNotification->contains(n->Id)) continue;
        if (ScheduleLocalNotificationImplementation(n)) {
            InsertNotification(n);
            changed = true;
        }
    }
    // Removal precedes the save, so the written file no longer names the cancelled ones. A call
    // that changed nothing skips the write.
    for (const auto& c : cancelled) RemoveNotification(c->Id);
    if (changed || !cancelled.empty()) SaveLocalNotifications();
    for (const auto& c : cancelled) CancelLocalNotificationImplementation(c);
}

// ---- platform ----

NotificationCenter::Channel NotificationScript::NotificationChannel(const LocalNotification::UserInfoMap* userInfo) {
    auto lookup = [userInfo](const char* key) -> std::optional<std::string> {
        if (!userInfo) return std::nullopt;
        auto it = userInfo->find(key);
        if (it == userInfo->end()) return std::nullopt;
        return it->second;
    };
    std::string sound = lookup("sound_name").value_or("");
    if (!sound.empty()) sound = std::filesystem::path(sound).stem().string();
    std::string key = sound.empty() ? MainChannelId : sound;
    // The first registration for a sound decides: a later notification with the same sound but
    // another channel_name gets the channel already cached.
    if (auto it = _androidChannels.find(key); it != _androidChannels.end()) return it->second;
    NotificationCenter::Channel channel;
    channel.id = AppIdentifier::ApplicationIdentifier() + "-" + key;
    channel.name = lookup("channel_name").value_or("General");
    channel.description = lookup("channel_description").value_or("General");
    channel.importance = 4;
    if (!sound.empty()) channel.soundName = sound;
    channel.lockScreenVisibility = 0;
    NotificationCenter::RegisterChannel(channel);
    _androidChannels[key] = channel;
    return channel;
}

// False means only that there was no notification; the result does not tell whether the platform
// accepted it.
bool NotificationScript::ScheduleLocalNotificationImplementation(const LocalNotificationPtr& notification) {
    if (!notification) return false;
    auto channel = NotificationChannel(&notification->UserInfo);
    NotificationCenter::Notification n;
    n.title = notification->Title.value_or("");
    n.text = notification->AlertBody.value_or("");
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTime = notification->FireDate.ToLocalTime();
    n.autoCancel = true;
    // The user info travels with the notification. It comes back when the user taps it, and again
    // when AdoptPlatformNotifications has to rebuild a lost entry.
    n.intentData = CompactJson(notification->UserInfo);
    // The explicit id is the link between both sides: cancelling and adopting look notifications
    // up by it.
    NotificationCenter::SendNotificationWithExplicitID(n, channel.id, notification->Id);
    return true;
}

bool NotificationScript::CancelLocalNotificationImplementation(const LocalNotificationPtr& notification) {
    if (!notification) return false;
    NotificationCenter::CancelScheduledNotification(notification->Id);
    return true;
}

// These values outlive the service object, so without a reset one test's counter, waiting events
// and converter would reach the next. The counter saved in the preferences is not touched.
void NotificationScript::ResetStaticsForTesting() {
    localNotificationId.reset();
    ResetPoolsForTesting();
    ConvertJDToUTC = nullptr;
}

}  // namespace Tarq
