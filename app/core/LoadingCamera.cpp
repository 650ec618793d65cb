/*
 * Drives the splash shown while the application loads. On waking it moves its whole object tree to
 * its own layer and limits its camera to that layer; each frame it then fits the camera to the
 * current screen height and lays the splash out again.
 */
#include "app/core/LoadingCamera.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "framework/UtilsDisplay.h"
#include "menus/menu/MenuComponents.h"
#include "ui/core/ClippingPanel.h"
#include "ui/core/InterfaceShaders.h"

namespace Tarq::Zandrel {

Engine::Camera* LoadingCamera::Camera() {
    // A failed lookup leaves the pointer null, so the next call tries again.
    if (_loadingCamera == nullptr) _loadingCamera = gameObject().GetComponent<Engine::Camera>();
    return _loadingCamera;
}

int LoadingCamera::Layer() { return Interface::ClippingPanel::LayerOf(LayerName); }

void LoadingCamera::RegisterComponent() {
    // The sprites the template is made of, and the shaders their materials may name.
    Interface::Menu::RegisterMenuComponents();
    Interface::InterfaceShaders::Register();
    // Templates name objects while the fields hold sprites; a null object yields a null sprite.
    auto sprite = [](Engine::GameObject* o) { return o ? o->GetComponent<Interface::Sprite>() : nullptr; };
    Engine::ComponentRegistry::Register<LoadingCamera>("LoadingCamera")
        .Property<Engine::GameObject*>("logo", [sprite](LoadingCamera& c, Engine::GameObject* o) { c.logo = sprite(o); })
        .Property<Engine::GameObject*>("background",
                                       [sprite](LoadingCamera& c, Engine::GameObject* o) { c.background = sprite(o); });
}

void LoadingCamera::Awake() {
    const int layer = Layer();
    // A negative layer cannot be shifted into a mask, so layer and mask then both stay as they
    // were.
    if (layer >= 0) {
        UtilsDisplay::SetLayerRecursively(&gameObject(), layer);
        if (auto* camera = Camera()) camera->cullingMask = 1 << layer;
    }
}

void LoadingCamera::Update() {
    // The halving comes before the conversion to float: a height of 1081 gives 540, not 540.5.
    if (auto* camera = Camera()) camera->orthographicSize = static_cast<float>(Engine::Screen::height() / 2);
    transform().SetPosition(Engine::Vector3(0, 0, 0));
    Layout(nullptr);
}

}  // namespace Tarq::Zandrel
