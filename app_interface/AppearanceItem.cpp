/*
 * Fills one row for a satellite pass and keeps its reminder toggle in step with the notification
 * centre. Init takes the pass, writes its times, decides whether a reason replaces brightness and
 * altitude, and subscribes to the centre. A click only asks the centre for a change; the toggle
 * moves when the centre's signal arrives at OnSubscriptionChanged. Column places come from
 * PlaceColumns, a static function that AppearanceHeader calls too.
 */
#include "app_interface/AppearanceItem.h"

#include <cmath>
#include <cstdio>

#include "app/core/Formatter.h"
#include "app/core/SkyCore.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app_interface/TwoStateButton.h"
#include "framework/Analytics.h"
#include "framework/Localization.h"
#include "math/TimeUtils.h"
#include "satellites/Satellite.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/SolarObject.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {

namespace {

void Show(Interface::Control* c, bool visible) {
    if (c) c->gameObject().SetActive(visible);
}

void SetText(Interface::SpriteText* t, const std::string& text) {
    if (t) t->SetText(text);
}

float DesignWidth(Interface::Control* c) { return c ? c->DesignSize.x : 0; }

void PlaceAt(Interface::Control* c, float left) {
    if (!c) return;
    // Lefts are counted from the min side, so the anchor has to move there together with the
    // border.
    c->Anchor[0] = Interface::Control::MIN_SIDE;
    c->BorderMin.x = left;
}

}  // namespace

AppearanceItem::AppearanceItem() {
    Anchor = {BOTH_SIDE, MAX_SIDE};
    DesignSize = {320, 50};
}

bool AppearanceItem::HasSeparator() const { return separator && separator->gameObject().activeSelf(); }

void AppearanceItem::SetHasSeparator(bool value) {
    if (separator) separator->gameObject().SetActive(value);
}

// The click handler is attached only if notificationButton is already set; a button assigned after
// Awake gets none from here.
void AppearanceItem::Awake() {
    Control::Awake();
    if (notificationButton)
        notificationButton->OnButtonClick = {[this](Interface::Button*) { OnNotificationClicked(); }};
}

// With a null satellite the times are still written, no reason is given and the toggle is off.
void AppearanceItem::Init(std::shared_ptr<Sky::Satellite> satellite, const Sky::Appearance& appearance,
                          Sky::SolarObject* sun) {
    _satellite = std::move(satellite);
    _appearance = appearance;
    FormatDate(appearance.rise, appearance.set);

    std::optional<std::string> reason;
    const auto& navigator = SkyCore::navigator;
    if (_satellite) {
        const auto& inShadow = EarthShadow ? EarthShadow : [](const Sky::Satellite& s, double from, double to) {
            return s.CheckIntervalInEarthShadow(from, to);
        };
        // Shadow is tested first, so a pass that is both in shadow and in daylight shows the
        // shadow reason.
        if (inShadow(*_satellite, appearance.rise, appearance.set)) {
            reason = Localization::Localize("SATELLITE_IN_SHADOW");
        } else if (SkyCore::Instance != nullptr && SkyCore::Instance->IsSunUpDuring(appearance.rise, appearance.set)) {
            // The Sun at the observer's place, as the info panel, the reminders and the search judge it.
            reason = Localization::Localize("SATELLITE_IN_DAYTIME");
        }
        if (!reason && navigator) {
            // A StdMagnitude within 1e-5 of the default counts as having none, and the row shows a
            // dash instead of a figure computed from it.
            const bool noMagnitude =
                std::abs(_satellite->StdMagnitude - Sky::Satellite::DEFAULT_STD_MAGNITUDE) < 1e-5f;
            SetText(magnitudeText, noMagnitude ? "-" : FormatMagnitude(_satellite->GetMagnitude(sun, appearance.max, *navigator)));
            SetText(maxAltitudeText, FormatAltitude(_satellite->GetAltitude(appearance.max, *navigator)));
        }
    }
    SetText(reasonText, reason.value_or(""));

    const auto& centre = SkyCore::notificationCenter;
    if (notificationButton)
        notificationButton->SetOn(_satellite && centre &&
                                  centre->IsNotificationScheduled({_satellite->id(), appearance}));
    // Lets go of the connection from an earlier Init, even when there is no centre to subscribe to
    // next.
    _subscription = {};
    if (centre)
        _subscription = centre->SubscriptionChanged.Subscribe(
            [this](SatelliteNotificationCenter*, int id, const Sky::Appearance& pass, double, bool on, bool) {
                OnSubscriptionChanged(id, pass, on);
            });
    ShowReason(reason.has_value());
}

