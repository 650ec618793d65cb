#include "app/core/StarGameObject.h"

#include <gtest/gtest.h>

#include "app/core/testdata/StarScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sky/InfoState.h"

namespace Tarq::Mirosa {
namespace {

class StarGameObjectTest : public StarSceneTest::StarScene {
protected:
    void SetUp() override {
        StarScene::SetUp();
        ostar.position = {0, 0, 0.005};
        object = &Engine::GameObject::Create("StarObject");
        star = &object->AddComponent<StarGameObject>();
    }
    void TearDown() override {
        Engine::GameObject::DestroyImmediate(object);
        Sky::InfoState::infoFade = 1;
        StarScene::TearDown();
    }
    bool ModelShown() const { return star->model && star->model->gameObject().activeSelf(); }
    bool PointShown() const { return star->point && star->point->gameObject().activeSelf(); }
    // Steps of the owner until the body is shown (each step a frame).
    bool StepsUntilModelShown() {
        return FramesUntil([&] {
            star->UpdateVisibility();
            return ModelShown();
        });
    }

    Engine::GameObject* object = nullptr;
    StarGameObject* star = nullptr;
};

TEST_F(StarGameObjectTest, WithoutAStarItIsEmptyAndHidden) {
    star->Init(nullptr);
    EXPECT_EQ(object->name(), "empty");
    EXPECT_FALSE(object->activeSelf());
}

// A star: named after it, its body made from the template and inactive, its point on it; a second
// star re-initialises the same body.
TEST_F(StarGameObjectTest, AStarGetsItsBodyAndItsPointAndAnotherReusesTheBody) {
    Tarq::Testing::LogCapture log;
    star->Init(&ostar);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->name(), ostar.Title());
    ASSERT_TRUE(star->model);
    EXPECT_FALSE(ModelShown());
    EXPECT_EQ(star->model->skyObject, &ostar);
    EXPECT_EQ(star->model->transform().parent(), &object->transform());
    EXPECT_NE(star->model->GetSurface("Prominences"), nullptr) << "the high-end template";
    ASSERT_TRUE(star->point);
    EXPECT_TRUE(PointShown());
    EXPECT_EQ(star->point->CurrentStar(), &ostar);

