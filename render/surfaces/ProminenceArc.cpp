#include "render/surfaces/ProminenceArc.h"

#include <cmath>
#include <vector>

namespace Tarq::Sky::ProminenceArc {

Engine::Mesh Arc() {
    constexpr float Pi = 3.14159265358979f;
    const float rise = Height + Sink;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    for (int ribbon = 0; ribbon < 2; ++ribbon) {
        const int first = static_cast<int>(vertices.size());
        for (int k = 0; k <= Segments; ++k) {
            const float t = static_cast<float>(k) / Segments;
            const float a = Pi * t;
            const Engine::Vector3 centre(-HalfSpan * std::cos(a), FootRadius - Sink + rise * std::sin(a), 0);
            // The in-plane normal of the arc, or the normal of its plane.
            Engine::Vector3 side(0, 0, 1);
            if (ribbon == 0) {
                const Engine::Vector3 along(HalfSpan * std::sin(a), rise * std::cos(a), 0);
                side = Engine::Vector3(along.y, -along.x, 0).normalized();
            }
            vertices.push_back(centre - side * HalfWidth);
            vertices.push_back(centre + side * HalfWidth);
            uv.emplace_back(t, 0.0f);
            uv.emplace_back(t, 1.0f);
            if (k > 0) {
                const int b = first + 2 * k;
                triangles.insert(triangles.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
            }
        }
    }
    Engine::Mesh mesh;
    mesh.vertices = std::move(vertices);
    mesh.uv = std::move(uv);
    mesh.triangles = std::move(triangles);
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace Tarq::Sky::ProminenceArc
