// A packaged planet as the sky view makes it: its solar game object over the packaged body
// templates, seen through a camera. Far away it is a point of its smallest drawn radius; as it
// grows past that radius the globe is loaded and fades in over the point, which then goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/PointBody.h"
#include "render/bodies/SkyCore.h"
#include "render/bodies/SolarBody.h"
#include "render/bodies/SolarGameObject.h"
#include "render/effects/SpriteSurface.h"
#include "render/surfaces/testdata/PackagedSurfacesTest.h"
#include "render/trails/testdata/CameraViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "math/MathEx.h"

namespace Tarq::Sky {
namespace {

using MathLib::Vector3D;

constexpr int Side = 256;

// The camera's viewer, answering the radius a body is drawn at and its apparent radius in pixels.
class PictureViewer : public Trails::Testing::CameraViewer {
public:
    using CameraViewer::CameraViewer;
    double SurfaceRadius(const SkyObject& o) const override {
        const auto* solar = dynamic_cast<const SolarObject*>(&o);
        return solar ? solar->SurfaceRadiusAtMaximalZoom() : 1e-4;
    }
    float PixelSize(const SkyObject& o) const override {
        const double d = (o.position - Position()).magnitude();
        const float pixels = static_cast<float>(SurfaceRadius(o) / d * Height() / 2 / Tan());
        const auto* solar = dynamic_cast<const SolarObject*>(&o);
        return solar ? std::max(pixels, solar->MinAllowablePixelSize) : pixels;
    }
};

class PlanetBodyTest : public SurfacesTest::PackagedSurfacesTest {
protected:
    void SetUp() override {
        PackagedSurfacesTest::SetUp();
        RegisterSurfaceComponents();
        Engine::Screen::SetSize(Side, Side);
        viewer = std::make_unique<PictureViewer>(&target);
        viewer->camera.farClipPlane = 1e6f;
        viewer->Look(Vector3D(0, 0, 0), Vector3D(0, 0, 1));
        SkyCoreBase::Instance().GetViewer = [this] { return static_cast<IViewer*>(viewer.get()); };
        SkyCoreBase::Instance().GetProjectionHighQuality = [] { return true; };
        SkyCoreBase::Instance().GetSelectedObject = [] { return nullptr; };
        SkyCoreBase::Instance().GetNavigatorCenter = [] { return Vector3D(0, 0, 0); };
        sorter = &Engine::GameObject::Create("sorter").AddComponent<Bodies::TransparentSorter>();
        Bodies::SkyCore::Install(sorter);
    }
    void TearDown() override {
        if (made) Engine::GameObject::DestroyImmediate(made);
        SkyCoreBase::ResetForTesting();
        viewer.reset();
        PackagedSurfacesTest::TearDown();
    }
    // The apparent radius in pixels of the body at distance d straight ahead.
    double DistanceFor(const SolarObject& o, double pixels) const {
        return o.SurfaceRadiusAtMaximalZoom() * Side / 2 / viewer->Tan() / pixels;  // the drawn radius
    }
    void Render() {
        viewer->camera.Render();
    }
    // The radius at which the picture's brightness along the row through the centre falls to half
    // of the centre's, or below `level` when one is given (the mean of both sides).
    float HalfBrightnessRadius(float level = 0) const {
        const float centre = level > 0 ? 2 * level : Engine::Testing::BrightestNear(target, Side / 2, Side / 2, 1);
        float sum = 0;
        for (int sign : {-1, 1}) {
            int r = 0;
            while (r < Side / 2 - 1 &&
                   Engine::Testing::BrightestNear(target, Side / 2 + sign * (r + 1), Side / 2, 0) > centre / 2)
                ++r;
            sum += static_cast<float>(r) + 0.5f;
        }
        return sum / 2;
    }

