/*
 * Draws polylines through quads whose width the shader supplies, so this code only lays out vertex
 * data. GenerateMesh fills the component's arrays from the points, takes corners, triangles and
 * end flags from LineQuads, and hands the results to the mesh that Awake created. HorizonLine
 * builds its circle once in Awake and afterwards changes only the material and the transform.
 */
#include "app/core/StaticLine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Zandrel {

using Engine::Vector3;
using Engine::Vector4;

std::vector<Engine::Vector2> LineQuads::Uvs(int count) {
    std::vector<Engine::Vector2> uv;
    uv.reserve(4 * static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        uv.emplace_back(-1, -1);
        uv.emplace_back(-1, 1);
        uv.emplace_back(1, -1);
        uv.emplace_back(1, 1);
    }
    return uv;
}

// The corner order must match Uvs: both triangles share the diagonal v + 1 to v + 2 and wind the
// same way.
std::vector<int> LineQuads::Indices(int count) {
    std::vector<int> indices;
    indices.reserve(6 * static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int v = 4 * k;
        for (int i : {v, v + 1, v + 2, v + 2, v + 1, v + 3}) indices.push_back(i);
    }
    return indices;
}

float LineQuads::EndFlag(int i, int n, bool cyclic) {
    if (cyclic) return 0;
    if (i == 0) return 1;
    if (i == n - 1) return -1;
    return 0;
}

// Reuses a component already on the object, so none is added twice; out is set in either case.
template <typename T>
static Engine::Component* TakeOrAdd(Engine::GameObject& object, T*& out) {
    out = object.GetComponent<T>();
    if (out == nullptr) out = &object.AddComponent<T>();
    return out;
}

void StaticLine::Awake() {
    TakeOrAdd(gameObject(), meshRenderer);
    meshRenderer->SetSharedMaterial(material);
    TakeOrAdd(gameObject(), meshFilter);
    meshFilter->SetMesh(std::make_unique<Engine::Mesh>());
}

// Needs the mesh from Awake and returns without one. The vertex arrays grow but never shrink, so a
// shorter line rewrites only their front part.
void StaticLine::GenerateMesh(const std::vector<Vector3>& points) {
    const int n = static_cast<int>(points.size());
    if (n == 0 || mesh() == nullptr) return;
    const size_t count = 4 * static_cast<size_t>(n);
    if (vertices.size() < count) vertices.resize(count);
    if (normals.size() < count) normals.resize(count);
    if (tangents.size() < count) tangents.resize(count);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 4; ++c) vertices[4 * i + c] = points[i];
        // A single point has no neighbour, and points[1] would be out of range on an open line.
        if (n < 2) continue;
        // An open line's missing neighbours continue it straight on.
        const Vector3 previous = i > 0 ? points[i - 1] : cyclic ? points[n - 1] : points[0] * 2 - points[1];
        const Vector3 next = i < n - 1 ? points[i + 1] : cyclic ? points[0] : points[n - 1] * 2 - points[n - 2];
        const Vector4 tangent(next.x, next.y, next.z, LineQuads::EndFlag(i, n, cyclic));
        for (int c = 0; c < 4; ++c) {
            normals[4 * i + c] = previous;
            tangents[4 * i + c] = tangent;
        }
    }
    Engine::Mesh& m = *mesh();
    m.vertices = vertices;
    m.normals = normals;
    m.tangents = tangents;
    // Colours go by point, not by quad corner: with two palette colours, points 0 to 4 take 0, 1,
    // 0, 1, 0. The empty check also keeps the modulo from dividing by zero.
    if (colors.size() != count && !lineColors.empty()) {
        if (colors.size() < count) colors.resize(count);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) colors[4 * i + c] = lineColors[i % lineColors.size()];
        m.colors = colors;
    }
    // Each quad has the same four corners, so a longer uv array still fits a shorter line.
    if (uv.size() < count) {
        uv = LineQuads::Uvs(n);
        m.uv = uv;
    }
    // Compared for exact size, unlike the arrays above: leftover triangles would draw points of an
    // earlier, longer line.
    if (indices.size() != 6 * static_cast<size_t>(n)) {
        indices = LineQuads::Indices(n);
        m.SetTriangles(indices, 0);
    }
    m.RecalculateBounds();
}

void HorizonLine::Awake() {
    // Must come first, as GenerateMesh does nothing until the mesh exists.
    StaticLine::Awake();
    std::vector<Vector3> points;
    points.reserve(Points);
    for (int i = 0; i < Points; ++i) {
        const double a = 2 * std::numbers::pi * i / Points;
        points.emplace_back(static_cast<float>(Radius * std::cos(a)), 0.f, static_cast<float>(Radius * std::sin(a)));
    }
    GenerateMesh(points);
}

void HorizonLine::Update() {
    if (material != nullptr) material->SetFloat("_LineWidth", lineWidth);
    // Alpha gains Speed per second whatever the frame rate: a 0.1 s frame adds about 0.33, so 0
    // reaches 1 in about 0.3 s.
    alpha = std::clamp(alpha + Engine::Time::deltaTime() * Speed, 0.f, 1.f);
    // Squaring makes the line fade faster than infoFade itself: 0.5 gives 0.25.
    const float f = Sky::InfoState::infoFade * Sky::InfoState::infoFade;
    if (material != nullptr) material->SetColor("_Color", Engine::Color(f, f, f, f * alpha));
    transform().SetRotation(static_cast<Engine::Quaternion>(Sky::SkyCoreBase::NavigatorLookRotation()));
    transform().SetPosition(static_cast<Engine::Vector3>(Sky::SkyCoreBase::NavigatorPosition()));
}

}  // namespace Tarq::Zandrel
