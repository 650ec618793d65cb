// The Sun's star sprite: its size from the camera's distance to the Sun, and its place in its
// body's transparent order.
#include "render/stars/StarSunSurface.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "framework/Utils.h"
#include "render/stars/testdata/StarFieldFixture.h"

namespace Tarq::Sky::Stars {
namespace {

class StarSunSurfaceTest : public Testing::StarFieldTest {
protected:
    Engine::Material material{"Tarq/StarSun"};
};

TEST_F(StarSunSurfaceTest, OneAstronomicalUnitFromTheSunTheSpriteIsABrightStar) {
    auto& sun = Engine::GameObject::Create("SunStar").AddComponent<StarSunSurface>(&material);
    const float px = Utils::PixelScale(1);
    // The camera 1 AU (23481.07 Earth radii) from the Sun, with a universal tangent of 1.
    viewer->camera.transform().SetPosition(Engine::Vector3(23481.066f, 0, 0));
    viewer->SetTan(1);
    Engine::FrameLoop::Step(0.1);
    EXPECT_NEAR(sun.scale, 3.75f * px, 1e-3);
    EXPECT_NEAR(material.GetFloat("_Scale"), 4.5f * px, 1e-3);
    EXPECT_FLOAT_EQ(material.GetFloat("_MinRadius"), 8 * px);
    EXPECT_FLOAT_EQ(material.GetFloat("_MaxRadius"), 48 * px);
    // Far away (q below 0.0002) the sprite reaches its largest: p = 2, (4 + 1) x 6.
    EXPECT_NEAR(sun.SpriteRadius(1e12, 1), 30 * px, 1e-3);
    // The sprite is the atlas' column 1, row 3, with corners x 16.
    const auto& mesh = *sun.meshFilter->sharedMesh();
    EXPECT_EQ(mesh.uv.get()[3], Engine::Vector2(1, 0.25f));
    EXPECT_EQ(mesh.uv2.get()[0], Engine::Vector2(-16, -16));
}

}  // namespace
}  // namespace Tarq::Sky::Stars
