#pragma once
// The sky engine's and the camera effects' feature switches, from the device quality level
// (Device::Quality, 100 on this platform).
namespace Tarq {

class FeatureAvailability {
public:
    static bool SupportStarTwinkle();
    static bool SupportStarTrails();
    // The interface blur's downsample factor; 0 is no interface blur.
    static int SupportInterfaceBlur();
    static bool SupportPreloadSelectedObject() { return true; }
    static int StarCoronaResolution();
    static int TextureMaxLod();
    static bool SupportAtmosphereScatteringInPixel();
    // Also needs half-float colour render targets, asked once per run.
    static bool SupportHDRVisualEffects();
    static bool SupportHIEarth();
    static bool SupportShadows();
    // Samples a pixel of the screen: the edges are smoothed where the device has time for it
    // (4 from quality 8, 2 at 6 and 7, 1 below).
    static int ScreenAntiAliasing();

    // Whether ARGB-half render textures can be drawn into (asked of the renderer on first use).
    static bool ARGBHalfSupported();
};

}  // namespace Tarq
