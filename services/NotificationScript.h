#pragma once
// The application's notification service (a scene singleton, main thread):
//  - local notifications that the application schedules itself (the pass reminders): a store
//    mirroring what is scheduled with the platform ("local_notifications.json" in the persistent
//    folder), a persistent id counter, and a scheduler that sends the platform only what changed;
//  - registration for notifications (the posting permission, the push service), the state that
//    menus show, and the opened notifications, local or push, turned into events; those opened
//    before anybody listens are pooled and delivered to the first subscriber, oldest first.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/PushService.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "framework/Singleton.h"

namespace Tarq {

// An opened notification: the payload as text and, when it is a JSON object, as that object.
class NotificationEventArgs {
public:
    std::optional<nlohmann::json> dict;
    std::string Json;

    static NotificationEventArgs FromText(const std::string& text);
    static NotificationEventArgs FromMap(const nlohmann::json& map);
};

class NotificationScript : public Singleton<NotificationScript> {
public:
    class LocalNotification {
    public:
        using UserInfoMap = std::map<std::string, std::string>;

        LocalNotification(int32_t id, Engine::DateTime fireDate, std::optional<std::string> alertBody,
                          std::optional<std::string> title, std::optional<UserInfoMap> userInfo);
        LocalNotification(Engine::DateTime fireDate, std::optional<std::string> alertBody,
                          std::optional<std::string> title, std::optional<UserInfoMap> userInfo);

        int32_t Id = 0;
        Engine::DateTime FireDate;  // UTC
        std::optional<std::string> AlertBody;
        std::optional<std::string> Title;
        UserInfoMap UserInfo;

        // A notification's identity by its values (fire instant, title, body, user info), the id
        // excluded.
        class ValuesIdentity {
        public:
            explicit ValuesIdentity(const LocalNotification& n);
            bool operator==(const ValuesIdentity& other) const;
            size_t GetHashCode() const { return _hashCode; }

        private:
            int64_t _fireTicks;
            std::optional<std::string> _title;
            std::optional<std::string> _alertBody;
            std::vector<std::pair<std::string, std::string>> _userInfo;
            size_t _hashCode;
        };
        ValuesIdentity Identity() const { return ValuesIdentity(*this); }

        std::string ToString() const;
        // The element of the store file, keys in the file's order.
        nlohmann::ordered_json ToDictionary() const;
        static std::shared_ptr<LocalNotification> Parse(const nlohmann::json& element);
        static std::optional<Engine::DateTime> FireDateFromJd(double jd);
    };
    using LocalNotificationPtr = std::shared_ptr<LocalNotification>;
    using NotificationList = std::vector<LocalNotificationPtr>;

    static constexpr const char* LocalNotificationIdKey = "NotificationScript.LocalNotificationId";
    static constexpr const char* MainChannelId = "main_channel";
    static constexpr const char* StoreFileName = "local_notifications.json";
    static constexpr float TimeToWaitRespondOnReceivedNotification = 7;

    using ConverJDToUTCDelegate = std::function<Engine::DateTime(double jd)>;
    // Nothing in this system sets it.
    static ConverJDToUTCDelegate ConvertJDToUTC;

    // Local notifications.
    const NotificationList& ScheduledLocalNotifications();
    LocalNotificationPtr GetScheduledLocalNotification(int32_t id);
    void ScheduleLocalNotifications(const NotificationList& list);
    void CancelLocalNotifications(const NotificationList& list);
    // Sends only what changed: notifications equal to a stored one take its id and are not sent
    // again; a cancel of values that are being scheduled again is dropped. Assigns ids.
    void CancelAndScheduleLocalNotifications(const NotificationList* notificationsToCancel,
                                             const NotificationList* notificationsToSchedule, bool force);
    void InitLocalNotificationsData();
    static std::string CombineLocalNotificationsPath();

    // The platform channel for a user info (one per sound, "main_channel" without).
    Engine::NotificationCenter::Channel NotificationChannel(const LocalNotification::UserInfoMap* userInfo);

    static std::optional<Engine::DateTime> UtcDateTimeFromTicks(int64_t ticks);
    // The value when present with exactly that type (int64_t or double); none for an empty key.
    template <typename T>
    static std::optional<T> GetValue(const nlohmann::json* map, const std::string& key);
    static std::optional<std::string> GetString(const nlohmann::json* map, const std::string& key);
    static bool FileExists(const std::string& path);

