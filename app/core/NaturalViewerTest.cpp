// The viewer's field-of-view conversions, scales and pixel sizes over an engine camera.
#include "app/core/NaturalViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "framework/TestSupport.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Zandrel {
namespace {

// Multiplying by Deg turns radians into degrees and dividing by it turns them back, so tan(5 /
// Deg) is the tangent of 5 degrees.
constexpr double Deg = 180 / std::numbers::pi;

TEST(NaturalViewerConversionTest, UniversalAndCameraFieldsOfView) {
    struct Case {
        const char* what;
        double universal, H2W, camera;
    };
    // Only an H2W below 1 changes the angle. For 1920 x 1080, the half-angle tangent tan(45) = 1
    // becomes 0.5625, a half angle of 29.36 degrees and a full one of 58.72.
    const Case cases[] = {
        {"landscape 1920 x 1080", 90, 1080.0 / 1920, 2 * std::atan(0.5625) * Deg},
        {"square: unchanged", 90, 1, 90},
        {"portrait: unchanged", 40, 1920.0 / 1080, 40},
        {"landscape, narrow", 10, 0.5, 2 * std::atan(std::tan(5 / Deg) * 0.5) * Deg},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(NaturalViewer::cameraFOVbyUniversal(c.universal, c.H2W), c.camera, 1e-9) << c.what;
        EXPECT_NEAR(NaturalViewer::universalFOVbyCamera(c.camera, c.H2W), c.universal, 1e-9) << c.what;
    }
    EXPECT_NEAR(NaturalViewer::cameraFOVbyUniversal(90, 1080.0 / 1920), 58.72, 0.005);
    EXPECT_DOUBLE_EQ(NaturalViewer::cameraTanByUniversal(0.8, 0.5), 0.4);
    EXPECT_DOUBLE_EQ(NaturalViewer::cameraTanByUniversal(0.8, 1.5), 0.8);
}

TEST(NaturalViewerConversionTest, ScalesAndFieldsOfViewAreInverses) {
    EXPECT_NEAR(NaturalViewer::ScaleByFov(90), 0, 1e-12);
    EXPECT_NEAR(NaturalViewer::FovByScale(0), 90, 1e-12);
    // Scale 1 is 28 halvings of the tangent. The angle is then only about 4.3e-7 degrees, hence
    // the much tighter tolerance.
    EXPECT_NEAR(NaturalViewer::FovByScale(1), 2 * std::atan(std::pow(2.0, -28)) * Deg, 1e-15);
    // Each 1/28 halves the half-angle tangent.
    EXPECT_NEAR(std::tan(NaturalViewer::FovByScale(1.0 / 28) / 2 / Deg), 0.5, 1e-12);
    // The tolerance is relative because the angles span six orders of magnitude.
    for (double fov : {120.0, 60.0, 1.0, 1e-4}) EXPECT_NEAR(NaturalViewer::FovByScale(NaturalViewer::ScaleByFov(fov)), fov, 1e-9 * fov);
}

class NaturalViewerTest : public Testing::EngineTest {
protected:
    // The screen size must be set before the field of view, since the one-argument
    // cameraFOVbyUniversal takes its proportions from the screen.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        camera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        camera->fieldOfView = static_cast<float>(NaturalViewer::cameraFOVbyUniversal(90));
    }
    Engine::Camera* camera = nullptr;
};

// SetUp's universal 90 degrees fixes the expected values: universal tangent 1, camera tangent 1 x
// 1080 / 1920 = 0.5625 and scale 0. The tolerances are wide because the camera holds its field of
// view as a float.
TEST_F(NaturalViewerTest, ReportsTheCameraAndItsUniversalFieldOfView) {
    NaturalViewer viewer(*camera);
    camera->transform().SetPosition({1, 2, 3});
    EXPECT_NEAR(viewer.UniversalFieldOfView(), 90, 1e-3);
    EXPECT_NEAR(viewer.FieldOfView(), 58.7155, 1e-3);
    EXPECT_NEAR(viewer.Scale(), 0, 1e-6);
    EXPECT_NEAR(viewer.Tan(), 0.5625, 1e-6);
    EXPECT_NEAR(viewer.UniversalTan(), 1, 1e-6);
    EXPECT_FLOAT_EQ(viewer.Height(), 1080);
    EXPECT_FLOAT_EQ(viewer.UniversalHeight(), 1920);
    EXPECT_NEAR((viewer.Position() - MathLib::Vector3D(1, 2, 3)).magnitude(), 0, 1e-6);
    // Without a registry there is no Earth: the zero point is the origin until a delegate says.
    EXPECT_EQ(viewer.ZeroPoint(), MathLib::Vector3D::zero);
    viewer.GetZeroPoint = [] { return MathLib::Vector3D(7, 0, 0); };
    viewer.GetPosition = [] { return MathLib::Vector3D(0, 5, 0); };
    EXPECT_EQ(viewer.ZeroPoint(), MathLib::Vector3D(7, 0, 0));
    EXPECT_EQ(viewer.Position(), MathLib::Vector3D(0, 5, 0));
}

TEST_F(NaturalViewerTest, PixelSizeIsRadiusOverDistanceAndNeverBelowTheObjectsLeast) {
    NaturalViewer viewer(*camera);
    auto model = std::make_unique<Sky::BaseSolarObject>("Ball", 6378.137);  // one Earth radius
    Sky::SolarObject ball(4, Sky::SkyObjectType::Planet, "Ball", std::move(model), false);
    ball.MinAllowablePixelSize = 3;
    const double r = viewer.SurfaceRadius(ball);
    ASSERT_GT(r, 0);
    ball.position = MathLib::Vector3D(0, 0, 10);
    // With Tan() = 0.5625, 1080 / 0.5625 = 1920, so the expected size at distance 10 is 192 r. The
    // full height is divided by a half-angle tangent, so this is the ball's diameter in pixels.
    EXPECT_NEAR(viewer.PixelSize(ball), r / 10 * 1080 / viewer.Tan(), 1e-2);
    // At this distance the computed size falls far below one pixel, so the result is
    // MinAllowablePixelSize.
    ball.position = MathLib::Vector3D(0, 0, 1e9);
    EXPECT_FLOAT_EQ(viewer.PixelSize(ball), 3);
    ball.currentRadiusScale = 5;
    EXPECT_NEAR(viewer.SurfaceRadius(ball), 5 * r, 1e-12);
    EXPECT_EQ(viewer.LODNumber(ball), 1);
}

}  // namespace
}  // namespace Tarq::Zandrel
