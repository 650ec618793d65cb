/*
 * Reads the screen's render texture back to the CPU and turns it into raw RGBA bytes, an RGB
 * texture or a PNG file. CaptureScreenshot builds on CaptureScreenshotAsTexture, which builds on
 * ReadScreenPixels, so the row order set there carries through.
 */
#include "engine/render/ScreenCapture.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/GLBackend.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderPipeline.h"

namespace Engine {

void ScreenCapture::ReadScreenPixels(std::vector<uint8_t>& rgba) {
    RenderTexture& screen = RenderPipeline::screen();
    if (GLBackend* gl = GLBackend::Get()) {
        gl->ReadPixels8(screen, rgba);
        return;
    }
    // Without a GL backend the pixels are converted one at a time, row 0 first. Clearing matters
    // because the caller's vector may still hold an older picture.
    rgba.clear();
    rgba.reserve(static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height()) * 4);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            Color32 c = Color32::From(screen.GetPixel(x, y));
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
}

std::unique_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    RenderTexture& screen = RenderPipeline::screen();
    auto texture = std::make_unique<Texture2D>(screen.width(), screen.height(), TextureFormat::RGB24);
    std::vector<uint8_t> rgba, rgb;
    ReadScreenPixels(rgba);
    // Four bytes become three as alpha is dropped: a 2x1 screen gives 8 RGBA bytes and 6 RGB
    // bytes.
    rgb.resize(rgba.size() / 4 * 3);
    for (size_t i = 0, n = rgba.size() / 4; i < n; ++i)
        for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
    texture->LoadRawTextureData(rgb);
    return texture;
}

bool ScreenCapture::CaptureScreenshot(const std::string& filename) {
    auto texture = CaptureScreenshotAsTexture();
    std::vector<uint8_t> png =
        ImageConversion::EncodePng(texture->width(), texture->height(), 3, texture->GetRawTextureData());
    std::ofstream out(filename, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so a failed flush shows in the stream state tested next.
    out.close();
    if (png.empty() || !out) {
        Log::Error("ScreenCapture: cannot write " + filename);
        return false;
    }
    return true;
}

}  // namespace Engine
