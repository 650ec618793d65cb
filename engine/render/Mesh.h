#pragma once
// A mesh: vertex channels (positions, normals, tangents, colours, two sets of texture
// coordinates) and one or more submeshes of indices, each drawn with its own material. Channels
// other than the positions are optional (empty, or one entry per vertex). `triangles` holds the
// first submesh; SetTriangles / SetIndices address any. Every change to a channel is noticed
// (writing through a channel marks it changed), so the renderer sends a changed mesh to the GPU
// again before its next draw. Copies are independent meshes. Main thread.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

namespace Detail {
uint64_t NextMeshVersion();
}

// A vector that counts its changes: reads are free, every write path bumps the version.
template <typename T>
class MeshChannel {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    MeshChannel() = default;
    MeshChannel(std::initializer_list<T> values) : _values(values), _version(Detail::NextMeshVersion()) {}
    MeshChannel(std::vector<T> values) : _values(std::move(values)), _version(Detail::NextMeshVersion()) {}
    MeshChannel(const MeshChannel& other) : _values(other._values), _version(Detail::NextMeshVersion()) {}
    MeshChannel& operator=(const MeshChannel& other) { return Assign(other._values); }
    MeshChannel& operator=(std::vector<T> values) {
        _values = std::move(values);
        _version = Detail::NextMeshVersion();
        return *this;
    }
    MeshChannel& operator=(std::initializer_list<T> values) { return Assign(std::vector<T>(values)); }

    size_t size() const { return _values.size(); }
    bool empty() const { return _values.empty(); }
    const T& operator[](size_t i) const { return _values[i]; }
    const T* data() const { return _values.data(); }
    const_iterator begin() const { return _values.begin(); }
    const_iterator end() const { return _values.end(); }
    const std::vector<T>& get() const { return _values; }
    operator const std::vector<T>&() const { return _values; }

    // Write access: each call counts as a change.
    T& operator[](size_t i) {
        Touch();
        return _values[i];
    }
    std::vector<T>& edit() {
        Touch();
        return _values;
    }
    void push_back(const T& v) { edit().push_back(v); }
    void clear() { edit().clear(); }
    void resize(size_t n) { edit().resize(n); }

    uint64_t version() const { return _version; }

    friend bool operator==(const MeshChannel& a, const std::vector<T>& b) { return a._values == b; }
    friend bool operator==(const MeshChannel& a, const MeshChannel& b) { return a._values == b._values; }

private:
    MeshChannel& Assign(std::vector<T> values) {
        _values = std::move(values);
        Touch();
        return *this;
    }
    void Touch() { _version = Detail::NextMeshVersion(); }

    std::vector<T> _values;
    uint64_t _version = 0;
};

enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

class Mesh;

// One mesh of a combine, placed by its matrix.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity();
};

class Mesh : public Object {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh() override;

    MeshChannel<Vector3> vertices;
    MeshChannel<Vector3> normals;
    MeshChannel<Vector4> tangents;
    MeshChannel<Color> colors;
    MeshChannel<Vector2> uv;
    MeshChannel<Vector2> uv2;
    // The first submesh's indices, three per triangle (or as its topology says).
    MeshChannel<int> triangles;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int subMeshCount() const { return 1 + static_cast<int>(_extra.size()); }
    // Grows with empty submeshes or drops the last ones.
    void SetSubMeshCount(int count);
    const std::vector<int>& GetIndices(int submesh) const;
    std::vector<int> GetTriangles(int submesh) const { return GetIndices(submesh); }
    MeshTopology GetTopology(int submesh) const;
    // Quads become two triangles each (corners 0 1 2 3 as 0 1 2 and 2 3 0).
    void SetIndices(std::vector<int> indices, MeshTopology topology, int submesh);
    void SetTriangles(std::vector<int> triangles, int submesh) {
        SetIndices(std::move(triangles), MeshTopology::Triangles, submesh);
    }
    void SetColors32(const std::vector<Color32>& colors32);

    // Every channel and submesh emptied.
    void Clear();
    // Box around the vertices (local space); kept until recalculated.
    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& b) { _bounds = b; }
    void RecalculateBounds();
    // Smooth normals: each vertex the normalised sum of its triangles' area-weighted normals.
    void RecalculateNormals();
    // Replaces this mesh by the given meshes, each moved by its matrix (normals and tangents
    // turned with it); with mergeSubMeshes one submesh, else one submesh per instance. A channel
    // that some instance lacks is filled with its default (normal +z, white, zero).
    void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true,
                       bool useMatrices = true);

    // The sum of the channels' change counts: the renderer uploads again when it moves.
    uint64_t contentVersion() const;
    // For the renderer: its GPU copy.
    struct Native;
    Native* native() const { return _native.get(); }
    void SetNative(std::unique_ptr<Native, void (*)(Native*)> n) const { _native = std::move(n); }

private:
    struct Extra {
        MeshChannel<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    std::vector<Extra> _extra;
    MeshTopology _topology0 = MeshTopology::Triangles;
    uint64_t _structureVersion;
    Bounds _bounds;
    mutable std::unique_ptr<Native, void (*)(Native*)> _native;
};

}  // namespace Engine
