/*
 * Works out which part of a texture a sprite shows and how large it is drawn inside a control.
 * Scale passes the control's pixel size and progress to Compute, has Apply write the result to the
 * sprite, then rebuilds the mesh. SetModeProgress only raises _needScale, which nothing here reads
 * or clears.
 */
#include "content/media/Scaler.h"

#include <algorithm>

namespace Tarq::Interface {

using Engine::Vector2;

void Scaler::SetModeProgress(float value) {
    if (value == _modeProgress) return;
    _modeProgress = value;
    _needScale = true;
}

bool Scaler::Compute(ScaleMode mode, Vector2 T, Vector2 S, float P, float p, Fit& fit) {
    // A zero size on either side gives no ratio to fit by.
    if (IsZero(T) || S.x <= 0 || S.y <= 0 || P <= 0) return false;
    const Vector2 one(1, 1);
    const Vector2 R(T.x / S.x, T.y / S.y);
    // Texels per pixel on the tighter and the looser axis: an 800 x 400 texture in a 400 x 400
    // control gives R = (2, 1), m = 1, M = 2.
    const float m = std::min(R.x, R.y), M = std::max(R.x, R.y);
    // The blending modes: from the zoom U0 at progress 0 to the whole texture at 1.
    auto blend = [&](Vector2 U0) {
        fit.uvSize = U0 + (one - U0) * p;
        // Equals (uvSize - 1) / 2 at each progress, so the crop stays centred.
        fit.offset = (U0 - one) * 0.5f * (1 - p);
        const Vector2 divisor = R + (Vector2(M, M) - R) * p;
        fit.designSize = Vector2(T.x / divisor.x, T.y / divisor.y) / P;
    };
    switch (mode) {
        case ScaleMode::SCALE_FILL:
            fit = {one, {}, T / P};
            return true;
        case ScaleMode::ASPECT_FILL:
            // With R = (2, 1) the zoom is (2, 1) and the offset (0.5, 0), which shows the middle
            // half of the width, 0.25 to 0.75.
            fit.uvSize = R / m;
            fit.offset = (fit.uvSize - one) * 0.5f;
            fit.designSize = S / P;
            return true;
        case ScaleMode::ASPECT_FIT:
            fit = {one, {}, T / M / P};
            return true;
        case ScaleMode::ASPECT_FILL_TO_FIT:
            blend(R / m);
            return true;
        case ScaleMode::ASPECT_FILL_TO_FIT_CALINFO:
            blend(R / m * (1.1f - 0.1f * p));
            return true;
        case ScaleMode::ASPECT_FILLPIXELPERF:
            // A texture smaller than the control gives a zoom below 1 and coordinates outside 0 to
            // 1: R = 0.5 shows -0.5 to 1.5.
            fit.uvSize = R;
            fit.offset = (R - one) * 0.5f;
            fit.designSize = S / P;
            return true;
        case ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT:
            blend(R);
            return true;
        case ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT_CALINFO:
        case ScaleMode::DEFAULT:
            return false;
    }
    return false;
}

void Scaler::Apply(SpriteBase& sprite, const Fit& fit) {
    sprite.uv_size = fit.uvSize;
    sprite.uv_left = fit.offset.x;
    sprite.uv_top = fit.offset.y;
    sprite.Anchor = {Control::CENTER, Control::CENTER};
    sprite.DesignSize = fit.designSize;
}

void Scaler::Scale(SpriteBase* sprite, Vector2 textureSize) {
    if (sprite == nullptr || sprite->material == nullptr) return;
    if (IsZero(textureSize)) return;
    // Compute returns false for these two modes, so they bypass it to still reach UpdateMesh.
    const bool fitted = scaleMode != ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT_CALINFO && scaleMode != ScaleMode::DEFAULT;
    if (fitted) {
        Fit fit;
        // A control not laid out yet (zero size) leaves the sprite as it is.
        if (!Compute(scaleMode, textureSize, size(false), PixelScale(), _modeProgress, fit)) return;
        Apply(*sprite, fit);
    }
    sprite->UpdateMesh();
}

}  // namespace Tarq::Interface
