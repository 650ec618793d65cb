#pragma once
// The camera of one interface layer: the engine's camera data (viewport rectangle and clip
// planes) together with what a layer camera sets beside it (orthographic half-height, the layers
// it draws, its order among cameras, how it clears). The renderer reads these fields when it
// draws the layer. Main thread.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace Tarq::Interface {

struct LayerCamera {
    enum class Clear { Depth, SolidColor };

    Engine::Camera camera;
    bool orthographic = false;
    // Half the view's height in world units (pixels for the interface).
    float orthographicSize = 5;
    // Bit n: layer n is drawn.
    int cullingMask = -1;
    float depth = 0;
    Clear clearFlags = Clear::Depth;
    Engine::Color backgroundColor{0, 0, 0, 0};
    bool allowHDR = true;
    bool allowMSAA = true;
    bool useOcclusionCulling = true;

    // The viewport in screen pixels, origin bottom left.
    Engine::Rect pixelRect() const { return camera.pixelRect(); }
    void SetPixelRect(const Engine::Rect& pixels) {
        float w = static_cast<float>(Engine::Screen::width());
        float h = static_cast<float>(Engine::Screen::height());
        camera.rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
    }
};

}  // namespace Tarq::Interface
