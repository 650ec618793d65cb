/*
 * Turns the device quality level into switches and sizes by fixed thresholds, read anew at each
 * call; only the render target support is remembered.
 */
#include "app/core/FeatureAvailability.h"

#include "engine/render/RenderTexture.h"
#include "framework/Device.h"

namespace Tarq {

namespace {
int Q() { return Device::Quality(); }
}  // namespace

bool FeatureAvailability::SupportStarTwinkle() { return Q() > 1; }
bool FeatureAvailability::SupportStarTrails() { return Q() > 2; }

int FeatureAvailability::SupportInterfaceBlur() {
    const int q = Q();
    // Levels 4 and 5 fall through to factor 3, so the stronger devices get the smaller factor.
    if (q > 5) return 2;
    if (q < 4) return 0;
    return 3;
}

int FeatureAvailability::StarCoronaResolution() { return Q() < 9 ? 256 : 1024; }

int FeatureAvailability::TextureMaxLod() {
    const int q = Q();
    // Levels 6 and 7 are what remains for 4.
    if (q > 7) return 5;
    if (q < 6) return 3;
    return 4;
}

bool FeatureAvailability::SupportAtmosphereScatteringInPixel() { return Q() > 8; }
// Below level 6 the renderer is not asked at all.
bool FeatureAvailability::SupportHDRVisualEffects() { return Q() > 5 && ARGBHalfSupported(); }
bool FeatureAvailability::SupportHIEarth() { return Q() > 4; }
bool FeatureAvailability::SupportShadows() { return Q() > 5; }

int FeatureAvailability::ScreenAntiAliasing() {
    const int q = Q();
    if (q > 7) return 4;
    return q > 5 ? 2 : 1;
}

bool FeatureAvailability::ARGBHalfSupported() {
    // The first answer is kept for the whole run.
    static const bool supported = Engine::RenderTexture::SupportsRenderTextureFormat(Engine::RenderTextureFormat::ARGBHalf);
    return supported;
}

}  // namespace Tarq
