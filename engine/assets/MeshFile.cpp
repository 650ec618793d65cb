/*
 * Turns text or bytes into a mesh, writes a mesh back in either form, and builds the quad, cube
 * and sphere. Input goes from Parse to FromBinary or FromJson, and from there to FromPrimitive
 * when the object names one. A refusal returns null with the reason in error, and the half-built
 * mesh is dropped with its unique_ptr. Both forms look topologies up in one table, and the binary
 * writer and reader must agree on the order of fields and channels. Bounds are not stored in
 * either form but recomputed after reading. Builtin alone keeps state between calls, a map of
 * meshes already made.
 */
#include "engine/assets/MeshFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/assets/JsonValues.h"
#include "engine/core/JsonText.h"

namespace Engine {

using Json = nlohmann::json;

namespace {

constexpr float Pi = 3.14159265358979323846f;

// Ties a topology's file name to its enum value and to the divisor its index count must have.
struct TopologyName {
    const char* name;
    MeshTopology topology;
    size_t multiple;  // indices come in groups of this many
};
// Consulted by name for JSON and by enum value for the binary form, so a row added here is
// accepted by both. A multiple of 1 lets any index count through, as points and strips have no
// fixed group.
constexpr TopologyName Topologies[] = {{"Triangles", MeshTopology::Triangles, 3},
                                       {"Quads", MeshTopology::Quads, 4},
                                       {"Lines", MeshTopology::Lines, 2},
                                       {"LineStrip", MeshTopology::LineStrip, 1},
                                       {"Points", MeshTopology::Points, 1}};

// The match is exact, including case. The pointer leads into the constant table, so it stays valid
// for the whole run; null means the name is unknown.
const TopologyName* FindTopology(std::string_view name) {
    for (const auto& t : Topologies)
        if (name == t.name) return &t;
    return nullptr;
}

// The reverse lookup of FindTopology, used by ToJson, so a name written here is one that FromJson
// finds again.
const char* NameOf(MeshTopology topology) {
    for (const auto& t : Topologies)
        if (t.topology == topology) return t.name;
    return "Triangles";
}

// A channel of one value per vertex, read by `read`; absent is empty.
template <typename T, typename Read>
bool ReadChannel(const Json& file, const char* key, size_t vertexCount, Read read, std::vector<T>& out,
                 std::string& error) {
    // A missing key succeeds and leaves out as it was, which is how optional channels stay empty.
    // A key that is present but null is not an array and is refused.
    auto it = file.find(key);
    if (it == file.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" must be an array";
        return false;
    }
    // SIZE_MAX stands for "no count yet" and is passed for the vertices alone, whose own length
    // then becomes the count for the channels after them.
    if (vertexCount != SIZE_MAX && it->size() != vertexCount) {
        error = std::string("\"") + key + "\" has " + std::to_string(it->size()) + " entries for " +
                std::to_string(vertexCount) + " vertices";
        return false;
    }
    out.resize(it->size());
    // The reader writes its reason into error and the key and position are put in front, giving
    // for example: "vertices" entry 0: an array of 3 numbers. On failure out is left partly
    // filled, and FromJson gives it up.
    for (size_t i = 0; i < it->size(); ++i)
        if (!read((*it)[i], out[i], error)) {
            error = std::string("\"") + key + "\" entry " + std::to_string(i) + ": " + error;
            return false;
        }
    return true;
}

// Shared by "triangles" and by each submesh. An empty array passes, since 0 is a multiple of any
// group size, and gives a submesh that draws nothing.
bool ReadIndices(const Json& value, size_t vertexCount, size_t multiple, std::vector<int>& out, std::string& error) {
    if (!value.is_array()) {
        error = "indices must be an array";
        return false;
    }
    // With a multiple of 3, 6 indices pass and 2 are refused, because 2 % 3 leaves 2.
    if (value.size() % multiple != 0) {
        error = std::to_string(value.size()) + " indices do not come in groups of " + std::to_string(multiple);
        return false;
    }
    out.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        int index = 0;
        if (!JsonValues::ReadInt(value[i], index, error)) return false;
        // The sign is tested before the cast, as -1 turned into size_t would be a huge number.
        // With 3 vertices the indices 0 to 2 pass and 3 is refused.
        if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
            error = "index " + std::to_string(index) + " names no vertex (there are " + std::to_string(vertexCount) + ")";
            return false;
        }
        out[i] = index;
    }
    return true;
}

