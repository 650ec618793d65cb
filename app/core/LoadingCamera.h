#pragma once
// The splash of the boot scene: a control on the object of its own orthographic camera, made from
// the template "LoadingScreen/LoadingCamera" (a background filling the screen and the logo at the
// centre). Each frame the camera's half-height is half the screen height in whole pixels, the
// object stands at the origin and the splash is laid out. The splash lives on a layer of its own
// that only its camera draws, so that during the fade the main scene's interface is not drawn
// twice. Main thread.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "ui/core/Control.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Zandrel {

class LoadingCamera : public Interface::Control {
public:
    static constexpr const char* TemplateName = "LoadingScreen/LoadingCamera";
    static constexpr const char* ObjectName = "LoadingCamera";
    static constexpr const char* LayerName = "LoadingScreen";

    LoadingCamera() { Anchor = {BOTH_SIDE, BOTH_SIDE}; }

    Interface::Sprite* logo = nullptr;
    Interface::Sprite* background = nullptr;

    // The camera of the same object, looked up on first use.
    Engine::Camera* Camera();
    // The splash's layer (named on first use).
    static int Layer();
    // The type for templates, with "logo" and "background" (object paths of sprites below the
    // root), and the sprites' own; registering again is harmless. The splash fills the screen.
    static void RegisterComponent();

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Camera* _loadingCamera = nullptr;
};

}  // namespace Tarq::Zandrel
