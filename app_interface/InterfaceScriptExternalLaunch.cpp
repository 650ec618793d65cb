// The controller's links, pushes and reminder taps: each names a satellite, which is selected in
// the sky view, loaded from the catalogue first when the registry does not hold it yet. The
// services keep what arrived before the controller subscribed and offer it at subscription.
#include <memory>
#include <string>

#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app_interface/ExternalLaunch.h"
#include "app_interface/InterfaceScript.h"
#include "framework/Analytics.h"
#include "framework/NativeLog.h"
#include "framework/ServiceInitializer.h"
#include "satellites/Satellite.h"
#include "services/NotificationScript.h"
#include "services/OpenURLManager.h"
#include "sky/IObjects.h"

namespace Tarq::Zandrel {

namespace {
constexpr const char* UrlSubscriberId = "InterfaceScript.OpenedByURL";
}

void InterfaceScript::InitExternalLaunch() {
    // The handlers outlive nothing: the services may call them after this controller is gone
    // (the URL manager drops a subscriber only at its dispatcher's next turn).
    std::weak_ptr<void> alive = AliveToken();
    if (auto* urls = OpenURLManager::Instance()) {
        urls->AddOpenedByURL(UrlSubscriberId, [this, alive](const std::string& url) {
            return !alive.expired() && OpenedByURL(url);
        });
        _urlSubscribed = true;
    }
    if (auto* notifications = NotificationScript::Instance()) {
        _permission = notifications->OnRegisterNotificationStateChanged().Subscribe([this, alive] {
            if (!alive.expired()) NotificationScript_OnRegisterNotificationStateChanged();
        });
        _remotePush = notifications->OnRemoteNotificationReceived(
            [this, alive](NotificationScript* sender, const NotificationEventArgs& args) {
                if (!alive.expired()) NotificationScript_RemoteReceive(sender, args);
            });
        _localPush = notifications->OnLocalNotificationReceived(
            [this, alive](NotificationScript* sender, const NotificationEventArgs& args) {
                if (!alive.expired()) NotificationScript_LocalReceive(sender, args);
            });
    }
}

void InterfaceScript::DeinitExternalLaunch() {
    // The connections hold their signals weakly: dropping them is safe whether or not the
    // notification service is still there.
    _permission.reset();
    _remotePush.reset();
    _localPush.reset();
    if (_urlSubscribed && OpenURLManager::HasInstance()) OpenURLManager::Instance()->RemoveOpenedByURL(UrlSubscriberId);
    _urlSubscribed = false;
}

bool InterfaceScript::OpenedByURL(const std::string& url) {
    return ExternalLaunch::OpenedByURL(url, [this](const std::string& parameters) { SelectByURL(parameters); });
}

std::pair<std::string, std::string> InterfaceScript::ExtractUrlParameters(const std::string& url) {
    return ExternalLaunch::ExtractUrlParameters(url);
}

void InterfaceScript::SelectByURL(const std::string& parameters) {
    ExternalLaunch::SelectByURL(parameters, [this](int identifier) { SelectExternalSatellite(identifier); });
}

void InterfaceScript::SelectExternalSatellite(int identifier) {
    NativeLog::Log("SelectExternalSatellite: " + std::to_string(identifier));
    if (SkyCore::Objects && SkyCore::Objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, identifier)) {
        SelectSatellite(identifier);
        return;
    }
    auto* objects = ServiceInitializer::Instance<ZandrelObjects>();
    auto* loader = objects ? objects->SatellitesLoader() : nullptr;
    if (!loader) {
        NativeLog::Log("SelectExternalSatellite: no satellite loader for " + std::to_string(identifier));
        return;
    }
    std::weak_ptr<void> alive = AliveToken();
    loader->LoadSatellite(identifier, [this, alive, identifier](const std::shared_ptr<Sky::Satellite>& satellite) {
        if (satellite && !alive.expired()) SelectSatellite(identifier);
    });
}

void InterfaceScript::NotificationScript_RemoteReceive(NotificationScript*, const NotificationEventArgs& args) {
    Analytics::LogEvent("External", "RemotePush");
    if (auto id = ExternalLaunch::PushedSatellite(args, "NotificationScript_RemoteReceive"))
        SelectExternalSatellite(*id);
}

void InterfaceScript::NotificationScript_LocalReceive(NotificationScript*, const NotificationEventArgs& args) {
    Analytics::LogEvent("External", "LocalPush");
    if (auto id = ExternalLaunch::ReminderSatellite(args, "NotificationScript_LocalReceive"))
        SelectExternalSatellite(*id);
}

void InterfaceScript::NotificationScript_OnRegisterNotificationStateChanged() {
    ResetMenu();
    // Reminders are scheduled or withdrawn for the new permission.
    if (SkyCore::notificationCenter) SkyCore::notificationCenter->UpdateSatelliteNotifications();
}

}  // namespace Tarq::Zandrel
