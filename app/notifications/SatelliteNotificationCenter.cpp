/*
 * Keeps reminders of satellite passes in step between the platform's notification service, a JSON
 * file of the user's own on and off choices, and an automatic search for visible passes.
 * Construction reads the service's reminders, then the file, and brings the service to the
 * choices. The automatic run searches a slice per frame, then replaces the automatic reminders in
 * one go. Scheduling and cancelling update _scheduledNotifications, raise SubscriptionChanged and
 * hand the service one batch. Manual choices reach the disk before the service and outrank the
 * automatic run.
 */
#include "app/notifications/SatelliteNotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app/core/ZandrelObjects.h"
#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DamagedFile.h"
#include "engine/text/TimeZone.h"
#include "framework/DateTimeFormatter.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Utils.h"
#include "math/TimeUtils.h"
#include "satellites/Satellite.h"
#include "sky/IObjects.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/TimeManager.h"

namespace Tarq::Zandrel {

using Sky::Appearance;
using LocalNotification = NotificationScript::LocalNotification;
using Json = nlohmann::json;

namespace {

using Notification = SatelliteNotificationCenter::Notification;
using Notifications = SatelliteNotificationCenter::Notifications;

// Compares with the tolerant operator==, so a pass computed twice with slightly different times
// counts as one. An ordered or hashed set could not look up by such an equality, hence the linear
// search.
bool Contains(const Notifications& set, const Notification& n) {
    return std::find(set.begin(), set.end(), n) != set.end();
}
// True only when the list changed; the manual paths use that to decide whether the file has to be
// written.
bool Insert(Notifications& set, const Notification& n) {
    if (Contains(set, n)) return false;
    set.push_back(n);
    return true;
}
void Remove(Notifications& set, const Notification& n) {
    set.erase(std::remove(set.begin(), set.end(), n), set.end());
}

// "Now" of the reminders is the sky's clock, as for the passes the panels show: a run pinned to
// a date reminds of that date's passes.
double NowJD() { return Sky::TimeManager::Instance().JD(); }
// The names cross here: the sky's clock is TimeManager's JD(), the device's is its NowJD(). The
// two part when the sky is pinned to another date.
double DeviceNowJD() { return Sky::TimeManager::Instance().NowJD(); }

// "2026-12-30 23:31 (UTC+07:00, Asia/Novosibirsk)": a date on the device's clock and zone.
std::string LocalText(double JD) {
    const Engine::DateTime local = TimeUtils::LocalDate(JD);
    const float zone = TimeUtils::LocalZoneHour(JD);
    // The sign is printed apart from the size, so a zone of -0.5 hours gives 30 minutes and
    // "-00:30"; the whole hours alone would lose the minus.
    const int minutes = static_cast<int>(std::lround(std::abs(zone) * 60));
    char b[96];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d (UTC%c%02d:%02d", local.Year(), local.Month(), local.Day(),
                  local.Hour(), local.Minute(), zone < 0 ? '-' : '+', minutes / 60, minutes % 60);
    const auto device = Engine::TimeZone::Local();
    return std::string(b) + (device && !device->Id().empty() ? ", " + device->Id() : std::string()) + ")";
}

NotificationScript* Service() { return NotificationScript::Instance(); }

// The search window per device quality: segment length (1/d day), segments, passes asked per
// segment and passes kept at most.
struct Segments {
    int d;
    int count;
    int asked;
    size_t kept;
};
// Searches 28/4 = 7 days in six-hour slices on the best devices, 24/8 = 3 days in three-hour
// slices at quality 5, and 36/12 = 3 days in two-hour slices below. One slice is worked per frame,
// so a shorter slice means less work at a time.
Segments SegmentsForQuality(int quality) {
    if (quality > 5) return {4, 28, 6, 32};
    if (quality == 5) return {8, 24, 3, 16};
    return {12, 36, 2, 16};
}

}  // namespace

// ---- Notification ------------------------------------------------------------------------------

bool Notification::operator==(const Notification& other) const {
    return SatelliteId == other.SatelliteId && Appearance.Equals(other.Appearance);
}

// Used both for the manual file and for the text carried inside each reminder. The four key names
// must stay as Parse() reads them, or saved choices and pending reminders are no longer
// recognised.
nlohmann::ordered_json Notification::ToDictionary() const {
    nlohmann::ordered_json d;
    d["satelliteId"] = static_cast<int64_t>(SatelliteId);
    // nlohmann writes a double in its shortest round-trip form and adds ".0" to a whole number.
    d["rise"] = Appearance.rise;
    d["set"] = Appearance.set;
    d["max"] = Appearance.max;
    return d;
}

std::string Notification::ToString() const { return ToDictionary().dump(); }

std::optional<Notification> Notification::Parse(const Json& element) {
    auto id = NotificationScript::GetValue<int64_t>(&element, "satelliteId");
    auto rise = NotificationScript::GetValue<double>(&element, "rise");
    auto set = NotificationScript::GetValue<double>(&element, "set");
    auto max = NotificationScript::GetValue<double>(&element, "max");
    if (!id || !rise || !set || !max) return std::nullopt;
    // Read as 64 bits and checked before narrowing: 4294967297 would otherwise become 1 and pass
    // for another satellite.
    if (*id < INT32_MIN || *id > INT32_MAX) return std::nullopt;
    return Notification(static_cast<int>(*id), Sky::Appearance(*rise, *set, *max));
}

std::optional<Notification> Notification::Parse(const std::string& text) {
    Json parsed = Engine::JsonText::TryParse(text);
    if (parsed.is_discarded()) return std::nullopt;
    return Parse(parsed);
}

// A notification without the key was not made by this centre. Callers take the empty result as
// "not ours" and leave that notification alone.
std::optional<Notification> Notification::Parse(const LocalNotification& local) {
    auto it = local.UserInfo.find(SatelliteNotificationCenter::NotificationKey);
    if (it == local.UserInfo.end()) return std::nullopt;
    return Parse(it->second);
}

// ---- Life ----------------------------------------------------------------------------------------

SatelliteNotificationCenter::SatelliteNotificationCenter() {
    // Held as a replaceable function. Until a SkyCore exists no pass counts as visible, so an
    // automatic run would choose none.
    IsAppearanceVisible = [](Sky::Satellite& sat, const Appearance& pass) {
        return SkyCore::Instance != nullptr && SkyCore::Instance->IsAppearanceVisible(sat, pass);
    };
    ZoneHour = [](double JD) { return TimeUtils::LocalZoneHour(JD); };
    // The order matters: reconciling compares the service's list with the file's two lists, so all
    // three must be loaded. The subscription comes last, when the lists its handler works on are
    // filled.
    LoadScheduledNotification();
    LoadManualNotifications();
    ReconcileManualNotifications();
    _shortTimeDelayUpdated = States::ShortTimeDelayUpdated().Subscribe(
        [this](float oldMinutes, float newMinutes) { OnShortTimeDelayUpdated(oldMinutes, newMinutes); });
}

SatelliteNotificationCenter::~SatelliteNotificationCenter() = default;

std::string SatelliteNotificationCenter::CombineManualNotificationsPath() {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / ManualFileName).string();
}

