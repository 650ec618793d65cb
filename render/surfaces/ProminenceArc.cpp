/*
 * Walks the half ellipse from the foot at -HalfSpan to the one at +HalfSpan, laying down 25 vertex
 * pairs and joining each pair to the one before it with two triangles.
 */
#include "render/surfaces/ProminenceArc.h"

#include <cmath>
#include <vector>

namespace Tarq::Sky::ProminenceArc {

Engine::Mesh Arc() {
    constexpr float Pi = 3.14159265358979f;
    const float rise = Height + Sink;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> tangents;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    for (int k = 0; k <= Segments; ++k) {
        const float t = static_cast<float>(k) / Segments;
        const float a = Pi * t;
        // With Sink 0.2 the rise is 1.4, so the feet lie at y = 4.8 and the top, at a = Pi / 2, at
        // 6.2, which is FootRadius + Height.
        const Engine::Vector3 centre(-HalfSpan * std::cos(a), FootRadius - Sink + rise * std::sin(a), 0);
        const Engine::Vector3 along = Engine::Vector3(HalfSpan * std::sin(a), rise * std::cos(a), 0).normalized();
        for (float v : {0.0f, 1.0f}) {
            vertices.push_back(centre);
            tangents.push_back(along);
            uv.emplace_back(t, v);
        }
        if (k > 0) {
            const int b = 2 * k;
            triangles.insert(triangles.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
    Engine::Mesh mesh;
    mesh.vertices = std::move(vertices);
    mesh.normals = std::move(tangents);
    mesh.uv = std::move(uv);
    mesh.triangles = std::move(triangles);
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace Tarq::Sky::ProminenceArc