    // Registration and delivery.
    void RegisterForNotifications();
    bool IsRegisteredNotifications();
    bool IsAskedForRegistration() const;
    void SetIsAskedForRegistration(bool value);
    void UpdateRegisterNotifications();

    Engine::Signal<>& OnRegisterNotificationStateChanged() { return _onRegisterNotificationStateChanged; }
    using NotificationHandler = std::function<void(NotificationScript* sender, const NotificationEventArgs& args)>;
    // Subscribing delivers the oldest pooled notification at once; dropping the handle removes it.
    [[nodiscard]] Engine::Connection OnRemoteNotificationReceived(NotificationHandler handler);
    [[nodiscard]] Engine::Connection OnLocalNotificationReceived(NotificationHandler handler);

    static void OnLocalPushAccepted(const std::string& userInfo);
    // Any thread.
    static void OnRemotePushAccepted(const nlohmann::json& d);
    void ResendLocalNotifications();
    void ResendRemoteNotifications();
    void HandleNotificationOpened(const Engine::PushService::OpenedResult& result);
    bool CheckLastRespondedLocalNotification();
    void OnAndroidNotificationResponded(const Engine::NotificationCenter::Intent& intent);
    void StartWaitingUserResponse();
    void ParseLaunchUrl(const std::string& result) {}

    static bool __IsRegisteredForRemoteNotifications();
    static void __RegisterLocalNotificationCallback(std::function<void(const std::string&)> handler) {}
    static void __UnregisterLocalNotificationCallback() {}

    // Tests: forgets the static state of a run (pools, id counter).
    static void ResetStaticsForTesting();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void LoadLocalNotifications();
    void SaveLocalNotifications();
    // Takes into the list what the platform holds and the list does not.
    void AdoptPlatformNotifications();
    static int32_t NextLocalNotificationId();
    bool ScheduleLocalNotificationImplementation(const LocalNotificationPtr& notification);
    bool CancelLocalNotificationImplementation(const LocalNotificationPtr& notification);
    void InsertNotification(const LocalNotificationPtr& n);
    void RemoveNotification(int32_t id);
    void OnPlatformNotificationReceived(const Engine::NotificationCenter::Notification& n);
    void InitCloudMessaging();
    void RegisterForPlatformNotifications();
    static bool PermissionAllowed();
    Engine::Routine WaitForResponse();
    Engine::Routine WaitResponseInForeground();

    std::unique_ptr<std::map<int32_t, LocalNotificationPtr>> _idToLocalNotification;
    NotificationList _localNotifications;
    bool _localNotificationsListNeedsUpdate = true;
    std::map<std::string, Engine::NotificationCenter::Channel> _androidChannels;

    Engine::Signal<> _onRegisterNotificationStateChanged;
    Engine::Signal<NotificationScript*, const NotificationEventArgs&> RemoteNotificationReceived;
    Engine::Signal<NotificationScript*, const NotificationEventArgs&> LocalNotificationReceived;
    bool isRegisterFunctionCalled = false;
    std::optional<bool> isRegisteredNotifications;
    std::optional<bool> _isAskedForRegistration;
    std::mutex _lastNotificationMutex;
    std::optional<std::string> _lastNotificationID;
    int32_t _lastRespondedIdentifier = INT32_MIN;
    std::optional<uint64_t> _waitUserResponseTask;
    Engine::Connection _platformReceived;
    Engine::Connection _pushOpened;
    Engine::Connection _cloudResolved;
};

template <typename T>
std::optional<T> NotificationScript::GetValue(const nlohmann::json* map, const std::string& key) {
    if (!map || key.empty() || !map->is_object()) return std::nullopt;
    auto it = map->find(key);
    if (it == map->end()) return std::nullopt;
    if constexpr (std::is_same_v<T, int64_t>) {
        if (it->is_number_integer()) return it->template get<int64_t>();
    } else if constexpr (std::is_same_v<T, double>) {
        if (it->is_number_float()) return it->template get<double>();
    }
    return std::nullopt;
}

}  // namespace Tarq
