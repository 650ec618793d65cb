/*
 * Computes a sliced grid mesh and a tiled volume picture by arithmetic alone, so equal arguments
 * give equal results and no file is read. The two functions share no state and can be called in
 * any order.
 */
#include "render/stars/TomographyVolume.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tarq::Sky::Stars {

Engine::Mesh TomographyVolume::Grid(bool full) {
    const int slices = full ? 32 : 16;
    Engine::Mesh mesh;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv, uv2;
    std::vector<int> triangles;
    for (int k = 0; k < slices; ++k) {
        // Slices sit in the middle of their layers: of 16, the first is at 0.03125 and the last at
        // 0.96875, so none touches a face of the cube.
        const float depth = (static_cast<float>(k) + 0.5f) / static_cast<float>(slices);
        const int first = static_cast<int>(vertices.size());
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}) {
            vertices.emplace_back(x - 0.5f, y - 0.5f, depth - 0.5f);
            uv.emplace_back(x, y);
            uv2.emplace_back(depth, 0);
        }
        // Two triangles of the same winding share the edge 1-2; for the second slice first is 4,
        // which gives 4 5 6 and 6 5 7.
        for (int t : {0, 1, 2, 2, 1, 3}) triangles.push_back(first + t);
    }
    mesh.vertices = vertices;
    mesh.uv = uv;
    mesh.uv2 = uv2;
    mesh.triangles = triangles;
    mesh.RecalculateBounds();
    return mesh;
}

std::unique_ptr<Engine::Texture2D> TomographyVolume::Volume(unsigned seed) {
    constexpr int Side = 32, Columns = 8;
    auto texture = std::make_unique<Engine::Texture2D>(Side * Columns, Side * Columns);
    std::vector<Engine::Color32> pixels(static_cast<size_t>(Side * Columns) * Side * Columns);
    // Seeds that differ by 97 give the same picture.
    const float phase = static_cast<float>(seed % 97) * 0.37f;
    for (int k = 0; k < 64; ++k)
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                const float px = (x + 0.5f) / Side * 2 - 1, py = (y + 0.5f) / Side * 2 - 1, pz = (k + 0.5f) / 64 * 2 - 1;
                const float r = std::sqrt(px * px + py * py + pz * pz);
                // The whole factor 5 keeps the lobes seamless where atan2 jumps between pi and
                // -pi, a step of five full periods.
                const float lobes = 0.5f + 0.5f * std::sin(5 * std::atan2(py, px) + 3 * pz + phase);
                // Peaks at 1 for radius 0.6 and falls to about 0.37 at 0.45 and 0.75.
                const float shell = std::exp(-std::pow((r - 0.6f) / 0.15f, 2));
                const float glow = std::clamp(shell * (0.4f + 0.6f * lobes), 0.0f, 1.0f);
                const auto c = static_cast<uint8_t>(255 * glow);
                const int column = k % Columns, row = k / Columns;
                // Slice 10 lies at column 2, row 1, so its first pixel has index 32 * 256 + 64 =
                // 8256.
                pixels[static_cast<size_t>(row * Side + y) * Side * Columns + column * Side + x] =
                    Engine::Color32(c, static_cast<uint8_t>(c * 0.6f), static_cast<uint8_t>(c * 0.8f), c);
            }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

}  // namespace Tarq::Sky::Stars
