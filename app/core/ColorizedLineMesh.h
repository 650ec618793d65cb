#pragma once
// A polyline built up in steps by the line scheme of StaticLine.h, with optional colours per point
// and an opacity, and the unit circle of the horizon plane over it. Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Tarq::Zandrel {

class ColorizedLineMesh : public Engine::Component {
public:
    // Takes the renderer; takes the filter or adds one with a new empty mesh.
    void CheckMesh();
    // Appends the points; a later call extends the same line. Point i takes colour
    // min(i, count - 1). Once any colours were given every point has one: earlier points take the
    // first colour given, and points of a call without colours the last colour there is.
    void AddVertices(const std::vector<Engine::Vector3>& points, const std::vector<Engine::Color>& pointColors,
                     bool cyclic);
    // Hands the lists to the mesh.
    void GenerateMesh();
    void GenerateMesh(const std::vector<Engine::Vector3>& points, const std::vector<Engine::Color>& pointColors,
                      bool cyclic);
    void SetAlpha(float value);

    Engine::Mesh* mesh() const { return meshFilter ? meshFilter->sharedMesh() : nullptr; }

    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector4> tangents;
    bool hasColors = false;
    std::vector<Engine::Color> colors;

protected:
    void Awake() override { CheckMesh(); }
};

class HorizonCircle : public ColorizedLineMesh {
protected:
    // Builds 360 points (sin t, 0, cos t) when the mesh is empty; in every case widens the line by
    // the large pixel scale.
    void Awake() override;
};

}  // namespace Tarq::Zandrel
