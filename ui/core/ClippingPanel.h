#pragma once
// A rectangle of the screen inside which one render layer is visible. The panel's own
// orthographic camera draws only that layer and only inside the panel's rectangle, and the touch
// dispatch lets touches reach controls of that layer only inside the rectangles of the layer's
// panels. Scrolling lists draw their cells through one. Main thread.
#include <string>

#include "engine/math/Rect.h"
#include "ui/core/Control.h"
#include "ui/core/LayerCamera.h"

namespace Tarq::Interface {

class ClippingPanel : public Control {
public:
    // The layer this panel shows and clips.
    std::string layerName = "List";
    // Drawing order of the panel's camera among cameras.
    int depth = 50;
    LayerCamera clippingCamera;

    // The screen rectangle (pixels from the bottom-left corner) of a control rectangle given by
    // its centre (screen-centred pixels) and size, with non-negative width and height.
    static Engine::Rect ScreenClipping(Engine::Vector2 pos, Engine::Vector2 sz);

    void OnLayout() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The camera setup both kinds of panel share.
    virtual void SetUpCamera();
};

}  // namespace Tarq::Interface
