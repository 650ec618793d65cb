/*
 * Gathers vertex attributes in shared static lists, cuts them into meshes of whole vertex groups
 * and hands the meshes out from the back. The Push methods append; Split copies ranges into new
 * meshes and leaves the lists as they were, so a generator calls Clear before its next set of
 * vertices. SplitQuads and SplitStrip cut first and then set the triangles, because the triangle
 * count follows from each mesh's vertex count.
 */
#include "resources/helpers/ProceduralMesh.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace Tarq::EngineLib {

namespace {

struct Lists {
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Color> colors;
    std::vector<Engine::Color32> color32s;
    std::vector<Engine::Vector2> coords1;
    std::vector<Engine::Vector2> coords2;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector4> tangents;
    std::vector<int> indices;
    std::vector<std::unique_ptr<Engine::Mesh>> meshes;
};

Lists& L() {
    static Lists lists;
    return lists;
}

template <typename T>
void Push(std::vector<T>& list, const T& value, int count) {
    // The guard also keeps a negative count from becoming a huge size_t in the cast.
    if (count > 0) list.insert(list.end(), static_cast<size_t>(count), value);
}

// Triangulates every waiting mesh: each group of `step` vertices (stepping by `advance`) gets
// the triangles (a, a+1, a+2) and (a+3, a+2, a+1).
void Triangulate(int groupsOf(int vertexCount), int advance) {
    auto& l = L();
    for (auto& mesh : l.meshes) {
        const int c = mesh->vertexCount();
        // Two triangles need four vertices; a smaller mesh keeps its triangles as they are.
        if (c <= 3) continue;
        for (int g = 0, n = groupsOf(c); g < n; ++g) {
            const int a = advance * g;
            l.indices.insert(l.indices.end(), {a, a + 1, a + 2, a + 3, a + 2, a + 1});
        }
        mesh->triangles = l.indices;
        // Without this the next mesh would also receive the triangles of this one.
        l.indices.clear();
    }
}

}  // namespace

void ProceduralMesh::Clear() {
    auto& l = L();
    l.positions.clear();
    l.colors.clear();
    l.color32s.clear();
    l.coords1.clear();
    l.coords2.clear();
    l.normals.clear();
    l.tangents.clear();
}

void ProceduralMesh::PushPosition(const Engine::Vector3& xyz, int count) { Push(L().positions, xyz, count); }
void ProceduralMesh::PushColor(const Engine::Color& rgba, int count) { Push(L().colors, rgba, count); }
void ProceduralMesh::PushColor32(const Engine::Color32& rgba) { Push(L().color32s, rgba, 1); }
void ProceduralMesh::PushCoord1(const Engine::Vector2& xy, int count) { Push(L().coords1, xy, count); }
void ProceduralMesh::PushCoord2(const Engine::Vector2& xy, int count) { Push(L().coords2, xy, count); }
void ProceduralMesh::PushNormal(const Engine::Vector3& xyz, int count) { Push(L().normals, xyz, count); }

// Adds four normals and four coordinates but no positions, which the caller pushes itself. The
// sign of x picks between uv.x and uv.z, the sign of y between uv.y and uv.w: corner (1, -1) gets
// (uv.z, uv.w).
void ProceduralMesh::PushQuadCorners(const Engine::Vector4& uv) {
    for (const auto& [x, y] : {std::pair{-1, 1}, std::pair{1, 1}, std::pair{-1, -1}, std::pair{1, -1}}) {
        PushNormal(static_cast<float>(x), static_cast<float>(y), 0);
        PushCoord1(x < 0 ? uv.x : uv.z, y > 0 ? uv.y : uv.w);
    }
}
void ProceduralMesh::PushTangent(const Engine::Vector4& xyzw, int count) { Push(L().tangents, xyzw, count); }

void ProceduralMesh::Split(int verticesStep) {
    auto& l = L();
    const int n = static_cast<int>(l.positions.size());
    if (n <= 0 || verticesStep <= 0) return;
    // Rounds the limit down to whole groups so that no group straddles two meshes: a step of 4
    // gives 16250 groups, 65000 vertices, per mesh.
    const int groupsPerMesh = VertexLimit / verticesStep;
    const int verticesPerMesh = groupsPerMesh * verticesStep;
    const int meshCount = (n + verticesPerMesh - 1) / verticesPerMesh;
    const int totalGroups = n / verticesStep;
    for (int i = 0; i < meshCount; ++i) {
        // With 65004 vertices in steps of 4 there are 16251 groups and two meshes: the first gets
        // 16250 groups, the second min(16251, 32500) - 16250 = 1 group, so 4 vertices starting at
        // 65000.
        const int groups = std::min(totalGroups, (i + 1) * groupsPerMesh) - i * groupsPerMesh;
        const int v = groups * verticesStep;
        const int first = i * verticesPerMesh;
        auto mesh = std::make_unique<Engine::Mesh>();
        mesh->Clear();
        mesh->vertices = GetRange(l.positions, first, v);
        // The positions alone set the ranges, so a list that is not empty must be as long as they
        // are: GetRange checks no bounds.
        if (!l.colors.empty()) mesh->colors = GetRange(l.colors, first, v);
        if (!l.color32s.empty()) mesh->SetColors32(GetRange(l.color32s, first, v));
        if (!l.coords1.empty()) mesh->uv = GetRange(l.coords1, first, v);
        if (!l.coords2.empty()) mesh->uv2 = GetRange(l.coords2, first, v);
        if (!l.normals.empty()) mesh->normals = GetRange(l.normals, first, v);
        if (!l.tangents.empty()) mesh->tangents = GetRange(l.tangents, first, v);
        l.meshes.push_back(std::move(mesh));
    }
}

void ProceduralMesh::SplitQuads() {
    Split(4);
    Triangulate([](int c) { return c / 4; }, 4);
}

void ProceduralMesh::SplitStrip() {
    Split(2);
    // Each quad joins two neighbouring pairs, so there is one quad fewer than pairs: 6 vertices
    // give 2 quads, starting at 0 and 2.
    Triangulate([](int c) { return c / 2 - 1; }, 2);
}

int ProceduralMesh::Count() { return static_cast<int>(L().meshes.size()); }

std::unique_ptr<Engine::Mesh> ProceduralMesh::Pop() {
    auto& meshes = L().meshes;
    if (meshes.empty()) return nullptr;
    std::unique_ptr<Engine::Mesh> last = std::move(meshes.back());
    meshes.pop_back();
    return last;
}

void ProceduralMesh::Discard(bool warning) {
    auto& meshes = L().meshes;
    if (meshes.empty()) return;
    meshes.clear();
    if (warning) Engine::Log::Warning("ProceduralMesh generated too many meshes!");
}

std::vector<int> ProceduralMesh::CalculateIndices(const std::vector<int>& indexStructure, int verticesStep,
                                                  int stepC) {
    std::vector<int> result;
    // A negative stepC would become a huge size in the cast; taken as zero it reserves nothing,
    // and the result stays empty.
    result.reserve(indexStructure.size() * static_cast<size_t>(std::max(stepC, 0)));
    for (int i = 0; i < stepC; ++i)
        for (int j : indexStructure) result.push_back(verticesStep * i + j);
    return result;
}

}  // namespace Tarq::EngineLib