// Expects the caller to have found "primitive" in the object, because operator[] on a const Json
// must not be given a missing key. The optional keys are therefore tested with contains before
// they are read. Vertex data standing beside "primitive" is not looked at.
std::unique_ptr<Mesh> FromPrimitive(const Json& file, std::string& error) {
    std::string name;
    if (!JsonValues::ReadString(file["primitive"], name, error)) return nullptr;
    if (name == "Quad") return std::make_unique<Mesh>(Primitives::Quad());
    if (name == "Cube") return std::make_unique<Mesh>(Primitives::Cube());
    if (name == "Sphere") {
        // These stay in force when a key is absent; a key that is present but unreadable refuses
        // the file instead of falling back to them.
        int segments = 24, rings = 16;
        if (file.contains("segments") && !JsonValues::ReadInt(file["segments"], segments, error)) return nullptr;
        if (file.contains("rings") && !JsonValues::ReadInt(file["rings"], rings, error)) return nullptr;
        // Far finer than any screen shows; the limit keeps a file from asking for gigabytes.
        if (segments < 3 || rings < 2 || segments > 1024 || rings > 512) {
            error = "a sphere needs 3 to 1024 segments and 2 to 512 rings";
            return nullptr;
        }
        bool meridianOnX = false;
        if (file.contains("longitudeZero")) {
            std::string axis;
            if (!JsonValues::ReadString(file["longitudeZero"], axis, error)) return nullptr;
            if (axis != "-z" && axis != "+x") {
                error = "a sphere's longitudeZero is \"-z\" or \"+x\"";
                return nullptr;
            }
            // Reached only with one of the two accepted axes, so "not +x" can mean "-z" here.
            meridianOnX = axis == "+x";
        }
        return std::make_unique<Mesh>(Primitives::Sphere(segments, rings, meridianOnX));
    }
    error = "no primitive named " + name + " (Quad, Cube or Sphere)";
    return nullptr;
}