void SatelliteNotificationCenter::LoadScheduledNotification() {
    _scheduledNotifications.clear();
    // Insert() folds equal reminders into one entry, so the list holds each pass once even if the
    // service holds it twice.
    for (const auto& local : Service()->ScheduledLocalNotifications())
        if (local)
            if (auto n = Notification::Parse(*local)) Insert(_scheduledNotifications, *n);
}

void SatelliteNotificationCenter::LoadManualNotifications() {
    _manuallyScheduledNotifications.clear();
    _manuallyCanceledNotifications.clear();
    const std::string path = CombineManualNotificationsPath();
    std::error_code error;
    // A missing file is the normal state before the first manual choice and is passed over
    // silently; only a failed check is logged.
    if (!std::filesystem::exists(path, error)) {
        if (error) Engine::Log::Error("SatelliteNotificationCenter.FileExists: error: " + error.message());
        return;
    }
    auto text = Utils::ReadAllTextSafe(path);
    if (!text) {
        Engine::Log::Error("SatelliteNotificationCenter.ReadAllText: error: cannot read " + path);
        return;
    }
    // An empty file means no choices. It returns before the parser, which would call it damaged
    // and have it moved aside.
    if (text->empty()) return;
    std::string why;
    const bool whole = ReadManualNotifications(*text, _manuallyScheduledNotifications, _manuallyCanceledNotifications, &why);
    if (!whole) {
        // Kept aside before the next save replaces it; the choices read from it so far are kept.
        std::string moveError;
        const bool kept = Engine::DamagedFile::MoveAside(path, &moveError);
        Engine::Log::Error("SatelliteNotificationCenter.LoadManualNotifications: " + path + " is damaged (" + why +
                           "); " + std::to_string(_manuallyScheduledNotifications.size() +
                                                  _manuallyCanceledNotifications.size()) +
                           " whole entries were read" +
                           (kept ? "; it is kept as " + Engine::DamagedFile::AsideName(path)
                                 : "; it could not be kept aside: " + moveError));
    }
    Engine::Log::Info("SatelliteNotificationCenter.LoadManualNotifications: " +
                      std::to_string(_manuallyScheduledNotifications.size()) + " " +
                      std::to_string(_manuallyCanceledNotifications.size()));
}

