#pragma once
// Lines of constant width in pixels: every polyline point becomes a quad of four vertices that all
// hold the point, with the previous point in the normal, the next point (and an end flag in w) in
// the tangent and the quad's corner in the uv; the line shader extrudes the quad. StaticLine is a
// fixed polyline with colours cycled from a palette; HorizonLine a circle of radius 1024 in the
// horizon plane that follows the observer each frame. Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Tarq::Zandrel {

// The shared vertex scheme: quad uvs and triangles of quad k, and the ends of an open line.
struct LineQuads {
    // Corners (-1, -1), (-1, 1), (1, -1), (1, 1), count times.
    static std::vector<Engine::Vector2> Uvs(int count);
    // (4k, 4k+1, 4k+2) and (4k+2, 4k+1, 4k+3) for every quad.
    static std::vector<int> Indices(int count);
    // w of the tangent of point i of n: 0 on a cyclic line and inside, 1 first and -1 last otherwise.
    static float EndFlag(int i, int n, bool cyclic);
};

class StaticLine : public Engine::Component {
public:
    Engine::Material* material = nullptr;
    float lineWidth = 10;
    std::vector<Engine::Color> lineColors{Engine::Color(1, 1, 1, 1), Engine::Color(1, 0, 0, 1)};
    bool cyclic = true;

    // Builds the mesh from the points; nothing for none.
    virtual void GenerateMesh(const std::vector<Engine::Vector3>& points);

    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector4> tangents;
    std::vector<Engine::Vector2> uv;
    std::vector<Engine::Color> colors;
    std::vector<int> indices;

    Engine::Mesh* mesh() const { return meshFilter ? meshFilter->sharedMesh() : nullptr; }

protected:
    void Awake() override;
};

class HorizonLine : public StaticLine {
public:
    static constexpr int Points = 100;
    static constexpr float Radius = 1024;
    float alpha = 1;
    static constexpr float Speed = 3.3333333f;
    static constexpr float AnimationDuration = 0.3f;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tarq::Zandrel