// One overload per channel element type, each giving the components in the order the JSON readers
// take them. They stand ahead of WriteChannel, whose call to Array picks among them.
Json Array(const Vector2& v) { return Json::array({v.x, v.y}); }
Json Array(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
Json Array(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
Json Array(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// An empty channel writes no key at all. An empty array would be refused on reading, as 0 entries
// do not match the count of a mesh that has vertices.
template <typename T>
void WriteChannel(Json& file, const char* key, const std::vector<T>& values) {
    if (values.empty()) return;
    Json out = Json::array();
    for (const T& v : values) out.push_back(Array(v));
    file[key] = std::move(out);
}

// The binary form (MeshFile.h) is copied as the host holds it; every target is little-endian.
static_assert(std::endian::native == std::endian::little, "the binary mesh form is read by copying");
// Padding inside one of these types would shift every value after the first, both in the block
// copies and in the walk over floats in BinaryReader::Channel.
static_assert(sizeof(Vector2) == 2 * sizeof(float) && sizeof(Vector3) == 3 * sizeof(float) &&
                  sizeof(Vector4) == 4 * sizeof(float) && sizeof(Color) == 4 * sizeof(float),
              "channels are packed floats");

constexpr uint32_t BinaryVersion = 1;
// One bit each, so they combine by OR: normals with uv give 1 | 8 = 9. The channels follow the
// vertices in ascending bit order, in the writer and the reader alike.
constexpr uint32_t HasNormals = 1, HasTangents = 2, HasColors = 4, HasUv = 8, HasUv2 = 16;  // channels present

// The width written is the width of T, so callers cast counts to uint32_t first; passing a size_t
// would put 8 bytes where a 64-bit build's reader takes 4.
template <typename T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Declared ahead of its definition because PutChannel calls it.
template <typename T>
void PutBytes(std::string& out, const std::vector<T>& values);

template <typename T>
void PutChannel(std::string& out, const std::vector<T>& values, size_t vertexCount, const char* key) {
    // The reader takes a present channel's length from the vertex count.
    if (!values.empty() && values.size() != vertexCount)
        throw std::invalid_argument(std::string("the mesh's ") + key + " has " + std::to_string(values.size()) +
                                    " entries for " + std::to_string(vertexCount) + " vertices");
    // An absent channel adds no bytes here; its cleared bit in the header tells the reader to skip
    // it.
    PutBytes(out, values);
}

template <typename T>
void PutBytes(std::string& out, const std::vector<T>& values) {
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// Reads the binary form front to back; every read is checked against what is left.
class BinaryReader {
public:
    // Keeps a view and not a copy, so the bytes must outlive the reader.
    explicit BinaryReader(std::string_view bytes) : _bytes(bytes) {}
    // Cannot wrap below zero, because _at moves forward only after a read has been checked to fit.
    size_t left() const { return _bytes.size() - _at; }
    bool U32(uint32_t& value) {
        if (left() < sizeof value) return false;
        // Copied instead of read through a cast pointer, since the position in the bytes need not
        // be aligned for a uint32_t.
        std::memcpy(&value, _bytes.data() + _at, sizeof value);
        _at += sizeof value;
        return true;
    }
    // n values of T (floats only), all finite.
    template <typename T>
    bool Channel(size_t n, std::vector<T>& out, bool& finite) {
        // Dividing what is left avoids the overflow that n * sizeof(T) could meet, and testing
        // before resize keeps a false count from asking for memory. With 356 bytes left, at most
        // 29 Vector3 values of 12 bytes fit.
        if (left() / sizeof(T) < n) return false;
        out.resize(n);
        // An empty channel has no buffer, and memcpy may not be handed a null pointer.
        if (n != 0) std::memcpy(out.data(), _bytes.data() + _at, n * sizeof(T));
        _at += n * sizeof(T);
        // Walks the values as plain floats, three for each Vector3 and four for each Color. A bad
        // number clears finite but the read still returns true, so the caller can tell "not
        // finite" from "cut short".
        const float* f = reinterpret_cast<const float*>(out.data());
        for (size_t i = 0; i < n * (sizeof(T) / sizeof(float)); ++i)
            if (!std::isfinite(f[i])) finite = false;
        return true;
    }
    // Checks only that the bytes are there; FromBinary tests the group size and the range of the
    // indices afterwards.
    bool Indices(size_t n, std::vector<int>& out) {
        if (left() / sizeof(int32_t) < n) return false;
        out.resize(n);
        if (n != 0) std::memcpy(out.data(), _bytes.data() + _at, n * sizeof(int32_t));
        _at += n * sizeof(int32_t);
        return true;
    }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

std::unique_ptr<Mesh> FromBinary(std::string_view bytes, std::string& error) {
    // Indices copies 32-bit values straight into a vector of int, which needs the two to be the
    // same size.
    static_assert(sizeof(int) == sizeof(int32_t));
    // Parse has already matched the magic, so substr cannot be asked to start past the end. The
    // reader begins at the version field.
    BinaryReader in(bytes.substr(MeshFile::BinaryMagic.size()));
    uint32_t version = 0, count = 0, channels = 0, subCount = 0;
    if (!in.U32(version) || !in.U32(count) || !in.U32(channels) || !in.U32(subCount)) {
        error = "a binary mesh's header is cut short";
        return nullptr;
    }
    if (version != BinaryVersion) {
        error = "a binary mesh of version " + std::to_string(version) + " (this build reads 1)";
        return nullptr;
    }
    // The known bits add up to 31. A value of 63 leaves 32 after the mask and is refused, because
    // the length of an unknown channel could not be told.
    if ((channels & ~uint32_t{HasNormals | HasTangents | HasColors | HasUv | HasUv2}) != 0) {
        error = "a binary mesh names unknown channels";
        return nullptr;
    }
    // Indices are signed ints, so INT32_MAX bounds the count. A count that passes here may still
    // exceed the data, which the first Channel call finds.
    if (count > static_cast<uint32_t>(INT32_MAX)) {
        error = "a binary mesh of more vertices than an index can name";
        return nullptr;
    }
    const size_t n = count;
    auto mesh = std::make_unique<Mesh>();
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<Vector2> uv, uv2;
    bool finite = true;
    // The && chain fixes the reading order and stops at the first channel that does not fit. A
    // channel whose bit is clear counts as read and consumes nothing.
    const bool read = in.Channel(n, vertices, finite) && (!(channels & HasNormals) || in.Channel(n, normals, finite)) &&
                      (!(channels & HasTangents) || in.Channel(n, tangents, finite)) &&
                      (!(channels & HasColors) || in.Channel(n, colors, finite)) &&
                      (!(channels & HasUv) || in.Channel(n, uv, finite)) &&
                      (!(channels & HasUv2) || in.Channel(n, uv2, finite));
    if (!read) {
        error = "a binary mesh's channels are cut short";
        return nullptr;
    }
    if (!finite) {
        error = "a binary mesh holds a number that is not finite";
        return nullptr;
    }
    // Each submesh takes at least its 8 bytes of topology and count.
    if (subCount > in.left() / 8) {
        error = "a binary mesh's submeshes are cut short";
        return nullptr;
    }
    mesh->vertices = std::move(vertices);
    mesh->normals = std::move(normals);
    mesh->tangents = std::move(tangents);
    mesh->colors = std::move(colors);
    mesh->uv = std::move(uv);
    mesh->uv2 = std::move(uv2);
    // A file with no submeshes still gives the mesh one, which keeps no indices from the file. The
    // check above has tied the count to the bytes left before it sizes anything here.
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(subCount)));
    for (uint32_t s = 0; s < subCount; ++s) {
        const std::string where = "submesh " + std::to_string(s) + ": ";
        uint32_t topologyValue = 0, indexCount = 0;
        std::vector<int> indices;
        // The order matters: indexCount must have been read before Indices uses it, and || stops
        // at the first failure.
        if (!in.U32(topologyValue) || !in.U32(indexCount) || !in.Indices(indexCount, indices)) {
            error = where + "cut short";
            return nullptr;
        }
        const TopologyName* topology = nullptr;
        // Compares as integers, so a value outside the table is never turned into a MeshTopology.
        for (const auto& t : Topologies)
            if (static_cast<uint32_t>(t.topology) == topologyValue) topology = &t;
        if (topology == nullptr) {
            error = where + "no topology of value " + std::to_string(topologyValue);
            return nullptr;
        }
        if (indices.size() % topology->multiple != 0) {
            error = where + std::to_string(indices.size()) + " indices do not come in groups of " +
                    std::to_string(topology->multiple);
            return nullptr;
        }
        for (int index : indices)
            if (index < 0 || static_cast<size_t>(index) >= n) {
                error = where + "index " + std::to_string(index) + " names no vertex (there are " + std::to_string(n) + ")";
                return nullptr;
            }
        mesh->SetIndices(std::move(indices), topology->topology, static_cast<int>(s));
    }
    // Catches a file whose counts are smaller than its content, such as one that has a single byte
    // appended.
    if (in.left() != 0) {
        error = "a binary mesh with " + std::to_string(in.left()) + " bytes after its last submesh";
        return nullptr;
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::unique_ptr<Mesh> MeshFile::FromJson(const Json& file, std::string& error) {
    if (!file.is_object()) {
        error = "a mesh file holds an object";
        return nullptr;
    }
    // Comes before the test for "vertices", since a primitive needs none.
    if (file.contains("primitive")) return FromPrimitive(file, error);
    if (!file.contains("vertices")) {
        error = "a mesh needs \"vertices\" (or a \"primitive\")";
        return nullptr;
    }
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<Vector2> uv, uv2;
    // Must be read first, because its length is what the other channels are measured against. The
    // key is known to exist here, though its array may be empty.
    if (!ReadChannel(file, "vertices", SIZE_MAX, JsonValues::ReadVector3, vertices, error)) return nullptr;
    const size_t n = vertices.size();
    if (!ReadChannel(file, "normals", n, JsonValues::ReadVector3, normals, error) ||
        !ReadChannel(file, "tangents", n, JsonValues::ReadVector4, tangents, error) ||
        !ReadChannel(file, "colors", n, JsonValues::ReadColor, colors, error) ||
        !ReadChannel(file, "uv", n, JsonValues::ReadVector2, uv, error) ||
        !ReadChannel(file, "uv2", n, JsonValues::ReadVector2, uv2, error))
        return nullptr;

    // Holds a submesh until the whole file has been checked and the number of submeshes is known;
    // the mesh is sized once and the index vectors are moved in.
    struct Sub {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    std::vector<Sub> subs;
    // Each key defines the submeshes by itself, so a file with both is refused even when one of
    // them is empty.
    if (file.contains("triangles") && file.contains("submeshes")) {
        error = "a mesh gives \"triangles\" or \"submeshes\", not both";
        return nullptr;
    }
    if (auto it = file.find("triangles"); it != file.end()) {
        subs.emplace_back();
        if (!ReadIndices(*it, n, 3, subs.back().indices, error)) return nullptr;
    }
    if (auto it = file.find("submeshes"); it != file.end()) {
        if (!it->is_array()) {
            error = "\"submeshes\" must be an array";
            return nullptr;
        }
        for (size_t s = 0; s < it->size(); ++s) {
            const Json& sub = (*it)[s];
            const std::string where = "submesh " + std::to_string(s) + ": ";
            if (!sub.is_object() || !sub.contains("indices")) {
                error = where + "an object with \"indices\" is expected";
                return nullptr;
            }
            std::string topologyName = "Triangles";
            if (sub.contains("topology") && !JsonValues::ReadString(sub["topology"], topologyName, error)) {
                error = where + error;
                return nullptr;
            }
            const TopologyName* topology = FindTopology(topologyName);
            if (topology == nullptr) {
                error = where + "no topology named " + topologyName;
                return nullptr;
            }
            // Pushed before its indices are read so that ReadIndices can fill subs.back() in
            // place.
            subs.push_back({{}, topology->topology});
            if (!ReadIndices(sub["indices"], n, topology->multiple, subs.back().indices, error)) {
                error = where + error;
                return nullptr;
            }
        }
    }
    bool recalculate = false;
    if (file.contains("recalculateNormals") && !JsonValues::ReadBool(file["recalculateNormals"], recalculate, error))
        return nullptr;

    auto mesh = std::make_unique<Mesh>();
    mesh->vertices = std::move(vertices);
    mesh->normals = std::move(normals);
    mesh->tangents = std::move(tangents);
    mesh->colors = std::move(colors);
    mesh->uv = std::move(uv);
    mesh->uv2 = std::move(uv2);
    // A mesh of vertices alone has no entry in subs, yet gets one submesh. The count is set before
    // SetIndices addresses submeshes by number.
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(subs.size())));
    for (size_t s = 0; s < subs.size(); ++s)
        mesh->SetIndices(std::move(subs[s].indices), subs[s].topology, static_cast<int>(s));
    // Has to follow SetIndices, since the normals come from the triangles. Normals given in the
    // file win over the flag.
    if (recalculate && mesh->normals.empty()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::unique_ptr<Mesh> MeshFile::Parse(std::string_view text, std::string& error) {
    // JSON text cannot begin with the letter E, so the two forms cannot be confused.
    if (text.starts_with(BinaryMagic)) return FromBinary(text, error);
    Json file = JsonText::TryParse(text);
    // A failed parse comes back as a discarded value, which is different from a valid JSON null;
    // null goes on to FromJson and is refused there as not an object.
    if (file.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    return FromJson(file, error);
}

Json MeshFile::ToJson(const Mesh& mesh) {
    Json file = Json::object();
    WriteChannel(file, "vertices", mesh.vertices.get());
    // WriteChannel leaves out an empty channel, but FromJson insists on this key, so a mesh
    // without vertices writes an empty array.
    if (mesh.vertices.empty()) file["vertices"] = Json::array();
    WriteChannel(file, "normals", mesh.normals.get());
    WriteChannel(file, "tangents", mesh.tangents.get());
    WriteChannel(file, "colors", mesh.colors.get());
    WriteChannel(file, "uv", mesh.uv.get());
    WriteChannel(file, "uv2", mesh.uv2.get());
    // Submeshes are written in the long form even when there is just one of triangles, so the
    // reader meets a single layout.
    Json subs = Json::array();
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        subs.push_back({{"topology", NameOf(mesh.GetTopology(s))}, {"indices", mesh.GetIndices(s)}});
    file["submeshes"] = std::move(subs);
    return file;
}

std::string MeshFile::ToBinary(const Mesh& mesh) {
    // A bit is set exactly when PutChannel will write bytes for that channel; the two must agree
    // or the reader would take one channel for another.
    const uint32_t channels = (mesh.normals.empty() ? 0 : HasNormals) | (mesh.tangents.empty() ? 0 : HasTangents) |
                              (mesh.colors.empty() ? 0 : HasColors) | (mesh.uv.empty() ? 0 : HasUv) |
                              (mesh.uv2.empty() ? 0 : HasUv2);
    // The magic and four 4-byte fields make a 24-byte header. Four vertices with every channel add
    // 4 * 18 * 4 = 288 bytes, so the first submesh starts at 312.
    std::string out(BinaryMagic);
    Put(out, BinaryVersion);
    Put(out, static_cast<uint32_t>(mesh.vertexCount()));
    Put(out, channels);
    Put(out, static_cast<uint32_t>(mesh.subMeshCount()));
    const size_t n = mesh.vertices.size();
    PutBytes(out, mesh.vertices.get());
    PutChannel(out, mesh.normals.get(), n, "normals");
    PutChannel(out, mesh.tangents.get(), n, "tangents");
    PutChannel(out, mesh.colors.get(), n, "colors");
    PutChannel(out, mesh.uv.get(), n, "uv");
    PutChannel(out, mesh.uv2.get(), n, "uv2");
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int>& indices = mesh.GetIndices(s);
        Put(out, static_cast<uint32_t>(mesh.GetTopology(s)));
        Put(out, static_cast<uint32_t>(indices.size()));
        PutBytes(out, indices);
    }
    return out;
}

std::shared_ptr<Mesh> MeshFile::Builtin(std::string_view name) {
    // The prefix is required: "Cube" gives null, while "builtin:Cube" goes on as "Cube".
    if (!name.starts_with(BuiltinPrefix)) return nullptr;
    name.remove_prefix(BuiltinPrefix.size());
    // Made once and shared by every template that names them (main thread, as loading is).
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> made;
    // std::less<> lets the map be searched with a string_view, without building a string. Callers
    // get the same object, so a change made through one pointer shows in the others.
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    if (name == "Quad") mesh = std::make_shared<Mesh>(Primitives::Quad());
    else if (name == "Cube") mesh = std::make_shared<Mesh>(Primitives::Cube());
    else if (name == "Sphere") mesh = std::make_shared<Mesh>(Primitives::Sphere());
    else return nullptr;
    mesh->name = std::string(name);
    // Only known names get this far, so a wrong name adds nothing to the map.
    made.emplace(std::string(name), mesh);
    return mesh;
}

namespace Primitives {

namespace {

// One unit face `distance` along its normal: the corners centre -/+ u/2 -/+ up/2 in the order
// lower left, upper left, lower right, upper right, two triangles clockwise seen from outside.
void AddFace(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector4>& t, std::vector<Vector2>& uv,
             std::vector<int>& tri, Vector3 normal, Vector3 u, Vector3 up, float distance = 0.5f) {
    // Taken before the vertices are added, so the indices point at this face's own four. For the
    // cube's second face base is 4 and the indices are 4, 5, 6, 6, 5, 7.
    const int base = static_cast<int>(v.size());
    const Vector3 centre = normal * distance;
    const Vector3 corners[4] = {centre - u * 0.5f - up * 0.5f, centre - u * 0.5f + up * 0.5f,
                                centre + u * 0.5f - up * 0.5f, centre + u * 0.5f + up * 0.5f};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        v.push_back(corners[i]);
        n.push_back(normal);
        t.push_back(Vector4(u.x, u.y, u.z, -1));
        uv.push_back(uvs[i]);
    }
    for (int i : {0, 1, 2, 2, 1, 3}) tri.push_back(base + i);
}

// Fills a mesh from finished arrays, vertices before the triangles that refer to them, and
// computes the bounds last.
Mesh Build(std::vector<Vector3> v, std::vector<Vector3> n, std::vector<Vector4> t, std::vector<Vector2> uv,
           std::vector<int> tri) {
    Mesh m;
    m.vertices = std::move(v);
    m.normals = std::move(n);
    m.tangents = std::move(t);
    m.uv = std::move(uv);
    m.triangles = std::move(tri);
    m.RecalculateBounds();
    return m;
}

}  // namespace

Mesh Quad() {
    std::vector<Vector3> v, n;
    std::vector<Vector4> t;
    std::vector<Vector2> uv;
    std::vector<int> tri;
    // A distance of 0 puts the face through the origin, so the corners run from (-0.5, -0.5, 0) to
    // (0.5, 0.5, 0).
    AddFace(v, n, t, uv, tri, Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0), 0);
    Mesh m = Build(std::move(v), std::move(n), std::move(t), std::move(uv), std::move(tri));
    m.name = "Quad";
    return m;
}

Mesh Cube() {
    std::vector<Vector3> v, n;
    std::vector<Vector4> t;
    std::vector<Vector2> uv;
    std::vector<int> tri;
    // For each face, u x up = -normal: seen from outside, u runs right and up runs up.
    AddFace(v, n, t, uv, tri, Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0));
    AddFace(v, n, t, uv, tri, Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0));
    AddFace(v, n, t, uv, tri, Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0));
    AddFace(v, n, t, uv, tri, Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0));
    AddFace(v, n, t, uv, tri, Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1));
    AddFace(v, n, t, uv, tri, Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1));
    Mesh m = Build(std::move(v), std::move(n), std::move(t), std::move(uv), std::move(tri));
    m.name = "Cube";
    return m;
}

