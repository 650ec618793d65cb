#include "render/surfaces/AuroraModel.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets/MeshFile.h"
#include "engine/math/Quaternion.h"

namespace Tarq::Sky::AuroraModel {

namespace {

constexpr float Degree = std::numbers::pi_v<float> / 180;

// One curtain around the pole `pole` (a unit vector); drawn from both sides, so its winding is free.
void AddOval(Engine::Vector3 pole, std::vector<Engine::Vector3>& vertices, std::vector<Engine::Vector3>& normals,
             std::vector<Engine::Vector2>& uv, std::vector<int>& triangles) {
    // Two directions across the pole.
    const Engine::Vector3 a = Engine::Vector3::Cross(pole, Engine::Vector3(0, 0, 1)).normalized();
    const Engine::Vector3 b = Engine::Vector3::Cross(pole, a);
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i <= Segments; ++i) {
        const float u = static_cast<float>(i) / Segments;
        const float phi = 2 * std::numbers::pi_v<float> * u;
        // Wider on one side (the oval's night side), with slow folds.
        const float colatitude = (OvalColatitudeDeg + 3 * std::cos(phi) + 1.2f * std::sin(5 * phi)) * Degree;
        const Engine::Vector3 across = a * std::cos(phi) + b * std::sin(phi);
        const Engine::Vector3 up = (pole * std::cos(colatitude) + across * std::sin(colatitude)).normalized();
        for (const float r : {FootRadius, TopRadius}) {
            vertices.push_back(up * r);
            normals.push_back(up);
            uv.emplace_back(u, r == FootRadius ? 0.0f : 1.0f);
        }
    }
    for (int i = 0; i < Segments; ++i) {
        const int f0 = first + 2 * i, t0 = f0 + 1, f1 = f0 + 2, t1 = f0 + 3;
        triangles.insert(triangles.end(), {f0, t0, f1, f1, t0, t1});
    }
}

}  // namespace

Engine::Mesh Mesh() {
    const Engine::Vector3 north = Engine::Quaternion::AngleAxis(MagneticTiltDeg, Engine::Vector3(1, 0, 0)) * Engine::Vector3(0, 1, 0);
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    AddOval(north, vertices, normals, uv, triangles);
    AddOval(north * -1.0f, vertices, normals, uv, triangles);
    Engine::Mesh mesh;
    mesh.vertices = vertices;
    mesh.normals = normals;
    mesh.uv = uv;
    mesh.SetTriangles(triangles, 0);
    mesh.RecalculateBounds();
    return mesh;
}

nlohmann::json Template() {
    return {{"name", "EarthAurora"},
            {"components",
             {{{"component", "MeshFilter"}, {"mesh", Engine::MeshFile::ToJson(Mesh())}},
              {{"component", "MeshRenderer"}, {"materials", {{{"shader", "Sky/Aurora"}}}}}}}};
}

}  // namespace Tarq::Sky::AuroraModel
