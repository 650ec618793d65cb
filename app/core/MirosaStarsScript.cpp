/*
 * Places the star layers at minus the viewer's zero point and sizes them by the viewer's distance
 * from there. Start copies the quad data out of the meshes; each Update moves the layers' parent
 * and passes a new size argument to the base class before the base update runs. The lookups read
 * positions and quad sizes from the copies made in Start, but scale and alpha from the layers as
 * they are now.
 */
#include "app/core/MirosaStarsScript.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "render/stars/StarQuad.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Mirosa {

namespace {

template <typename T>
const T* At(const std::vector<std::vector<T>>& buffers, int buffer, int vertex) {
    if (buffer < 0 || buffer >= static_cast<int>(buffers.size())) return nullptr;
    const auto& b = buffers[static_cast<size_t>(buffer)];
    return vertex >= 0 && vertex < static_cast<int>(b.size()) ? &b[static_cast<size_t>(vertex)] : nullptr;
}

}  // namespace

float MirosaStarsScript::StarParameter(double k) {
    // Both branches give 1 at k = 0.0002, so the size does not jump there. At k = 0.00005 the root
    // is 2 and the result 1.5; the cap of 3 stops it at 2.
    const double v = k > 0.0002 ? (0.8 - k) / 0.7998 : std::sqrt(0.0002 / k);
    return static_cast<float>(std::clamp(v, 0.0, 3.0) * 0.5 + 0.5);
}

void MirosaStarsScript::Start() {
    StarsScript::Start();
    vertices.clear();
    uv2s.clear();
    for (const Engine::Mesh* mesh : starMeshes) {
        // A missing mesh still gets an empty entry, which keeps buffer numbers in step with
        // starMeshes.
        vertices.push_back(mesh ? mesh->vertices.get() : std::vector<Engine::Vector3>{});
        uv2s.push_back(mesh ? mesh->uv2.get() : std::vector<Engine::Vector2>{});
    }
    if (starMeshObjects == nullptr && !stars.empty() && stars.front()->transform().parent() != nullptr)
        starMeshObjects = &stars.front()->transform().parent()->gameObject();
    SetStarParameters(1, 0);
}

void MirosaStarsScript::Update() {
    if (const Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer()) {
        const MathLib::Vector3D zero = viewer->ZeroPoint();
        if (starMeshObjects != nullptr) starMeshObjects->transform().SetPosition(Engine::Vector3(-zero));
        const double distance = (viewer->Position() + zero).magnitude();
        const double tan = viewer->UniversalTan();
        // At the zero point itself the stars are as large as the rule allows.
        const double k = distance > 0 && tan > 0 ? ThirtyAU / distance / tan : 1e300;
        // The fallback k of 1e300 clamps to 0 and gives the lowest argument, 0.5.
        SetStarParameters(StarParameter(k), 0);
    }
    StarsScript::Update();
}

void MirosaStarsScript::SetAdditionalParams(Sky::Stars::StarMesh& mesh) {
    StarsScript::SetAdditionalParams(mesh);
    const Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer();
    if (mesh.material == nullptr || viewer == nullptr) return;
    const Engine::Vector3 p(viewer->Position() + viewer->ZeroPoint());
    mesh.material->SetVector("_CameraPos", Engine::Vector4(p.x, p.y, p.z, 0));
}

Engine::Vector3 MirosaStarsScript::GetStarPosition(int buffer, int index) const {
    const Engine::Vector3* v = At(vertices, buffer, 4 * index);
    return v ? *v : Engine::Vector3();
}

float MirosaStarsScript::GetStarSize(int buffer, int index) const {
    // Each star has four vertices, and the third has a positive x offset: star 1 reads vertex 6.
    const Engine::Vector2* v = At(uv2s, buffer, 4 * index + 2);
    return v ? v->x : 0.0f;
}

float MirosaStarsScript::GetStarRadius(int buffer, int index) const {
    if (buffer < 0 || buffer >= static_cast<int>(stars.size())) return 0;
    const Sky::Stars::StarMesh& mesh = *stars[static_cast<size_t>(buffer)];
    // From layer 2 on, the star's own quad size plays no part.
    if (buffer >= 2) return mesh.scale * mesh.Alpha();
    const float s = mesh.scale * GetStarSize(buffer, index);
    return s > MinRadius() ? FirstShaderRadius(s) : s;
}

std::optional<std::pair<int, int>> MirosaStarsScript::GetStarBufferAndIndex(int id) const {
    if (id < 0 || id >= static_cast<int>(bufferMap.size())) return std::nullopt;
    const int value = bufferMap[static_cast<size_t>(id)];
    // The mask needs LayerQuads to be a power of two.
    return std::pair{value >> Sky::Stars::LocationShift, value & (Sky::Stars::LayerQuads - 1)};
}

}  // namespace Tarq::Mirosa
