/*
 * Checks the centred-point conversions, the model-view-projection matrix, and the screen rectangle
 * and full name of scene objects against worked values. Each camera test builds a render target of
 * known pixel size and a PortraitCamera that draws into it, so the expected pixel numbers follow
 * from that size. The camera is given the target's address, so each test declares the target
 * first: locals are destroyed in reverse order, and the target outlives the camera.
 */
#include "framework/CameraExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "framework/GLExt.h"
#include "framework/SceneObjectExtensions.h"

using Engine::Camera;
using Engine::Vector2;
using Engine::Vector3;
using Tarq::CameraExtensions;

namespace {

// A camera on a scene object, at the origin looking along +z, drawing into the target.
struct PortraitCamera {
    explicit PortraitCamera(Engine::RenderTexture& target)
        : object(Engine::GameObject::Create("camera")), camera(object.AddComponent<Camera>()) {
        camera.targetTexture = &target;
    }
    // Destroys the scene object at the end of the test's scope, so the camera does not stay behind
    // for the next test.
    ~PortraitCamera() { Engine::GameObject::DestroyImmediate(&object); }
    operator Camera&() { return camera; }
    Engine::GameObject& object;
    Camera& camera;
};

// Compares each component on its own, so a failure names the axis. The tolerance is absolute, in
// the unit of the values compared.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(CameraExtensions, CentredPointsOfAPortraitCamera) {
    Engine::RenderTexture target(1080, 1920);
    PortraitCamera portrait(target);
    Camera& cam = portrait;
    // Half of 1080 x 1920 is (540, 960), so pixel (0, 0) lies at (-540, -960).
    EXPECT_EQ(CameraExtensions::ScreenToScreenCenteredPoint(cam, Vector2(0, 0)), Vector2(-540, -960));
    EXPECT_EQ(CameraExtensions::ScreenCenteredToScreenPoint(cam, Vector2(-540, -960)), Vector2(0, 0));
    // 100 - 540 = -440 and 200 - 960 = -760; z is a depth and passes through unchanged.
    EXPECT_EQ(CameraExtensions::ScreenToScreenCenteredPoint(cam, Vector3(100, 200, 7)), Vector3(-440, -760, 7));
    // From -1..1 to pixels: (-1 + 1) / 2 * 1080 = 0 and (1 + 1) / 2 * 1920 = 1920.
    EXPECT_EQ(CameraExtensions::ScreenCenteredViewPortToScreenPoint(cam, Vector3(-1, 1, 3)), Vector3(0, 1920, 3));
    // A point straight ahead is at the centre; the round trip through the world holds.
    ExpectNear(CameraExtensions::WorldToScreenCenteredPoint(cam, Vector3(0, 0, 10)), Vector3(0, 0, 10));
    Vector3 world = CameraExtensions::ScreenCenteredToWorldPoint(cam, Vector3(200, -300, 25));
    // The tolerance is ten times wider here, because the rounding of both directions adds up.
    ExpectNear(CameraExtensions::WorldToScreenCenteredPoint(cam, world), Vector3(200, -300, 25), 1e-2f);
    // Viewport points run from 0 to 1: 0.5 * 1080 - 540 = 0 and 1 * 1920 - 960 = 960.
    ExpectNear(CameraExtensions::ViewportToScreenCenteredPoint(cam, Vector3(0.5f, 1, 2)), Vector3(0, 960, 2));
    ExpectNear(CameraExtensions::ScreenCenteredToViewportPoint(cam, Vector3(0, 960, 2)), Vector3(0.5f, 1, 2));
}

TEST(CameraExtensions, ProjectionMatrixAgreesWithTheScreenPoint) {
    Engine::RenderTexture target(800, 600);
    PortraitCamera portrait(target);
    Camera& cam = portrait;
    cam.transform().SetPositionAndRotation(Vector3(1, 2, 3), Engine::Quaternion::Euler(10, 30, 0));
    Vector3 p(4, 3, 20);
    Engine::Matrix4x4 mvp = Tarq::GLExt::MVP(cam, Engine::Matrix4x4::identity());
    Engine::Vector4 clip = mvp * Engine::Vector4(p, 1);
    Vector3 viewport = cam.WorldToViewportPoint(p);
    // Dividing by w gives -1..1 across the view; adding 1 and halving gives the viewport's 0..1.
    EXPECT_NEAR((clip.x / clip.w + 1) / 2, viewport.x, 1e-4);
    EXPECT_NEAR((clip.y / clip.w + 1) / 2, viewport.y, 1e-4);

    // Direct3D flips the second row and remaps depth to the mean of the third and fourth rows.
    Engine::DeviceInfo::SetGraphicsDeviceVersion("Direct3D 11.0 [level 11.1]");
    Engine::Vector4 d3d = Tarq::GLExt::MVP(cam, Engine::Matrix4x4::identity()) * Engine::Vector4(p, 1);
    // The version was set through a static call, so it is withdrawn here and does not reach later
    // tests.
    Engine::DeviceInfo::SetGraphicsDeviceVersion(std::nullopt);
    EXPECT_NEAR(d3d.y, -clip.y, 1e-3);
    EXPECT_NEAR(d3d.z, (clip.z + clip.w) / 2, 1e-3);
    EXPECT_NEAR(d3d.x, clip.x, 1e-4);
}

TEST(SceneObjectExtensions, ScreenRectIsWidenedAndClamped) {
    Engine::RenderTexture target(1000, 500);
    PortraitCamera portrait(target);
    Camera& cam = portrait;
    // A unit cube 10 ahead, at the centre.
    Engine::Rect r = Tarq::SceneObjectExtensions::GetObjectScreenRect({Vector3(0, 0, 10), Vector3(1, 1, 1)}, cam, 5);
    // The border alone accounts for 5 + 5 = 10 pixels, so a visible cube must make the rectangle
    // wider than that.
    EXPECT_GT(r.width, 10);
    EXPECT_NEAR(r.x + r.width / 2, 500, 1e-2);
    EXPECT_NEAR(r.y + r.height / 2, 250, 1e-2);
    Engine::Rect tight = Tarq::SceneObjectExtensions::GetObjectScreenRect({Vector3(0, 0, 10), Vector3(1, 1, 1)}, cam, 0);
    EXPECT_NEAR(r.width, tight.width + 10, 1e-3);
    // A box far to the right is clamped to the screen.
    Engine::Rect clamped =
        Tarq::SceneObjectExtensions::GetObjectScreenRect({Vector3(30, 0, 10), Vector3(1, 1, 1)}, cam, 5);
    EXPECT_EQ(clamped.xMax(), 1000);
    // 1000 - 5 = 995: a strip five pixels wide remains at the right edge, not an empty rectangle.
    EXPECT_EQ(clamped.x, 995);  // the minimum starts at the width, then the border widens it
}

TEST(SceneObjectExtensions, FullNameJoinsTheHierarchy) {
    auto& a = Engine::GameObject::Create("A");
    auto& b = Engine::GameObject::Create("B", &a);
    auto& c = Engine::GameObject::Create("C", &b);
    EXPECT_EQ(Tarq::SceneObjectExtensions::FullName(a), "A");
    EXPECT_EQ(Tarq::SceneObjectExtensions::FullName(c), "A/B/C");
    Engine::GameObject::DestroyImmediate(&a);
}
