#include "render/surfaces/AuroraModel.h"

#include <cmath>
#include <numbers>

#include "engine/assets/MeshFile.h"
#include "engine/math/Quaternion.h"
#include "render/surfaces/StripMesh.h"

namespace Tarq::Sky::AuroraModel {

namespace {

constexpr float Degree = std::numbers::pi_v<float> / 180;

// One curtain around the pole `pole` (a unit vector); drawn from both sides, so its winding is free.
void AddOval(Engine::Vector3 pole, StripMesh& strip) {
    // Two directions across the pole.
    const Engine::Vector3 a = Engine::Vector3::Cross(pole, Engine::Vector3(0, 0, 1)).normalized();
    const Engine::Vector3 b = Engine::Vector3::Cross(pole, a);
    strip.Add(Segments, [&](int i, int edge) {
        const float u = static_cast<float>(i) / Segments;
        const float phi = 2 * std::numbers::pi_v<float> * u;
        // Wider on one side (the oval's night side), with slow folds.
        const float colatitude = (OvalColatitudeDeg + 3 * std::cos(phi) + 1.2f * std::sin(5 * phi)) * Degree;
        const Engine::Vector3 across = a * std::cos(phi) + b * std::sin(phi);
        const Engine::Vector3 up = (pole * std::cos(colatitude) + across * std::sin(colatitude)).normalized();
        return StripMesh::Vertex{up * (edge == 0 ? FootRadius : TopRadius), up, {u, static_cast<float>(edge)}};
    });
}

}  // namespace

Engine::Mesh Mesh() {
    const Engine::Vector3 north = Engine::Quaternion::AngleAxis(MagneticTiltDeg, Engine::Vector3(1, 0, 0)) * Engine::Vector3(0, 1, 0);
    StripMesh strip;
    AddOval(north, strip);
    AddOval(north * -1.0f, strip);
    return strip.Build();
}

nlohmann::json Template() {
    return {{"name", "EarthAurora"},
            {"components",
             {{{"component", "MeshFilter"}, {"mesh", Engine::MeshFile::ToJson(Mesh())}},
              {{"component", "MeshRenderer"}, {"materials", {{{"shader", "Sky/Aurora"}}}}}}}};
}

}  // namespace Tarq::Sky::AuroraModel
