/*
 * Keeps a mesh's vertex channels, submesh indices and bounds, and stamps changes so that a
 * renderer can tell when its GPU copy is out of date. The stamps come from one counter shared by
 * all meshes, and contentVersion reports the newest one a mesh holds. Submesh 0 lives in triangles
 * with _topology0, and submesh n above it in _extra[n - 1]. CombineMeshes builds its result in
 * local arrays and then stores it through Clear, SetSubMeshCount, SetIndices and
 * RecalculateBounds, in that order.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/render/GLBackend.h"

namespace Engine {

namespace Detail {
// The atomic increment gives each caller a number of its own, starting at 1, so 0 is left to a
// channel that was never written.
uint64_t NextMeshVersion() {
    static std::atomic<uint64_t> version{0};
    return ++version;
}
}  // namespace Detail

namespace {
// A unique_ptr with a function pointer as deleter must be given one at construction. It is not
// called while the pointer is null, and SetNative swaps pointer and deleter together.
void NoNative(Mesh::Native*) {}
}  // namespace

Mesh::Mesh() : _structureVersion(Detail::NextMeshVersion()), _native(nullptr, &NoNative) {}

// The GPU copy has a single owner, so the new mesh starts without one and takes a fresh structure
// stamp.
Mesh::Mesh(const Mesh& o)
    : Object(o),
      vertices(o.vertices),
      normals(o.normals),
      tangents(o.tangents),
      colors(o.colors),
      uv(o.uv),
      uv2(o.uv2),
      triangles(o.triangles),
      _extra(o._extra),
      _topology0(o._topology0),
      _structureVersion(Detail::NextMeshVersion()),
      _bounds(o._bounds),
      _native(nullptr, &NoNative) {}

// _native is left alone: this mesh keeps its own GPU copy, and the new stamps show that the copy
// no longer matches the data.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    Object::operator=(o);
    vertices = o.vertices;
    normals = o.normals;
    tangents = o.tangents;
    colors = o.colors;
    uv = o.uv;
    uv2 = o.uv2;
    triangles = o.triangles;
    _extra = o._extra;
    _topology0 = o._topology0;
    _bounds = o._bounds;
    _structureVersion = Detail::NextMeshVersion();
    return *this;
}

Mesh::~Mesh() = default;

// Takes the maximum, which moves on any change because a new stamp is higher than all earlier
// ones. Dropping a submesh discards its stamp, but SetSubMeshCount renews _structureVersion, so
// the result still rises.
uint64_t Mesh::contentVersion() const {
    uint64_t v = std::max({_structureVersion, vertices.version(), normals.version(), tangents.version(),
                           colors.version(), uv.version(), uv2.version(), triangles.version()});
    for (const auto& e : _extra) v = std::max(v, e.indices.version());
    return v;
}

// The first submesh always exists, so a count of 0 or less becomes 1. A count of 3 leaves two
// entries in _extra.
void Mesh::SetSubMeshCount(int count) {
    count = std::max(count, 1);
    _extra.resize(static_cast<size_t>(count - 1));
    _structureVersion = Detail::NextMeshVersion();
}

// Returns a reference into the mesh, to be used before the submesh is next changed or dropped. An
// index out of range gets a shared empty list.
const std::vector<int>& Mesh::GetIndices(int submesh) const {
    static const std::vector<int> none;
    if (submesh == 0) return triangles.get();
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return _extra[static_cast<size_t>(submesh - 1)].indices.get();
}

MeshTopology Mesh::GetTopology(int submesh) const {
    if (submesh == 0) return _topology0;
    if (submesh < 0 || submesh >= subMeshCount()) return MeshTopology::Triangles;
    return _extra[static_cast<size_t>(submesh - 1)].topology;
}

// A negative submesh is ignored, and one past the end grows the mesh: setting submesh 3 on a mesh
// with one submesh leaves 1 and 2 empty.
void Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh) {
    if (submesh < 0) return;
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    if (topology == MeshTopology::Quads) {
        std::vector<int> t;
        t.reserve(indices.size() / 4 * 6);
        // Leftover indices that make no whole quad are dropped: 10 indices give two quads and 12
        // output indices. Adding 3 to q, not subtracting it from the unsigned size, keeps short
        // lists from wrapping around.
        for (size_t q = 0; q + 3 < indices.size(); q += 4)
            for (size_t k : {0, 1, 2, 2, 3, 0}) t.push_back(indices[q + k]);
        indices = std::move(t);
        topology = MeshTopology::Triangles;
    }
    if (submesh == 0) {
        triangles = std::move(indices);
        _topology0 = topology;
    } else {
        auto& e = _extra[static_cast<size_t>(submesh - 1)];
        e.indices = std::move(indices);
        e.topology = topology;
    }
    _structureVersion = Detail::NextMeshVersion();
}

// Converts into a local vector and assigns it once, so the channel is stamped once and not for
// each colour.
void Mesh::SetColors32(const std::vector<Color32>& c) {
    std::vector<Color> out(c.size());
    std::transform(c.begin(), c.end(), out.begin(), [](Color32 x) { return x.ToColor(); });
    colors = std::move(out);
}

void Mesh::Clear() {
    vertices = std::vector<Vector3>();
    normals = std::vector<Vector3>();
    tangents = std::vector<Vector4>();
    colors = std::vector<Color>();
    uv = std::vector<Vector2>();
    uv2 = std::vector<Vector2>();
    triangles = std::vector<int>();
    _extra.clear();
    _topology0 = MeshTopology::Triangles;
    _bounds = Bounds();
    _structureVersion = Detail::NextMeshVersion();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a vertex, not from zero, keeps the origin out of the box unless the mesh
    // reaches it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    // Middle and half size: x from 2 to 6 gives 4 and 2.
    _bounds = Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices.size(), Vector3());
    for (int s = 0; s < subMeshCount(); ++s) {
        if (GetTopology(s) != MeshTopology::Triangles) continue;
        const auto& t = GetIndices(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            size_t a = static_cast<size_t>(t[i]), b = static_cast<size_t>(t[i + 1]), c = static_cast<size_t>(t[i + 2]);
            // A negative index turns into a huge size_t, so this one test catches both ends of the
            // range and skips just that triangle.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Front faces wind clockwise seen from the front: (b - a) x (c - a) points to the viewer.
            Vector3 f = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // The cross product is left unnormalised: its length is twice the triangle's area,
            // which is what weights the sum.
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    }
    for (auto& v : n) v = v.normalized();
    normals = std::move(n);
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes, bool useMatrices) {
    // A first pass finds the channels that any instance has, since the second must append an entry
    // for every vertex to each of them to keep the arrays aligned.
    bool anyNormals = false, anyTangents = false, anyColors = false, anyUv = false, anyUv2 = false;
    for (const auto& c : combine) {
        if (c.mesh == nullptr) continue;
        anyNormals |= !c.mesh->normals.empty();
        anyTangents |= !c.mesh->tangents.empty();
        anyColors |= !c.mesh->colors.empty();
        anyUv |= !c.mesh->uv.empty();
        anyUv2 |= !c.mesh->uv2.empty();
    }
    std::vector<Vector3> v, nn;
    std::vector<Vector4> tt;
    std::vector<Color> cc;
    std::vector<Vector2> u1, u2;
    std::vector<std::vector<int>> subs;
    std::vector<MeshTopology> topologies;
    for (const auto& c : combine) {
        if (c.mesh == nullptr) continue;
        const Mesh& m = *c.mesh;
        // Indices are shifted by the vertices already gathered: after a mesh of 4 vertices, the
        // next one's index 0 becomes 4. All vertices of an instance are copied, even when its
        // submesh uses few.
        int base = static_cast<int>(v.size());
        size_t count = m.vertices.size();
        // The inverse transpose keeps normals perpendicular under uneven scale. With x doubled,
        // the surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes
        // (0.5, 1, 0), whose dot product is still 0.
        Matrix4x4 normalMatrix = c.transform.inverse().transpose();
        for (size_t i = 0; i < count; ++i) {
            v.push_back(useMatrices ? c.transform.MultiplyPoint3x4(m.vertices[i]) : m.vertices[i]);
            if (anyNormals) {
                Vector3 n0 = m.normals.size() == count ? m.normals[i] : Vector3(0, 0, 1);
                nn.push_back(useMatrices ? normalMatrix.MultiplyVector(n0).normalized() : n0);
            }
            if (anyTangents) {
                Vector4 t0 = m.tangents.size() == count ? m.tangents[i] : Vector4(1, 0, 0, 1);
                Vector3 d = useMatrices ? c.transform.MultiplyVector(Vector3(t0.x, t0.y, t0.z)).normalized()
                                        : Vector3(t0.x, t0.y, t0.z);
                tt.emplace_back(d, t0.w);
            }
            if (anyColors) cc.push_back(m.colors.size() == count ? m.colors[i] : Color::white());
            if (anyUv) u1.push_back(m.uv.size() == count ? m.uv[i] : Vector2());
            if (anyUv2) u2.push_back(m.uv2.size() == count ? m.uv2[i] : Vector2());
        }
        int s = std::clamp(c.subMeshIndex, 0, m.subMeshCount() - 1);
        const auto& idx = m.GetIndices(s);
        if (mergeSubMeshes) {
            if (subs.empty()) {
                subs.emplace_back();
                topologies.push_back(MeshTopology::Triangles);
            }
            for (int i : idx) subs[0].push_back(i + base);
        } else {
            subs.emplace_back();
            topologies.push_back(m.GetTopology(s));
            for (int i : idx) subs.back().push_back(i + base);
        }
    }
    // Cleared only now that all input has been read, so this mesh may itself be one of the
    // instances.
    Clear();
    vertices = std::move(v);
    normals = std::move(nn);
    tangents = std::move(tt);
    colors = std::move(cc);
    uv = std::move(u1);
    uv2 = std::move(u2);
    // With no usable instance the result is still one empty triangle submesh. Null meshes add no
    // submesh, so without merging the later instances move down a place.
    if (subs.empty()) subs.emplace_back();
    SetSubMeshCount(static_cast<int>(subs.size()));
    for (size_t i = 0; i < subs.size(); ++i)
        SetIndices(std::move(subs[i]), topologies.empty() ? MeshTopology::Triangles : topologies[i], static_cast<int>(i));
    RecalculateBounds();
}

}  // namespace Engine
