#pragma once
// The compass calibration panel: a compass rose that turns with the device, the heading in degrees
// and the magnetometer's accuracy, with a short text on how to calibrate. While open it runs the
// orientation facade itself each frame, keeps the Glintor switcher on and holds itself as a
// compass observer of the location service, so that the compass keeps running; closing restores
// the switcher. The rose is built at the first frame and fades in with the panel. Main thread.
#include <array>
#include <functional>
#include <optional>

#include "app/glintor/GyroCompassRotation.h"
#include "services/ILocationService.h"
#include "ui/core/Panel.h"

namespace Tarq::Interface {
class NavigationBar;
class SpriteText;
}  // namespace Tarq::Interface

namespace Tarq::Glintor {
class GlintorSwitcher;
namespace Sensors {
class ARGyroCompass;
}
}  // namespace Tarq::Glintor

namespace Engine {
class GameObject;
}

namespace Tarq::Zandrel {

class Horizon;

class CalibrationView : public Interface::Panel, public ICompassObserver {
public:
    using AccuracyType = Glintor::Sensors::GyroCompassRotation::AccuracyType;
    struct Place {
        double longitude = 0, latitude = 0, altitude = 0;
    };

    // Scene data, set before the creation step.
    Interface::NavigationBar* _navigationBar = nullptr;
    Interface::SpriteText* _angle = nullptr;
    Interface::Control* _compassRoot = nullptr;
    Interface::SpriteText* _description = nullptr;
    Interface::SpriteText* _sensorLabel = nullptr;
    Interface::SpriteText* _sensorValue = nullptr;
    Interface::Control* _descriptionContent = nullptr;
    // Makes the rose under a parent (the packaged rose by default).
    std::function<Horizon&(Engine::GameObject* parent)> roseTemplate;
    // The observer's place; the location service's current place until the main scene fills it.
    static inline std::function<std::optional<Place>()> ObserverPlace;

    // The heading as the label shows it: whole degrees in [0, 360).
    static std::string AngleText(float heading);
    void UpdateText(std::optional<AccuracyType> accuracy);
    void AnimateCompass(float value);
    Horizon* Rose() const { return _compassHorizon; }
    Engine::GameObject* CompassObject() const { return _compass; }

protected:
    void Awake() override;
    void Update() override;
    void WillOpen() override;
    void DidClose() override;
    void UpdateAppearanceProgress(float animationState) override;

private:
    void BuildRose();
    static std::optional<Place> CurrentPlace();

    Engine::GameObject* _compass = nullptr;
    Horizon* _compassHorizon = nullptr;
    Glintor::Sensors::ARGyroCompass* _gyroCompass = nullptr;
    Glintor::GlintorSwitcher* _glintor = nullptr;
    Interface::SpriteText* _animatedText = nullptr;
    std::optional<AccuracyType> _lastAccuracy;
    bool _accuracyShown = false;
    std::array<float, 3> _compassScale{1, 1, 1};
    bool _prevCompassValue = false;
    bool _roseBuilt = false;
};

}  // namespace Tarq::Zandrel
