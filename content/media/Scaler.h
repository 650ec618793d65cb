#pragma once
// A control that fits a picture sprite into its own rectangle by one of nine modes, some of which
// blend between two fittings by a progress value that other code animates (the news detail page
// drives it from the text's scroll position).
//
// The sprite's texture window is expected to be 1 x 1 (uv_width, uv_height): a zoom U and an
// offset O then show the texture coordinates O / U to (O + 1) / U in each axis, so U = 1, O = 0
// is the whole texture and O = (U - 1) / 2 a centred part of relative size 1 / U. Scaling writes
// only uv_size, uv_left / uv_top, Anchor (CENTER, CENTER) and DesignSize, then rebuilds the mesh.
// Main thread.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "ui/core/Control.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface {

enum class ScaleMode : int32_t {
    SCALE_FILL = 0,                           // whole texture, one texel per pixel, centred
    ASPECT_FILL = 1,                          // covers the control, aspect kept, centred crop
    ASPECT_FIT = 2,                           // whole texture inside the control, aspect kept
    ASPECT_FILL_TO_FIT = 3,                   // ASPECT_FILL (progress 0) to ASPECT_FIT (1)
    ASPECT_FILL_TO_FIT_CALINFO = 4,           // as 3, 10 % closer at progress 0
    ASPECT_FILLPIXELPERF = 5,                 // covers the control, one texel per pixel, centred crop
    ASPECT_FILLPIXELPERF_TO_FIT = 6,          // ASPECT_FILLPIXELPERF (0) to ASPECT_FIT (1)
    ASPECT_FILLPIXELPERF_TO_FIT_CALINFO = 7,  // no fitting, the mesh is rebuilt
    DEFAULT = 8,                              // no fitting, the mesh is rebuilt
};

class Scaler : public Control {
public:
    ScaleMode scaleMode = ScaleMode::DEFAULT;

    float ModeProgress() const { return _modeProgress; }
    // A new value marks the sprites for rescaling at the next layout; the same value does nothing.
    void SetModeProgress(float value);
    bool NeedScale() const { return _needScale; }

    // Fits the sprite to this control for a texture of textureSize texels, then rebuilds its mesh.
    // A missing sprite or material, a zero texture size or a zero own size change nothing.
    virtual void Scale(SpriteBase* sprite, Engine::Vector2 textureSize);

    // The fitting alone, for the gallery picture that applies it to a sprite of its own:
    // false (and nothing written) when there is nothing to fit.
    struct Fit {
        Engine::Vector2 uvSize, offset, designSize;
    };
    static bool Compute(ScaleMode mode, Engine::Vector2 textureSize, Engine::Vector2 ownSize, float pixelScale,
                        float progress, Fit& fit);
    static void Apply(SpriteBase& sprite, const Fit& fit);
    // Squared length below 1e-10.
    static bool IsZero(Engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

protected:
    float _modeProgress = 0;
    bool _needScale = false;
};

}  // namespace Tarq::Interface
