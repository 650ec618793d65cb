#pragma once
// Tests only: looking at what was drawn. A picture is written as a PNG into the test scratch
// folder (to open and look at), and a camera that draws world units as pixels makes probes
// simple to place.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace Engine::Testing {

// Writes the target as "<name>.png" in $ZANDREL_TEST_TMP (nothing without it).
inline void SavePicture(const RenderTexture& t, const std::string& name) {
    const char* folder = std::getenv("ZANDREL_TEST_TMP");
    if (folder == nullptr) return;
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            Color32 c = Color32::From(t.GetPixel(x, y));
            rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
        }
    auto png = ImageConversion::EncodePng(t.width(), t.height(), 4, rgba);
    std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Renders a frame and saves the screen's picture as "<name>.png"; the screen, to probe.
inline const RenderTexture& DrawScreen(const std::string& name) {
    RenderPipeline::RenderFrame();
    const RenderTexture& screen = RenderPipeline::screen();
    SavePicture(screen, name);
    return screen;
}

// The brightest channel of the brightest pixel within `radius` pixels of (x, y): a probe that
// tolerates a line or dot landing a pixel or two off.
inline float BrightestNear(const RenderTexture& t, int x, int y, int radius = 2) {
    float best = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Color c = t.GetPixel(x + dx, y + dy);
            best = std::max({best, c.r, c.g, c.b});
        }
    return best;
}

// An orthographic camera on a new object, looking along +z, that shows world (x, y) at pixel
// (x, y) of its target (the screen when null): one unit a pixel, the origin at the bottom-left
// corner, pixel centres at half units. It clears to `background`.
inline Camera& MakePixelCamera(RenderTexture* target, int width, int height, Color background = Color(0, 0, 0, 1)) {
    auto& o = GameObject::Create("pixel camera");
    o.transform().SetPosition(Vector3(static_cast<float>(width) / 2, static_cast<float>(height) / 2, -100));
    auto& c = o.AddComponent<Camera>();
    c.targetTexture = target;
    c.orthographic = true;
    c.orthographicSize = static_cast<float>(height) / 2;
    c.nearClipPlane = 0.1f;
    c.farClipPlane = 1000;
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = background;
    return c;
}

}  // namespace Engine::Testing
