// The comet's sprite and tail: the tail's length follows the comet law's length, grows toward
// perihelion and fades out toward one astronomical unit; it lies on the side away from the Sun,
// in numbers and on the screen.
#include "render/effects/CometTailSurface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/testdata/BodiesTestSupport.h"
#include "render/effects/EffectComponents.h"
#include "render/trails/TrajectoryManager.h"
#include "render/trails/testdata/CameraViewer.h"
#include "render/trails/testdata/TrailsTestSupport.h"

namespace Tarq::Sky {
namespace {

using MathLib::QuaternionD;
using MathLib::Vector3D;

// Test distances are written as fractions of this unit, so 0.5 * D is half an astronomical unit in
// scene units.
constexpr double D = SolarObject::MaxCometTailDistance;

// Reads the comet's place through a pointer to the test's own variable, so assigning that variable
// moves the comet on the next frame. The variable is not owned and must outlive the provider. The
// other answers are constants, and the identity matrix means that a sprite using this provider is
// not placed by any camera.
class FixedProvider : public Bodies::IBodyProvider {
public:
    explicit FixedProvider(Vector3D* position) : _position(position) {}
    int LODNumber() const override { return 0; }
    void CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform&) const override {
        mvp1 = Engine::Matrix4x4::identity();
    }
    Vector3D Position() const override { return *_position; }
    QuaternionD Rotation() const override { return QuaternionD::identity; }
    Vector3D LightPosition() const override { return Vector3D::zero; }
    Vector3D LightDirection() const override { return Vector3D(1, 0, 0); }
    float PixelSize() const override { return 4; }
    double SurfaceRadius() const override { return 1; }
    double Radius() const override { return 1; }
    float CurrentRadiusScale() const override { return 1; }
    bool UseFakeDistance() const override { return false; }

private:
    Vector3D* _position;
};

// The same, with the view-projection of a camera, for a sprite drawn at the comet.
class CameraProvider : public FixedProvider {
public:
    // Keeps a reference to the camera, so a later turn or move of the camera shows in the next
    // matrix; the camera must outlive the provider.
    CameraProvider(Vector3D* position, const Engine::Camera& camera) : FixedProvider(position), _camera(camera) {}
    void CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform&) const override {
        // Applied from right to left: the translation puts the sprite at the comet, then come the
        // camera's view and projection.
        mvp1 = _camera.projectionMatrix() * _camera.worldToCameraMatrix() *
               Engine::Matrix4x4::Translate(static_cast<Engine::Vector3>(Position()));
    }

private:
    const Engine::Camera& _camera;
};

// A Sun at the origin, a comet whose body reads `position`, and a tail surface built by hand as a
// child of that body. Tests move the comet or the Sun, run a frame and look at `tailPath` or at
// the picture.
class CometTailSurfaceTest : public Bodies::Testing::BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        Trails::TrajectoryManager::Install();
        sun = Trails::Testing::CircleBody(0, "Sun", nullptr, 1, 100);
        // The Sun has to be held before `surface->Init` below, which asks for it once and keeps
        // the pointer.
        registry.Hold({sun});
        registry.Sun()->position = Vector3D::zero;
        viewer = std::make_unique<Trails::Testing::CameraViewer>(&target);
        viewer->camera.farClipPlane = 5000;
        // At 90 degrees the zoom factor is 1, so the tail has its full length unless a test
        // narrows the view.
        viewer->camera.fieldOfView = 90;
        SkyCoreBase::Instance().GetViewer = [this] { return viewer.get(); };
        lineMaterial = std::make_unique<Engine::Material>("Tarq/OrbitLine");

        comet = Trails::Testing::CircleBody(1001, "Comet", nullptr, 1, 100);
        comet->MinAllowablePixelSize = 4;
        auto& bodyObject = Engine::GameObject::Create("comet");
        // The object stays inactive until `Init` has given the body its comet and provider, so no
        // update meets it half made. The surface below is likewise activated after its tail is
        // attached.
        bodyObject.SetActive(false);
        body = &bodyObject.AddComponent<Bodies::BaseBody>();
        body->Init(comet.get(), std::make_unique<FixedProvider>(&position), nullptr);
        bodyObject.SetActive(true);
        auto& surfaceObject = Engine::GameObject::Create("CometPointTail", &bodyObject);
        surfaceObject.SetActive(false);
        surface = &surfaceObject.AddComponent<CometTailSurface>();
        auto& tailObject = Engine::GameObject::Create("Tail", &surfaceObject);
        surface->tail = &tailObject.AddComponent<Trails::PlainLineMesh>();
        surface->tail->material = lineMaterial.get();
        surface->tail->lineWidth = 6;
        surfaceObject.SetActive(true);
        surface->Init(body);
    }
    void TearDown() override {
        // `GetViewer` reads this pointer at each call, so from here on it returns null instead of
        // a destroyed viewer.
        viewer.reset();
        Sky::TrajectoryManager::SetInstance(nullptr);
        BodiesTest::TearDown();
    }
    // The drawn tail's far end relative to the comet.
    Vector3D TailEnd() const { return surface->tailPath.at(0) - position; }

    // Declared before `viewer`, which holds its address: members are destroyed in reverse order,
    // so the target outlives the camera drawing into it.
    Engine::RenderTexture target{256, 256, 24, Engine::RenderTextureFormat::ARGB32};
    Trails::Testing::HandMadeObjects registry;
    std::shared_ptr<SolarObject> sun;
    std::unique_ptr<Trails::Testing::CameraViewer> viewer;
    std::unique_ptr<Engine::Material> lineMaterial;
    std::shared_ptr<SolarObject> comet;
    Bodies::BaseBody* body = nullptr;
    CometTailSurface* surface = nullptr;
    // Half a unit is well inside the fade's start at 0.8, so the tail begins at full strength.
    Vector3D position{0.5 * D, 0, 0};
};

