/*
 * Computes the two cut-globe meshes and the layered disc picture from plain arithmetic. A local
 * builder gathers one vertex list for the whole mesh and one index list per submesh; FixedPart and
 * OpeningPart feed it shells and half discs, then copy the result into a mesh. LayersTexture draws
 * its disc in the same centre and scale that the half discs use for their uv.
 */
#include "render/surfaces/InteriorModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarq::Sky::InteriorModel {

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Builds one mesh submesh by submesh.
class Builder {
public:
    // Appends to all three arrays together, so one index serves position, normal and uv. The shell
    // and the faces add their own vertices along the rim, which keeps the edge between them sharp.
    int Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        vertices.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<int>(vertices.size()) - 1;
    }
    // Wound so that the face is seen from the side `outward` points to.
    void Triangle(int a, int b, int c, Vector3 outward) {
        // The cross product points to the side the winding faces. With a at the origin, b = (1, 0,
        // 0) and c = (0, 1, 0) it is (0, 0, 1), so an `outward` of (0, 0, -1) swaps b and c.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        current.insert(current.end(), {a, b, c});
    }
    // Must follow the last triangle of each submesh: indices still in `current` do not reach
    // Build.
    void EndSubmesh() {
        submeshes.push_back(std::move(current));
        current.clear();
    }

    // The sphere's surface between the longitudes (degrees, from +x toward +z).
    void Shell(float radius, float fromDeg, float toDeg, int lonSegments, int latSegments) {
        const int first = static_cast<int>(vertices.size());
        for (int j = 0; j <= latSegments; ++j) {
            const double lat = std::numbers::pi * (static_cast<double>(j) / latSegments - 0.5);
            for (int i = 0; i <= lonSegments; ++i) {
                // Longitude -90 gives the direction -z and 180 gives -x, so a shell's two end
                // columns lie on the cut planes.
                const double lon = (fromDeg + (toDeg - fromDeg) * static_cast<double>(i) / lonSegments) *
                                   std::numbers::pi / 180;
                const Vector3 d(static_cast<float>(std::cos(lat) * std::cos(lon)), static_cast<float>(std::sin(lat)),
                                static_cast<float>(std::cos(lat) * std::sin(lon)));
                Vertex(d * radius, d,
                       Vector2(static_cast<float>(i) / lonSegments, static_cast<float>(j) / latSegments));
            }
        }
        const int row = lonSegments + 1;
        for (int j = 0; j < latSegments; ++j)
            for (int i = 0; i < lonSegments; ++i) {
                const int a = first + j * row + i, b = a + 1, c = a + row, d = c + 1;
                // The corners' mean points away from the origin, which serves as the outward side
                // only while the sphere is centred there. Any Shift must therefore come after the
                // shells.
                const Vector3 out = (vertices[a] + vertices[b] + vertices[c] + vertices[d]) * 0.25f;
                // The quads at the poles have two equal corners: their degenerate half is left out.
                if (j > 0) Triangle(a, b, d, out);
                if (j < latSegments - 1) Triangle(a, d, c, out);
            }
    }

    // The half disc of the cut plane through the polar axis whose horizontal direction is
    // `across`, seen from the side `outward`.
    void Face(float radius, Vector3 across, Vector3 outward, int segments) {
        const auto uvOf = [radius](float a, float y) { return Vector2(0.5f + 0.5f * a / radius, 0.5f + 0.5f * y / radius); };
        const int centre = Vertex(Vector3(0, 0, 0), outward, uvOf(0, 0));
        int previous = -1;
        // A fan about the centre, from the south pole (t = -90 degrees) to the north pole. The
        // angles are those of Shell's latitudes, so with equal segment counts the rims coincide.
        for (int k = 0; k <= segments; ++k) {
            const double t = std::numbers::pi * (static_cast<double>(k) / segments - 0.5);
            const float a = radius * static_cast<float>(std::cos(t)), y = radius * static_cast<float>(std::sin(t));
            const int v = Vertex(across * a + Vector3(0, y, 0), outward, uvOf(a, y));
            if (previous >= 0) Triangle(centre, previous, v, outward);
            previous = v;
        }
    }

    // Every vertex moved by `offset`.
    void Shift(Vector3 offset) {
        for (Vector3& v : vertices) v = v + offset;
    }

    Engine::Mesh Build() {
        Engine::Mesh mesh;
        mesh.vertices = vertices;
        mesh.normals = normals;
        mesh.uv = uvs;
        mesh.SetSubMeshCount(static_cast<int>(submeshes.size()));
        for (size_t s = 0; s < submeshes.size(); ++s) mesh.SetTriangles(submeshes[s], static_cast<int>(s));
        mesh.RecalculateBounds();
        return mesh;
    }

