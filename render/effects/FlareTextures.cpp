#include "render/effects/FlareTextures.h"

#include <algorithm>
#include <cmath>

namespace Tarq::Sky::FlareTextures {

namespace {

// 1 inside `edge`, falling smoothly to 0 over `soft` beyond it.
float Inside(float r, float edge, float soft) {
    const float t = std::clamp((r - edge) / soft, 0.0f, 1.0f);
    return 1 - t * t * (3 - 2 * t);
}

}  // namespace

float Alpha(Cell cell, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    switch (cell) {
        case Cell::Glow:
            // A sharp core and a wide halo, both fading to nothing at the cell's edge.
            return std::clamp((std::exp(-r * r * 40) + 0.45f * std::exp(-r * r * 5)) * Inside(r, 0.8f, 0.2f), 0.0f, 1.0f);
        case Cell::Ring:
            return std::exp(-std::pow((r - 0.75f) / 0.08f, 2.0f)) * Inside(r, 0.9f, 0.1f);
        case Cell::Hexagon: {
            // Distance to the centre measured as a regular hexagon's: the largest projection on
            // the normals of its six sides.
            float h = 0;
            for (int k = 0; k < 3; ++k) {
                const float a = static_cast<float>(k) * 1.0471976f;
                h = std::max(h, std::abs(x * std::cos(a) + y * std::sin(a)));
            }
            return (0.35f + 0.65f * h / 0.8f) * Inside(h, 0.7f, 0.12f);
        }
        case Cell::Disc:
            return (0.5f + 0.5f * r) * Inside(r, 0.7f, 0.15f);
    }
    return 0;
}

Engine::Rect CellRect(Cell cell, int cellSize) {
    return Engine::Rect(static_cast<float>(static_cast<int>(cell) * cellSize), 0, static_cast<float>(cellSize),
                        static_cast<float>(cellSize));
}

std::unique_ptr<Engine::Texture2D> Sheet(int cellSize) {
    auto t = std::make_unique<Engine::Texture2D>(cellSize * CellCount, cellSize, Engine::TextureFormat::RGBA32, false);
    for (int c = 0; c < CellCount; ++c)
        for (int y = 0; y < cellSize; ++y)
            for (int x = 0; x < cellSize; ++x) {
                const float u = 2 * (x + 0.5f) / cellSize - 1, v = 2 * (y + 0.5f) / cellSize - 1;
                t->SetPixel(c * cellSize + x, y, Engine::Color(1, 1, 1, Alpha(static_cast<Cell>(c), u, v)));
            }
    t->wrapMode = Engine::TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

}  // namespace Tarq::Sky::FlareTextures
