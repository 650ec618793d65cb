/*
 * Turns a polyline into four vertices per point, with the point's neighbours in the normal and
 * tangent streams and the line width left to the material. AddVertices only grows the lists;
 * GenerateMesh copies them into the mesh, so added points do not show before it runs. The lists
 * have to keep equal lengths, the colours too once there are any. HorizonCircle builds its ring by
 * the same path.
 */
#include "app/core/ColorizedLineMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/core/StaticLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "framework/UtilsDisplay.h"

namespace Tarq::Zandrel {

using Engine::Vector3;
using Engine::Vector4;

// Afterwards mesh() is not null, even if the filter was there without a mesh. The renderer is only
// looked up and may stay null, hence the checks before each use.
void ColorizedLineMesh::CheckMesh() {
    if (meshRenderer == nullptr) meshRenderer = gameObject().GetComponent<Engine::MeshRenderer>();
    if (meshFilter == nullptr) meshFilter = gameObject().GetComponent<Engine::MeshFilter>();
    if (meshFilter == nullptr) {
        meshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
        meshFilter->SetMesh(std::make_unique<Engine::Mesh>());
    }
    if (meshFilter->sharedMesh() == nullptr) meshFilter->SetMesh(std::make_unique<Engine::Mesh>());
}

void ColorizedLineMesh::AddVertices(const std::vector<Vector3>& points, const std::vector<Engine::Color>& pointColors,
                                    bool cyclic) {
    const int n = static_cast<int>(points.size());
    if (!pointColors.empty()) {
        if (!hasColors) {
            hasColors = true;
            // Fills up the vertices added before: 2 earlier points get 8 entries of the first new
            // colour.
            colors.assign(vertices.size(), pointColors.front());
        }
        for (int i = 0; i < n; ++i) {
            // With 5 points and 2 colours, point 0 takes colour 0 and points 1 to 4 take colour 1.
            const Engine::Color c = pointColors[std::min<size_t>(i, pointColors.size() - 1)];
            for (int k = 0; k < 4; ++k) colors.push_back(c);
        }
    } else if (hasColors) {
        // Without this the colours would fall behind the vertices and the mesh be refused.
        const Engine::Color last = colors.empty() ? Engine::Color(1, 1, 1, 1) : colors.back();
        colors.insert(colors.end(), 4 * static_cast<size_t>(n), last);
    }
    for (int i = 0; i < n; ++i) {
        const Vector3 p = points[i];
        // The end points of an open line are their own missing neighbour. A cyclic line wraps: of
        // 360 points, point 0 has point 359 before it.
        const Vector3 previous = i > 0 ? points[i - 1] : cyclic ? points[n - 1] : p;
        const Vector3 next = i < n - 1 ? points[i + 1] : cyclic ? points[0] : p;
        const Vector4 tangent(next.x, next.y, next.z, LineQuads::EndFlag(i, n, cyclic));
        for (int k = 0; k < 4; ++k) {
            vertices.push_back(p);
            normals.push_back(previous);
            tangents.push_back(tangent);
        }
    }
}

void ColorizedLineMesh::GenerateMesh() {
    CheckMesh();
    Engine::Mesh& m = *mesh();
    m.Clear();
    m.vertices = vertices;
    m.normals = normals;
    m.tangents = tangents;
    if (hasColors) m.colors = colors;
    const int quads = static_cast<int>(vertices.size() / 4);
    m.uv = LineQuads::Uvs(quads);
    // There is one group of four vertices per point; an empty line gets an empty index list.
    m.SetTriangles(quads > 0 ? LineQuads::Indices(quads) : std::vector<int>{}, 0);
    m.RecalculateBounds();
}

void ColorizedLineMesh::GenerateMesh(const std::vector<Vector3>& points, const std::vector<Engine::Color>& pointColors,
                                     bool cyclic) {
    AddVertices(points, pointColors, cyclic);
    GenerateMesh();
}

void ColorizedLineMesh::SetAlpha(float value) {
    if (meshRenderer != nullptr && meshRenderer->sharedMaterial() != nullptr)
        meshRenderer->sharedMaterial()->SetFloat("_Alpha", value);
}

void HorizonCircle::Awake() {
    CheckMesh();
    // A mesh that already has vertices is kept, and only the line width is adapted.
    if (mesh()->vertexCount() == 0) {
        Engine::Log::Error("HorizonCircle generate meshes");
        std::vector<Vector3> points;
        points.reserve(360);
        for (int d = 0; d < 360; ++d) {
            // The angle runs from +z towards +x: d = 0 gives (0, 0, 1) and d = 90 gives (1, 0, 0).
            // The cyclic flag closes the ring, so 360 is not added as a repeat of 0.
            const double t = d * std::numbers::pi / 180;
            points.emplace_back(static_cast<float>(std::sin(t)), 0.f, static_cast<float>(std::cos(t)));
        }
        GenerateMesh(points, {}, true);
    }
    if (meshRenderer != nullptr && meshRenderer->sharedMaterial() != nullptr) {
        Engine::Material* material = meshRenderer->sharedMaterial();
        material->SetFloat("_LineWidth", material->GetFloat("_LineWidth") * UtilsDisplay::PixelScale(1));
    }
}

}  // namespace Tarq::Zandrel