TEST_F(CometTailSurfaceTest, TheTailFollowsTheLawsLengthAndGrowsTowardPerihelion) {
    double previous = 0;
    // Ordered from far to near and all below 0.8, so the fade stays at 1 and each length must
    // exceed the one before.
    for (double r : {0.79, 0.6, 0.45, 0.3}) {
        position = Vector3D(0, r * D, 0);
        Frames(1);
        const CometTailSurface::Coma coma = CometTailSurface::ComaParameters(r * D);
        const double L = coma.tailLength * D;
        const double drawn = TailEnd().magnitude();
        // The coma's share takes off a few per cent at most.
        EXPECT_GT(drawn, 0.95 * L) << r;
        // The small allowance covers rounding, as the length passes through single precision.
        EXPECT_LE(drawn, L * (1 + 1e-6)) << r;
        EXPECT_GT(drawn, previous) << r;
        previous = drawn;
    }
    // 1.84 million km at half an astronomical unit (the law's own value), in Earth radii.
    EXPECT_NEAR(CometTailSurface::ComaParameters(0.5 * D).tailLength * 149597870.7, 1.84e6, 0.02e6);
}

TEST_F(CometTailSurfaceTest, TheTailLiesAwayFromTheSunWhereverTheCometIs) {
    // Along +x, along -z (where a turn of the forward axis would be undefined), and with the Sun
    // off the origin.
    const struct {
        // In the third case the Sun is off the origin and the comet straight along +z from it, so
        // a direction taken from the origin instead of the Sun would miss.
        Vector3D comet, sun;
    } cases[] = {{{0.5 * D, 0, 0}, {0, 0, 0}}, {{0, 0, -0.5 * D}, {0, 0, 0}}, {{100, 200, 0.4 * D}, {100, 200, 0}}};
    for (const auto& c : cases) {
        position = c.comet;
        registry.Sun()->position = c.sun;
        Frames(1);
        const Vector3D away = (c.comet - c.sun).normalized();
        EXPECT_GT(Vector3D::Dot(TailEnd().normalized(), away), 0.999999) << c.comet.z;
        ASSERT_EQ(surface->tailPath.size(), 8u);
        // Point k at (7 - k) / 7 of the way from the comet to the far end.
        for (int k = 0; k < 8; ++k) {
            // k = 0 is the far end, k = 7 the comet itself, and k = 3 lies 4/7 of the way out.
            const Vector3D expected = position + TailEnd() * ((7 - k) / 7.0);
            EXPECT_NEAR((surface->tailPath.at(k) - expected).magnitude(), 0, 1e-6 * D);
        }
    }
}

