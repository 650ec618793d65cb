#pragma once
// A mesh as data: vertices, texture coordinates and triangle indices.
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
};

}  // namespace Engine
