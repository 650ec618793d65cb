#pragma once
// A rectangle of the screen inside which one render layer is visible. The panel's own
// orthographic camera (an engine camera on the panel's object) draws only that layer and only
// inside the panel's rectangle, and the touch dispatch lets touches reach controls of that layer
// only inside the rectangles of the layer's panels. Scrolling lists draw their cells through one.
// Main thread.
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class ClippingPanel : public Control {
public:
    // The layer this panel shows and clips.
    std::string layerName = "List";
    // Drawing order of the panel's camera among cameras.
    int depth = 50;
    // The camera on the panel's object (found there or added at creation).
    Engine::Camera* clippingCamera = nullptr;

    // The screen rectangle (pixels from the bottom-left corner) of a control rectangle given by
    // its centre (screen-centred pixels) and size, with non-negative width and height.
    static Engine::Rect ScreenClipping(Engine::Vector2 pos, Engine::Vector2 sz);
    // The engine layer of an interface layer name: the layer that has the name, else the first
    // unnamed layer from 8 upwards, which takes it; -1 when every layer is taken.
    static int LayerOf(std::string_view name);
    // The layer of layerName.
    int layer() const { return LayerOf(layerName); }

    void OnLayout() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The camera setup both kinds of panel share.
    virtual void SetUpCamera();
};

}  // namespace Tarq::Interface