TEST_F(CometTailSurfaceTest, TheTailFadesOutTowardOneUnitAndGoesAtIt) {
    position = Vector3D(0.8 * D, 0, 0);
    Frames(1);
    const double L = CometTailSurface::ComaParameters(0.8 * D).tailLength * D;
    EXPECT_GT(TailEnd().magnitude(), 0.95 * L);  // the fade is still 1
    position = Vector3D(0.9 * D, 0, 0);
    Frames(1);
    // 0.9 is halfway between the fade's start at 0.8 and its end at 1, so half the length is left;
    // the tolerance takes in the coma's share.
    EXPECT_NEAR(TailEnd().magnitude() / (CometTailSurface::ComaParameters(0.9 * D).tailLength * D), 0.5, 0.03);
    EXPECT_TRUE(surface->tail->gameObject().activeSelf());
    // Exactly one unit already counts as beyond: the tail is shown for distances strictly below
    // it.
    position = Vector3D(D, 0, 0);
    Frames(1);
    EXPECT_FALSE(surface->tail->gameObject().activeSelf());
    position = Vector3D(0.5 * D, 0, 0);
    Frames(1);
    // The surface sits on the tail's parent object, so it keeps updating while the tail is
    // inactive and can switch it on again.
    EXPECT_TRUE(surface->tail->gameObject().activeSelf());
}

TEST_F(CometTailSurfaceTest, TheTailShortensWithTheFieldOfViewAndTheOpacity) {
    Frames(1);
    const double full = TailEnd().magnitude();
    viewer->camera.fieldOfView = 45;
    Frames(1);
    // Zoom and opacity are plain factors applied after the coma's share is taken off, so the
    // ratios hold closely: sin 45° ≈ 0.707 here, and half of it, about 0.354, once the opacity is
    // 0.5.
    EXPECT_NEAR(TailEnd().magnitude() / full, std::sin(45 * MathLib::MathEx::Deg2Rad), 1e-4);
    surface->SetOpacity(0.5f);
    Frames(1);
    EXPECT_NEAR(TailEnd().magnitude() / full, 0.5 * std::sin(45 * MathLib::MathEx::Deg2Rad), 1e-4);
}

TEST_F(CometTailSurfaceTest, TheSpriteScaleIsItsPixelSizeOverTheScreenHeight) {
    auto& renderer = surface->gameObject().AddComponent<Engine::MeshRenderer>();
    auto sprite = std::make_unique<Engine::Material>("Tarq/OrbitLine");
    renderer.SetSharedMaterial(sprite.get());
    // The hand-made surface has no renderer of its own from `SetUp`, so this test supplies one
    // before the frame that fills the material.
    surface->meshRenderer = &renderer;
    surface->mainColor = Engine::Color(1, 0.5f, 0.25f, 0.8f);
    surface->SetOpacity(0.5f);
    Engine::Screen::SetSize(1600, 1000);
    Frames(1);
    Engine::Material* own = surface->OwnMaterial();
    ASSERT_NE(own, nullptr);
    // 4 pixels over a screen height of 1000 give 0.004; the width of 1600 plays no part.
    EXPECT_FLOAT_EQ(own->GetFloat("_Scale"), 0.004f);
    const Engine::Color c = own->GetColor("_Color");
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    // Alpha is the product of the colour's alpha, the surface's opacity and the comet's external
    // alpha, while green above keeps its 0.5 untouched by the opacity.
    EXPECT_NEAR(c.a, 0.8f * 0.5f * comet->ExternalAlpha(), 1e-6);
}

TEST_F(CometTailSurfaceTest, TheDrawnTailLiesOnTheAntiSunSide) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    // Sun left of the comet, then right of it; the camera looks at the comet from 400 Earth
    // radii, the tail (some 290 long) in the picture's plane.
    for (double side : {1.0, -1.0}) {
        registry.Sun()->position = Vector3D::zero;
        position = Vector3D(side * 0.5 * D, 0, 0);
        // With a 90 degree view from 400 away, the picture's half width of 128 pixels spans 400
        // units, or 0.32 pixels a unit. The tail of about 290 ends near 93 pixels from the centre,
        // and the probes at 60 and 200 fall at about 19 and 64.
        viewer->Look(position + Vector3D(0, 0, -400), position);
        Frames(2);
        viewer->camera.Render();
        Engine::Testing::SavePicture(target, side > 0 ? "comet-tail-right" : "comet-tail-left");
        // Takes the brightest pixel near the projected point, so a line a few pixels wide is found
        // even when the point does not fall exactly on it.
        auto brightness = [&](Vector3D offset) {
            const Engine::Vector3 s = viewer->camera.WorldToScreenPoint(static_cast<Engine::Vector3>(position + offset));
            return Engine::Testing::BrightestNear(target, static_cast<int>(s.x), static_cast<int>(s.y));
        };
        const Vector3D away(side, 0, 0);
        // The line shader fades the tail toward its far end.
        EXPECT_GT(brightness(away * 60), 0.5f) << side;
        EXPECT_GT(brightness(away * 200), 0.15f) << side;
        EXPECT_LT(brightness(away * -100), 0.05f) << side;
        EXPECT_LT(brightness(Vector3D(0, 100, 0)), 0.05f) << side;
    }
}

