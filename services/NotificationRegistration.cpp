// The registration and delivery half of the notification service.
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/PushService.h"
#include "framework/AppIdentifier.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/Dispatcher.h"
#include "framework/Extensions.h"
#include "framework/PlayerPrefsEx.h"
#include "services/NotificationScript.h"

namespace Tarq {

using Engine::NotificationCenter;
using Permission = NotificationCenter::PermissionStatus;

namespace {

// Shared by the whole run: they exist before the service does.
std::deque<NotificationEventArgs>& RemotePool() {
    static std::deque<NotificationEventArgs> pool;
    return pool;
}
std::deque<NotificationEventArgs>& LocalPool() {
    static std::deque<NotificationEventArgs> pool;
    return pool;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// Has external linkage because the reset of the statics in NotificationScript.cpp calls it; the
// pools themselves are reachable only from here.
void ResetPoolsForTesting() {
    RemotePool().clear();
    LocalPool().clear();
}

bool NotificationScript::PermissionAllowed() { return NotificationCenter::Permission() == Permission::Allowed; }

bool NotificationScript::__IsRegisteredForRemoteNotifications() { return PermissionAllowed(); }

void NotificationScript::Awake() {
    // Registers on start only when permission is already there, so this path does not bring up the
    // permission request. The call also fills the cached state that UpdateRegisterNotifications
    // later compares with.
    if (IsRegisteredNotifications()) RegisterForNotifications();
}

void NotificationScript::OnEnable() {
    // May fire before registration, in which case InitCloudMessaging does nothing and
    // RegisterForNotifications calls it again later.
    _cloudResolved = CloudServicesInitializer::DependenciesResolved().Subscribe([this] { InitCloudMessaging(); });
}

void NotificationScript::OnDisable() { _cloudResolved.reset(); }

// Coming back to the front can mean a tapped notification or a changed permission. The tap is
// looked up at once, while the permission is read now and polled for a while by WaitForResponse,
// since the answer may arrive late.
void NotificationScript::OnApplicationPause(bool paused) {
    if (!paused) {
        StartTask(WaitForResponse());
        CheckLastRespondedLocalNotification();
    }
    UpdateRegisterNotifications();
}

void NotificationScript::OnDestroy() {
    // The subscriptions capture this, so they are dropped before the base class finishes the
    // teardown.
    _platformReceived.reset();
    _pushOpened.reset();
    _onRegisterNotificationStateChanged.Clear();
    Singleton<NotificationScript>::OnDestroy();
}

// Runs once per instance; the flag is set first, as InitCloudMessaging refuses to work without it.
// The handlers are subscribed before the push service is initialized, so an opening reported
// during that step has a receiver. The closing check picks up a tap that happened before the
// service was listening.
void NotificationScript::RegisterForNotifications() {
    if (isRegisterFunctionCalled) return;
    isRegisterFunctionCalled = true;
    _platformReceived = NotificationCenter::NotificationReceived().Subscribe(
        [this](const NotificationCenter::Notification& n) { OnPlatformNotificationReceived(n); });
    InitLocalNotificationsData();
    Engine::PushService::SetLocationShared(false);
    _pushOpened = Engine::PushService::NotificationOpened().Subscribe(
        [this](const Engine::PushService::OpenedResult& result) { HandleNotificationOpened(result); });
    Engine::PushService::Initialize(PushServiceIdentifier::AppID());
    RegisterForPlatformNotifications();
    SetIsAskedForRegistration(true);
    Engine::Log::Info("Register for notifications");
    InitCloudMessaging();
    CheckLastRespondedLocalNotification();
}

void NotificationScript::RegisterForPlatformNotifications() {
    if (NotificationCenter::Permission() == Permission::NotRequested) NotificationCenter::RequestPermission();
}

void NotificationScript::InitCloudMessaging() {
    if (!isRegisterFunctionCalled) return;
    CloudServicesInitializer::Instance()->Ensure();
}

// The first answer is cached and then changes only through UpdateRegisterNotifications, so it can
// lag behind the platform until the next pause, resume or poll.
bool NotificationScript::IsRegisteredNotifications() {
    if (!isRegisteredNotifications) isRegisteredNotifications = PermissionAllowed();
    return *isRegisteredNotifications;
}

bool NotificationScript::IsAskedForRegistration() const {
    // Answers from the platform's present state, not from the flag that SetIsAskedForRegistration
    // stores.
    return NotificationCenter::Permission() != Permission::NotRequested;
}

void NotificationScript::SetIsAskedForRegistration(bool value) {
    _isAskedForRegistration = value;
    PlayerPrefsEx::SetBool("IsAskedForRegistration", value);
    Extensions::Raise(_onRegisterNotificationStateChanged);
}

// Refreshes the cached permission and raises the event when it differs. An unfilled cache counts
// as a change, even if the permission is denied. Going from denied to allowed raises the event
// twice, once inside SetIsAskedForRegistration and once here; going from allowed to denied raises
// it once.
void NotificationScript::UpdateRegisterNotifications() {
    bool allowed = PermissionAllowed();
    bool wasFilled = isRegisteredNotifications.has_value();
    bool previous = isRegisteredNotifications.value_or(false);
    isRegisteredNotifications = allowed;
    if (wasFilled && previous == allowed) return;
    if (allowed) SetIsAskedForRegistration(true);
    Extensions::Raise(_onRegisterNotificationStateChanged);
}

Engine::Connection NotificationScript::OnRemoteNotificationReceived(NotificationHandler handler) {
    Engine::Log::Info("NotificationScript.OnRemoteNotificationReceived.Add");
    auto connection = RemoteNotificationReceived.Subscribe(std::move(handler));
    // Hands over an event that arrived before anyone listened. The handler can therefore run
    // before the caller has received its connection.
    ResendRemoteNotifications();
    return connection;
}

Engine::Connection NotificationScript::OnLocalNotificationReceived(NotificationHandler handler) {
    Engine::Log::Info("NotificationScript.OnLocalNotificationReceived.Add");
    auto connection = LocalNotificationReceived.Subscribe(std::move(handler));
    ResendLocalNotifications();
    return connection;
}

// Works without a live service: the event waits in the pool until an instance with a handler asks
// for it.
void NotificationScript::OnLocalPushAccepted(const std::string& userInfo) {
    bool exists = HasInstance();
    Engine::Log::Info(std::string("NotificationScript.OnLocalPushAccepted: ") + TrueFalse(exists));
    LocalPool().push_back(NotificationEventArgs::FromText(userInfo));
    if (exists) Instance()->ResendLocalNotifications();
}

void NotificationScript::OnRemotePushAccepted(const nlohmann::json& d) {
    // The pool has no lock, and the push service calls on its own thread, so the work goes through
    // the dispatcher. The data is captured by value because the caller's object may be gone when
    // the closure runs.
    Dispatcher::Add([d] {
        bool exists = HasInstance();
        Engine::Log::Info(std::string("NotificationScript.OnRemotePushAccepted: ") + TrueFalse(exists));
        RemotePool().push_back(NotificationEventArgs::FromMap(d));
        if (exists) Instance()->ResendRemoteNotifications();
    });
}

// Delivers at most one event per call, the oldest first. With two waiting and a handler present,
// one call sends the first and leaves the second for the next call. Without a handler the pool is
// left as it is.
void NotificationScript::ResendLocalNotifications() {
    bool none = !LocalNotificationReceived.HasHandlers();
    Engine::Log::Info(std::string("NotificationScript.ResendLocalNotifications: ") + TrueFalse(none) +
                      " count: " + std::to_string(LocalPool().size()));
    if (none || LocalPool().empty()) return;
    Engine::Log::Info("NotificationScript.ResendLocalNotifications.Send");
    auto args = std::move(LocalPool().front());
    // Taken off the pool before the handlers run, so a handler that causes another resend does not
    // get the same event again.
    LocalPool().pop_front();
    LocalNotificationReceived.Raise(this, args);
}

// The same one-event delivery as for local notifications, on the remote pool.
void NotificationScript::ResendRemoteNotifications() {
    bool none = !RemoteNotificationReceived.HasHandlers();
    Engine::Log::Info(std::string("NotificationScript.ResendRemoteNotifications: ") + TrueFalse(none) +
                      " count: " + std::to_string(RemotePool().size()));
    if (none || RemotePool().empty()) return;
    Engine::Log::Info("NotificationScript.ResendRemoteNotifications.Send");
    auto args = std::move(RemotePool().front());
    RemotePool().pop_front();
    RemoteNotificationReceived.Raise(this, args);
}

void NotificationScript::HandleNotificationOpened(const Engine::PushService::OpenedResult& result) {
    // The push service calls on its own thread: the id it remembers is guarded.
    {
        std::lock_guard lock(_lastNotificationMutex);
        // Only a repeat of the latest id is dropped. The lock ends with this block, so it is not
        // held while the notification is passed on.
        if (_lastNotificationID == result.notificationId) return;
        _lastNotificationID = result.notificationId;
    }
    OnRemotePushAccepted(result.additionalData);
}

// Returns true only for a response not handled before. The id is recorded before the delivery,
// because the same intent can be found again by the next poll or resume.
bool NotificationScript::CheckLastRespondedLocalNotification() {
    auto intent = NotificationCenter::GetLastNotificationIntent();
    if (!intent) return false;
    if (intent->id == _lastRespondedIdentifier) return false;
    _lastRespondedIdentifier = intent->id;
    OnAndroidNotificationResponded(*intent);
    return true;
}

void NotificationScript::OnAndroidNotificationResponded(const NotificationCenter::Intent& intent) {
    const auto& data = intent.notification.intentData;
    // Absent or empty data becomes an empty JSON object, so the receiver still gets an event with
    // parseable text.
    OnLocalPushAccepted(data && !data->empty() ? *data : "{}");
}

void NotificationScript::OnPlatformNotificationReceived(const NotificationCenter::Notification&) {
    StartWaitingUserResponse();
}

void NotificationScript::StartWaitingUserResponse() {
    // A newer notification restarts the wait, so its full time counts from the latest arrival and
    // two polls do not run side by side.
    if (_waitUserResponseTask) StopTask(*_waitUserResponseTask);
    _waitUserResponseTask.reset();
    _waitUserResponseTask = StartTask(WaitResponseInForeground());
}

// Polls the permission about every tenth of a second for some two seconds and stops as soon as it
// is allowed. When the time runs out the state is refreshed all the same, so a refusal is recorded
// too.
Engine::Routine NotificationScript::WaitForResponse() {
    float time = 0;
    while (time < 2.0f) {
        co_yield Engine::WaitForSeconds{0.1};
        time += 0.1f;
        if (PermissionAllowed()) {
            Engine::Log::Info("WaitForResponse.UpdateRegisterNotifications");
            UpdateRegisterNotifications();
            co_return;
        }
    }
    UpdateRegisterNotifications();
}

Engine::Routine NotificationScript::WaitResponseInForeground() {
    float time = 0;
    while (time < TimeToWaitRespondOnReceivedNotification) {
        co_yield Engine::WaitForSeconds{0.1};
        time += 0.1f;
        // Ends early once a new response has been found and passed on; otherwise the poll runs
        // until the time limit.
        if (CheckLastRespondedLocalNotification()) co_return;
    }
    _waitUserResponseTask.reset();
}

}  // namespace Tarq
