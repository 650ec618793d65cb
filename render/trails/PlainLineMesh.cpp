/*
 * Unrolls a ring of positions into quads, oldest first, relative to the current position, where
 * the object itself is placed; the inherited FillChannels then works from those vertices.
 */
#include "render/trails/PlainLineMesh.h"

#include "engine/core/GameObject.h"
#include "math/MathEx.h"

namespace Tarq::Sky::Trails {

using Engine::Vector3;

void PlainLineMesh::GenerateMesh(const std::map<int, MathLib::Vector3D>& pos, int from, int n,
                                 const MathLib::Vector3D& current) {
    if (pos.empty() || n <= 0) return;
    CheckMesh();
    const auto origin = static_cast<Vector3>(current);
    transform().SetPosition(origin);
    if (vertices.size() < static_cast<size_t>(4 * n)) vertices.resize(static_cast<size_t>(4 * n));
    for (int i = 0; i < n; ++i, ++from) {
        // The key wraps at n: with n = 4 and from = 2 the keys are 2, 3, 0, 1. A key the map lacks
        // yields the current position, so its quad falls on the trail's end.
        auto entry = pos.find(MathLib::MathEx::Remainder(from, n));
        const MathLib::Vector3D point = i == n - 1 || entry == pos.end() ? current : entry->second;
        const Vector3 v = static_cast<Vector3>(point) - origin;
        for (int c = 0; c < 4; ++c) vertices[static_cast<size_t>(4 * i + c)] = v;
    }
    FillChannels(n, 0);
    if (Engine::Material* m = DrawnMaterial()) {
        const int last = static_cast<int>(pos.size()) - 1;
        m->SetInt("_From", last);
        m->SetInt("_FirstVisible", 0);
        m->SetInt("_LastVisible", last);
    }
}

}  // namespace Tarq::Sky::Trails
