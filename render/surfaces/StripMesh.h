#pragma once
// Meshes made of bands of quads (a ring disk, an aurora's curtain): each band is steps + 1 pairs
// of vertices, edge 0 and edge 1 of each step, joined to the next pair by two triangles
// (k, k + 2, k + 1) and (k + 1, k + 2, k + 3). Several bands may go into one mesh.
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Tarq::Sky {

class StripMesh {
public:
    struct Vertex {
        Engine::Vector3 position;
        Engine::Vector3 normal;
        Engine::Vector2 uv;
    };

    void Add(int steps, const std::function<Vertex(int step, int edge)>& vertex);
    Engine::Mesh Build() const;

private:
    std::vector<Engine::Vector3> _vertices, _normals;
    std::vector<Engine::Vector2> _uv;
    std::vector<int> _triangles;
};

}  // namespace Tarq::Sky
