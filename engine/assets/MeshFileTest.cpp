/*
 * Checks reading, writing and refusing meshes in both forms, then the shape and facing of the
 * primitives, and last how they look when drawn. EveryChannelMesh feeds both binary tests: one
 * compares what comes back bit by bit, the other damages the bytes and looks for the matching
 * reason. ExpectFrontFacesOutward does the winding check for the three primitives and the turned
 * sphere. The drawing test goes through an object template and a camera, and needs a graphics
 * device.
 */
#include "engine/assets/MeshFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Every triangle is clockwise seen from the side its vertex normals face (the scene's front
// faces): (b - a) x (c - a) points along the normals, as for the renderer's own quad.
void ExpectFrontFacesOutward(const Mesh& m, const char* what) {
    // Reads the indices in threes and looks up normals by the same index as positions, so the mesh
    // needs one normal per vertex.
    const auto& t = m.triangles.get();
    int checked = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = m.vertices[size_t(t[i])], b = m.vertices[size_t(t[i + 1])], c = m.vertices[size_t(t[i + 2])];
        const Vector3 face = Cross(b - a, c - a);
        // The squared length of the cross product is close to zero for the triangle in each pole
        // cell that has two corners at the pole. Its direction would be rounding noise. At 24
        // segments that skips 24 triangles at each pole.
        if (Dot(face, face) < 1e-12f) continue;  // the sphere's poles
        // The sum of three normals points the way the triangle should face, both on flat faces and
        // on the curved sphere; its length does not matter for the sign.
        const Vector3 n = m.normals[size_t(t[i])] + m.normals[size_t(t[i + 1])] + m.normals[size_t(t[i + 2])];
        EXPECT_GT(Dot(face, n), 0) << what << " triangle " << i / 3;
        ++checked;
    }
    // Without this a mesh with no triangles, or with only skipped ones, would pass.
    EXPECT_GT(checked, 0) << what;
}

}  // namespace

TEST(MeshFileTest, ReadsChannelsAndSubmeshes) {
    std::string error;
    // The colours mix four spellings on purpose: eight hex digits, four numbers, three numbers and
    // six hex digits. The first submesh leaves out its topology, to test the default of triangles.
    auto mesh = MeshFile::Parse(R"({
      "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0], [1, 1, 0]],
      "uv": [[0, 0], [0, 1], [1, 0], [1, 1]],
      "colors": ["#FF0000FF", [0, 1, 0, 1], [0, 0, 1], "#FFFFFF"],
      "submeshes": [{"indices": [0, 1, 2]}, {"topology": "Lines", "indices": [2, 3]}],
      "recalculateNormals": true
    })", error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetIndices(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh->GetTopology(1), MeshTopology::Lines);
    EXPECT_EQ(mesh->colors[0], Color(1, 0, 0, 1));
    // Written with three numbers, so the alpha of 1 is the reader's default.
    EXPECT_EQ(mesh->colors[2], Color(0, 0, 1, 1));
    // Asserted, not merely expected, because the next check indexes into the normals. Vertex 3
    // belongs to the line alone and still has an entry.
    ASSERT_EQ(mesh->normals.size(), 4u);
    // For the corners (0,0,0), (0,1,0), (1,0,0) the cross product of the two edges is (0, 0, -1).
    EXPECT_NEAR(mesh->normals[0].z, -1, 1e-6);  // clockwise seen from -z
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 1, 0));

    // Written out and read again, the mesh is the same.
    auto again = MeshFile::FromJson(MeshFile::ToJson(*mesh), error);
    ASSERT_NE(again, nullptr) << error;
    // The second reading finds normals in the JSON and takes those; ToJson does not write the
    // recalculateNormals flag.
    EXPECT_EQ(again->vertices, mesh->vertices.get());
    EXPECT_EQ(again->normals, mesh->normals.get());
    EXPECT_EQ(again->colors, mesh->colors.get());
    EXPECT_EQ(again->uv, mesh->uv.get());
    EXPECT_EQ(again->GetIndices(1), mesh->GetIndices(1));
    EXPECT_EQ(again->GetTopology(1), MeshTopology::Lines);
}

