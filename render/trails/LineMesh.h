#pragma once
// A polyline of sampled positions drawn as a ribbon with dots (an orbit line, a tail). The mesh
// is not the ribbon itself: each sample gets one quad whose four vertices all sit at the sample,
// with the previous sample in the normals, the next sample and the sample's index in the
// tangents and the quad corner in uv; the line shader ("Tarq/OrbitLine") widens the quads on
// screen and draws only the samples whose index lies in the window the parameters give. So the
// visible stretch moves along the samples by four shader parameters, without a new mesh.
//
// Vertices are stored relative to a double-precision origin (basePos) and the scene object is
// placed there, so that lines far from the scene origin keep single-precision accuracy near
// the camera. Derived meshes (a flat map track, a graph line) override GenerateVertices and
// RefreshParameters. Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "math/IndexedDeque.h"
#include "math/Vector3D.h"

namespace Tarq::Sky {
class ITrajectoryObject;
class IViewer;
}  // namespace Tarq::Sky

namespace Tarq::Sky::Trails {

class LineMesh : public Engine::Component {
public:
    // The source and viewer of the line; set by its trajectory, kept for derived meshes.
    ITrajectoryObject* trajectoryObject = nullptr;
    const IViewer* viewer = nullptr;
    // The line material (shared, from the template); the renderer draws its own copy of it.
    Engine::Material* material = nullptr;
    float lineWidth = 10;  // points
    float dotWidth = 10;   // points
    Engine::Color lineColor = Engine::Color::white();
    Engine::Color dotColor = Engine::Color::white();
    // Multiplied into both colours' alpha.
    float alpha = 1;
    // Whether the part of the line behind the body it runs around (its trajectory's centre, a
    // sphere of that body's radius) is hidden: the far half of a low orbit lies behind the Earth.
    // Flat lines (a map's track, a graph) set it off.
    bool hiddenBehindCentre = true;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;

    // Four entries per sample; they only grow (entries beyond the last build are stale and drawn
    // by no triangle), except that fewer than two samples empty them.
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector4> tangents;
    std::vector<Engine::Vector2> uv;
    std::vector<int> indices;
    // The origin of the vertices, and the deque index of the first sample in the mesh.
    MathLib::Vector3D basePos;
    int firstVertexIndex = 0;

    const MathLib::Vector3D& BasePosition() const { return basePos; }

    // Registers "LineMesh" and "PlainLineMesh" with the engine's component registry, for the
    // templates (material, lineWidth, dotWidth, lineColor, dotColor, alpha), and their shader
    // "Tarq/OrbitLine"; idempotent.
    static void RegisterComponents();

    // Rebuilds the mesh from every sample of pos (fewer than two: an empty mesh, parameters left
    // alone), with the origin at current, then sets the parameters.
    virtual void GenerateMesh(const MathLib::IndexedDeque<MathLib::Vector3D>& pos, int from, int firstVisible,
                              int lastVisible, const MathLib::Vector3D& current,
                              const MathLib::Vector3D& trajectoryShift);
    // Places the object at basePos + shift and sets the window: "_From" (the last sample at or
    // before the object's time), "_FirstVisible", "_LastVisible" (sample indices as in the
    // tangents) and "_FromPoint" (the object's position relative to basePos); and "_Occluder",
    // the centre body's sphere in the object's frame (radius 0: nothing hides the line).
    virtual void RefreshParameters(int from, int firstVisible, int lastVisible, const MathLib::Vector3D& current,
                                   const MathLib::Vector3D& shift);
    // Whether the sampled line closes on itself; the base does nothing with it.
    virtual void AllowToBeCycled(bool value) {}

    void GenerateBaseMesh(const MathLib::IndexedDeque<MathLib::Vector3D>& pos, int from, int firstVisible,
                          int lastVisible, const MathLib::Vector3D& current, const MathLib::Vector3D& trajectoryShift);
    // Makes sure of the renderer (with the line material) and the mesh holder on the object.
    void CheckMesh();
    static Engine::Color ApplyAlpha(Engine::Color color, float coef) {
        color.a *= coef;
        return color;
    }
    // The material the parameters are written to: the renderer's own copy.
    Engine::Material* DrawnMaterial();

protected:
    // Fills the position channel with the samples relative to basePos; the number of samples.
    virtual int GenerateVertices(const MathLib::IndexedDeque<MathLib::Vector3D>& pos);
    // Normals, tangents, corners and triangles of n samples from the positions in `vertices`;
    // tangent w counts from firstIndex.
    void FillChannels(int n, int firstIndex);

    void Awake() override { CheckMesh(); }
    // Widths (times the big interface pixel scale) and colours (times alpha), every frame.
    void Update() override;
};

}  // namespace Tarq::Sky::Trails
