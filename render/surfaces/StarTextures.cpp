/*
 * Computes a star's pictures on the CPU and returns them as new textures or a mesh that the caller
 * owns. Gradient writes a single row from a limb-darkening formula, while Detail sums octaves of
 * Noise, which blends Hash values at the corners of a wrapping lattice. Nothing is random or kept
 * between calls, so equal arguments give equal pixels.
 */
#include "render/surfaces/StarTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/surfaces/RingTextures.h"

namespace Tarq::Sky::StarTextures {

namespace {

// A value in [0, 1) for a lattice point, fixed for a seed (an integer hash, Wang's mix).
float Hash(unsigned x, unsigned y, unsigned seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the quotient stays below 1.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// Value noise over a lattice of `cells` per side that wraps, so the map tiles.
float Noise(float x, float y, int cells, unsigned seed) {
    const float fx = x * cells, fy = y * cells;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range: with 8 cells, 8 becomes 0 and -1
        // becomes 7.
        return Hash(static_cast<unsigned>(((i % cells) + cells) % cells), static_cast<unsigned>(((j % cells) + cells) % cells), seed);
    };
    // Smoothstep weights have zero slope at lattice points, which hides creases between cells.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

}  // namespace

// Gives 64, 128 or 256; levels outside 0 to 2 take the nearest end.
int DetailSize(int level) { return 64 << std::clamp(level, 0, 2); }

std::unique_ptr<Engine::Texture2D> Gradient(int width) {
    auto t = std::make_unique<Engine::Texture2D>(width, 1, Engine::TextureFormat::RGBA32, false);
    for (int x = 0; x < width; ++x) {
        // Sampled at the texel's centre, so mu never quite reaches 0 or 1.
        const float mu = (x + 0.5f) / width;
        const float intensity = 1 - 0.6f * (1 - mu);
        // Redder toward the limb, where the light comes from higher, cooler layers.
        const float warm = 1 - mu;
        t->SetPixel(x, 0, Engine::Color(intensity, intensity * (0.97f - 0.35f * warm), intensity * (0.88f - 0.7f * warm), 1));
    }
    // Repeating would let filtering mix the centre's colour into the limb.
    t->wrapMode = Engine::TextureWrapMode::Clamp;
    t->Apply(false);
    return t;
}

std::unique_ptr<Engine::Texture2D> Detail(int size, unsigned seed) {
    auto t = std::make_unique<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            float sum = 0, weight = 0, amplitude = 1;
            for (int octave = 0, cells = 8; octave < 4; ++octave, cells *= 2, amplitude *= 0.5f) {
                sum += amplitude * Noise(u, v, cells, seed + static_cast<unsigned>(octave));
                // The weights total 1.875; dividing by them brings the sum back to the 0 to 1
                // range.
                weight += amplitude;
            }
            const float g = std::clamp(sum / weight, 0.0f, 1.0f);
            t->SetPixel(x, y, Engine::Color(g, g, g, 1));
        }
    t->wrapMode = Engine::TextureWrapMode::Repeat;
    t->Apply(false);
    return t;
}

Engine::Mesh CrownDisc() { return RingTextures::Annulus(0, CrownExtent * CrownRimRadius, 96); }

}  // namespace Tarq::Sky::StarTextures
