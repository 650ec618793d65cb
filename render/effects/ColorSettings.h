#pragma once
// Turns a colour gradient into the shared 1 x 64 lighting lookup texture, the kind the solid
// surfaces build for themselves. Main thread.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Gradient.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky {

class ColorSettings : public Engine::Component {
public:
    Engine::Gradient lightingColor;
    // Shared by every instance.
    static inline std::unique_ptr<Engine::Texture2D> lightingLut;

protected:
    // Pixel (0, i) = lightingColor at i / 64, clamped; the texture is made anew only when it is
    // missing or not 1 x 64.
    void RegenerateLightingLut();
};

}  // namespace Tarq::Sky
