#pragma once
// Pass reminders: local notifications given at a pass's rise minus the user's lead time.
//
// An automatic run (UpdateSatelliteNotifications) searches the coming week of every tracked
// satellite one segment per frame, keeps the visible passes outside the quiet hours, and
// schedules up to eight for the ISS and the selected satellite and three for each other one,
// then further passes in their order while fewer than fifty are chosen. A later run invalidates
// an earlier one through the cancel mark. The user's own choices (passes switched on or off)
// survive every automatic run and a restart through "manual_notifications.json", which is
// replaced whole. Each reminder carries its pass as compact JSON under "SatelliteNotification".
//
// The quiet hours are judged on the local clock at each pass's maximum, with the zone offset of
// that instant (a week may hold a daylight-saving change). Main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "services/NotificationScript.h"
#include "sky/Appearance.h"

namespace Tarq::Sky {
class INavigator;
class Satellite;
}

namespace Tarq::Zandrel {

class SatelliteNotificationCenter {
public:
    static constexpr const char* NotificationKey = "SatelliteNotification";
    static constexpr const char* ManualFileName = "manual_notifications.json";
    static constexpr const char* Title = "Zandrel";
    static constexpr double MinutesToDays = 0.0006944444444444444;
    static constexpr int MaxNotifications = 50;

    // One pass of one satellite (its registry id).
    struct Notification {
        int SatelliteId = 0;
        Sky::Appearance Appearance;

        Notification() = default;
        Notification(int satelliteId, const Sky::Appearance& appearance)
            : SatelliteId(satelliteId), Appearance(appearance) {}
        // The same id and a pass whose rise, set and max each lie within 2e-5 day.
        bool operator==(const Notification& other) const;

        // {"satelliteId", "rise", "set", "max"}, the dates always with a decimal point.
        nlohmann::ordered_json ToDictionary() const;
        // Compact JSON of ToDictionary.
        std::string ToString() const;
        // None unless "satelliteId" is an integer and "rise", "set" and "max" are floating-point numbers.
        static std::optional<Notification> Parse(const nlohmann::json& element);
        static std::optional<Notification> Parse(const std::string& text);
        // The notification a local notification's payload names, or none.
        static std::optional<Notification> Parse(const NotificationScript::LocalNotification& local);
    };
    using Notifications = std::vector<Notification>;

    // The manual file's text: true when it is whole. A cut or faulty file gives the entries whose
    // objects closed before the fault, with the reason in *why; deeper nesting than the JSON limit
    // gives none. Duplicates are read once.
    static bool ReadManualNotifications(std::string_view text, Notifications& scheduled, Notifications& canceled,
                                        std::string* why = nullptr);

    // (sender, satellite id, pass, fire date as a Julian date or 0 for a cancel, scheduled, manual)
    using SubscriptionSignal = Engine::Signal<SatelliteNotificationCenter*, int, const Sky::Appearance&, double, bool, bool>;

    // Loads what the notification service has scheduled and the manual choices; follows the
    // lead-time setting.
    SatelliteNotificationCenter();
    ~SatelliteNotificationCenter();
    SatelliteNotificationCenter(const SatelliteNotificationCenter&) = delete;
    SatelliteNotificationCenter& operator=(const SatelliteNotificationCenter&) = delete;

    // Posts a new automatic run to the dispatcher and returns at once.
    void UpdateSatelliteNotifications();
    void ScheduleNotifications(const Notifications& list, bool manual);
    void CancelNotifications(const Notifications& list, bool manual);
    // Every local notification with a payload; the manual ones only when includingManual.
    void CancelAllSatelliteNotifications(bool includingManual);
    bool IsNotificationScheduled(const Notification& n) const;

    SubscriptionSignal SubscriptionChanged;

    const Notifications& ScheduledNotifications() const { return _scheduledNotifications; }
    const Notifications& ManuallyScheduledNotifications() const { return _manuallyScheduledNotifications; }
    const Notifications& ManuallyCanceledNotifications() const { return _manuallyCanceledNotifications; }

    // Whether a pass whose maximum falls at that instant lies outside the quiet hours [evening,
    // morning] (hours from local midnight, evening ones negative) for a zone offset of zoneHours.
    static bool CheckDoNotDisturb(double maxJD, float evening, float morning, float zoneHours);
    // The reminder's text: the localised "event_push_alert_Rise" of the table "alert".
    static std::string AlertBody(const std::string& name, double riseJD);
    static std::string CombineManualNotificationsPath();

    // Hooks, defaulting to the main scene's: whether a pass can be seen, and the device's zone
    // offset at an instant in hours.
    std::function<bool(Sky::Satellite& sat, const Sky::Appearance& pass)> IsAppearanceVisible;
    std::function<float(double JD)> ZoneHour;

private:
    static Engine::Routine UpdateSatelliteNotificationsCoroutine(SatelliteNotificationCenter* self,
                                                                 std::weak_ptr<int> alive);
    static Engine::Routine Nothing() { co_return; }
    int NotificationsLimit(int satelliteId) const;
    // The pass rising at riseJD with its set, searched over window days; none when not found.
    static Sky::Appearance WholePass(Sky::Satellite& sat, const Sky::INavigator& navigator, double riseJD, double window);
    std::string SatelliteName(int satelliteId) const;
    void LoadScheduledNotification();
    void LoadManualNotifications();
    void SaveManualNotifications();
    // At start: the service's list brought to the manual choices that a killed run left ahead of it.
    void ReconcileManualNotifications();
    void OnShortTimeDelayUpdated(float oldMinutes, float newMinutes);

    Notifications _scheduledNotifications;
    Notifications _manuallyScheduledNotifications;
    Notifications _manuallyCanceledNotifications;
    std::atomic<int> _updateSatNotifsCancelMark{0};
    Engine::Connection _shortTimeDelayUpdated;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Tarq::Zandrel
