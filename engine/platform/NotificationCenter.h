#pragma once
// The platform's local-notification service on a desktop. It keeps the scheduled notifications
// (also across runs, in "platform/scheduled_notifications.json" of the persistent folder) and,
// while the application runs, delivers each one at the end of the frame in which its time has
// come: to the application (NotificationReceived, main thread) and to the desktop through
// `notify-send` when that program is on PATH (started with an argument vector, never a shell).
// A delivered notification is shown until the user taps it (Tap, for tests and tools), which
// makes it the last responded one. The posting permission starts NotRequested; a permission
// request is answered by SetPermissionAnswer (a desktop has no prompt: Allowed by default).
// Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "engine/core/Signal.h"

namespace Engine {

class NotificationCenter {
public:
    enum class PermissionStatus : int32_t { NotRequested = 0, Allowed = 1, Denied = 2, DeniedAndDontAskAgain = 3, RequestPending = 4 };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3;
        std::optional<std::string> soundName;
        std::optional<std::string> group;
        bool canBypassDnd = false;
        bool canShowBadge = false;
        bool enableLights = false;
        bool enableVibration = false;
        std::vector<int64_t> vibrationPattern;
        int lockScreenVisibility = 0;
    };

    struct Notification {
        int32_t id = 0;
        std::string channelId;
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        DateTime fireTime;  // local wall-clock time
        bool autoCancel = true;
        std::optional<std::string> intentData;
    };

    // The intent of the last notification the user tapped.
    struct Intent {
        int32_t id = 0;
        Notification notification;
    };

    static void RegisterChannel(const Channel& channel);
    static std::vector<Channel> Channels();

    static void SendNotificationWithExplicitID(const Notification& notification, const std::string& channelId,
                                               int32_t id);
    static void CancelScheduledNotification(int32_t id);
    static std::vector<Notification> Scheduled();
    static std::optional<Intent> GetLastNotificationIntent();

    static PermissionStatus Permission();
    // Shows the prompt: the status becomes the answer set for it.
    static void RequestPermission();
    static void SetPermissionAnswer(PermissionStatus answer);
    static void SetPermission(PermissionStatus status);

    static Signal<const Notification&>& NotificationReceived();

    // The user taps a delivered notification: it leaves the desktop and becomes the last intent.
    static bool Tap(int32_t id);

    // Calls made by the application so far (schedules, cancels), for tests.
    static int ScheduleCalls();
    static int CancelCalls();

    // Tests: the clock (UTC) that decides when notifications are due.
    static void SetClock(std::function<DateTime()> utcNow);
    // Tests: waits for the desktop notifier programs started so far.
    static void WaitForDesktop();
    // Tests: forgets the run (a restart): the stored list is read again on next use.
    static void ForgetRunForTesting();
    // Tests: forgets everything, stored list and permission included.
    static void Reset();
};

}  // namespace Engine
