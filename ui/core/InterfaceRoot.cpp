/*
 * Runs the interface from its top object: Awake prepares the shaders, the camera and the back-key
 * subscription, and Update then handles input and lays out the tree each frame. A back press goes
 * to the newest back action, or with none registered to PanelsBack, and last to the guarded quit.
 */
#include "ui/core/InterfaceRoot.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/LayerMask.h"
#include "services/ApplicationExtensions.h"
#include "ui/core/HardwareInputManager.h"
#include "ui/core/InterfaceShaders.h"
#include "ui/core/MouseManager.h"

namespace Tarq::Interface {

InterfaceRoot& InterfaceRoot::Create(Engine::GameObject* parent) {
    return Engine::GameObject::Create(ObjectName, parent).AddComponent<InterfaceRoot>();
}

Engine::Camera& InterfaceRoot::EnsureCamera() {
    // A camera already on the object is taken over with its own mask and clear flags; only the
    // orthographic settings below are forced on it.
    if (interfaceCamera == nullptr) interfaceCamera = gameObject().GetComponent<Engine::Camera>();
    if (interfaceCamera == nullptr) {
        interfaceCamera = &gameObject().AddComponent<Engine::Camera>();
        interfaceCamera->cullingMask = Engine::LayerMask::GetMask({"UI"});
        interfaceCamera->clearFlags = Engine::CameraClearFlags::Depth;
    }
    interfaceCamera->orthographic = true;
    // An orthographic view may have a negative near plane, so controls on both sides of the camera
    // are drawn.
    interfaceCamera->nearClipPlane = -10000;
    interfaceCamera->farClipPlane = 10000;
    interfaceCamera->orthographicSize = static_cast<float>(Engine::Screen::height()) / 2;
    return *interfaceCamera;
}

void InterfaceRoot::Awake() {
    // Before any interface material that names them is loaded.
    InterfaceShaders::Register();
    Engine::Application::SetTargetFrameRate(FrameRate);
    EnsureCamera();
    // With this subscriber present, HardwareInputManager::Update leaves the decision to quit to
    // OnBackPressed.
    _back = HardwareInputManager::BackPressed().Subscribe([this] { OnBackPressed(); });
}

// The handler captures this, so it must not outlive the root.
void InterfaceRoot::OnDestroy() { _back.reset(); }

void InterfaceRoot::SetSelection(Sky::ISelection* selection) {
    // Kept as a plain pointer that OnClick calls through: pass null before the selection is
    // destroyed. Null stops the clicks but leaves the anchors stretched.
    _selection = selection;
    if (selection != nullptr) Anchor = {BOTH_SIDE, BOTH_SIDE};
    SetMouseControl(selection != nullptr);
}

void InterfaceRoot::OnClick(Engine::Vector2 pos) {
    if (_selection != nullptr) _selection->OnClick(pos);
}

void InterfaceRoot::UpdateCameraAndInput() {
    // Half the height makes one unit one pixel: 800 pixels give 400. Recomputed each frame to
    // follow a change of screen size.
    interfaceCamera->orthographicSize = static_cast<float>(Engine::Screen::height()) / 2;
    MouseManager::Update();
    HardwareInputManager::Update();
}

void InterfaceRoot::Update() {
    UpdateCameraAndInput();
    // After the input, so that what the handlers changed is laid out in the same frame.
    Layout(nullptr);
}

void InterfaceRoot::AddBackAction(const void* owner, std::function<bool()> action) {
    _backActions.push_back({owner, std::move(action)});
}

void InterfaceRoot::RemoveBackAction(const void* owner) {
    std::erase_if(_backActions, [owner](const BackAction& a) { return a.owner == owner; });
}

void InterfaceRoot::OnBackPressed() {
    if (!_backActions.empty()) {
        // A copy, because the action may add or remove back actions while it runs and so move or
        // erase the stored entry.
        BackAction newest = _backActions.back();
        // True means the action is finished and its entry goes; false keeps it for the next press.
        // Either way the press is used up.
        if (newest.action && newest.action()) {
            auto it = std::find_if(_backActions.rbegin(), _backActions.rend(),
                                   [&](const BackAction& a) { return a.owner == newest.owner; });
            // A reverse iterator's base() is one past its element, hence the next: for the last of
            // three entries this gives begin() + 2. No match means that the action has already
            // removed itself.
            if (it != _backActions.rend()) _backActions.erase(std::next(it).base());
        }
        return;
    }
    if (PanelsBack && PanelsBack()) return;
    ApplicationExtensions::Quit();
}

}  // namespace Tarq::Interface