// Returns false for a damaged text but leaves in the lists what could be read before the fault.
// Both lists are cleared first, so nothing from an earlier load stays. The reason is written only
// if why is given.
bool SatelliteNotificationCenter::ReadManualNotifications(std::string_view text, Notifications& scheduled,
                                                          Notifications& canceled, std::string* why) {
    scheduled.clear();
    canceled.clear();
    if (!Engine::JsonText::DepthWithin(text)) {
        if (why) *why = "nested too deep";
        return false;
    }
    // Read as a stream: every element whose object closed before a cut or a fault is kept. Each
    // list is searched through a set of its own, so a long file reads in linear time.
    struct Seen {
        Notifications& list;
        // Passes by satellite and by the 2e-5 day step of their rise, the tolerance of equality:
        // an equal pass lies in the same step or a neighbouring one.
        std::map<std::pair<int, long long>, std::vector<size_t>> steps;
        void Add(const Notification& n) {
            // Such a rise has no usable step number: converting NaN or a value too large for long
            // long is undefined. At the limit 1e12 / 2e-5 = 5e16 still fits. These entries fall
            // back to the linear search.
            if (!std::isfinite(n.Appearance.rise) || std::fabs(n.Appearance.rise) > 1e12) {
                if (!Contains(list, n)) list.push_back(n);
                return;
            }
            // A rise of 10.00003 falls in step 500001 and an equal one of 10.000045 in step
            // 500002, so looking in one step alone would miss the duplicate. The neighbours are
            // searched as well, and operator== decides.
            const auto step = static_cast<long long>(std::floor(n.Appearance.rise / 2e-5));
            for (long long s = step - 1; s <= step + 1; ++s)
                if (auto it = steps.find({n.SatelliteId, s}); it != steps.end())
                    for (size_t k : it->second)
                        if (list[k] == n) return;
            steps[{n.SatelliteId, step}].push_back(list.size());
            list.push_back(n);
        }
    };
    Seen seenScheduled{scheduled, {}}, seenCanceled{canceled, {}};
    Seen* current = nullptr;
    bool rootIsObject = false;
    // Depth counts the containers around the event. In {"Scheduled": [{...}]} the root opens at 0,
    // its key comes at 1 and the element closes at 2. Keys inside an element come at 3 and so do
    // not change the current list; an unknown key at 1 sets it to null and its elements are
    // skipped.
    auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 0 && event == Json::parse_event_t::object_start) rootIsObject = true;
        if (depth == 1 && event == Json::parse_event_t::key && parsed.is_string()) {
            const auto& key = parsed.get_ref<const std::string&>();
            current = key == "Scheduled" ? &seenScheduled : key == "Canceled" ? &seenCanceled : nullptr;
        }
        if (depth == 2 && event == Json::parse_event_t::object_end && current && rootIsObject) {
            if (auto n = Notification::Parse(parsed)) current->Add(*n);
            return false;  // read: not kept in the tree
        }
        return true;
    };
    // A fault discards the tree but not the entries: the callback has already copied them into the
    // lists.
    const Json root = Engine::JsonText::TryParse<Json>(text, callback);
    if (root.is_discarded()) {
        if (why) *why = rootIsObject ? "cut or not JSON" : "not JSON";
        return false;
    }
    if (!root.is_object()) {
        // Nothing was taken: entries are read only below a root object.
        if (why) *why = "not a JSON object";
        return false;
    }
    return true;
}

