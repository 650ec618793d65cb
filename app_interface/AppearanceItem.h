#pragma once
// One pass row: the local date and the rise and set times of the pass (Formatter), and a reminder
// toggle. A tap asks NotificationChecked first and acts only on a true answer: it cancels a
// scheduled reminder or schedules one through the notification centre; the toggle itself follows
// the centre's SubscriptionChanged, so every row of that pass shows the same state. Main thread.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Signal.h"
#include "sky/Appearance.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {
class SpriteText;
}
namespace Tarq::Sky {
class Satellite;
class SolarObject;
}  // namespace Tarq::Sky

namespace Tarq::Zandrel {

class TwoStateButton;

using NotificationCheckedHandler = std::function<std::optional<bool>()>;

class AppearanceItem : public Interface::Control {
public:
    Interface::SpriteText* dateText = nullptr;
    Interface::SpriteText* beginTimeText = nullptr;
    Interface::SpriteText* endTimeText = nullptr;
    TwoStateButton* notificationButton = nullptr;
    NotificationCheckedHandler NotificationChecked;

    void Init(const std::shared_ptr<Sky::Satellite>& satellite, const Sky::Appearance& appearance, Sky::SolarObject* sun);
    void FormatDate(double beginJd, double endJd);
    void OnNotificationClicked();
    const Sky::Appearance& GetAppearance() const { return _appearance; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Sky::Satellite> _satellite;
    Sky::Appearance _appearance;
    Engine::Connection _subscription;
};

}  // namespace Tarq::Zandrel
