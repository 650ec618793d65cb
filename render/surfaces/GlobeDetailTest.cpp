// Globes by level of detail: the level a pixel radius gets keeps the silhouette within a quarter
// pixel with the fewest triangles, the pixel radius is where the camera shows the limb, and the
// levels are the former 96 x 48 sphere of the drawing tests and the packaged 128 x 64 globe.
#include "render/surfaces/GlobeDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/assets/MeshFile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "framework/TestSupport.h"

namespace Tarq::Sky {
namespace {

class GlobeDetailTest : public Tarq::Testing::EngineTest {};

double Shortfall(int level, double pixelRadius) {
    return pixelRadius * (1 - std::cos(std::numbers::pi / GlobeDetail::Segments[static_cast<size_t>(level)]));
}

TEST_F(GlobeDetailTest, EachRadiusGetsTheCoarsestLevelWithinAQuarterPixel) {
    struct Case {
        float pixelRadius;
        int level;
    };
    const Case cases[] = {{0, 0},    {10, 0},   {13, 0},  {13.1f, 1}, {51.9f, 1}, {52, 2},
                          {207, 2},  {208, 3},  {360, 3}, {466.9f, 3}, {467, 4}, {5000, 4},
                          {std::numeric_limits<float>::infinity(), 4}, {std::numeric_limits<float>::quiet_NaN(), 4}};
    for (const Case& c : cases) {
        const int level = GlobeDetail::LevelFor(c.pixelRadius);
        EXPECT_EQ(level, c.level) << c.pixelRadius;
        if (std::isfinite(c.pixelRadius) && level < GlobeDetail::Levels - 1) {
            EXPECT_LE(Shortfall(level, c.pixelRadius), GlobeDetail::MaxSilhouetteError);
            if (level > 0) {
                EXPECT_GT(Shortfall(level - 1, c.pixelRadius), GlobeDetail::MaxSilhouetteError);
            }
        }
    }
}

TEST_F(GlobeDetailTest, APlanetOfTwentyPixelsDrawsAFewHundredTrianglesAndTheFinestIsThePackagedGlobe) {
    GlobeDetail detail;
    const Engine::Mesh& small = detail.Sphere(GlobeDetail::LevelFor(10));
    EXPECT_EQ(small.GetIndices(0).size() / 3, 256u);
    const Engine::Mesh former = Engine::Primitives::Sphere(96, 48);
    EXPECT_EQ(detail.Sphere(3).vertices.get(), former.vertices.get());
    EXPECT_EQ(detail.Sphere(3).GetIndices(0), former.GetIndices(0));
    const Engine::Mesh& finest = detail.Sphere(GlobeDetail::Levels - 1);
    // The app's shared levels are the packaged globe meshes' spheres ("Planets/Default02").
    const Engine::Mesh packaged = Engine::Primitives::Sphere(128, 64, true);
    const Engine::Mesh& shared = GlobeDetail::Packaged().Sphere(GlobeDetail::Levels - 1);
    EXPECT_EQ(shared.vertices.get(), packaged.vertices.get());
    EXPECT_EQ(shared.uv.get(), packaged.uv.get());
    EXPECT_EQ(shared.GetIndices(0), packaged.GetIndices(0));
    EXPECT_EQ(&GlobeDetail::Packaged(), &GlobeDetail::Packaged());
    // Levels out of range clamp; a level is made once.
    EXPECT_EQ(&detail.Sphere(99), &finest);
    EXPECT_EQ(&detail.Sphere(-1), &small);
}

TEST_F(GlobeDetailTest, ThePixelRadiusIsWhereTheCameraShowsTheLimb) {
    Engine::RenderTexture target(320, 200, 24, Engine::RenderTextureFormat::ARGB32);
    auto& o = Engine::GameObject::Create("camera");
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.targetTexture = &target;
    camera.fieldOfView = 50;
    for (float distance : {3.0f, 10.0f, 80.0f}) {
        const Engine::Vector3 centre(0, 0, distance);
        const float radius = 1.5f;
        // The ray from the eye grazing the sphere meets the plane through its centre at this height.
        const float up = distance * radius / std::sqrt(distance * distance - radius * radius);
        const float expected = camera.WorldToScreenPoint(centre + Engine::Vector3(0, up, 0)).y -
                               camera.WorldToScreenPoint(centre).y;
        EXPECT_NEAR(GlobeDetail::PixelRadius(camera, centre, radius), expected, 1e-3f * expected) << distance;
    }
    EXPECT_TRUE(std::isinf(GlobeDetail::PixelRadius(camera, Engine::Vector3(0, 0, 1), 2)));

    // A filter gets its level's sphere, kept while the level stays.
    auto& globe = Engine::GameObject::Create("globe");
    auto& filter = globe.AddComponent<Engine::MeshFilter>();
    GlobeDetail detail(true);
    detail.Choose(filter, 10);
    EXPECT_EQ(filter.sharedMesh(), &detail.Sphere(0));
    detail.Choose(filter, 400);
    EXPECT_EQ(filter.sharedMesh(), &detail.Sphere(3));
    Engine::GameObject::DestroyImmediate(&globe);
    Engine::GameObject::DestroyImmediate(&o);
}

}  // namespace
}  // namespace Tarq::Sky