void SatelliteNotificationCenter::SaveManualNotifications() {
    const double now = NowJD();
    nlohmann::ordered_json root;
    auto keep = [now](Notifications& set) {
        // Removes ended passes from the live lists too, not only from the text, so neither grows
        // without end. "Ended" is by the sky's clock. The negated comparison also drops a set time
        // that is NaN.
        set.erase(std::remove_if(set.begin(), set.end(), [now](const Notification& n) { return !(n.Appearance.set > now); }),
                  set.end());
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& n : set) array.push_back(n.ToDictionary());
        return array;
    };
    root["Scheduled"] = keep(_manuallyScheduledNotifications);
    root["Canceled"] = keep(_manuallyCanceledNotifications);
    // Whole or not at all: a torn file would lose every choice.
    std::string error;
    // A failed write is only logged: the choice still holds in memory and is tried again with the
    // next save.
    if (!Engine::AtomicFile::Write(CombineManualNotificationsPath(), root.dump(), &error))
        Engine::Log::Error("SatelliteNotificationCenter.WriteAllText: error: " + error);
}

// ---- Scheduling ----------------------------------------------------------------------------------

std::string SatelliteNotificationCenter::SatelliteName(int satelliteId) const {
    // Falls back to the number when the sky's objects are not there, the satellite is not among
    // them or it has no title, so a reminder text never lacks a name.
    if (SkyCore::Objects != nullptr)
        if (auto sat = SkyCore::Objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, satelliteId)) {
            std::string title = sat->Title();
            if (!title.empty()) return title;
        }
    return std::to_string(satelliteId);
}

std::string SatelliteNotificationCenter::AlertBody(const std::string& name, double riseJD) {
    std::string body = Localization::Localize("event_push_alert_Rise", "alert");
    const std::string time = DateTimeFormatter::FormatTime(TimeUtils::LocalDate(riseJD), DateTimeFormatterStyle::Short);
    auto replace = [&body](const std::string& tag, const std::string& value) {
        // The search goes on behind the inserted value, so a value that itself contains the tag
        // cannot make the loop run forever.
        for (size_t at = body.find(tag); at != std::string::npos; at = body.find(tag, at + value.size()))
            body.replace(at, tag.size(), value);
    };
    replace("%{RT_OBJECT_NAME}", name);
    replace("%{RT_TIME}", time);
    Engine::Log::Info("AlertBody: " + body);
    return body;
}

bool SatelliteNotificationCenter::IsNotificationScheduled(const Notification& n) const {
    return Contains(_scheduledNotifications, n);
}

void SatelliteNotificationCenter::ScheduleNotifications(const Notifications& list, bool manual) {
    const double now = NowJD();
    // In days, as the rise is a Julian date: a delay of 15 minutes puts the reminder about 0.0104
    // day before it.
    const double lead = States::ShortTimeDelay() * MinutesToDays;
    NotificationScript::NotificationList locals;
    if (manual) {
        // The user's choice is written first, also for a pass the service already holds: a run
        // killed after it is reconciled at the next start (the service is told again).
        bool marked = false;
        // The operator |= evaluates its right side every time. Written with ||, the first inserted
        // pass would stop the rest from being inserted.
        for (const auto& n : list) marked |= Insert(_manuallyScheduledNotifications, n);
        if (marked) SaveManualNotifications();
    }
    for (const auto& n : list) {
        if (Contains(_scheduledNotifications, n)) continue;
        // Switching a cancelled pass on again does not take it off the cancelled list, so it then
        // stands in both. An automatic call neither adds such a pass here nor drops it in
        // CancelNotifications().
        if (!manual && Contains(_manuallyCanceledNotifications, n)) continue;
        const double fire = n.Appearance.rise - lead;
        // Ahead of the sky's clock, and of the device's too: the platform would give a reminder
        // whose time has passed at once.
        if (!(now < fire) || !(DeviceNowJD() < fire)) continue;
        LocalNotification::UserInfoMap info{{NotificationKey, n.ToString()}};
        const std::string name = SatelliteName(n.SatelliteId);
        locals.push_back(std::make_shared<LocalNotification>(TimeUtils::JDToUTC(fire), AlertBody(name, n.Appearance.rise),
                                                             std::string(Title), std::move(info)));
        Engine::Log::Info("SatelliteNotificationCenter: a reminder of " + name + " at " + LocalText(fire) +
                          " for its pass rising at " + LocalText(n.Appearance.rise));
        // Entered inside the loop, so an equal pass later in the same list is skipped. Subscribers
        // hear of each pass before the service gets the batch below.
        _scheduledNotifications.push_back(n);
        SubscriptionChanged.Raise(this, n.SatelliteId, n.Appearance, fire, true, manual);
    }
    if (!locals.empty()) Service()->ScheduleLocalNotifications(locals);
}

