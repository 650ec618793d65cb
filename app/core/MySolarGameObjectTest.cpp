/*
 * Checks that Set changes the multipliers and the scale at once, while the position arrives only
 * with a frame.
 */
#include "app/core/MySolarGameObject.h"

#include <gtest/gtest.h>

#include "app/core/testdata/AppFixture.h"
#include "engine/core/GameObject.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq {
namespace {

class MySolarGameObjectTest : public AppTest::AppTestBase {};

TEST_F(MySolarGameObjectTest, ItStandsWhereItsObjectIsAtItsSize) {
    auto body = std::make_unique<Sky::BaseSolarObject>("Body", 3185.5);  // km: half the Earth
    // Values other than 1, so the checks below can tell that Set has changed them.
    body->OrbitLocalMultiplier = 3;
    body->OrbitGlobalMultiplier = 4;
    Sky::SolarObject obj(42, Sky::SkyObjectType::Planet, "Body", std::move(body), false);
    obj.position = {1.5, -2, 3};
    auto& object = Engine::GameObject::Create("Mine");
    auto& mine = object.AddComponent<MySolarGameObject>();
    mine.Set(&obj);
    EXPECT_EQ(obj.baseObject()->OrbitLocalMultiplier, 1);
    EXPECT_EQ(obj.baseObject()->OrbitGlobalMultiplier, 1);
    // Makes sure the next check compares with the radius itself and not with the lower limit of
    // 0.01.
    ASSERT_GT(obj.SurfaceRadiusAtMaximalZoom(), 0.01);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, static_cast<float>(obj.SurfaceRadiusAtMaximalZoom()));
    Frames(1);
    EXPECT_FLOAT_EQ(object.transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(object.transform().position().y, -2);
    EXPECT_FLOAT_EQ(object.transform().position().z, 3);
    // A tiny body keeps a visible size.
    Sky::SolarObject dust(43, Sky::SkyObjectType::Planet, "Dust", std::make_unique<Sky::BaseSolarObject>("Dust", 0.001), false);
    // Binding a second object replaces the scale within Set, so no frame is needed before the
    // check.
    mine.Set(&dust);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 0.01f);
}

}  // namespace
}  // namespace Tarq
