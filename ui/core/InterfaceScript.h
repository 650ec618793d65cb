#pragma once
// The least of the main interface controller that the toolkit needs to run a frame: it sits on
// the root control of the interface (the object "Interface"), keeps the interface camera's
// half-height at half the screen height, and each frame runs the touch dispatch, then the
// hardware keys, then lays out its control tree from the root. It takes the back key: the newest
// registered back action gets it first (and is removed when it reports the key handled); without
// one the open panels are asked (PanelsBack), and when none takes it the application asks for
// the guarded quit. The application's own interface controller, with its panels and selection,
// replaces this one. Main thread.
#include <functional>
#include <vector>

#include "engine/core/Signal.h"
#include "ui/core/Control.h"
#include "ui/core/LayerCamera.h"

namespace Tarq::Interface {

class InterfaceScript : public Control {
public:
    static constexpr const char* ObjectName = "Interface";

    LayerCamera interfaceCamera;
    // Whether an opened panel took the back key; unset: no panel did.
    std::function<bool()> PanelsBack;

    // Makes the object "Interface" (under parent when given) with its controller on it.
    static InterfaceScript& Create(Engine::GameObject* parent = nullptr);

    // A back action answers whether it handled the key.
    void AddBackAction(const void* owner, std::function<bool()> action);
    void RemoveBackAction(const void* owner);
    void OnBackPressed();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct BackAction {
        const void* owner;
        std::function<bool()> action;
    };
    std::vector<BackAction> _backActions;
    Engine::Connection _back;
};

}  // namespace Tarq::Interface