void SatelliteNotificationCenter::CancelNotifications(const Notifications& list, bool manual) {
    NotificationScript::NotificationList cancel;
    const auto scheduled = Service()->ScheduledLocalNotifications();
    if (manual) {
        // As for a manual schedule, the choice is written before the service is told.
        bool marked = false;
        // Only a pass that is scheduled now is recorded as cancelled; switching off one without a
        // reminder leaves the file as it was.
        for (const auto& n : list)
            if (Contains(_scheduledNotifications, n)) marked |= Insert(_manuallyCanceledNotifications, n);
        if (marked) SaveManualNotifications();
    }
    // The loop shrinks _scheduledNotifications, so the list passed in must be a separate one and
    // not that member itself.
    for (const auto& n : list) {
        if (!Contains(_scheduledNotifications, n)) continue;
        if (!manual && Contains(_manuallyScheduledNotifications, n)) continue;
        bool matched = false;
        // No break at the first match: if the service holds several reminders of one pass, all of
        // them go.
        for (const auto& local : scheduled) {
            auto parsed = local ? Notification::Parse(*local) : std::nullopt;
            if (!parsed || !(*parsed == n)) continue;
            cancel.push_back(local);
            matched = true;
        }
        if (!matched) continue;
        Remove(_scheduledNotifications, n);
        SubscriptionChanged.Raise(this, n.SatelliteId, n.Appearance, 0.0, false, manual);
    }
    if (!cancel.empty()) Service()->CancelLocalNotifications(cancel);
}

void SatelliteNotificationCenter::ReconcileManualNotifications() {
    // The manual file is written before the service, so a run killed between the two leaves the
    // user's choice on disk and the service behind it: the service is brought to the choice. A
    // pass the user switched both on and off is left as the service has it.
    Notifications on, off;
    // Gathered in lists of their own first, because the two calls below change
    // _scheduledNotifications while they walk what they were given.
    for (const auto& n : _manuallyScheduledNotifications)
        if (!Contains(_manuallyCanceledNotifications, n) && !Contains(_scheduledNotifications, n)) on.push_back(n);
    for (const auto& n : _manuallyCanceledNotifications)
        if (!Contains(_manuallyScheduledNotifications, n) && Contains(_scheduledNotifications, n)) off.push_back(n);
    if (on.empty() && off.empty()) return;
    Engine::Log::Info("SatelliteNotificationCenter: the service is brought to the manual choices (" +
                      std::to_string(on.size()) + " on, " + std::to_string(off.size()) + " off)");
    // Passed as not manual because the file already holds these choices and need not be written
    // again. A choice whose reminder time has gone is dropped by the clock checks there.
    if (!on.empty()) ScheduleNotifications(on, false);
    if (!off.empty()) CancelNotifications(off, false);
}

// Goes by what the service holds and leaves the manual lists and the file untouched, even when
// manual reminders are included. A choice removed here can therefore be restored by the
// reconciliation at the next start.
void SatelliteNotificationCenter::CancelAllSatelliteNotifications(bool includingManual) {
    NotificationScript::NotificationList cancel;
    const auto scheduled = Service()->ScheduledLocalNotifications();
    for (const auto& local : scheduled) {
        auto n = local ? Notification::Parse(*local) : std::nullopt;
        if (!n) continue;
        if (!includingManual && Contains(_manuallyScheduledNotifications, *n)) continue;
        cancel.push_back(local);
        Remove(_scheduledNotifications, *n);
        SubscriptionChanged.Raise(this, n->SatelliteId, n->Appearance, 0.0, false, false);
    }
    if (!cancel.empty()) Service()->CancelLocalNotifications(cancel);
}

