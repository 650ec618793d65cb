/*
 * Builds the spacecraft mesh from scaled cubes, shrinks it about the origin to fit the unit
 * sphere, and writes mesh and materials inline into one JSON template. Template calls Mesh, which
 * scales the Unshrunk geometry by Shrink.
 */
#include "render/surfaces/SatelliteModel.h"

#include <algorithm>
#include <vector>

#include "engine/assets/MeshFile.h"
#include "engine/math/Matrix4x4.h"

namespace Tarq::Sky::SatelliteModel {

namespace {

Engine::CombineInstance Box(const Engine::Mesh& cube, Engine::Vector3 centre, Engine::Vector3 size) {
    return {&cube, 0, Engine::Matrix4x4::TRS(centre, Engine::Quaternion::identity(), size)};
}

nlohmann::json Material(float r, float g, float b) {
    return {{"shader", "Sky/Model"}, {"properties", {{"_Color", {r, g, b, 1}}}}};
}

// The model in the units of its proportions.
Engine::Mesh Unshrunk() {
    const Engine::Mesh cube = Engine::Primitives::Cube();
    Engine::Mesh body, wings;
    body.CombineMeshes({Box(cube, {0, 0, 0}, {1, 1, 1.4f})});
    // Each wing spans 1.1 to 4.1 in |x|, so the 2.2-long boom ends exactly at their inner edges.
    wings.CombineMeshes({Box(cube, {-2.6f, 0, 0}, {3, 0.05f, 1.2f}), Box(cube, {2.6f, 0, 0}, {3, 0.05f, 1.2f}),
                         Box(cube, {0, 0, 0}, {2.2f, 0.08f, 0.08f})});
    Engine::Mesh model;
    // False keeps the two parts as separate submeshes; their order must match the materials in
    // Template.
    model.CombineMeshes({{&body, 0, Engine::Matrix4x4::identity()}, {&wings, 0, Engine::Matrix4x4::identity()}},
                        false);
    return model;
}

}  // namespace

// Measures Unshrunk, not Mesh, which itself calls Shrink. The farthest corner (4.1, 0.025, 0.6)
// lies about 4.144 out, giving about 0.2413; the static keeps Mesh's per-vertex calls cheap.
float Shrink() {
    static const float shrink = [] {
        const Engine::Mesh model = Unshrunk();
        float reach = 0;
        for (const Engine::Vector3& v : model.vertices.get()) reach = std::max(reach, v.magnitude());
        return 1 / reach;
    }();
    return shrink;
}

Engine::Mesh Mesh() {
    Engine::Mesh model = Unshrunk();
    std::vector<Engine::Vector3> shrunk = model.vertices.get();
    for (Engine::Vector3& v : shrunk) v = v * Shrink();
    model.vertices = std::move(shrunk);
    model.RecalculateBounds();
    return model;
}

nlohmann::json Template(const std::string& name) {
    return {{"name", name},
            {"components",
             {{{"component", "MeshFilter"}, {"mesh", Engine::MeshFile::ToJson(Mesh())}},
              {{"component", "MeshRenderer"},
               // Gold foil and solar cells.
               {"materials", {Material(0.83f, 0.66f, 0.27f), Material(0.12f, 0.18f, 0.42f)}}}}}};
}

}  // namespace Tarq::Sky::SatelliteModel
