#pragma once
// The mesh file (".mesh"): a mesh written as readable JSON or in the compact binary form below,
// and the built-in primitives.
//
//   { "vertices": [[x, y, z], ...],            required unless "primitive" is given
//     "normals":  [[x, y, z], ...],            optional, one per vertex (as every channel)
//     "tangents": [[x, y, z, w], ...],
//     "colors":   [[r, g, b, a], ...],         or "#RRGGBBAA" texts
//     "uv": [[u, v], ...], "uv2": [[u, v], ...],
//     "submeshes": [{ "topology": "Triangles", "indices": [0, 1, 2, ...] }, ...],
//     "triangles": [0, 1, 2, ...],             shorthand for one submesh of triangles
//     "recalculateNormals": true }             normals from the triangles when none are given
//
// Topologies: "Triangles" (3 indices each, clockwise seen from the front), "Quads" (4, made
// into two triangles), "Lines" (2), "LineStrip", "Points". Every index must name a vertex and
// every channel must have one entry per vertex, or the file is refused. The bounds are computed.
//
// Instead of the data, { "primitive": "Quad" | "Cube" | "Sphere" } (a sphere may give
// "segments" around, 3 to 1024, default 24, "rings" from pole to pole, 2 to 512, default 16, and
// "longitudeZero": "-z" (default) or "+x") makes a primitive:
//   Quad:   1 x 1 in the xy plane, centred, facing -z (towards a camera looking along +z); uv
//           (0, 0) at the lower left.
//   Cube:   1 x 1 x 1, centred, 24 vertices; each face has its own normals and uv (the face seen
//           from outside, upright: u to the right, v up; the top and bottom faces as seen from
//           the front tipped over them).
//   Sphere: radius 0.5, centred; u runs with longitude from -180 degrees (at +z, the back) through
//           0 (at -z, facing a camera looking along +z) eastward (+x is longitude +90), v with
//           latitude from the south pole (0) to the north pole (1, +y), so that a plate carree map
//           (longitude -180 to 180 from left to right, north up) lies on it as on a globe.
//           With "longitudeZero": "+x" the same sphere turned a quarter about +y: longitude 0 on
//           +x, +90 on +z, as body-fixed frames with their north on +y put them.
// Primitives have normals, tangents (along +u, w = -1) and uv.
//
// The binary form, for the large meshes generated at build time (the star layers): a JSON parse
// of megabytes of numbers costs a start-up tens of milliseconds, a copy of the same floats none.
// Integers little-endian, floats IEEE single precision, little-endian:
//   offset  size  field
//        0     8  "ENGMESH" and a NUL
//        8     4  version, 1
//       12     4  vertex count n
//       16     4  channels present: 1 normals, 2 tangents, 4 colours, 8 uv, 16 uv2
//       20     4  submesh count
//       24        the vertices (3 floats each), then each channel present in that order
//                 (normals 3, tangents 4, colours 4, uv 2, uv2 2 floats a vertex), then per
//                 submesh its topology (the MeshTopology value), its index count and the
//                 indices (signed 32-bit)
// Its rules are those of the JSON form: finite numbers, indices that name vertices and come in
// the topology's groups; a file longer or shorter than its counts say is refused.
// A template names a shared primitive without a file as "builtin:Quad", "builtin:Cube" or
// "builtin:Sphere".
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace Engine {

class MeshFile {
public:
    // Null with the reason for a value that is not a mesh file's.
    static std::unique_ptr<Mesh> FromJson(const nlohmann::json& value, std::string& error);
    // Either form: the binary one when the bytes start with its magic, else JSON.
    static std::unique_ptr<Mesh> Parse(std::string_view text, std::string& error);
    // The binary form of the mesh's channels and submeshes, which Parse reads back bit for bit;
    // throws std::invalid_argument for a channel without one entry per vertex.
    static std::string ToBinary(const Mesh& mesh);
    static constexpr std::string_view BinaryMagic{"ENGMESH\0", 8};
    // The mesh's channels and submeshes as the file writes them.
    static nlohmann::json ToJson(const Mesh& mesh);

    // The shared primitive of a "builtin:" name; null for any other name.
    static std::shared_ptr<Mesh> Builtin(std::string_view name);
    static constexpr std::string_view BuiltinPrefix = "builtin:";
};

namespace Primitives {
Mesh Quad();
Mesh Cube();
Mesh Sphere(int segments = 24, int rings = 16, bool longitudeZeroOnX = false);
}  // namespace Primitives

}  // namespace Engine