void SatelliteNotificationCenter::OnShortTimeDelayUpdated(float oldMinutes, float newMinutes) {
    // Only the reminders of this centre move; the service's other notifications are not ours.
    const double now = NowJD();
    NotificationScript::NotificationList cancel, schedule;
    const auto scheduled = Service()->ScheduledLocalNotifications();
    for (const auto& local : scheduled) {
        auto n = local ? Notification::Parse(*local) : std::nullopt;
        if (!n) continue;
        // Every reminder of ours is withdrawn first; only those whose new time is still ahead go
        // back in.
        cancel.push_back(local);
        // A longer delay means an earlier reminder. For a rise at 20:00, going from 10 to 30
        // minutes adds 10 - 30 = -20 to 19:50 and gives 19:30.
        const Engine::DateTime fireDate = local->FireDate.AddMinutes(static_cast<double>(oldMinutes - newMinutes));
        if (!(TimeUtils::UTCtoJD(fireDate) > now)) {
            // Its new time has passed: no reminder is given for that pass any more.
            Remove(_scheduledNotifications, *n);
            SubscriptionChanged.Raise(this, n->SatelliteId, n->Appearance, 0.0, false, false);
            continue;
        }
        // The user info is carried over, so the new reminder still parses to the same pass. The
        // list is keyed by pass and not by reminder time, so it needs no change and no event is
        // raised.
        schedule.push_back(std::make_shared<LocalNotification>(
            fireDate, AlertBody(SatelliteName(n->SatelliteId), n->Appearance.rise), local->Title, local->UserInfo));
    }
    // Old ones out before new ones in, so the service does not hold two reminders of one pass.
    if (!cancel.empty()) Service()->CancelLocalNotifications(cancel);
    if (!schedule.empty()) Service()->ScheduleLocalNotifications(schedule);
}

// ---- The automatic run ---------------------------------------------------------------------------

bool SatelliteNotificationCenter::CheckDoNotDisturb(double maxJD, float evening, float morning, float zoneHours) {
    // Hours from local midnight, brought into -12 to 12; the two limits are on the same scale. JD
    // 2460000.25 is 18:00 UTC, which gives -6, and a zone of +7 makes it 1, or 01:00. With evening
    // -2 and morning 7 that lies in the quiet time and the result is false; 21:00 is -3 and
    // passes.
    double h = (maxJD + 0.5 - std::floor(maxJD + 1)) * 24 + zoneHours;
    while (h >= 12) h -= 24;
    while (h < -12) h += 24;
    return h < evening || h > morning;
}

Appearance SatelliteNotificationCenter::WholePass(Sky::Satellite& sat, const Sky::INavigator& navigator, double riseJD,
                                                  double window) {
    // The search starts a minute before the known rise, so that the rise falls inside the window
    // and not on its edge. The result is matched by that rise, since another pass may be found as
    // well. Without a match a default Appearance goes back, and the caller checks at once for a
    // zero rise or set.
    constexpr double Minute = 1.0 / 1440;
    for (const auto& a : Sky::SkyObjectCalculator::GetAppearances(sat, navigator, 2, riseJD - Minute, riseJD + window,
                                                                  SkyCore::appearanceFilter))
        if (a.set != 0 && std::fabs(a.rise - riseJD) < Minute) return a;
    return {};
}

// A share, not a hard cut: visible passes above it go to the spare list and may still be used if
// there is room in the total.
int SatelliteNotificationCenter::NotificationsLimit(int satelliteId) const {
    const int selected = SkyCore::Instance != nullptr ? SkyCore::Instance->satelliteID : States::selectedSatelliteId;
    return satelliteId == States::IssId || satelliteId == selected ? 8 : 3;
}

void SatelliteNotificationCenter::UpdateSatelliteNotifications() {
    // The dispatcher may start the routine after this centre is gone. The weak pointer is tested
    // before anything reached through this is touched.
    std::weak_ptr<int> alive = _alive;
    Dispatcher::Add(std::function<Engine::Routine()>([this, alive] {
        if (alive.expired()) return Nothing();
        return UpdateSatelliteNotificationsCoroutine(this, alive);
    }));
}

