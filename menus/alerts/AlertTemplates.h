#pragma once
// The alerts' object templates, made in code: the one-button and two-button alerts, the star
// rating alert and the image alert, each with the AlertAnimation component. A dark slate box
// (BoxColor) holds white texts in DejaVu Sans and blue rounded buttons ("ButtonNormal", pressed
// "ButtonPressed"); every piece is on the "UI" layer. The application hands them to its
// AlertManager. Main thread.
#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Color.h"

namespace Tarq::Interface::Alerts {

class AlertTemplates {
public:
    static constexpr float BoxWidth = 280;
    static constexpr float BoxHeight = 360;
    static constexpr float TitleHeight = 48;
    static constexpr float ButtonHeight = 44;
    static constexpr float OuterBorder = 20;
    static Engine::Color BoxColor() { return Engine::Color(0.16f, 0.19f, 0.26f, 1); }

    static std::shared_ptr<Engine::ObjectTemplate> Ok();
    static std::shared_ptr<Engine::ObjectTemplate> OkCancel();
    static std::shared_ptr<Engine::ObjectTemplate> Rate();
    static std::shared_ptr<Engine::ObjectTemplate> Image();
    static std::shared_ptr<Engine::ObjectTemplate> SpeechRecognition();
};

}  // namespace Tarq::Interface::Alerts