void AppearanceItem::FormatDate(double beginJd, double endJd) {
    const Engine::DateTime begin = TimeUtils::LocalDate(beginJd);
    SetText(dateText, Formatter::FormatDate(begin));
    SetText(beginTimeText, Formatter::FormatTime(begin));
    SetText(endTimeText, Formatter::FormatTime(TimeUtils::LocalDate(endJd)));
}

void AppearanceItem::ShowReason(bool value) {
    Show(magnitudeText, !value);
    Show(maxAltitudeText, !value);
    Show(reasonText, value);
    Show(shadow, value);
}

// Both a missing answer and a false one from NotificationChecked end the click here. The button's
// state is not set in this method: On() is read before the centre is called, to choose between
// cancelling and scheduling.
void AppearanceItem::OnNotificationClicked() {
    if (!NotificationChecked) return;
    const std::optional<bool> allowed = NotificationChecked();
    if (!allowed || !*allowed) return;
    const auto& centre = SkyCore::notificationCenter;
    if (!_satellite || !centre || !notificationButton) return;
    const SatelliteNotificationCenter::Notifications list{{_satellite->id(), _appearance}};
    std::string action;
    if (notificationButton->On()) {
        centre->CancelNotifications(list, true);
        action = "DisableNotification";
    } else {
        centre->ScheduleNotifications(list, true);
        action = "EnableNotification";
    }
    Analytics::LogEvent("InfoPanel", action, _satellite->name(), true);
}

// The signal may be about another row's pass, so both the satellite's id and the pass must match
// before the toggle moves.
void AppearanceItem::OnSubscriptionChanged(int satelliteId, const Sky::Appearance& appearance, bool subscription) {
    if (!_satellite || satelliteId != _satellite->id() || !appearance.Equals(_appearance)) return;
    if (notificationButton) notificationButton->SetOn(subscription);
}

std::string AppearanceItem::FormatAltitude(double degrees) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return std::to_string(static_cast<long>(std::nearbyint(degrees))) + "°";
}

// 4.26 becomes "4.3", or "4,3" where the region's separator is a comma.
std::string AppearanceItem::FormatMagnitude(float magnitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(magnitude));
    std::string s = text;
    const std::string& separator = Localization::RegionCultureInfo().NumberDecimalSeparator;
    if (const auto dot = s.find('.'); dot != std::string::npos) s.replace(dot, 1, separator);
    return s;
}

// The gap is a fifth of the spare width, so one gap is left over after the last column. With W 320
// and widths 60, 50, 50, 40 and 40 the sum is 240 and the gap 16, if wholePixel keeps it: begin
// 76, end 142, magnitude 208, maxAltitude 264, and the reason 96 wide.
std::optional<AppearanceItem::Columns> AppearanceItem::PlaceColumns(float W, const float widths[5],
                                                                    const std::function<float(double)>& wholePixel) {
    if (W <= 0) return std::nullopt;
    float sum = 0;
    for (int i = 0; i < 5; ++i) sum += widths[i];
    const float g = wholePixel((W - sum) / 5);
    Columns c{};
    c.date = 0;
    c.begin = widths[0] + g;
    c.end = c.begin + widths[1] + g;
    c.magnitude = c.end + widths[2] + g;
    c.maxAltitude = c.magnitude + widths[3] + g;
    c.reasonWidth = widths[3] + g + widths[4];
    return c;
}

void AppearanceItem::OnLayout() {
    // Only the five-column row shares its width out; a row of date and times alone (the info
    // panel's) keeps its template's places.
    if (!_needLayout || !dateText || !magnitudeText || !maxAltitudeText) return;
    Control* columns = dateText->parent();
    // The columns' parent is inset from the row, so its two side borders come off the row's width.
    const float W = size(true).x - (columns ? columns->BorderMin.x + columns->BorderMax.x : 0);
    const float widths[5] = {DesignWidth(dateText), DesignWidth(beginTimeText), DesignWidth(endTimeText),
                             DesignWidth(magnitudeText), DesignWidth(maxAltitudeText)};
    const auto placed = PlaceColumns(W, widths, [this](double x) { return WholePixel(x); });
    if (!placed) return;
    _needLayout = false;
    PlaceAt(beginTimeText, placed->begin);
    PlaceAt(endTimeText, placed->end);
    PlaceAt(magnitudeText, placed->magnitude);
    PlaceAt(maxAltitudeText, placed->maxAltitude);
    // The reason starts at the magnitude column and is as wide as the two columns it replaces with
    // the gap between them.
    PlaceAt(reasonText, placed->magnitude);
    if (reasonText) reasonText->DesignSize.x = placed->reasonWidth;
}

// The signal's handler captures this, so the connection is dropped before the row goes.
void AppearanceItem::OnDestroy() {
    _subscription = {};
    Control::OnDestroy();
}

}  // namespace Tarq::Zandrel
