#include "render/surfaces/RingTextures.h"

#include <algorithm>
#include <cmath>

#include "render/surfaces/StripMesh.h"

namespace Tarq::Sky::RingTextures {

namespace {

struct Band {
    float from, to;  // Saturn radii
    float opacity;
    float brightness;
};
// Boundaries from Cox (ed.), Allen's Astrophysical Quantities, 4th ed., table 12.7; opacities
// after the ring's normal optical depths (C about 0.1, B above 1, Cassini division about 0.1,
// A about 0.5).
constexpr Band Bands[] = {
    {1.239f, 1.527f, 0.18f, 0.55f},  // C ring
    {1.527f, 1.951f, 0.92f, 1.0f},   // B ring
    {1.951f, 2.027f, 0.08f, 0.5f},   // Cassini division
    {2.027f, 2.211f, 0.6f, 0.85f},   // A ring, inside the Encke gap
    {2.211f, 2.217f, 0.02f, 0.5f},   // Encke gap
    {2.217f, 2.269f, 0.55f, 0.85f},  // A ring, outer part
};

}  // namespace

std::unique_ptr<Engine::Texture2D> SaturnProfile(int width) {
    auto t = std::make_unique<Engine::Texture2D>(width, 1, Engine::TextureFormat::RGBA32, false);
    for (int x = 0; x < width; ++x) {
        const float r = SaturnInner + (SaturnOuter - SaturnInner) * (x + 0.5f) / width;
        float opacity = 0, brightness = 0;
        for (const Band& b : Bands)
            if (r >= b.from && r < b.to) {
                opacity = b.opacity;
                brightness = b.brightness;
            }
        // The rings' pale tan (their colour in Cassini's natural-colour views).
        t->SetPixel(x, 0, Engine::Color(0.86f * brightness, 0.78f * brightness, 0.64f * brightness, opacity));
    }
    t->wrapMode = Engine::TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

std::unique_ptr<Engine::Texture2D> PlanetShadow(float planetFraction, int size) {
    auto t = std::make_unique<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
    const float halfWidth = 0.5f * planetFraction;  // in texture units: the disk's side is 2 outer radii
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size - 0.5f, v = (y + 0.5f) / size - 0.5f;
            // Soft by a texel at the edges; in front of the planet (v below 0) only the planet's
            // own disc, which the globe covers anyway.
            const float across = std::clamp((std::abs(u) - halfWidth) * size + 0.5f, 0.0f, 1.0f);
            // The band behind the planet ends 1.5 planet radii out at scale 1: the ring's texture
            // scale (1.5 tan of the Sun's elevation) then makes its length r / tan(elevation).
            const bool inBand = v > 0 && v < 1.5f * halfWidth;
            const float behind = inBand || u * u + v * v < halfWidth * halfWidth ? 1 - across : 0;
            const float light = 1 - 0.92f * behind;
            t->SetPixel(x, y, Engine::Color(light, light, light, 1));
        }
    t->wrapMode = Engine::TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

Engine::Mesh Annulus(float innerRadius, float outerRadius, int segments) {
    StripMesh strip;
    strip.Add(segments, [&](int i, int edge) {
        const float a = 6.28318531f * i / segments;
        const float r = edge == 0 ? innerRadius : outerRadius;
        return StripMesh::Vertex{{r * std::cos(a), 0, r * std::sin(a)},
                                 {0, 1, 0},
                                 {static_cast<float>(edge), static_cast<float>(i) / segments}};
    });
    return strip.Build();
}

}  // namespace Tarq::Sky::RingTextures
