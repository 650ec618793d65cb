/*
 * Drives the calibration panel: each frame it feeds the observer's place to the gyro compass, then
 * turns the rose, writes the heading and refreshes the accuracy line from the result. Awake
 * fetches the services and fills the fixed texts, while the rose waits for the first Update.
 * WillOpen and DidClose form a pair around the switcher and the compass listener, with
 * _prevCompassValue carrying the old state between them. Scene fields may be null, and the parts
 * that depend on them are then skipped.
 */
#include "app/glintor/CalibrationView.h"

#include <cmath>
#include <cstdio>

#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/GlintorSwitcher.h"
#include "app/glintor/Horizon.h"
#include "engine/core/GameObject.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "framework/Styles.h"
#include "services/Location.h"
#include "services/LocationManager.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {

namespace {
// These names also build the localization key and the colour tag in UpdateText: Medium gives
// CALIBRATION_ACCURACY_MEDIUM and AccuracyMediumColor. Renaming one changes both lookups.
const char* AccuracyName(CalibrationView::AccuracyType a) {
    switch (a) {
        case CalibrationView::AccuracyType::Unreliable: return "Unreliable";
        case CalibrationView::AccuracyType::Low: return "Low";
        case CalibrationView::AccuracyType::Medium: return "Medium";
        case CalibrationView::AccuracyType::High: return "High";
        default: return "Undefined";
    }
}

std::string Upper(std::string s) {
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void CalibrationView::Awake() {
    Panel::Awake();
    if (_navigationBar) {
        _navigationBar->ForceInit();
        // Stays null when the centre control is not a SpriteText; the title is then left out.
        _animatedText = dynamic_cast<Interface::SpriteText*>(_navigationBar->CenterControl);
        if (_navigationBar->LeftControl)
            if (auto* button = _navigationBar->LeftControl->gameObject().GetComponent<Interface::Button>())
                button->OnButtonClick.push_back([this](Interface::Button*) { Close(); });
    }
    _gyroCompass = ServiceInitializer::Instance<Glintor::Sensors::ARGyroCompass>();
    _glintor = ServiceInitializer::Instance<Glintor::GlintorSwitcher>();
    if (_animatedText) _animatedText->SetText(Localization::Localize("CALIBRATION_MAIN_TITLE"));
    if (_description) _description->SetText(Localization::Localize("CALIBRATION_DESCRIPTION"));
    if (_sensorLabel) _sensorLabel->SetText(Localization::Localize("CALIBRATION_LABEL") + " ");
    // Hides the accuracy label and value until Update has a first reading.
    UpdateText(std::nullopt);
}

void CalibrationView::BuildRose() {
    // Set before the early return, so a panel without a rose host tries this once and not at each
    // frame.
    _roseBuilt = true;
    if (!_compassRoot) return;
    Control* parent = _compassRoot->parent();
    const Engine::Vector2 parentSize = parent ? parent->size(true) : Engine::Vector2(0, 0);
    // The largest square that fits below the border: a parent of 1000 by 800 with a border of 100
    // gives min(1000, 700) = 700.
    const float side = std::min(parentSize.x, parentSize.y - _compassRoot->BorderMin.y);
    _compassRoot->DesignSize = Engine::Vector2(side, side);
    // The rose lies in its x-z plane: a tilted holder shows that plane to the interface camera,
    // north up.
    auto& tilt = Engine::GameObject::Create("CompassTilt", &_compassRoot->gameObject());
    tilt.transform().SetLocalRotation(Engine::Quaternion::Euler(-90, 0, 0));
    _compassHorizon = roseTemplate ? &roseTemplate(&tilt) : &Horizon::MakeRose(&tilt);
    _compass = &_compassHorizon->gameObject();
    _compass->transform().SetLocalPosition(Engine::Vector3(0, 0, 0));
    if (_descriptionContent) _descriptionContent->BorderMax.y = _compassRoot->BorderMax.y + _compassRoot->DesignSize.y;
    // The rose's marks lie on a circle of radius 1, so the scale is its radius in pixels. A side
    // of 700 with a border of 50 gives 300, times the pixel scale.
    const float s = (_compassRoot->DesignSize.x * 0.5f - _compassRoot->BorderMax.y) * _compassRoot->PixelScale();
    _compassScale = {s, s, s};
    _compass->transform().SetLocalScale(Engine::Vector3(s, s, s));
    const int layer = _compassRoot->gameObject().layer();
    tilt.SetLayer(layer);
    _compass->SetLayer(layer);
    for (auto* child : _compass->children()) child->SetLayer(layer);
    // The design size changed above, so the host is laid out again within its parent.
    _compassRoot->Layout(parent);
    _compassHorizon->SetAlpha(0);
    // The panel may already be part-way open.
    AnimateCompass(Progress());
}

// A set ObserverPlace has the last word: when it returns nothing, the location service is not
// asked instead.
std::optional<CalibrationView::Place> CalibrationView::CurrentPlace() {
    if (ObserverPlace) return ObserverPlace();
    if (!LocationManager::HasInstance()) return std::nullopt;
    auto location = LocationManager::Instance()->CurrentLocation();
    if (!location) return std::nullopt;
    return Place{location->Longitude(), location->Latitude(), location->Altitude()};
}

void CalibrationView::Update() {
    Panel::Update();
    if (!_roseBuilt) BuildRose();
    if (!_gyroCompass) return;
    // Without a known place the compass still runs, with longitude, latitude and altitude at 0.
    const Place place = CurrentPlace().value_or(Place{});
    _gyroCompass->Update(place.longitude, place.latitude, place.altitude, false, false, 60);
    const float angle = _gyroCompass->Heading();
    // The axis points down, so the rose turns against the device: at heading 90 north lies at the
    // left.
    if (_compass) _compass->transform().SetLocalRotation(Engine::Quaternion::AngleAxis(angle, Engine::Vector3(0, -1, 0)));
    if (_angle) _angle->SetText(AngleText(angle));
    UpdateText(_gyroCompass->GyroCompass().Accuracy());
}

std::string CalibrationView::AngleText(float heading) {
    // Negative headings count on from 180: −0.4 is 359.6, shown as 360°.
    const float shown = heading < 0 ? std::abs(heading + 180) + 180 : heading;
    char text[16];
    std::snprintf(text, sizeof text, "%.0f°", static_cast<double>(shown));
    return text;
}

void CalibrationView::UpdateText(std::optional<AccuracyType> accuracy) {
    // Skips the relabelling and recolouring while the level stays the same. Both values must be
    // present, so a call with nullopt goes through and hides the texts again.
    if (_accuracyShown && _lastAccuracy && accuracy && *_lastAccuracy == *accuracy) return;
    _accuracyShown = true;
    _lastAccuracy = accuracy;
    if (_sensorLabel) _sensorLabel->gameObject().SetActive(accuracy.has_value());
    if (_sensorValue) _sensorValue->gameObject().SetActive(accuracy.has_value());
    if (!accuracy || !_sensorValue) return;
    const std::string name = AccuracyName(*accuracy);
    _sensorValue->SetText(Localization::Localize("CALIBRATION_ACCURACY_" + Upper(name)));
    // The tag is set before the recolouring below, which looks colours up by key.
    _sensorValue->colorTag = "Accuracy" + name + "Color";
    Interface::UIUtils::ColorizeRecursively(&_sensorValue->gameObject(),
                                            [](const std::string& key) { return Styles::Instance().ColorByKey(key); });
    if (_sensorLabel) {
        // Each text leaves room for the other's measured width, so the two sit side by side. This
        // has to follow SetText, since the width depends on the new word.
        _sensorLabel->BorderMax.x = _sensorValue->RealTextWidth();
        _sensorValue->BorderMin.x = _sensorLabel->RealTextWidth();
    }
}

void CalibrationView::WillOpen() {
    Panel::WillOpen();
    // Read before SetOn(true) below, otherwise closing would leave the switcher on whatever its
    // earlier state.
    _prevCompassValue = _glintor && _glintor->On();
    if (LocationManager::HasInstance()) LocationManager::Instance()->AttachCompassListener(this);
    if (_glintor) _glintor->SetOn(true);
}

void CalibrationView::DidClose() {
    Panel::DidClose();
    if (LocationManager::HasInstance()) LocationManager::Instance()->DetachCompassListener(this);
    if (_glintor) _glintor->SetOn(_prevCompassValue);
}

void CalibrationView::UpdateAppearanceProgress(float animationState) {
    Panel::UpdateAppearanceProgress(animationState);
    AnimateCompass(animationState);
}

void CalibrationView::AnimateCompass(float value) {
    // Progress that arrives before the rose exists is dropped here; BuildRose applies the current
    // progress itself.
    if (_compassHorizon) _compassHorizon->SetAlpha(value);
}

}  // namespace Tarq::Zandrel
