/*
 * Turns a globe's size on screen into a shared sphere mesh. PixelRadius measures the globe,
 * LevelFor maps that to a level, and Choose puts the level's cached mesh into the filter.
 */
#include "render/surfaces/GlobeDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/assets/MeshFile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Tarq::Sky {

int GlobeDetail::LevelFor(float pixelRadius) {
    for (int level = 0; level < Levels - 1; ++level) {
        const double shortfall = 1 - std::cos(std::numbers::pi / Segments[static_cast<size_t>(level)]);
        // At radius 20, 16 segments fall short by 0.38 pixels and 32 by 0.10, so level 1 is
        // returned. NaN and infinity fail every comparison and reach the finest level.
        if (pixelRadius * shortfall <= MaxSilhouetteError) return level;
    }
    return Levels - 1;
}

float GlobeDetail::PixelRadius(const Engine::Camera& camera, Engine::Vector3 centre, float radius) {
    const Engine::Transform& eye = camera.transform();
    const float halfHeight = 0.5f * static_cast<float>(camera.pixelHeight());
    if (camera.orthographic) return camera.orthographicSize > 0 ? radius / camera.orthographicSize * halfHeight : 0;
    const float distance = (centre - eye.position()).magnitude();
    if (distance <= radius) return std::numeric_limits<float>::infinity();
    // The tangent of the sphere's angular radius over that of half the field.
    const float tanHalfField = std::tan(0.5f * camera.fieldOfView * std::numbers::pi_v<float> / 180);
    // The sine is radius / distance, hence this tangent: radius 3 at distance 5 gives 3 / 4. The
    // return above keeps the root's argument from going negative.
    const float tanRadius = radius / std::sqrt(distance * distance - radius * radius);
    return tanRadius / tanHalfField * halfHeight;
}

Engine::Mesh& GlobeDetail::Sphere(int level) {
    const size_t i = static_cast<size_t>(std::clamp(level, 0, Levels - 1));
    // Built once per level, so the address stays fixed for this object's life and Choose can
    // compare pointers.
    if (!_spheres[i]) {
        const int segments = Segments[i];
        _spheres[i] = std::make_unique<Engine::Mesh>(Engine::Primitives::Sphere(segments, segments / 2, _longitudeZeroOnX));
    }
    return *_spheres[i];
}

GlobeDetail& GlobeDetail::Packaged() {
    static GlobeDetail detail(true);
    return detail;
}

void GlobeDetail::Choose(Engine::MeshFilter& filter, float pixelRadius) {
    Engine::Mesh& mesh = Sphere(LevelFor(pixelRadius));
    if (filter.sharedMesh() != &mesh) filter.SetSharedMesh(&mesh);
}

}  // namespace Tarq::Sky
