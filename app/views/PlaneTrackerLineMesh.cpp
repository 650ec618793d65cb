/*
 * Turns map samples into line vertices relative to basePos and places the object that carries
 * them. GenerateVertices unwraps the longitudes first; RefreshParameters then reads those vertices
 * to bring the current point to the same turn, and the base class adds the correction for the
 * object's scale.
 */
#include "app/views/PlaneTrackerLineMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "math/MathEx.h"

namespace Tarq::Zandrel {

using Engine::Vector3;
using MathLib::Vector3D;

void TrackerLineMesh::RefreshParameters(int from, int firstVisible, int lastVisible, const Vector3D& current,
                                        const Vector3D& shift) {
    // The base places the object at basePos + shift in the parent's units; the samples are in the
    // object's, scaled.
    const double scale = transform().localScale().x;
    LineMesh::RefreshParameters(from, firstVisible, lastVisible, current, shift + basePos * (scale - 1));
}

double PlaneTrackerLineMesh::to180(double x, double last) {
    return MathLib::MathEx::Remainder(x - last + 180, 360.0) + last - 180;
}

// Writes four equal vertices a sample. Each longitude is unwrapped against the one before, so 179
// followed by -179 becomes 181. The buffer only grows, so the returned sample count, not its size,
// tells how much is in use.
int PlaneTrackerLineMesh::GenerateVertices(const MathLib::IndexedDeque<Vector3D>& pos) {
    const int n = pos.Count();
    if (vertices.size() < static_cast<size_t>(4 * n)) vertices.resize(static_cast<size_t>(4 * n));
    double previous = 0;
    for (int k = 0; k < n; ++k) {
        Vector3D p = pos[firstVertexIndex + k] - basePos;
        if (k > 0) p.x = to180(p.x, previous);
        previous = p.x;
        const auto v = static_cast<Vector3>(p);
        for (int c = 0; c < 4; ++c) vertices[static_cast<size_t>(4 * k + c)] = v;
    }
    return n;
}

void PlaneTrackerLineMesh::RefreshParameters(int from, int firstVisible, int lastVisible, const Vector3D& current,
                                             const Vector3D& shift) {
    // The unwrapped longitude of the sample at the satellite's time, and the satellite's own point
    // taken to the same turn.
    const int k = from - firstVertexIndex;
    const double a = basePos.x + (k >= 0 && 4 * static_cast<size_t>(k) < vertices.size()
                                      ? vertices[4 * static_cast<size_t>(k)].x
                                      : 0.0);
    // With scale 2, basePos.x 170, CurrentX 181 and no shift, the object lands at 170 - 362 + 170
    // = -22; the vertex at 181 is stored as 11 and drawn at 22 - 22 = 0.
    CurrentX = to180(current.x, a);
    CurrentY = current.y;
    const double scale = transform().localScale().x;
    const Vector3D unwrapped(CurrentX, current.y, current.z);
    TrackerLineMesh::RefreshParameters(from, firstVisible, lastVisible, unwrapped,
                                       shift - Vector3D(1, 0, 0) * (CurrentX * scale));
}

}  // namespace Tarq::Zandrel
