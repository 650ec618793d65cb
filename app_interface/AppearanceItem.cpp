#include "app_interface/AppearanceItem.h"

#include "app/core/Formatter.h"
#include "app/core/SkyCore.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app_interface/TwoStateButton.h"
#include "framework/Analytics.h"
#include "math/TimeUtils.h"
#include "satellites/Satellite.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {

void AppearanceItem::Awake() {
    Control::Awake();
    if (notificationButton)
        notificationButton->OnButtonClick.push_back([this](Interface::Button*) { OnNotificationClicked(); });
}

void AppearanceItem::FormatDate(double beginJd, double endJd) {
    const Engine::DateTime begin = TimeUtils::LocalDate(beginJd), end = TimeUtils::LocalDate(endJd);
    if (dateText) dateText->SetText(Formatter::FormatDate(begin));
    if (beginTimeText) beginTimeText->SetText(Formatter::FormatTime(begin));
    if (endTimeText) endTimeText->SetText(Formatter::FormatTime(end));
}

void AppearanceItem::Init(const std::shared_ptr<Sky::Satellite>& satellite, const Sky::Appearance& appearance,
                          Sky::SolarObject*) {
    _satellite = satellite;
    _appearance = appearance;
    FormatDate(appearance.rise, appearance.set);
    auto center = SkyCore::notificationCenter;
    if (!center || !_satellite) return;
    if (notificationButton)
        notificationButton->SetOn(center->IsNotificationScheduled({_satellite->id(), _appearance}));
    _subscription = center->SubscriptionChanged.Subscribe(
        [this](SatelliteNotificationCenter*, int satelliteId, const Sky::Appearance& a, double, bool subscription, bool) {
            if (_satellite && satelliteId == _satellite->id() && a.Equals(_appearance) && notificationButton)
                notificationButton->SetOn(subscription);
        });
}

void AppearanceItem::OnNotificationClicked() {
    if (!NotificationChecked) return;
    const std::optional<bool> allowed = NotificationChecked();
    if (!allowed || !*allowed) return;
    auto center = SkyCore::notificationCenter;
    if (!center || !_satellite || !notificationButton) return;
    const SatelliteNotificationCenter::Notifications list{{_satellite->id(), _appearance}};
    const bool on = notificationButton->On();
    if (on)
        center->CancelNotifications(list, true);
    else
        center->ScheduleNotifications(list, true);
    Analytics::LogEvent("InfoPanel", on ? "DisableNotification" : "EnableNotification", _satellite->name(), true);
}

}  // namespace Tarq::Zandrel
