/*
 * Turns sampled positions into the line's mesh and shader parameters. A rebuild fills the
 * positions, then the channels derived from them, then the parameters, each step reading what the
 * one before left in the shared arrays and basePos. Between rebuilds RefreshParameters can move
 * the window alone, against the basePos of the last build, while Update keeps widths and colours
 * current.
 */
#include "render/trails/LineMesh.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "framework/Utils.h"
#include "render/trails/PlainLineMesh.h"
#include "sky/BaseSolarObject.h"
#include "sky/ITrajectoryObject.h"

// Declared at global scope, since inside the namespace the same name would mean a different
// variable.
extern const char* const zandrel_render_trails_shaders[];

namespace Tarq::Sky::Trails {

using Engine::Vector3;
using MathLib::Vector3D;

namespace {

// The strings are the field names that templates use, so renaming one here cuts off the templates
// that set it.
template <typename L>
void RegisterLine(const char* name) {
    Engine::ComponentRegistry::Register<L>(name)
        .template Field<Engine::Material*>("material", &L::material)
        .template Field<float>("lineWidth", &L::lineWidth)
        .template Field<float>("dotWidth", &L::dotWidth)
        .template Field<Engine::Color>("lineColor", &L::lineColor)
        .template Field<Engine::Color>("dotColor", &L::dotColor)
        .template Field<float>("alpha", &L::alpha);
}

}  // namespace

void LineMesh::RegisterComponents() {
    static const bool once = [] {
        // Before the first line loads its template, which names the shader and the components.
        Engine::Shader::RegisterEmbedded(zandrel_render_trails_shaders);
        RegisterLine<LineMesh>("LineMesh");
        RegisterLine<PlainLineMesh>("PlainLineMesh");
        return true;
    }();
    (void)once;
}

void LineMesh::CheckMesh() {
    if (meshRenderer == nullptr) {
        meshRenderer = GetComponent<Engine::MeshRenderer>();
        if (meshRenderer == nullptr) meshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
        meshRenderer->SetSharedMaterial(material);
    }
    // A filter already on the object has its mesh replaced by a new empty one, which the filter
    // then owns.
    if (meshFilter == nullptr) {
        meshFilter = GetComponent<Engine::MeshFilter>();
        if (meshFilter == nullptr) meshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
        meshFilter->SetMesh(std::make_unique<Engine::Mesh>());
    }
}

Engine::Material* LineMesh::DrawnMaterial() {
    // Null without a renderer or a shared material; RefreshParameters and Update then set no
    // shader parameters.
    return meshRenderer != nullptr && meshRenderer->sharedMaterial() != nullptr ? meshRenderer->material() : nullptr;
}

void LineMesh::GenerateMesh(const MathLib::IndexedDeque<Vector3D>& pos, int from, int firstVisible, int lastVisible,
                            const Vector3D& current, const Vector3D& trajectoryShift) {
    GenerateBaseMesh(pos, from, firstVisible, lastVisible, current, trajectoryShift);
}

void LineMesh::GenerateBaseMesh(const MathLib::IndexedDeque<Vector3D>& pos, int from, int firstVisible,
                                int lastVisible, const Vector3D& current, const Vector3D& trajectoryShift) {
    CheckMesh();
    // The arrays are emptied along with the mesh because FillChannels hands over corners and
    // triangles only when their array sizes change. If they stayed full, the next build of the
    // same length would leave the cleared mesh without triangles.
    if (pos.Count() < 2) {
        vertices.clear();
        normals.clear();
        tangents.clear();
        uv.clear();
        indices.clear();
        meshFilter->mesh().Clear();
        return;
    }
    // Both origin fields must be set before GenerateVertices, which reads them, and
    // RefreshParameters places the object by the same basePos.
    basePos = current;
    firstVertexIndex = pos.FirstIndex();
    const int n = GenerateVertices(pos);
    FillChannels(n, firstVertexIndex);
    RefreshParameters(from, firstVisible, lastVisible, current, trajectoryShift);
}

int LineMesh::GenerateVertices(const MathLib::IndexedDeque<Vector3D>& pos) {
    const int n = pos.Count();
    // Grows only: after 5 samples, a build of 3 keeps 20 vertices, rewrites the first 12 and has
    // triangles for just those.
    if (vertices.size() < static_cast<size_t>(4 * n)) vertices.resize(static_cast<size_t>(4 * n));
    for (int k = 0; k < n; ++k) {
        // Subtract in double, then narrow: 150000000.25 less an origin of 150000000 gives 0.25,
        // which floats of that size could not hold.
        const auto v = static_cast<Vector3>(pos[firstVertexIndex + k] - basePos);
        for (int c = 0; c < 4; ++c) vertices[static_cast<size_t>(4 * k + c)] = v;
    }
    return n;
}

void LineMesh::FillChannels(int n, int firstIndex) {
    const auto size = static_cast<size_t>(4 * n);
    if (normals.size() < size) {
        normals.assign(size, Vector3());
        tangents.assign(size, Engine::Vector4());
    }
    // A lone sample has no neighbour to mirror. An override of GenerateVertices returns its own
    // count, so n is checked again here.
    if (n > 1) {
        auto at = [&](int k) { return vertices[static_cast<size_t>(4 * k)]; };
        for (int k = 0; k < n; ++k) {
            // A missing neighbour at either end is the other neighbour mirrored about the sample.
            const Vector3 previous = k > 0 ? at(k - 1) : at(0) * 2 - at(1);
            // With last samples at 5 and 8 along an axis, the mirrored next one is 11, so the line
            // runs straight out at its end.
            const Vector3 next = k < n - 1 ? at(k + 1) : at(n - 1) * 2 - at(n - 2);
            const Engine::Vector4 tangent(next, static_cast<float>(firstIndex + k));
            for (int c = 0; c < 4; ++c) {
                normals[static_cast<size_t>(4 * k + c)] = previous;
                tangents[static_cast<size_t>(4 * k + c)] = tangent;
            }
        }
    }
    Engine::Mesh& mesh = meshFilter->mesh();
    mesh.vertices = vertices;
    mesh.normals = normals;
    mesh.tangents = tangents;
    // Corners are the same for every sample, so they are refilled only when the array grows.
    if (uv.size() < size) {
        uv.resize(size);
        for (size_t k = 0; k < size; k += 4) {
            uv[k] = {-1, -1};
            uv[k + 1] = {-1, 1};
            uv[k + 2] = {1, -1};
            uv[k + 3] = {1, 1};
        }
        mesh.uv = uv;
    }
    // Unlike the other arrays this one must match n exactly, or triangles of dropped samples would
    // still be drawn. The third sample's quad uses vertices 8 to 11, as 8, 9, 10 and 10, 9, 11.
    if (indices.size() != static_cast<size_t>(6 * n)) {
        indices.resize(static_cast<size_t>(6 * n));
        for (int k = 0; k < n; ++k) {
            const int a = 4 * k;
            const int quad[6] = {a, a + 1, a + 2, a + 2, a + 1, a + 3};
            std::copy(quad, quad + 6, indices.begin() + 6 * k);
        }
        mesh.triangles = indices;
    }
    mesh.RecalculateBounds();
}

void LineMesh::RefreshParameters(int from, int firstVisible, int lastVisible, const Vector3D& current,
                                 const Vector3D& shift) {
    transform().SetLocalPosition(static_cast<Vector3>(basePos + shift));
    Engine::Material* m = DrawnMaterial();
    if (m == nullptr) return;
    m->SetInt("_From", from);
    m->SetInt("_FirstVisible", firstVisible);
    m->SetInt("_LastVisible", lastVisible);
    // Zero right after a base rebuild, where current is the origin; it grows as the object moves
    // on from the basePos of that build.
    m->SetVector("_FromPoint", Engine::Vector4(static_cast<Vector3>(current - basePos), 0));
    // The samples are positions relative to the centre body, so it sits at -basePos.
    BaseSolarObject* centre = hiddenBehindCentre && trajectoryObject ? trajectoryObject->TrajectoryParent() : nullptr;
    // The radius is divided by the object's scale to match the unscaled vertices: 6000 at scale 2
    // is passed as 3000. A scale of zero or less gives radius 0 instead of a division.
    const float scale = transform().localScale().x;
    const float radius = centre != nullptr && scale > 0 ? static_cast<float>(centre->Radius()) / scale : 0;
    m->SetVector("_Occluder", Engine::Vector4(static_cast<Vector3>(basePos * -1.0), radius));
}

void LineMesh::Update() {
    Engine::Material* m = DrawnMaterial();
    if (m == nullptr) return;
    const float scale = Utils::PixelScale(1);
    m->SetFloat("_DotWidth", dotWidth * scale);
    m->SetFloat("_LineWidth", lineWidth * scale);
    // ApplyAlpha works on a copy, so the fade does not build up over frames: a colour alpha of 0.8
    // with alpha 0.5 gives 0.4 every time.
    m->SetColor("_DotColor", ApplyAlpha(dotColor, alpha));
    m->SetColor("_LineColor", ApplyAlpha(lineColor, alpha));
}

}  // namespace Tarq::Sky::Trails
