#pragma once
// The star quad shared by the star layers, the selected-star highlight and the Sun sprite: four
// vertices at the star's direction that the shader spreads on screen by their corner offsets,
// and the cell of the colour atlas "Textures/Stars/Main/" (2 columns x 4 rows, row 0 the top
// quarter) that a star's B-V picks. The build's star field generator and the run-time meshes use
// these same functions, so a star is laid out one way everywhere.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "sky/SkyUtils.h"

namespace Tarq::Sky::Stars {

// Quads per layer and layers of the index file: a packed location is layer << 14 | quad.
constexpr int LayerQuads = 16384;
constexpr int MaxLayers = 9;
constexpr int LocationShift = 14;

inline constexpr std::array<Engine::Vector2, 4> uvTemplate{Engine::Vector2(0, 0), Engine::Vector2(0, 1),
                                                             Engine::Vector2(1, 0), Engine::Vector2(1, 1)};
inline constexpr std::array<Engine::Vector2, 4> corners{Engine::Vector2(-1, -1), Engine::Vector2(-1, 1),
                                                          Engine::Vector2(1, -1), Engine::Vector2(1, 1)};
inline constexpr std::array<int, 6> triangles{0, 1, 2, 2, 1, 3};

// The layer of a packed location ((value >> 14) & 255) and its quad (the low 14 bits).
constexpr int LocationLayer(int value) { return (value >> LocationShift) & 255; }
constexpr int LocationQuad(int value) { return value & (LayerQuads - 1); }
constexpr int PackLocation(int layer, int quad) { return layer << LocationShift | quad; }

// 50 x 10^(-magnitude / 5) held between 2 and 32: twice the corner offset of a bright star.
inline float MagnitudeSize(double magnitude) {
    return static_cast<float>(std::clamp(50 * std::pow(10.0, -magnitude / 5), 2.0, 32.0));
}

// How bright a star of the faint layers is drawn (their sprite is one size): 1 to magnitude 3.5,
// then falling as the light does, to a floor of 0.12 (magnitude 5.8 and fainter).
inline float StarIntensity(double magnitude) {
    return static_cast<float>(std::clamp(std::pow(10.0, -0.4 * (magnitude - 3.5)), 0.12, 1.0));
}

// The atlas cell of a B-V colour index, 0 to 7.
inline int AtlasCell(float bv) { return SkyUtils::ColorIndexFromBV(bv) >> 4; }

// The first texture coordinates of vertex j of a star in atlas cell k.
inline Engine::Vector2 AtlasUV(int j, int cell) {
    const int column = cell >> 2, row = cell & 3;
    return {(uvTemplate[j].x + static_cast<float>(column)) / 2, (uvTemplate[j].y + 3.0f - static_cast<float>(row)) / 4};
}

// Makes the mesh one star quad at p: first texture coordinates uv(j) for vertex j, corners times
// cornerScale, and bounds that never cull it (its shader places it on a projection of its own).
template <typename UV>
void FillStarQuad(Engine::Mesh& mesh, const Engine::Vector3& p, UV uv, float cornerScale) {
    mesh.Clear();
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> first, second;
    for (int j = 0; j < 4; ++j) {
        vertices.push_back(p);
        first.push_back(uv(j));
        second.push_back(corners[j] * cornerScale);
    }
    mesh.vertices = vertices;
    mesh.uv = first;
    mesh.uv2 = second;
    mesh.triangles = std::vector<int>(triangles.begin(), triangles.end());
    mesh.SetBounds(Engine::Bounds{p, Engine::Vector3(4, 4, 4)});
}

}  // namespace Tarq::Sky::Stars
