#pragma once
// The whole screen's picture: the last frame the cameras drew to the screen (see
// RenderPipeline), written as a PNG file or read into a texture. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Engine {

class ScreenCapture {
public:
    // Writes the screen's pixels to `filename` as PNG; false (and an error logged) when the
    // file cannot be written.
    static bool CaptureScreenshot(const std::string& filename);
    // The screen's pixels as an RGB24 texture of the screen's size.
    static std::unique_ptr<Texture2D> CaptureScreenshotAsTexture();
    // The screen's pixels as 8-bit RGBA, rows bottom up, RenderPipeline::screen()'s size.
    static void ReadScreenPixels(std::vector<uint8_t>& rgba);
};

}  // namespace Engine
