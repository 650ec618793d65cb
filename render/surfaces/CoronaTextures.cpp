#include "render/surfaces/CoronaTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/surfaces/RingTextures.h"

namespace Tarq::Sky::CoronaTextures {

namespace {

// The ring's inner edge: a little inside the limb, so that no gap shows between disc and corona.
constexpr float RingInner = 0.9f * LimbFraction;

// A value in [0, 1) for a lattice point (an integer hash: Wellons' "lowbias32", 2018).
float Lattice(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise over cells of a lattice that repeats every `periodY` cells along y.
float ValueNoise(float x, float y, uint32_t periodY, uint32_t octave) {
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const auto ix = static_cast<uint32_t>(fx), iy = static_cast<uint32_t>(fy);
    const uint32_t y0 = (iy % periodY) + 1000 * octave, y1 = ((iy + 1) % periodY) + 1000 * octave;
    const float a = Lattice(ix, y0), b = Lattice(ix + 1, y0), c = Lattice(ix, y1), d = Lattice(ix + 1, y1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

std::unique_ptr<Engine::Texture2D> Radial(int size, float (*profile)(float)) {
    auto t = std::make_unique<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float p = profile(std::sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, Engine::Color(p, p, p, p));
        }
    t->wrapMode = Engine::TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

}  // namespace

Engine::Mesh Ring(int segments) {
    // Saturn's annulus lies in the xz plane; the corona image is drawn looking along z.
    Engine::Mesh mesh = RingTextures::Annulus(RingInner, 1, segments);
    std::vector<Engine::Vector3> vertices = mesh.vertices;
    for (Engine::Vector3& v : vertices) v = Engine::Vector3(v.x, v.z, 0);
    mesh.vertices = vertices;
    mesh.normals = std::vector<Engine::Vector3>(vertices.size(), Engine::Vector3(0, 0, -1));
    mesh.RecalculateBounds();
    return mesh;
}

std::unique_ptr<Engine::Texture2D> Noise(int width, int height) {
    auto t = std::make_unique<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA32, false);
    // Octaves of 12, 24 and 48 streamers around, 3, 6 and 12 cells outward.
    constexpr uint32_t Around[] = {12, 24, 48};
    constexpr float Outward[] = {3, 6, 12};
    constexpr float Weight[] = {0.55f, 0.3f, 0.15f};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float n = 0;
            for (uint32_t o = 0; o < 3; ++o)
                n += Weight[o] * ValueNoise((x + 0.5f) / width * Outward[o], (y + 0.5f) / height * Around[o], Around[o], o);
            // Streamers over a steady glow: never quite dark.
            const float v = 0.3f + 0.7f * Smooth(std::clamp(n, 0.0f, 1.0f));
            t->SetPixel(x, y, Engine::Color(v, v, v, 1));
        }
    t->wrapMode = Engine::TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

float MaskProfile(float r) {
    if (r <= RingInner) return 0;
    if (r < LimbFraction) return Smooth((r - RingInner) / (LimbFraction - RingInner));
    // (limb / r)² less its value at the edge, so that the image ends at 0.
    const float edge = LimbFraction * LimbFraction;
    const float k = LimbFraction / r;
    return std::clamp((k * k - edge) / (1 - edge), 0.0f, 1.0f);
}

float HaloProfile(float r) {
    if (r >= 1) return 0;
    const float r2 = r * r;
    return (1 - r2) * (1 - r2) * 0.15f / (0.15f + r2);
}

std::unique_ptr<Engine::Texture2D> Mask(int size) { return Radial(size, MaskProfile); }

std::unique_ptr<Engine::Texture2D> Halo(int size) { return Radial(size, HaloProfile); }

}  // namespace Tarq::Sky::CoronaTextures
