#pragma once
// Messages that the maker publishes on a notification server: the index of active ids
// ("active-message-" + application id) and one small document per message (title, text, two
// buttons, and the triggers after which it may appear, "launch_3" for the third launch). Both are
// fetched with ETag checks into the temporary cache folder; the parsed messages and their trigger
// counters live in "notifications.json", the ids already shown in
// "notifications_already_seen.json". TryShowAlert counts a trigger and hands a due message to
// the alert handler; the OK button opens the message's link (through the link check of
// ExternalLink) or the store page of one of the maker's apps.
//
// Ids from the server become file names and parts of addresses: an id that is not a plain file
// name is refused with a log line, and ids are percent-encoded in addresses. A message is put on
// the seen list only when its alert really opened; one the handler refused stays unseen, keeps its
// counter and is offered again at the next trigger. At most one message is shown per run.
//
// The server address and application id are the settings "ServerNotificationsURL" and
// "ServerNotificationsAppId"; with either empty nothing is requested. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Tarq::Service {

class ServerNotificationCenter {
public:
    using Json = nlohmann::ordered_json;
    // Called with the pressed button's name ("ButtonOk", "ButtonCancel", "ButtonBack").
    using Completion = std::function<void(const std::string& button)>;
    // Shows a server alert (trigger, title, text, OK title, cancel title, completion); answers
    // whether the alert opened (false: another alert is open, or the alert manager said no).
    using NotificationAction =
        std::function<bool(const std::string& identifier, const std::string& title, const std::string& text,
                           const std::string& okTitle, const std::string& cancelTitle, Completion completion)>;

    static constexpr const char* alreadySeenNotificationsFileName = "notifications_already_seen.json";
    static constexpr const char* notificationsFileName = "notifications.json";
    static constexpr const char* ServerUrlSetting = "ServerNotificationsURL";
    static constexpr const char* ApplicationIdSetting = "ServerNotificationsAppId";

    struct ClientAction {
        std::string name;
        int32_t currentAttemptCount = 0;
        int32_t attemptCount = 0;
        std::string Description() const;
    };
    struct Notification {
        std::string identifier, okTitle, okAction, cancelTitle, appTitle, title, text;
        std::vector<ClientAction> actions;
        std::string Description() const;
    };

    // From the two settings.
    ServerNotificationCenter();
    // Loads the seen list and the stored messages, then requests the index (nothing is requested
    // when either argument is empty).
    ServerNotificationCenter(std::string applicationIdentifier, std::string serverURL);
    ~ServerNotificationCenter();
    ServerNotificationCenter(const ServerNotificationCenter&) = delete;
    ServerNotificationCenter& operator=(const ServerNotificationCenter&) = delete;

    // Counts the trigger and shows at most one due message: true when the handler opened it.
    bool TryShowAlert(const std::string& identifier, const NotificationAction& handler);

    const std::vector<Notification>& Notifications() const { return notifications; }
    const std::vector<std::string>& AlreadySeenNotifications() const { return alreadySeenNotifications; }
    // Whether a server id may name a file: not empty, not "." or "..", no slash, backslash, colon
    // or control character.
    static bool IsValidIdentifier(const std::string& id);

private:
    void LoadAlreadySeenNotifications();
    void SaveAlreadySeenNotifications();
    void UpdateAlreadySeenNotifications(const std::string& id);
    void LoadNotifications();
    void LoadNotification(const std::string& id);
    // None for a seen message, one without actions or for an installed app; throws for a document
    // that lacks a required member.
    std::optional<Notification> ParseNotification(const Json& object) const;
    void SaveNotifications();
    void RequestNotifications();
    void DownloadNotification(const std::string& id);
    void OnButton(const Notification& notification, const std::string& button);

    std::string CachePath(const std::string& name) const;
    std::string Address(const std::string& name) const;
    static Json Pack(const Notification& notification);

    std::string applicationIdentifier;
    std::string serverURL;
    std::vector<std::string> alreadySeenNotifications;
    bool alreadyShow = false;
    std::vector<Notification> notifications;
    // Download completions that arrive after the centre is gone find this expired.
    std::shared_ptr<ServerNotificationCenter*> _self;
};

}  // namespace Tarq::Service