    Engine::RenderTexture target{Side, Side, 24, Engine::RenderTextureFormat::ARGB32};
    std::unique_ptr<PictureViewer> viewer;
    Bodies::TransparentSorter* sorter = nullptr;
    Engine::GameObject* made = nullptr;
};

TEST_F(PlanetBodyTest, AFarPlanetIsAPointOfItsSmallestRadiusAndCrossFadesToItsGlobeAsItGrows) {
    SolarObject* moon = registry.Moon();
    ASSERT_NE(moon, nullptr);
    // The Sun behind the camera: the face seen is lit.
    registry.Sun()->position = Vector3D(0, 0, -23481);
    // The Earth well off the line, so that its shadow misses the Moon.
    registry.Earth()->position = Vector3D(0, 1e4, 0);
    const float point = moon->MinAllowablePixelSize;
    ASSERT_GT(point, 2);
    moon->position = Vector3D(0, 0, DistanceFor(*moon, point / 4));

    made = &Engine::GameObject::Create("Moon");
    auto& g = made->AddComponent<Bodies::SolarGameObject>();
    g.Create(moon);
    ASSERT_TRUE(g.pointBody) << "the packaged point body";
    ASSERT_TRUE(g.surfaceBody) << "the packaged globe";
    EXPECT_NE(dynamic_cast<SpriteSurface*>(g.pointBody->GetSurface("Point")), nullptr);
    Frames(3, 0.02);
    ASSERT_TRUE(moon->IsPoint());
    EXPECT_TRUE(g.pointBody->gameObject().activeSelf());
    EXPECT_FALSE(g.surfaceBody->gameObject().activeSelf());
    EXPECT_TRUE(g.pointBody->IsVisible());
    Render();
    Engine::Testing::SavePicture(target, "planet-point");
    // A round dot of the smallest drawn radius at the body's place, dark sky around it.
    EXPECT_GT(Engine::Testing::BrightestNear(target, Side / 2, Side / 2, 1), 0.5f);
    EXPECT_NEAR(HalfBrightnessRadius(), point, 1.0f);
    EXPECT_LT(Engine::Testing::BrightestNear(target, Side / 2, Side / 2 + static_cast<int>(2 * point), 1), 0.05f);

    // Grown to five times that radius: the globe loads and replaces the point. A globe never faded
    // out is at full opacity already, so this first time the point goes on the next frame.
    const Vector3D near(0, 0, DistanceFor(*moon, 5 * point)), far = moon->position;
    moon->position = near;
    ASSERT_TRUE(FramesUntil([&] { return !g.pointBody->gameObject().activeSelf(); }, true, 0.02));
    EXPECT_TRUE(g.surfaceBody->gameObject().activeSelf());
    // Small again: the point fades in and the globe goes; then near again: a cross-fade.
    moon->position = far;
    ASSERT_TRUE(FramesUntil([&] { return !g.surfaceBody->gameObject().activeSelf(); }, true, 0.02));
    EXPECT_TRUE(g.pointBody->gameObject().activeSelf());
    moon->position = near;
    bool bothSeen = false;
    ASSERT_TRUE(FramesUntil([&] {
        if (g.pointBody->gameObject().activeSelf() && g.surfaceBody->gameObject().activeSelf() &&
            g.surfaceBody->opacity() > 0 && g.surfaceBody->opacity() < 1) {
            bothSeen = true;
            EXPECT_GT(g.pointBody->opacity(), 0);  // the point fades out meanwhile
        }
        return !g.pointBody->gameObject().activeSelf();
    }, true, 0.02));
    EXPECT_TRUE(bothSeen) << "a cross-fade, not a cut";
    EXPECT_EQ(g.surfaceBody->opacity(), 1);
    Frames(1, 0.02);
    Render();
    Engine::Testing::SavePicture(target, "planet-globe");
    // The lit globe fills a disc of that radius: bright well inside it, dark sky outside.
    const int r = static_cast<int>(5 * point);
    for (int dx : {-r / 2, 0, r / 2}) {
        EXPECT_GT(Engine::Testing::BrightestNear(target, Side / 2 + dx, Side / 2, 1), 0.15f) << dx;
    }
    EXPECT_LT(Engine::Testing::BrightestNear(target, Side / 2 + r + 6, Side / 2, 1), 0.05f);
    EXPECT_NEAR(HalfBrightnessRadius(0.05f), 5 * point, 0.1f * 5 * point);
}

// The Moon turned by its own rotation model at a real date, seen from the Earth nearly full: its
// near side faces us. Mare Imbrium and Mare Crisium are drawn where the rotation model puts them,
// as the dark maria they are, darker than the highlands south of the disc's centre.
TEST_F(PlanetBodyTest, TheMoonAtARealDateTurnsItsNearSideToTheEarth) {
    constexpr double jd = 2461055.5;  // 2026 January 15, 0 h
    TimeManager::SetInstance(std::make_unique<TimeManager>([] { return jd; }, [] { return 0.02; }));
    SolarObject* moon = registry.Moon();
    SolarObject* earth = registry.Earth();
    ASSERT_TRUE(moon && earth);
    const Vector3D e = earth->baseObject()->GetHeliocentricEclipticPosition(jd, false);
    const Vector3D m = moon->baseObject()->GetHeliocentricEclipticPosition(jd, false);
    // The camera at the Earth's place; the Earth's own object out of the way of the depth range
    // fitted about the Moon and its neighbours, and of its light.
    earth->position = Vector3D(0, 1e4, 0);
    moon->position = m - e;
    // The Sun nearly behind the camera: a full Moon, every mare lit.
    registry.Sun()->position = ((e - m).normalized() + Vector3D(0, 0.2, 0)).normalized() * 23481.0;
    const double r = moon->SurfaceRadiusAtMaximalZoom();
    const double d = moon->position.magnitude();
    ASSERT_GT(d, 50);
    ASSERT_LT(d, 70);
    // On the line from the Earth, near enough that the disc fills most of the picture.
    const Vector3D eye = moon->position - moon->position.normalized() * (r / viewer->Tan() * 1.3);
    viewer->Look(eye, moon->position);
    made = &Engine::GameObject::Create("Moon");
    auto& g = made->AddComponent<Bodies::SolarGameObject>();
    g.Create(moon);
    ASSERT_TRUE(g.surfaceBody);
    ASSERT_TRUE(FramesUntil([&] { return g.surfaceBody->gameObject().activeSelf() && g.surfaceBody->IsReady() &&
                                         g.surfaceBody->opacity() == 1; }, true, 0.02));
    Frames(2, 0.02);
    Render();
    Engine::Testing::SavePicture(target, "moon-from-earth");

    // Where a selenographic place is in the body's frame (the rotation model's: longitude 0 on local
    // +x, +90 on +z, north +y), on the drawn globe of radius 0.5.
    const Engine::Transform& body = g.surfaceBody->transform();
    auto at = [&](double latDeg, double lonDeg) {
        const Engine::Vector3 dir(MathLib::MathEx::LonLatDegToDecart(lonDeg, latDeg));
        return body.TransformPoint(dir * 0.5f);
    };
    const Engine::Vector3 centre = body.position();
    const Engine::Vector3 toCamera = (Engine::Vector3(eye) - centre).normalized();
    // The sub-Earth point lies within the libration's reach (under 10 degrees) of longitude and
    // latitude 0.
    EXPECT_GT(Engine::Vector3::Dot((at(0, 0) - centre).normalized(), toCamera), std::cos(10 * std::numbers::pi / 180));
    auto brightness = [&](double latDeg, double lonDeg) {
        const MathLib::Vector3D s = viewer->WorldToScreenCenteredPoint(MathLib::Vector3D(at(latDeg, lonDeg)) - viewer->Position());
        float sum = 0;
        const int x = static_cast<int>(s.x + Side / 2), y = static_cast<int>(s.y + Side / 2);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Engine::Color c = target.GetPixel(x + dx, y + dy);
                sum += (c.r + c.g + c.b) / 75;
            }
        return sum;
    };
    const float imbrium = brightness(33, -16), crisium = brightness(17, 59), highlands = brightness(-30, 5);
    EXPECT_GT(highlands, 0.2f) << "the lit disc";
    EXPECT_LT(imbrium, 0.8f * highlands) << "Mare Imbrium";
    EXPECT_LT(crisium, 0.8f * highlands) << "Mare Crisium";
    TimeManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace Tarq::Sky