    StarBody* first = star->model.get();
    star->Init(&mstar);
    EXPECT_EQ(star->model.get(), first);
    EXPECT_EQ(star->model->skyObject, &mstar);
    EXPECT_EQ(star->model->spectralType, Sky::SkyUtils::SpectralType::M);
    EXPECT_FALSE(ModelShown());
    EXPECT_EQ(star->point->CurrentStar(), &mstar);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(StarGameObjectTest, ADeviceWithoutTheHighDetailEarthGetsTheLowTemplate) {
    hiEarth = false;
    star->Init(&ostar);
    ASSERT_TRUE(star->model);
    EXPECT_NE(star->model->GetSurface("Sun2"), nullptr);
    EXPECT_EQ(star->model->GetSurface("Prominences"), nullptr);
}

TEST_F(StarGameObjectTest, AMissingTemplateLeavesTheStarAPoint) {
    Engine::Resources::ResetForTesting();
    Engine::Resources::SetFolder(resources);  // empty
    star->Init(&ostar);
    EXPECT_FALSE(star->model);
    viewer->pixelSize = 100;
    Engine::Time::SetDeltaTime(0.1f);
    star->UpdateVisibility();
    EXPECT_TRUE(PointShown());
}

// Fading in at 2 a second while active, following the information view's fade while tracked,
// fading out at 10 a second while inactive; active while seen or tracked, placed at the star.
TEST_F(StarGameObjectTest, ItsAlphaFadesAndTracksTheInformationView) {
    star->Init(&ostar);
    Engine::Time::SetDeltaTime(0.1f);
    star->alpha = 0;
    star->UpdateVisibility();
    EXPECT_FLOAT_EQ(star->alpha, 0.2f);
    EXPECT_FLOAT_EQ(object->transform().position().z, 0.005f);
    for (int i = 0; i < 10; ++i) star->UpdateVisibility();
    EXPECT_FLOAT_EQ(star->alpha, 1);

    Sky::InfoState::infoFade = 0.3f;
    viewer->tracked = &ostar;
    star->UpdateVisibility();
    EXPECT_FLOAT_EQ(star->alpha, 0.3f);
    Sky::InfoState::infoFade = 0;
    star->UpdateVisibility();
    EXPECT_TRUE(object->activeSelf()) << "tracked, it stays active at alpha 0";

    viewer->tracked = nullptr;
    Engine::Time::SetDeltaTime(0.01f);
    object->SetActive(false);
    star->alpha = 0.15f;
    star->UpdateVisibility();
    EXPECT_FLOAT_EQ(star->alpha, 0.05f);
    EXPECT_TRUE(object->activeSelf());
    object->SetActive(false);
    star->UpdateVisibility();
    EXPECT_FLOAT_EQ(star->alpha, 0);  // not below
    EXPECT_FALSE(object->activeSelf());
    viewer->tracked = &ostar;
    star->UpdateVisibility();
    EXPECT_TRUE(object->activeSelf()) << "tracking it brings it back";
}

// Below 16 pixels the point; from 16 pixels on, when seen, the body once it is ready; back below
// 16 the point again, the body's resources kept only while the star is busy.
TEST_F(StarGameObjectTest, ThePointBelowSixteenPixelsAndTheBodyAbove) {
    star->Init(&ostar);
    Engine::Time::SetDeltaTime(0.1f);
    viewer->pixelSize = 15.9f;
    star->UpdateVisibility();
    EXPECT_TRUE(PointShown());
    EXPECT_FALSE(ModelShown());

    viewer->pixelSize = 16;
    viewer->visible = false;
    ASSERT_TRUE(FramesUntil([&] {
        star->UpdateVisibility();
        return star->model->IsReady();
    }));
    star->UpdateVisibility();
    EXPECT_FALSE(ModelShown()) << "not seen: still the point";
    EXPECT_TRUE(PointShown());

    viewer->visible = true;
    ASSERT_TRUE(StepsUntilModelShown());
    EXPECT_FALSE(PointShown());

    // Busy (selected): the body goes but keeps its resources.
    selected = &ostar;
    viewer->pixelSize = 8;
    star->UpdateVisibility();
    EXPECT_TRUE(PointShown());
    EXPECT_FALSE(ModelShown());
    EXPECT_TRUE(star->model->IsReady());

    viewer->pixelSize = 40;
    star->UpdateVisibility();
    EXPECT_TRUE(ModelShown()) << "ready at once";
    selected = nullptr;
    viewer->pixelSize = 8;
    star->UpdateVisibility();
    EXPECT_TRUE(PointShown());
    EXPECT_FALSE(star->model->IsReady()) << "not busy: its resources are released";
}

// With preloading, the body of a star the engine is busy with loads while the point is shown, and
// is released once ready when the star is no longer busy.
TEST_F(StarGameObjectTest, PreloadingLoadsTheBodyOfABusyStarBehindThePoint) {
    Sky::VisualState::SupportPreloadSelectedObject = [] { return true; };
    star->Init(&ostar);
    Engine::Time::SetDeltaTime(0.1f);
    ASSERT_TRUE(FramesUntil([&] { return star->model->IsReady(); }));
    star->model->UnloadResources();
    ASSERT_FALSE(star->model->IsReady());
    selected = &ostar;
    viewer->pixelSize = 8;
    ASSERT_TRUE(FramesUntil([&] {
        star->UpdateVisibility();
        return star->model->IsReady();
    }));
    EXPECT_TRUE(PointShown());
    EXPECT_FALSE(ModelShown());
    selected = nullptr;
    star->UpdateVisibility();
    EXPECT_FALSE(star->model->IsReady());
}

}  // namespace
}  // namespace Tarq::Mirosa