private:
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<int> current;
    std::vector<std::vector<int>> submeshes;
};

}  // namespace

const std::vector<Layer>& EarthLayers() {
    static const std::vector<Layer> layers = {
        {"crust", 6371.0f, Engine::Color(0.55f, 0.42f, 0.30f, 1)},
        {"mantle", 6346.6f, Engine::Color(0.85f, 0.36f, 0.12f, 1)},
        {"outer core", 3480.0f, Engine::Color(0.98f, 0.66f, 0.16f, 1)},
        {"inner core", 1221.5f, Engine::Color(1.0f, 0.93f, 0.62f, 1)},
    };
    return layers;
}

std::unique_ptr<Engine::Texture2D> LayersTexture(const std::vector<Layer>& layers, int size, int minimumTexels) {
    auto texture = std::make_unique<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    if (layers.empty()) return texture;
    // The layers' outer edges as parts of the radius, each at least the minimum inside the last.
    const float half = size * 0.5f;
    // Size 256 has a half of 128, so two texels are 2 / 128 = 0.0156 of the radius.
    const float minimum = minimumTexels / half;
    std::vector<float> outer;
    for (const Layer& l : layers) {
        float f = l.outerRadiusKm / layers.front().outerRadiusKm;
        // Measured from the previous edge after its own adjustment, so thin layers push the next
        // ones inward. The mantle's 6346.6 / 6371 = 0.9962 becomes 0.9844 at the default size.
        if (!outer.empty()) f = std::min(f, outer.back() - minimum);
        outer.push_back(std::max(f, 0.0f));
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float f = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            // Finds the innermost layer whose outer edge still reaches f. For the Earth f = 0.5
            // stops at the outer core, between 0.546 and 0.192; beyond the disc i stays 0.
            size_t i = 0;
            while (i + 1 < outer.size() && outer[i + 1] >= f) ++i;
            const float inner = i + 1 < outer.size() ? outer[i + 1] : 0.0f;
            // The lower bound on the divisor covers layers squeezed to zero width, and the clamp
            // holds t at 1 outside the disc.
            const float t = std::clamp((f - inner) / std::max(outer[i] - inner, 1e-6f), 0.0f, 1.0f);
            const Engine::Color c = layers[i].color;
            const float shade = 1 - 0.2f * t;
            texture->SetPixel(x, y, Engine::Color(c.r * shade, c.g * shade, c.b * shade, 1));
        }
    texture->Apply(false);
    return texture;
}

Engine::Mesh FixedPart(float radius, int segments) {
    Builder b;
    // With 96 segments this is 48 latitude steps, and the shells get 72 steps over 270 degrees and
    // 24 over 90: 3.75 degrees each in both parts.
    const int lat = std::max(segments / 2, 2);
    b.Shell(radius, -90, 180, std::max(segments * 3 / 4, 3), lat);
    b.EndSubmesh();
    b.Face(radius, Vector3(-1, 0, 0), Vector3(0, 0, -1), lat);
    b.EndSubmesh();
    b.Face(radius, Vector3(0, 0, -1), Vector3(-1, 0, 0), lat);
    b.EndSubmesh();
    return b.Build();
}

Engine::Mesh OpeningPart(float radius, int segments) {
    Builder b;
    const int lat = std::max(segments / 2, 2);
    b.Shell(radius, 180, 270, std::max(segments / 4, 1), lat);
    b.EndSubmesh();
    b.Face(radius, Vector3(-1, 0, 0), Vector3(0, 0, 1), lat);
    b.Face(radius, Vector3(0, 0, -1), Vector3(1, 0, 0), lat);
    b.EndSubmesh();
    // Moves the hinge to the mesh's origin, so that turning the object about its own origin turns
    // it about the hinge.
    b.Shift(Hinge(radius) * -1.0f);
    return b.Build();
}

}  // namespace Tarq::Sky::InteriorModel
