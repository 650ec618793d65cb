/*
 * Turns key releases and calls from external controllers into signals shared by the whole program.
 * Update polls the input once a frame, while ExternalClick and ExternalDPadPress raise the same
 * signals directly. The result of raising the back signal decides whether Update also requests a
 * quit.
 */
#include "ui/core/HardwareInputManager.h"

#include "engine/platform/Input.h"
#include "services/ApplicationExtensions.h"

namespace Tarq::Interface {

bool HardwareInputManager::BlockDPadBorderPress = false;
bool HardwareInputManager::requestLocationAuthorization = false;
Engine::Vector2 HardwareInputManager::lastAxe{};
bool HardwareInputManager::prevTouch = false;

Engine::Signal<>& HardwareInputManager::BackPressed() {
    // A local static is built on the first call, so the signal exists however early somebody
    // subscribes.
    static Engine::Signal<> signal;
    return signal;
}
Engine::Signal<>& HardwareInputManager::MenuPressed() {
    static Engine::Signal<> signal;
    return signal;
}
Engine::Signal<>& HardwareInputManager::ClickPressed() {
    static Engine::Signal<> signal;
    return signal;
}
Engine::Signal<>& HardwareInputManager::PlayPressed() {
    static Engine::Signal<> signal;
    return signal;
}
Engine::Signal<HardwareInputManager::DPad>& HardwareInputManager::DPadPressed() {
    static Engine::Signal<DPad> signal;
    return signal;
}

void HardwareInputManager::Update() {
    // Blocking counts as no touch: the last sample is zeroed rather than left standing, so readers
    // don't see an old direction.
    if (Engine::Input::touchCount() > 0 && !BlockDPadBorderPress) {
        lastAxe = {Engine::Input::GetAxisRaw("Horizontal"), Engine::Input::GetAxisRaw("Vertical")};
        prevTouch = true;
    } else {
        lastAxe = {};
        prevTouch = false;
    }
    // The platform's back key is Escape.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && !BackPressed().Raise()) ApplicationExtensions::Quit();
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Menu)) MenuPressed().Raise();
}

void HardwareInputManager::ExternalClick(HardwareButton button) {
    switch (button) {
        case HardwareButton::Back:
            // The result is dropped here, so unlike the Escape key in Update, an external Back
            // that nobody handles requests no quit.
            BackPressed().Raise();
            break;
        case HardwareButton::Menu:
            MenuPressed().Raise();
            break;
        case HardwareButton::Play:
            PlayPressed().Raise();
            break;
        // Click lands here, as would any value without a case of its own.
        default:
            ClickPressed().Raise();
    }
}

void HardwareInputManager::ExternalDPadPress(DPad dpad) { DPadPressed().Raise(dpad); }

void HardwareInputManager::ResetForTesting() {
    BackPressed().Clear();
    MenuPressed().Clear();
    ClickPressed().Clear();
    PlayPressed().Clear();
    DPadPressed().Clear();
    BlockDPadBorderPress = false;
    requestLocationAuthorization = false;
    lastAxe = {};
    prevTouch = false;
}

}  // namespace Tarq::Interface
