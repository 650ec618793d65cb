#pragma once
// A short trail behind a moving object (satellites, comets) from a ring of its recent positions:
// the caller writes the newest position at a rotating key 0 … n-1 and passes the key after it as
// `from`, so the trail runs from the oldest entry to the object's current position, which is
// always its last point. Drawn like any line mesh, all of it visible. Main thread.
#include <map>

#include "render/trails/LineMesh.h"

namespace Tarq::Sky::Trails {

class PlainLineMesh : public LineMesh {
public:
    void GenerateMesh(const std::map<int, MathLib::Vector3D>& pos, int from, int n, const MathLib::Vector3D& current);
    using LineMesh::GenerateMesh;
};

}  // namespace Tarq::Sky::Trails
