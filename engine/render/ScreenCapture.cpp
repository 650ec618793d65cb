#include "engine/render/ScreenCapture.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderPipeline.h"

namespace Engine {

std::unique_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    RenderTexture& screen = RenderPipeline::screen();
    auto texture = std::make_unique<Texture2D>(screen.width(), screen.height(), TextureFormat::RGB24);
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(&screen);
    texture->ReadPixels(0, 0, screen.width(), screen.height(), 0, 0);
    RenderTexture::SetActive(previous);
    return texture;
}

bool ScreenCapture::CaptureScreenshot(const std::string& filename) {
    auto texture = CaptureScreenshotAsTexture();
    std::vector<uint8_t> png =
        ImageConversion::EncodePng(texture->width(), texture->height(), 3, texture->GetRawTextureData());
    std::ofstream out(filename, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (png.empty() || !out) {
        Log::Error("ScreenCapture: cannot write " + filename);
        return false;
    }
    return true;
}

}  // namespace Engine
