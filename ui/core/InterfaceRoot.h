#pragma once
// The root of the interface tree (the object "Interface"): keeps the interface camera's
// half-height at half the screen height (one unit a pixel, the origin at the screen's centre),
// and each frame runs the touch dispatch, then the hardware keys, then lays out its control tree
// from the root. It takes the back key: the newest registered back action gets it first (and is
// removed when it reports the key handled); without one the open panels are asked (PanelsBack),
// and when none takes it the application asks for the guarded quit. The application's interface
// controller derives from it and adds its panels, modes and selection; the toolkit's own scenes
// and tests run the bare root. The interface camera is an engine camera on the root's object:
// orthographic, drawing the "UI" layer (not the layers of clipping panels, whose own cameras draw
// them) over what the cameras before it drew. Main thread.
#include <functional>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "sky/ISelection.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class InterfaceRoot : public Control {
public:
    static constexpr const char* ObjectName = "Interface";
    // The main scene's frame rate, set when the interface starts (a boot screen may run slower).
    static constexpr int FrameRate = 60;

    Engine::Camera* interfaceCamera = nullptr;
    // Whether an opened panel took the back key; unset: no panel did.
    std::function<bool()> PanelsBack;
    // The sky's tap selection. Set, the root fills the screen and takes the clicks that land on
    // no other control (the sky's) for it.
    Sky::ISelection* Selection() const { return _selection; }
    void SetSelection(Sky::ISelection* selection);

    // The interface camera on the root's object, made when missing (also before the root is first
    // active, for what is built under it).
    Engine::Camera& EnsureCamera();
    // Makes the object "Interface" (under parent when given) with its controller on it.
    static InterfaceRoot& Create(Engine::GameObject* parent = nullptr);

    // A back action answers whether it handled the key.
    void AddBackAction(const void* owner, std::function<bool()> action);
    void RemoveBackAction(const void* owner);
    virtual void OnBackPressed();
    bool HasBackActions() const { return !_backActions.empty(); }

protected:
    void Awake() override;
    void Update() override;
    // The frame's first steps: the camera's size, then touches, then keys.
    void UpdateCameraAndInput();
    void OnDestroy() override;
    void OnClick(Engine::Vector2 pos) override;

private:
    struct BackAction {
        const void* owner;
        std::function<bool()> action;
    };
    std::vector<BackAction> _backActions;
    Sky::ISelection* _selection = nullptr;
    Engine::Connection _back;
};

}  // namespace Tarq::Interface