// The pointer and the weak reference are parameters because a coroutine copies its parameters into
// its own frame; captures of the starting lambda would be gone after the first suspension.
Engine::Routine SatelliteNotificationCenter::UpdateSatelliteNotificationsCoroutine(SatelliteNotificationCenter* self,
                                                                                   std::weak_ptr<int> alive) {
    // Each run takes the next number, which makes every earlier run stop at its next check of
    // current(). Wrapping at a billion keeps the counter from overflowing.
    const int m = (self->_updateSatNotifsCancelMark.load() + 1) % 1000000000;
    self->_updateSatNotifsCancelMark.store(m);
    // Still ours: not replaced by a later run, and the centre still here.
    auto current = [self, &alive, m] { return !alive.expired() && self->_updateSatNotifsCancelMark.load() == m; };

    const auto navigator = SkyCore::navigator;
    if (!navigator) co_return;
    const auto& location = navigator->Observer().CurrentLocation();
    // With only the default place known, passes would be worked out for somewhere the user may not
    // be. The run ends here and leaves existing reminders as they are.
    if (location.type() == LocationService::Location::Type::Default) co_return;
    const bool registered = Service()->IsRegisteredNotifications();
    if (!registered || !States::isSatelliteNotificationsOn) {
        // Without registration the manual reminders go too. When only the satellite switch is off,
        // the user's own choices stay.
        self->CancelAllSatelliteNotifications(!registered);
        co_return;
    }
    auto* objects = dynamic_cast<ZandrelObjects*>(SkyCore::Objects);
    if (objects == nullptr) co_return;
    const auto satellites = objects->Tracked();
    if (satellites.empty()) {
        // Ids tracked but not delivered yet (an offline start): what was scheduled stays. None
        // tracked at all: the automatic reminders of the untracked ones go.
        if (objects->TrackedIdentifiers().empty()) self->CancelAllSatelliteNotifications(false);
        co_return;
    }

    // Settings and time are read once. The run spans many frames, and all satellites are to be
    // judged by the same values.
    const bool silent = States::isSilentModeNotificationsOn;
    const float evening = States::doNotDisturbEveningHour, morning = States::doNotDisturbMorningHour;
    const double now = NowJD();
    const Segments seg = SegmentsForQuality(Device::Quality());
    Notifications chosen, extra;
    std::vector<Appearance> passes;
    for (const auto& sat : satellites) {
        if (!current()) co_return;
        if (!sat) continue;
        // The passes of the coming days, one segment per frame.
        passes.clear();
        double lastSet = 0;
        // The number of passes is tested between segments, so a satellite with enough passes ends
        // its search early and saves the remaining frames.
        for (int segment = 0; segment < seg.count && passes.size() < seg.kept; ++segment) {
            co_yield Engine::NextFrame{};
            // Checked after each suspension, and before self is used again: the centre may have
            // been destroyed or a newer run started in between.
            if (!current()) co_return;
            const double from = now + static_cast<double>(segment) / seg.d;
            const double to = from + 1.0 / seg.d;
            for (auto a : Sky::SkyObjectCalculator::GetAppearances(*sat, *navigator, seg.asked, from, to,
                                                                    SkyCore::appearanceFilter)) {
                // A pass still up at the segment's end is found without its set here and without
                // its rise in the next segment: it is looked up whole, or it would be lost.
                if (a.rise != 0 && a.set == 0) a = WholePass(*sat, *navigator, a.rise, 1.0 / seg.d);
                if (a.rise == 0 || a.set == 0 || a.set < lastSet) continue;
                // A pass that spans two segments is found by both.
                if (!passes.empty() && passes.back().Equals(a)) continue;
                passes.push_back(a);
                lastSet = a.set;
            }
        }
        co_yield Engine::NextFrame{};
        if (!current()) co_return;
        const int limit = self->NotificationsLimit(sat->id());
        int taken = 0;
        for (const auto& a : passes) {
            // Judged by the time of the pass's highest point, with the zone valid at that moment,
            // so a change of the clocks within the search window is respected.
            if (silent && !CheckDoNotDisturb(a.max, evening, morning, self->ZoneHour(a.max))) continue;
            if (!self->IsAppearanceVisible(*sat, a)) continue;
            (taken++ < limit ? chosen : extra).emplace_back(sat->id(), a);
        }
    }
    // Spare passes fill the places left over after every satellite had its share, in the order the
    // satellites were searched.
    for (const auto& n : extra) {
        if (chosen.size() >= static_cast<size_t>(MaxNotifications)) break;
        chosen.push_back(n);
    }
    if (!current()) co_return;
    co_yield Engine::NextFrame{};
    if (!current()) co_return;
    // Nothing is suspended between these two calls, so no other run can come in while the
    // automatic reminders are missing. Until here the old ones stayed in force, and a run that
    // stopped early has changed nothing. Manual reminders survive the first call and are skipped
    // by the second.
    self->CancelAllSatelliteNotifications(false);
    self->ScheduleNotifications(chosen, false);
}

}  // namespace Tarq::Zandrel
