// The packaged missions in the main scene: Apollo 11's Eagle drawn as a point on its landing site
// on the night of 21 July 1969, seen from 0.05 Earth radii above the site, and gone after its stop;
// the Venera 13 lander on its Venus site on 1 March 1982.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "math/MathEx.h"
#include "missions/MissionSolarObject.h"
#include "render/bodies/SolarGameObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Zandrel {
namespace {

using MathLib::QuaternionD;
using MathLib::Vector3D;
using namespace AppTest;

constexpr double July21 = 2440423.5;  // 1969-07-21 00:00 UTC
constexpr double July25 = 2440427.5;
constexpr int Eagle = 196905903;
constexpr int W = 640, H = 360;

class MissionsPictureTest : public MainSceneTestBase {
protected:
    void SetUp() override {
        MainSceneTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(InstallEngine(W, H, July21));
        RegisterObjects();
        AddCore();
        DrawInto(W, H);
        core->Create();
    }

    struct Place {
        Sky::SolarObject* body;
        double lon, lat;
    };
    // Eagle's landing site (0.674 N, 23.473 E).
    Place Tranquility() const { return {objects->Moon(), 23.47298, 0.67409}; }

    // A landing site at 1.01 body radii in world axes relative to the Earth.
    Vector3D Site(const Place& place, double JD) const {
        const auto leg = place.body->baseObject()->orbits.front()->bodyMath;
        const Vector3D local =
            MathLib::MathEx::LonLatDegToDecart(place.lon, place.lat) * (1.01 * place.body->baseObject()->Radius());
        return place.body->position + Astronomy::LaunchBodyMath::LocalRotation(*leg, JD) * local;
    }

    // A frame at JD, drawn from 0.05 Earth radii above the site looking straight down at it (the
    // positions of the frame before place the camera; the Moon barely moves in a frame).
    Engine::Vector3 FrameOverSite(double JD) { return FrameOverSite(Tranquility(), JD); }
    Engine::Vector3 FrameOverSite(const Place& place, double JD) {
        Sky::TimeManager::Instance().SetJD(JD);
        core->holdCamera = true;
        const Vector3D site = Site(place, JD);
        const Vector3D up = (site - place.body->position).normalized();
        camera->transform().SetPositionAndRotation(static_cast<Engine::Vector3>(site + up * 0.05),
                                                   static_cast<Engine::Quaternion>(QuaternionD::LookRotation(-up, Vector3D::forward)));
        camera->nearClipPlane = 0.001f;
        camera->fieldOfView = 30;
        Frame();
        return camera->WorldToScreenPoint(static_cast<Engine::Vector3>(site));
    }
};

TEST_F(MissionsPictureTest, EagleStandsOnTheMoonUntilItsStop) {
    auto eagle = objects->SkyObject<Sky::MissionSolarObject>(Sky::SkyObjectType::Mission, Eagle);
    ASSERT_TRUE(eagle);
    ASSERT_EQ(core->MissionGameObjects().count(Eagle), 1u);
    auto* eagleObject = core->MissionGameObjects().at(Eagle);
    for (int i = 0; i < 10; ++i) FrameOverSite(July21);
    const Engine::Vector3 s = FrameOverSite(July21);
    Engine::Testing::SavePicture(*target, "MissionsEagleJuly21");
    ASSERT_GT(s.z, 0);
    EXPECT_TRUE(eagleObject->gameObject().activeSelf());
    // The point's position is the site's, as the scene draws it.
    const Engine::Vector3 p = camera->WorldToScreenPoint(static_cast<Engine::Vector3>(eagle->position));
    EXPECT_NEAR(p.x, s.x, 3);
    EXPECT_NEAR(p.y, s.y, 3);
    const float on = Engine::Testing::BrightestNear(*target, static_cast<int>(s.x), static_cast<int>(s.y), 3);
    // The dot is a small lit sphere (its sunward side brighter): the site lies within the box of
    // its bright pixels.
    int left = W, right = -1, bottom = H, top = -1;
    for (int y = static_cast<int>(s.y) - 20; y <= static_cast<int>(s.y) + 20; ++y)
        for (int x = static_cast<int>(s.x) - 20; x <= static_cast<int>(s.x) + 20; ++x) {
            const Engine::Color c = target->GetPixel(x, y);
            if (std::max({c.r, c.g, c.b}) <= 0.5f) continue;
            left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
        }
    EXPECT_LE(left, s.x + 3);
    EXPECT_GE(right + 1, s.x - 3);
    EXPECT_LE(bottom, s.y + 3);
    EXPECT_GE(top + 1, s.y - 3);
    EXPECT_LT(right - left, 40) << "a point, not a body";

    for (int i = 0; i < 3; ++i) FrameOverSite(July25);
    const Engine::Vector3 later = FrameOverSite(July25);
    Engine::Testing::SavePicture(*target, "MissionsEagleJuly25");
    EXPECT_FALSE(eagleObject->gameObject().activeSelf());
    const float off = Engine::Testing::BrightestNear(*target, static_cast<int>(later.x), static_cast<int>(later.y), 3);
    EXPECT_GT(on, 0.5f) << "at " << s.x << ", " << s.y;
    EXPECT_GT(on, off + 0.2f) << "at " << later.x << ", " << later.y;
}

TEST_F(MissionsPictureTest, VeneraThirteenStandsOnVenus) {
    constexpr double March1 = 2445029.5 + 5.0 / 24;  // 1982-03-01 05:00 UTC, on the surface
    constexpr int Venera13 = 198110604;
    auto venera = objects->SkyObject<Sky::MissionSolarObject>(Sky::SkyObjectType::Mission, Venera13);
    ASSERT_TRUE(venera);
    ASSERT_EQ(core->MissionGameObjects().count(Venera13), 1u);
    const Place site{dynamic_cast<Sky::SolarObject*>(objects->SkyObject("Venus").get()), 303, -7.5};
    ASSERT_TRUE(site.body);
    for (int i = 0; i < 10; ++i) FrameOverSite(site, March1);
    const Engine::Vector3 s = FrameOverSite(site, March1);
    Engine::Testing::SavePicture(*target, "MissionsVenera13March1");
    ASSERT_GT(s.z, 0);
    EXPECT_TRUE(core->MissionGameObjects().at(Venera13)->gameObject().activeSelf());
    const Engine::Vector3 p = camera->WorldToScreenPoint(static_cast<Engine::Vector3>(venera->position));
    EXPECT_NEAR(p.x, s.x, 3);
    EXPECT_NEAR(p.y, s.y, 3);
    EXPECT_GT(Engine::Testing::BrightestNear(*target, static_cast<int>(s.x), static_cast<int>(s.y), 3), 0.5f)
        << "at " << s.x << ", " << s.y;
}

}  // namespace
}  // namespace Tarq::Zandrel
