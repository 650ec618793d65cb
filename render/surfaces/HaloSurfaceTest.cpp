// The halo's quad, colour, order and turn toward the camera, and the picture the Sun's corona and
// halo make together around the Sun's disc.
#include "render/surfaces/HaloSurface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "render/surfaces/CoronaTextures.h"
#include "render/surfaces/testdata/SunGlowHost.h"

namespace Tarq::Sky {
namespace {

using Engine::Vector3;

class HaloSurfaceTest : public SurfacesTest::SunGlowTest {};

TEST_F(HaloSurfaceTest, AQuadInItsOwnColourTurnedTowardTheCamera) {
    Tarq::Testing::LogCapture log;
    HaloSurface* halo = Halo();
    ASSERT_NE(halo, nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_NE(HaloSurface::planeMesh, nullptr);
    EXPECT_EQ(halo->meshFilter->sharedMesh(), HaloSurface::planeMesh.get());
    const std::vector<Vector3> corners{{-2, 2, 0}, {2, 2, 0}, {-2, -2, 0}, {2, -2, 0}};
    EXPECT_EQ(HaloSurface::planeMesh->vertices.get(), corners);
    EXPECT_EQ(HaloSurface::planeMesh->triangles.size(), 6u);
    Engine::Material& m = *halo->planesMaterial;
    EXPECT_EQ(halo->meshRenderer->sharedMaterial(), &m);
    ASSERT_NE(halo->texture, nullptr);
    EXPECT_EQ(m.GetTexture("_MainTex"), halo->texture);

    // Its own colour, not the body's, with the opacity.
    halo->mainColor = Engine::Color(0, 0, 1, 1);
    halo->SetOpacity(0.5f);
    Frames(1);
    const Engine::Color c = m.GetColor("_Color");
    EXPECT_FLOAT_EQ(c.r, halo->color.r * 0.5f);
    EXPECT_FLOAT_EQ(c.g, halo->color.g * 0.5f);
    EXPECT_FLOAT_EQ(c.a, halo->color.a * 0.5f);

    // Turned toward the drawing camera whether or not fake distances are in use.
    for (bool fake : {true, false}) {
        provider->fakeDistance = fake;
        const Vector3 camera(3, -4, 12);
        WillRender(1, camera);
        const Vector3 facing = halo->transform().rotation() * Vector3(0, 0, 1);
        EXPECT_NEAR(Vector3::Dot(facing, camera.normalized()), 1, 1e-5) << fake;
    }
    provider->fakeDistance = true;
    WillRender(0.005f);
    EXPECT_TRUE(m.IsKeywordEnabled("FAKE_DISTANCE"));
    EXPECT_NEAR(m.GetFloat("_FakeDistance"), 3, 1e-5);

    // Just before the body's solid surfaces of its order.
    body->eventTransparentSort.Raise({2});
    EXPECT_EQ(m.renderQueue(), 2019);
}

// Mean brightness over a circle of `radius` about the origin, as the camera sees it.
float RingBrightness(const Engine::Camera& camera, const Engine::RenderTexture& target, float radius) {
    float sum = 0;
    constexpr int N = 72;
    for (int i = 0; i < N; ++i) {
        const float a = 6.2831853f * i / N;
        const Vector3 s = camera.WorldToScreenPoint(Vector3(radius * std::cos(a), radius * std::sin(a), 0));
        const Engine::Color c = target.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
        sum += (c.r + c.g + c.b) / 3;
    }
    return sum / N;
}

TEST_F(HaloSurfaceTest, TheCoronaAndHaloLightTheSkyAroundTheDiscFallingOffOutward) {
    VisualState::StarCoronaResolution = [] { return 256; };
    Engine::RenderTexture target(256, 256, 24, Engine::RenderTextureFormat::ARGB32);
    auto& cameraObject = Engine::GameObject::Create("camera");
    cameraObject.transform().SetPosition(Vector3(0, 0, -10));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.targetTexture = &target;
    camera.fieldOfView = 40;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 100;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Engine::Color(0, 0, 0, 1);

    CoronaSurface* corona = Corona();
    HaloSurface* halo = Halo(false);
    ASSERT_NE(corona, nullptr);
    ASSERT_NE(halo, nullptr);
    // The Sun's limb (its globe is not drawn here) lies at 0.5 in the body's units.
    const float limb = CoronaTextures::LimbFraction * corona->Radius;
    auto draw = [&] {
        Frames(1);
        WillRender(0.2f, cameraObject.transform().position());
        camera.Render();
    };

    // The corona alone: light just outside the limb, less further out, none beyond its planes.
    draw();
    Engine::Testing::SavePicture(target, "SunCorona");
    const float c1 = RingBrightness(camera, target, 1.2f * limb);
    const float c2 = RingBrightness(camera, target, 1.5f * limb);
    const float c3 = RingBrightness(camera, target, 2.5f * limb);
    EXPECT_GT(c1, 0.04f);
    EXPECT_GT(c1, 1.3f * c2);
    EXPECT_LT(c3, 0.01f);

    // With the halo: brighter, still falling off outward, dark far away.
    halo->Show();
    draw();
    Engine::Testing::SavePicture(target, "SunCoronaAndHalo");
    const float h1 = RingBrightness(camera, target, 1.2f * limb);
    const float h2 = RingBrightness(camera, target, 1.8f * limb);
    const float h3 = RingBrightness(camera, target, 2.6f * limb);
    const float far = RingBrightness(camera, target, 6 * limb);
    EXPECT_GT(h1, c1 + 0.1f);
    EXPECT_GT(h1, 1.3f * h2);
    EXPECT_GT(h2, 1.3f * h3);
    EXPECT_GT(h3, 0.02f);
    EXPECT_LT(far, 0.01f);
    // The halo's warm colour: red above blue.
    const Vector3 s = camera.WorldToScreenPoint(Vector3(1.5f * limb, 0, 0));
    const Engine::Color warm = target.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(warm.r, warm.b + 0.05f);

    Engine::GameObject::DestroyImmediate(&cameraObject);
}

}  // namespace
}  // namespace Tarq::Sky
