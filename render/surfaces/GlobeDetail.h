#pragma once
// Globes tessellated to the pixels they cover. A sphere of n segments around (and n / 2 rings)
// shows a silhouette of n sides; inscribed in a circle of r pixels it falls short of it by
// r (1 - cos(pi / n)) at the middle of each side. Each frame a globe takes the coarsest of a few
// levels whose shortfall stays under a quarter of a pixel, so a planet of 20 pixels draws 256
// triangles while a globe filling the screen keeps the finest level (128 x 64, the finest packaged
// globe mesh; the level below, 96 x 48, is smooth to a quarter pixel up to a radius of 467 pixels).
#include <array>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {
class Camera;
class MeshFilter;
}  // namespace Engine

namespace Tarq::Sky {

class GlobeDetail {
public:
    static constexpr int Levels = 5;
    // Segments around at each level, coarsest first; each level has half as many rings.
    static constexpr std::array<int, Levels> Segments = {16, 32, 64, 96, 128};
    // The largest shortfall of the silhouette allowed, in pixels.
    static constexpr float MaxSilhouetteError = 0.25f;

    // The coarsest level whose silhouette keeps within MaxSilhouetteError of a circle of
    // `pixelRadius`; the finest for larger globes (and for a radius that is not a number).
    static int LevelFor(float pixelRadius);
    // The radius in pixels of the sphere of `radius` about `centre` as `camera` sees it (its
    // target's pixel height); infinite when the camera is inside it.
    static float PixelRadius(const Engine::Camera& camera, Engine::Vector3 centre, float radius);

    // Spheres of radius 0.5, as Engine::Primitives::Sphere makes them (with the longitude's zero
    // on +x when asked), made at first need and kept.
    explicit GlobeDetail(bool longitudeZeroOnX = false) : _longitudeZeroOnX(longitudeZeroOnX) {}
    Engine::Mesh& Sphere(int level);
    // The spheres the app's globes share: the packaged globe meshes' own (longitude zero on +x).
    static GlobeDetail& Packaged();
    // Puts into `filter` the sphere a globe of `pixelRadius` needs (kept when it is already there).
    void Choose(Engine::MeshFilter& filter, float pixelRadius);

private:
    bool _longitudeZeroOnX;
    std::array<std::unique_ptr<Engine::Mesh>, Levels> _spheres;
};

}  // namespace Tarq::Sky
