#pragma once
// The mesh builder of particle-like effects (flares, corona, halo, asteroid belt). A generator
// pushes its vertices' attributes one by one, cuts them into meshes of whole quads (or of a strip
// of vertex pairs) of at most VertexLimit vertices each, and takes the meshes out:
//
//   ProceduralMesh::Clear();
//   for (...) { ProceduralMesh::PushPosition(p); ProceduralMesh::PushCoord1(uv); }
//   ProceduralMesh::SplitQuads();
//   while (ProceduralMesh::Count() > 0) keep(ProceduralMesh::Pop());
//
// Push the same number of entries into every attribute the meshes need (an attribute left empty
// is not set). Quads come in the corner order top-left, top-right, bottom-left, bottom-right (any
// order in which corners 0 and 3 are opposite) and become the triangles (0, 1, 2) and (3, 2, 1).
// Meshes of an earlier split that were neither popped nor discarded stay ahead of the new ones
// and are triangulated again. The lists are shared and keep their capacity: main thread, one
// generator at a time.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"

namespace Tarq::EngineLib {

class ProceduralMesh {
public:
    static constexpr int VertexLimit = 65000;

    // Empties the attribute lists (waiting meshes stay).
    static void Clear();

    static void PushPosition(const Engine::Vector3& xyz, int count = 1);
    static void PushPosition(float x, float y, float z, int count = 1) { PushPosition({x, y, z}, count); }
    static void PushColor(const Engine::Color& rgba, int count = 1);
    static void PushColor32(const Engine::Color32& rgba);
    static void PushCoord1(const Engine::Vector2& xy, int count = 1);
    static void PushCoord1(float x, float y, int count = 1) { PushCoord1({x, y}, count); }
    static void PushCoord2(const Engine::Vector2& xy, int count = 1);
    static void PushCoord2(float x, float y, int count = 1) { PushCoord2({x, y}, count); }
    static void PushNormal(const Engine::Vector3& xyz, int count = 1);
    static void PushNormal(const Engine::Vector2& xy, float z, int count = 1) { PushNormal({xy.x, xy.y, z}, count); }
    static void PushNormal(float x, float y, float z, int count = 1) { PushNormal({x, y, z}, count); }
    static void PushTangent(const Engine::Vector4& xyzw, int count = 1);
    static void PushTangent(float x, float y, float z, float w, int count = 1) { PushTangent({x, y, z, w}, count); }
    // A sprite quad's corners, in the corner order below: the normals (-1, 1, 0), (1, 1, 0),
    // (-1, -1, 0), (1, -1, 0), and the first coordinates the corners of the rectangle `uv`
    // (xMin, yMin, xMax, yMax): (xMin, yMin), (xMax, yMin), (xMin, yMax), (xMax, yMax).
    static void PushQuadCorners(const Engine::Vector4& uv);

    // Cuts the vertices into meshes of quads (4 per group) and triangulates every waiting mesh.
    static void SplitQuads();
    // The same for a ribbon of vertex pairs (2 per group).
    static void SplitStrip();
    // The cutting alone: meshes of whole groups of verticesStep vertices; the vertices of an
    // incomplete last group are left out.
    static void Split(int verticesStep);

    static int Count();
    // The last waiting mesh, which the caller now owns; null when none waits.
    static std::unique_ptr<Engine::Mesh> Pop();
    // Drops the waiting meshes; with warning set, logs "ProceduralMesh generated too many
    // meshes!" when there were any.
    static void Discard(bool warning);

    template <typename T>
    static std::vector<T> GetRange(const std::vector<T>& list, int first, int count) {
        return std::vector<T>(list.begin() + first, list.begin() + first + count);
    }
    // For step i and each position j of the structure, verticesStep × i + indexStructure[j].
    static std::vector<int> CalculateIndices(const std::vector<int>& indexStructure, int verticesStep, int stepC);
};

}  // namespace Tarq::EngineLib