TEST(MeshFileTest, RefusesMeshesThatDoNotHoldTogether) {
    // Each text goes wrong in one way, and reason is a part of the expected message. Matching a
    // part leaves the rest of the wording free while still proving that the intended check refused
    // the file.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({"triangles": [0, 1, 2]})", "a mesh needs \"vertices\""},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3]})", "index 3 names no vertex"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, -1]})", "index -1 names no vertex"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]})", "2 indices do not come in groups of 3"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0]], "uv": [[0, 0]]})", "\"uv\" has 1 entries for 2 vertices"},
        {R"({"vertices": [[0, 0], [1, 0, 0]]})", "\"vertices\" entry 0: an array of 3 numbers"},
        {R"({"vertices": [[0, 0, 1e39]]})", "is beyond a float"},
        {R"({"vertices": [], "submeshes": [{"topology": "Fans", "indices": []}]})", "no topology named Fans"},
        {R"({"primitive": "Torus"})", "no primitive named Torus"},
        {R"({"primitive": "Sphere", "segments": 100000})", "a sphere needs"},
        {R"({"primitive": "Sphere", "longitudeZero": "+y"})", "longitudeZero is"},
        {"[0, 1]", "a mesh file holds an object"},
        {"{", "not JSON"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy this one.
        std::string error;
        EXPECT_EQ(MeshFile::Parse(c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

namespace {

// A mesh with every channel, awkward floats and three topologies.
Mesh EveryChannelMesh() {
    Mesh m;
    // Holds a negative zero, a value near the largest float, a third that has no exact binary
    // form, and 1e-40, which is below the normal float range. Text conversion or a careless copy
    // would most likely change one of these.
    m.vertices = {{0.1f, -0.0f, 1e-30f}, {3.4e38f, -2.5f, 1.0f / 3}, {-7, 8.125f, 1e-40f}, {0, 0, 0}};
    m.normals = {{0, 0, -1}, {0.6f, 0.8f, 0}, {0, 1, 0}, {1, 0, 0}};
    m.tangents = {{1, 0, 0, -1}, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, -1}, {0, 0, 1, 1}};
    // The last colour lies above 1, so clamping on either path would show up.
    m.colors = {Color(1, 0, 0, 1), Color(0.2f, 0.4f, 0.6f, 0.8f), Color(0, 0, 0, 0), Color(2, 3, 4, 5)};
    m.uv = {{0, 0}, {0.25f, 1}, {1, 0.1f}, {0.7f, 0.3f}};
    m.uv2 = {{-1, 1}, {2, 3}, {4, 5}, {6, 7}};
    // The count is set first, as the calls below address submeshes 0 to 2.
    m.SetSubMeshCount(3);
    m.SetIndices({0, 1, 2, 2, 1, 3}, MeshTopology::Triangles, 0);
    m.SetIndices({0, 3, 3, 2}, MeshTopology::Lines, 1);
    m.SetIndices({1}, MeshTopology::Points, 2);
    m.RecalculateBounds();
    return m;
}

// Compares memory and not values, because == calls -0.0 and 0.0 equal and would miss a lost sign.
// It suits element types without padding, such as these vectors of floats.
template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// The 32-bit little-endian field at offset.
void Poke(std::string& bytes, size_t offset, uint32_t value) {
    // Writes the lowest byte first whatever the host's order: 0x7fc00000 becomes 00 00 c0 7f. The
    // four bytes must already exist, as the string is not grown.
    for (int b = 0; b < 4; ++b) bytes[offset + size_t(b)] = static_cast<char>((value >> (8 * b)) & 0xff);
}

}  // namespace

TEST(MeshFileTest, TheBinaryFormReadsBackWhatTheJsonFormReads) {
    const Mesh original = EveryChannelMesh();
    std::string error;
    // The JSON form is the reference: the binary one must give the same mesh, bit for bit.
    auto fromJson = MeshFile::Parse(MeshFile::ToJson(original).dump(), error);
    ASSERT_NE(fromJson, nullptr) << error;
    const std::string bytes = MeshFile::ToBinary(original);
    // Parse picks the form by this magic, so without it the next call would try the bytes as JSON.
    ASSERT_TRUE(bytes.starts_with(MeshFile::BinaryMagic));
    auto fromBinary = MeshFile::Parse(bytes, error);
    ASSERT_NE(fromBinary, nullptr) << error;
    // Comparing with the original as well as with the JSON result rules out that both forms lose
    // the same thing.
    for (const Mesh* m : {&original, static_cast<const Mesh*>(fromJson.get())}) {
        EXPECT_TRUE(SameBits(fromBinary->vertices.get(), m->vertices.get()));
        EXPECT_TRUE(SameBits(fromBinary->normals.get(), m->normals.get()));
        EXPECT_TRUE(SameBits(fromBinary->tangents.get(), m->tangents.get()));
        EXPECT_TRUE(SameBits(fromBinary->colors.get(), m->colors.get()));
        EXPECT_TRUE(SameBits(fromBinary->uv.get(), m->uv.get()));
        EXPECT_TRUE(SameBits(fromBinary->uv2.get(), m->uv2.get()));
        ASSERT_EQ(fromBinary->subMeshCount(), m->subMeshCount());
        for (int s = 0; s < m->subMeshCount(); ++s) {
            EXPECT_EQ(fromBinary->GetIndices(s), m->GetIndices(s)) << s;
            EXPECT_EQ(fromBinary->GetTopology(s), m->GetTopology(s)) << s;
        }
        EXPECT_EQ(fromBinary->bounds().min(), m->bounds().min());
        EXPECT_EQ(fromBinary->bounds().max(), m->bounds().max());
    }
    // Absent channels stay absent; a mesh of no vertices and no indices is a mesh.
    Mesh bare;
    bare.vertices = {{1, 2, 3}, {4, 5, 6}};
    // Two vertices and one line leave the optional channels unset, so the header has no channel
    // bits.
    bare.SetIndices({0, 1}, MeshTopology::Lines, 0);
    auto bareAgain = MeshFile::Parse(MeshFile::ToBinary(bare), error);
    ASSERT_NE(bareAgain, nullptr) << error;
    EXPECT_TRUE(bareAgain->normals.empty() && bareAgain->uv.empty() && bareAgain->colors.empty());
    EXPECT_EQ(bareAgain->vertices, bare.vertices.get());
    // A default mesh has no vertices to write, which takes the reader through its n = 0 path,
    // where nothing is copied.
    auto empty = MeshFile::Parse(MeshFile::ToBinary(Mesh()), error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_EQ(empty->vertexCount(), 0);
    // A channel that is not one entry per vertex has no binary form.
    bare.uv = {{0, 0}};
    // One uv entry for two vertices: the reader would take two from the file, so the writer throws
    // instead of producing bytes that read back wrongly.
    EXPECT_THROW(MeshFile::ToBinary(bare), std::invalid_argument);
}

TEST(MeshFileTest, RefusesBinaryMeshesThatDoNotHoldTogether) {
    const std::string good = MeshFile::ToBinary(EveryChannelMesh());
    std::string error;
    // Cut anywhere, the file is refused (and read no further than it holds).
    for (size_t length = MeshFile::BinaryMagic.size(); length < good.size(); ++length) {
        error.clear();
        EXPECT_EQ(MeshFile::Parse(good.substr(0, length), error), nullptr) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    const size_t n = 4;
    // Offsets: the header, then 3 + 3 + 4 + 4 + 2 + 2 floats a vertex, then the first submesh.
    const size_t firstSubmesh = 24 + n * 18 * 4;
    // Skips the submesh's topology and index count, 4 bytes each, to reach 320.
    const size_t firstIndex = firstSubmesh + 8;
    // damage changes a sound file in one place. The offsets 8, 12, 16 and 20 are the header's
    // version, vertex count, channel bits and submesh count. The 0x7fffffff vertices are the most
    // that the count limit allows, so the refusal has to come from the length check. The infinity
    // goes past the 10 floats a vertex of positions, normals and tangents, into the first colour.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* reason;
    } cases[] = {
        {"a byte more", [](std::string& b) { b.push_back('\0'); }, "1 bytes after its last submesh"},
        {"version 2", [](std::string& b) { Poke(b, 8, 2); }, "version 2"},
        {"an unknown channel", [](std::string& b) { Poke(b, 16, 31 | 32); }, "unknown channels"},
        {"more vertices than bytes", [](std::string& b) { Poke(b, 12, 0x7fffffff); }, "channels are cut short"},
        {"an index past the vertices", [&](std::string& b) { Poke(b, firstIndex + 4, uint32_t(n)); }, "index 4 names no vertex"},
        {"a negative index", [&](std::string& b) { Poke(b, firstIndex, 0xffffffff); }, "index -1 names no vertex"},
        {"an unknown topology", [&](std::string& b) { Poke(b, firstSubmesh, 1); }, "no topology of value 1"},
        {"triangles not in threes", [&](std::string& b) { Poke(b, firstSubmesh, uint32_t(MeshTopology::Quads)); },
         "6 indices do not come in groups of 4"},
        {"many submeshes", [](std::string& b) { Poke(b, 20, 0xffffffff); }, "submeshes are cut short"},
        {"a NaN", [](std::string& b) { Poke(b, 24 + 4, 0x7fc00000); }, "not finite"},
        {"an infinity in the colours", [&](std::string& b) { Poke(b, 24 + n * 10 * 4, 0x7f800000); }, "not finite"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that the damage does not add up.
        std::string bytes = good;
        c.damage(bytes);
        error.clear();
        EXPECT_EQ(MeshFile::Parse(bytes, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MeshFileTest, PrimitivesAreUnitSizedWithTheirFrontFacesOutside) {
    const Mesh quad = Primitives::Quad(), cube = Primitives::Cube(), sphere = Primitives::Sphere(24, 16);
    // Extents are half the size, hence the doubling; the quad has no depth.
    EXPECT_EQ(quad.bounds().extents * 2.0f, Vector3(1, 1, 0));
    EXPECT_EQ(cube.bounds().extents * 2.0f, Vector3(1, 1, 1));
    EXPECT_EQ(cube.vertexCount(), 24);
    // Near and not equal, because sine and cosine round. With 24 segments, columns 6 and 18 lie at
    // longitudes -90 and +90, so the full width is reached.
    EXPECT_NEAR(sphere.bounds().extents.x * 2, 1, 1e-5);
    // The radius is tested at the vertices; the flat triangles between them lie slightly inside
    // it.
    for (size_t i = 0; i < sphere.vertices.size(); ++i)
        ASSERT_NEAR(std::sqrt(Dot(sphere.vertices[i], sphere.vertices[i])), 0.5f, 1e-5) << i;
    ExpectFrontFacesOutward(quad, "quad");
    ExpectFrontFacesOutward(cube, "cube");
    ExpectFrontFacesOutward(sphere, "sphere");
    // The map's centre (longitude 0, the equator) faces -z; longitude +90 is +x; v = 1 is the north pole.
    for (size_t i = 0; i < sphere.vertices.size(); ++i) {
        const Vector2 uv = sphere.uv[i];
        // An exact grid point only because both counts are even: column 12 of 24 and row 8 of 16.
        // The u of 0.75 below is column 18.
        if (std::fabs(uv.x - 0.5f) < 1e-6f && std::fabs(uv.y - 0.5f) < 1e-6f) {
            EXPECT_NEAR(sphere.vertices[i].z, -0.5f, 1e-5);
        }
        if (std::fabs(uv.x - 0.75f) < 1e-6f && std::fabs(uv.y - 0.5f) < 1e-6f) {
            EXPECT_NEAR(sphere.vertices[i].x, 0.5f, 1e-5);
        }
        // Matches the whole top row, 25 vertices that share the pole's position and differ in u.
        if (std::fabs(uv.y - 1) < 1e-6f) {
            EXPECT_NEAR(sphere.vertices[i].y, 0.5f, 1e-5);
        }
    }
    // Turned for body-fixed frames: longitude 0 on +x, +90 on +z, the north pole still on +y, the
    // front faces still outside.
    std::string error;
    // Goes through Parse and not Primitives::Sphere, so the reading of "longitudeZero" is tested
    // together with the turn.
    const auto turned = MeshFile::Parse(R"({"primitive": "Sphere", "segments": 24, "rings": 16, "longitudeZero": "+x"})", error);
    ASSERT_NE(turned, nullptr) << error;
    ExpectFrontFacesOutward(*turned, "turned sphere");
    int found = 0;
    for (size_t i = 0; i < turned->vertices.size(); ++i) {
        const Vector2 uv = turned->uv[i];
        const Vector3 p = turned->vertices[i];
        if (std::fabs(uv.x - 0.5f) < 1e-6f && std::fabs(uv.y - 0.5f) < 1e-6f) {
            EXPECT_NEAR(p.x, 0.5f, 1e-5);
            ++found;
        }
        if (std::fabs(uv.x - 0.75f) < 1e-6f && std::fabs(uv.y - 0.5f) < 1e-6f) {
            EXPECT_NEAR(p.z, 0.5f, 1e-5);
            ++found;
        }
        if (std::fabs(uv.y - 1) < 1e-6f) {
            EXPECT_NEAR(p.y, 0.5f, 1e-5);
        }
    }
    // The two checks sit behind conditions in a loop. Counting them proves that the vertices at
    // longitude 0 and +90 were met, once each.
    EXPECT_EQ(found, 2);
    // Compares the pointers, so two equal but separate cubes would fail.
    EXPECT_EQ(MeshFile::Builtin("builtin:Cube"), MeshFile::Builtin("builtin:Cube"));  // shared
    EXPECT_EQ(MeshFile::Builtin("builtin:Torus"), nullptr);
    EXPECT_EQ(MeshFile::Builtin("Cube"), nullptr);
}

namespace {

// Supplies the single asset that the template below refers to. A different name or asset type gets
// null.
struct OneTexture : AssetSource {
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Object> LoadAsset(std::string_view name, AssetType type) override {
        return name == "Quadrants" && type == AssetType::Texture ? texture : nullptr;
    }
    std::string Describe() const override { return "one texture"; }
};

// Leaves alpha out. The tolerance of 0.03 is about 7 steps of an 8-bit channel, enough for
// rounding but far less than the gap between a full and a halved colour.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

}  // namespace

// The primitives of a template, drawn: each shows its texture upright from the front, the sphere
// its map as a globe does (the left half of the visible side is the map's second quarter).
TEST(MeshFileTest, PrimitivesOfATemplateShowTheirTextureUprightToTheCamera) {
    FrameLoop::Reset();
    ASSERT_TRUE(GraphicsDevice::Available());
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1, 1, 1, 1), black(0, 0, 0, 1);
    OneTexture source;
    // Four columns (u quarters), two rows (v halves): the bottom row dark.
    source.texture = std::make_shared<Texture2D>(4, 2, TextureFormat::RGBA32);
    // Without blending between texels, a probe inside a column reads that column's colour unmixed.
    source.texture->filterMode = FilterMode::Point;
    const Color columns[4] = {blue, red, green, white};
    // Row 1 is the upper half of the map and row 0 the lower, at half brightness, so a picture
    // turned upside down or mirrored gives wrong colours.
    for (int x = 0; x < 4; ++x) {
        source.texture->SetPixel(x, 1, columns[x]);
        source.texture->SetPixel(x, 0, columns[x] * 0.5f);
    }
    source.texture->Apply(false);
    std::string error;
    // The quad and cube use shared builtin names and the sphere an inline object, which covers
    // both ways a template can name a mesh.
    auto t = ObjectTemplate::Parse(R"({
      "name": "Shapes",
      "children": [
        {"name": "Quad", "position": [-3, 0, 0], "scale": [2, 2, 2], "components": [
          {"component": "MeshFilter", "mesh": "builtin:Quad"},
          {"component": "MeshRenderer", "material": {"shader": "Unlit/Texture", "properties": {"_MainTex": "Quadrants"}}}]},
        {"name": "Cube", "position": [0, 0, 0], "scale": [2, 2, 2], "components": [
          {"component": "MeshFilter", "mesh": "builtin:Cube"},
          {"component": "MeshRenderer", "material": {"shader": "Unlit/Texture", "properties": {"_MainTex": "Quadrants"}}}]},
        {"name": "Sphere", "position": [3, 0, 0], "scale": [2, 2, 2], "components": [
          {"component": "MeshFilter", "mesh": {"primitive": "Sphere", "segments": 64, "rings": 32}},
          {"component": "MeshRenderer", "material": {"shader": "Unlit/Texture", "properties": {"_MainTex": "Quadrants"}}}]},
        {"name": "Camera", "position": [0, 0, -10], "components": [
          {"component": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1]}]}
      ]
    })", "Shapes", source, error);
    ASSERT_NE(t, nullptr) << error;
    GameObject* root = t->Instantiate();
    ASSERT_NE(root, nullptr);
    RenderTexture target(192, 96, 24, RenderTextureFormat::ARGB32);
    // The camera is the fourth child in the template, so adding a shape before it shifts this
    // index.
    Camera* camera = root->children()[3]->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    camera->targetTexture = &target;
    camera->Render();
    // Projects a world point and reads the pixel there. It reports what was drawn at that spot,
    // which is the probed surface only if nothing nearer covers it.
    auto at = [&](Vector3 world) {
        Vector3 p = camera->WorldToScreenPoint(world);
        return target.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Scaled by 2, the quad spans x from -4 to -2, so each column is 0.5 wide: x = -3.3 is at u =
    // 0.35, in the second column. On the sphere, (2.5, 0.3, -0.8) is (-0.5, 0.3, -0.8) from its
    // centre, about longitude -32 and u = 0.41, again the second column. The background probe lies
    // between the cube's edge at x = 1 and the sphere's at x = 2.
    struct Probe {
        Vector3 world;
        Color expected;
        const char* what;
    } probes[] = {
        // The quad and the cube's front face: u quarters from the left, the dark row at the bottom.
        {{-3.9f, 0.5f, 0}, blue, "quad, upper left"},
        {{-2.1f, 0.5f, 0}, white, "quad, upper right"},
        {{-3.3f, -0.5f, 0}, red * 0.5f, "quad, lower middle left"},
        {{-0.9f, 0.5f, -1}, blue, "cube, upper left"},
        {{0.9f, -0.5f, -1}, white * 0.5f, "cube, lower right"},
        {{0.3f, 0.5f, -1}, green, "cube, upper middle right"},
        // The sphere from the front shows longitudes -90 to 90: the second quarter left, the third right.
        {{2.5f, 0.3f, -0.8f}, red, "sphere, west of the centre, north"},
        {{3.5f, 0.3f, -0.8f}, green, "sphere, east of the centre, north"},
        {{3.5f, -0.3f, -0.8f}, green * 0.5f, "sphere, east of the centre, south"},
        {{1.5f, 1.5f, 0}, black, "background between them"},
    };
    for (const auto& p : probes) {
        const Color c = at(p.world);
        Color want = p.expected;
        want.a = 1;
        EXPECT_PRED2(Near, c, want) << p.what << ": " << c.r << " " << c.g << " " << c.b;
    }
    FrameLoop::Reset();
}
