#pragma once
// One row of the passes panel: the pass's date, rise and set times on the local clock, then
// either its brightness and highest altitude or the reason it cannot be seen (the satellite stays
// in the Earth's shadow, or the pass falls in the Sun's day), and a reminder toggle. The toggle
// follows the notification centre: a tap asks the centre to schedule or cancel the pass's
// reminder, and the centre's SubscriptionChanged (from this row, another row, the info panel or
// the centre's own run) sets it. The five columns share the row's width with equal gaps, laid out
// once at the first layout with a width. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "sky/Appearance.h"
#include "ui/core/Control.h"

namespace Tarq::Sky {
class Satellite;
class SolarObject;
}  // namespace Tarq::Sky
namespace Tarq::Interface {
class SpriteText;
}

namespace Tarq::Zandrel {

class TwoStateButton;

// Asked before a reminder toggle acts: it acts only on an answer that is true.
using NotificationCheckedHandler = std::function<std::optional<bool>()>;

class AppearanceItem : public Interface::Control {
public:
    Interface::SpriteText* dateText = nullptr;
    Interface::SpriteText* beginTimeText = nullptr;
    Interface::SpriteText* endTimeText = nullptr;
    Interface::SpriteText* magnitudeText = nullptr;
    Interface::SpriteText* maxAltitudeText = nullptr;
    Interface::SpriteText* reasonText = nullptr;
    Interface::Control* separator = nullptr;
    Interface::Control* shadow = nullptr;
    TwoStateButton* notificationButton = nullptr;
    NotificationCheckedHandler NotificationChecked;

    // Whether the satellite stays in the Earth's shadow from one date to the other: the
    // satellite's own test unless a test puts another in.
    static inline std::function<bool(const Sky::Satellite&, double fromJD, double toJD)> EarthShadow;

    AppearanceItem();
    bool HasSeparator() const;
    void SetHasSeparator(bool value);

    void Init(std::shared_ptr<Sky::Satellite> satellite, const Sky::Appearance& appearance, Sky::SolarObject* sun);
    void FormatDate(double beginJd, double endJd);
    void ShowReason(bool value);
    void OnNotificationClicked();
    const Sky::Appearance& appearance() const { return _appearance; }
    const std::shared_ptr<Sky::Satellite>& satellite() const { return _satellite; }

    // "{0}°" of the altitude in degrees taken to the nearest whole degree, halves to the even one.
    static std::string FormatAltitude(double degrees);
    // One decimal with the region culture's separator.
    static std::string FormatMagnitude(float magnitude);

    // The five column left borders (points) and the reason text's width for a usable width W and
    // the columns' design widths; none while W <= 0.
    struct Columns {
        float date, begin, end, magnitude, maxAltitude, reasonWidth;
    };
    static std::optional<Columns> PlaceColumns(float W, const float widths[5], const std::function<float(double)>& wholePixel);

protected:
    void Awake() override;
    void OnLayout() override;
    void OnDestroy() override;

private:
    void OnSubscriptionChanged(int satelliteId, const Sky::Appearance& appearance, bool subscription);

    bool _needLayout = true;
    std::shared_ptr<Sky::Satellite> _satellite;
    Sky::Appearance _appearance;
    Engine::Connection _subscription;
};

}  // namespace Tarq::Zandrel