// Lays a grid of (segments + 1) * (rings + 1) vertices, 25 * 17 = 425 by default. The last column
// repeats the first one's positions with u = 1 instead of 0; a shared column would run the whole
// map backwards across the last strip.
Mesh Sphere(int segments, int rings, bool longitudeZeroOnX) {
    // A direct caller's low values are raised here, whereas FromPrimitive refuses them. There is
    // no upper limit at this level.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vector3> v, n;
    std::vector<Vector4> t;
    std::vector<Vector2> uv;
    std::vector<int> tri;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float fu = static_cast<float>(s) / static_cast<float>(segments);
            const float fv = static_cast<float>(r) / static_cast<float>(rings);
            // For s = 18 of 24, fu is 0.75 and the longitude a quarter turn; for r = 4 of 16, fv
            // is 0.25 and the latitude minus an eighth of a turn.
            const float lon = 2 * Pi * fu - Pi, lat = Pi * fv - Pi / 2;
            Vector3 dir(std::cos(lat) * std::sin(lon), std::sin(lat), -std::cos(lat) * std::cos(lon));
            // Latitude is left out, so the tangent has length 1 and stays defined at the poles,
            // where a circle of latitude shrinks to a point.
            Vector3 east(std::cos(lon), 0, std::sin(lon));  // d(position)/d(longitude)
            // Turned a quarter about +y: -z onto +x, +x onto +z (a proper turn: the winding stays).
            if (longitudeZeroOnX) {
                dir = Vector3(-dir.z, dir.y, dir.x);
                east = Vector3(-east.z, 0, east.x);
            }
            v.push_back(dir * 0.5f);
            // The direction has length 1 and serves as the normal unscaled; half of it is the
            // position.
            n.push_back(dir);
            t.push_back(Vector4(east.x, east.y, east.z, -1));
            uv.push_back(Vector2(fu, fv));
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a: lower left, b: upper left, seen from outside; as the quad's corners.
            const int a = r * (segments + 1) + s, b = a + segments + 1;
            for (int i : {a, b, a + 1, a + 1, b, b + 1}) tri.push_back(i);
        }
    Mesh m = Build(std::move(v), std::move(n), std::move(t), std::move(uv), std::move(tri));
    m.name = "Sphere";
    return m;
}

}  // namespace Primitives

}  // namespace Engine