TEST_F(CometTailSurfaceTest, TheSurfaceLoaderMakesAWorkingPointTail) {
    // The component types must be registered before `Init` below, which builds the surface from
    // its name.
    RegisterEffectComponents();
    position = Vector3D(0, 0.5 * D, 0);
    // A second body at the same place as the hand-made one. Both update in the same frames, which
    // lets the two tails be compared further down.
    auto& bodyObject = Engine::GameObject::Create("comet from its template");
    bodyObject.SetActive(false);
    auto& host = bodyObject.AddComponent<Bodies::BaseBody>();
    host.mainSurfaceNames = {"CometPointTail"};
    host.surfaceNames = host.mainSurfaceNames;
    host.Init(comet.get(), std::make_unique<CameraProvider>(&position, viewer->camera), nullptr);
    bodyObject.SetActive(true);
    auto* made = dynamic_cast<CometTailSurface*>(host.GetSurface("CometPointTail"));
    ASSERT_NE(made, nullptr);
    // The streamed text is evaluated only when the expectation fails, so `front()` is not called
    // on an empty list.
    EXPECT_TRUE(Tarq::Testing::EngineTest::log.errors.empty()) << Tarq::Testing::EngineTest::log.errors.front();
    ASSERT_NE(made->tail, nullptr);
    EXPECT_EQ(made->tail->gameObject().name(), "Tail");
    EXPECT_EQ(made->_sun, registry.Sun());
    EXPECT_FLOAT_EQ(made->scaleDistanceKoef, 1);
    EXPECT_FLOAT_EQ(made->fadeDistanceKoef, 0.8f);
    EXPECT_EQ(made->tailSigmentLength, 8);
    ASSERT_NE(made->meshRenderer, nullptr);
    ASSERT_NE(made->meshRenderer->sharedMaterial(), nullptr);
    EXPECT_EQ(made->meshRenderer->sharedMaterial()->shader(), Engine::Shader::Find("Sky/Sprite"));

    // The tail of the law's length away from the Sun, as the hand-made surface draws it.
    viewer->Look(position + Vector3D(0, 0, -400), position);
    Frames(2);
    EXPECT_TRUE(made->tail->gameObject().activeSelf());
    ASSERT_EQ(made->tailPath.size(), 8u);
    const Vector3D end = made->tailPath.at(0) - position;
    EXPECT_GT(Vector3D::Dot(end.normalized(), Vector3D(0, 1, 0)), 0.999999);
    // Both surfaces share the comet, the Sun and the viewer, so their lengths must agree.
    EXPECT_NEAR(end.magnitude(), TailEnd().magnitude(), 1e-6 * D);
    EXPECT_GT(end.magnitude(), 0.95 * CometTailSurface::ComaParameters(0.5 * D).tailLength * D);

    // Drawn: the sprite at the comet, the tail above it (away from the Sun), nothing below. The
    // hand-made surface is put away so that only the template's draws.
    surface->gameObject().SetActive(false);
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    viewer->camera.Render();
    Engine::Testing::SavePicture(target, "comet-point-tail-template");
    auto brightness = [&](Vector3D offset) {
        const Engine::Vector3 s = viewer->camera.WorldToScreenPoint(static_cast<Engine::Vector3>(position + offset));
        return Engine::Testing::BrightestNear(target, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The template's sprite is placed by the camera's matrix, so it shows at the comet itself, in
    // the picture's centre.
    EXPECT_GT(brightness(Vector3D::zero), 0.5f);
    // The Sun is at the origin and the comet along +y, so the tail points up the picture; 100
    // units are about 32 pixels here.
    EXPECT_GT(brightness(Vector3D(0, 100, 0)), 0.3f);
    EXPECT_LT(brightness(Vector3D(0, -100, 0)), 0.05f);
}

}  // namespace
}  // namespace Tarq::Sky
