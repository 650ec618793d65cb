/*
 * Turns the particles of the ParticleSystem on the same object into camera-facing squares, all in
 * one mesh that is built again at each drawnMesh call. Both bounds and drawnMesh ask system for
 * the particles and place them with WorldPosition. RenderPipeline makes a camera current before it
 * asks for meshes, so the squares face the camera that is about to draw them.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

// Looked up at each call and kept nowhere, so there is no stored pointer to go stale.
const ParticleSystem* ParticleSystemRenderer::system() const {
    return hasGameObject() ? gameObject().GetComponent<ParticleSystem>() : nullptr;
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = system();
    if (ps == nullptr || ps->particles().empty()) return {hasGameObject() ? transform().position() : Vector3(), Vector3()};
    Vector3 lo, hi;
    // The first particle sets both corners. Starting from the zero vectors instead would stretch
    // the box to the world's origin.
    bool first = true;
    for (const auto& p : ps->particles()) {
        Vector3 c = ps->WorldPosition(p);
        Vector3 r(p.startSize / 2, p.startSize / 2, p.startSize / 2);
        lo = first ? c - r : Vector3(std::min(lo.x, c.x - r.x), std::min(lo.y, c.y - r.y), std::min(lo.z, c.z - r.z));
        hi = first ? c + r : Vector3(std::max(hi.x, c.x + r.x), std::max(hi.y, c.y + r.y), std::max(hi.z, c.z + r.z));
        first = false;
    }
    // Centre and half size: particles of size 2 at x = 10 and 14 give lo 9 and hi 15, so centre 12
    // and half size 3.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

const Mesh* ParticleSystemRenderer::drawnMesh() const {
    const ParticleSystem* ps = system();
    if (ps == nullptr) return nullptr;
    const Camera* camera = Camera::current();
    const Quaternion facing = camera != nullptr ? camera->rotation() : Quaternion::identity();
    const Vector3 right = facing * Vector3(1, 0, 0), up = facing * Vector3(0, 1, 0);
    // Corners are made in the world and taken into the object's space, which the renderer
    // undoes: the squares keep their size whatever the object's scale.
    const Matrix4x4 toObject = transform().localToWorldMatrix().inverse();
    const auto& particles = ps->particles();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    vertices.reserve(particles.size() * 4);
    uv.reserve(particles.size() * 4);
    colors.reserve(particles.size() * 4);
    triangles.reserve(particles.size() * 6);
    for (const auto& p : particles) {
        const Vector3 c = ps->WorldPosition(p);
        const Vector3 r = right * (p.startSize / 2), u = up * (p.startSize / 2);
        // Taken before the corners are added: the second particle has first = 4 and the triangles
        // 4, 5, 6 and 6, 5, 7.
        const int first = static_cast<int>(vertices.size());
        // Bottom left, top left, bottom right, top right: clockwise as the camera sees them.
        for (const Vector3& corner : {c - r - u, c - r + u, c + r - u, c + r + u})
            vertices.push_back(toObject.MultiplyPoint3x4(corner));
        uv.insert(uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)});
        colors.insert(colors.end(), 4, p.startColor);
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    // The one member mesh is filled again, so a pointer from an earlier call shows the newest
    // squares.
    _sprites.Clear();
    _sprites.vertices = std::move(vertices);
    _sprites.uv = std::move(uv);
    _sprites.colors = std::move(colors);
    _sprites.triangles = std::move(triangles);
    _sprites.RecalculateBounds();
    return &_sprites;
}

}  // namespace Engine
