/*
 * Collects vertices and triangle indices band by band, then copies them into a mesh, leaving the
 * builder free to take more bands.
 */
#include "render/surfaces/StripMesh.h"

namespace Tarq::Sky {

void StripMesh::Add(int steps, const std::function<Vertex(int step, int edge)>& vertex) {
    // Indices count from the vertices already stored, so a later band doesn't join onto an earlier
    // one.
    const int first = static_cast<int>(_vertices.size());
    for (int i = 0; i <= steps; ++i) {
        for (int edge = 0; edge < 2; ++edge) {
            const Vertex v = vertex(i, edge);
            _vertices.push_back(v.position);
            _normals.push_back(v.normal);
            _uv.push_back(v.uv);
        }
        // The last pair has no successor: 2 steps give 6 vertices and 4 triangles.
        if (i < steps) {
            const int k = first + 2 * i;
            _triangles.insert(_triangles.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
        }
    }
}

Engine::Mesh StripMesh::Build() const {
    Engine::Mesh mesh;
    mesh.vertices = _vertices;
    mesh.normals = _normals;
    mesh.uv = _uv;
    mesh.SetTriangles(_triangles, 0);
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace Tarq::Sky
