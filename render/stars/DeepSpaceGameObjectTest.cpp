// Deep-sky objects: the marker fades in as the object grows on screen and gives way to its
// picture; the picture dims at wide fields of view; a galaxy's brightness follows how it is seen.
#include "render/stars/DeepSpaceGameObject.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/render/Texture2D.h"
#include "render/stars/DeepSpaceModelGameObject.h"
#include "render/stars/testdata/StarFieldFixture.h"
#include "sky/InfoState.h"

namespace Tarq::Sky::Stars {
namespace {

TEST(DeepSpaceFadesTest, TheMarkerFadesInAndGivesWayToThePicture) {
    struct Case {
        float s, marker, body;
    };
    // Minimal pixel size 2 and the default rates.
    for (const Case& c : {Case{2, 0, 0}, Case{6, 0.5f, 0}, Case{10, 1, 0}, Case{14, 1, 0.5f}, Case{18, 1, 1}, Case{40, 1, 1}}) {
        const auto f = DeepSpaceGameObject::FadesAt(c.s, 2, false);
        EXPECT_FLOAT_EQ(f.marker, c.marker) << c.s;
        EXPECT_FLOAT_EQ(f.body, c.body) << c.s;
    }
    // A busy object keeps its marker at any size.
    EXPECT_EQ(DeepSpaceGameObject::FadesAt(1, 2, true).marker, 1);
}

TEST(DeepSpaceFadesTest, APictureDimsAtWideFieldsOfView) {
    DeepSpaceImageGameObject image;
    for (auto [fov, factor] : {std::pair{30.0f, 1.0f}, {40.0f, 1.0f}, {56.0f, 0.6f}, {68.0f, 0.3f}, {90.0f, 0.3f}})
        EXPECT_NEAR(image.FovFactor(fov), factor, 1e-6) << fov;
}

TEST(DeepSpaceFadesTest, AGalaxysBrightnessFollowsHowItIsSeen) {
    const Engine::Quaternion upright = Engine::Quaternion::identity();
    // An elliptical E0-E3 is the same from everywhere.
    EXPECT_FLOAT_EQ(GalaxyGameObject::BrightnessCorrection(GalaxyType::E2, {0, 1, 0}, upright), 0.25f);
    EXPECT_FLOAT_EQ(GalaxyGameObject::BrightnessCorrection(GalaxyType::E2, {1, 0, 0}, upright), 0.25f);
    // A spiral face-on (seen along its axis) and edge-on.
    EXPECT_FLOAT_EQ(GalaxyGameObject::BrightnessCorrection(GalaxyType::Sb, {0, 1, 0}, upright), 0.5f);
    EXPECT_FLOAT_EQ(GalaxyGameObject::BrightnessCorrection(GalaxyType::Sb, {1, 0, 0}, upright), 0.1f);
    // An irregular has a floor of 0.45 x 5 x 0.1.
    EXPECT_FLOAT_EQ(GalaxyGameObject::BrightnessCorrection(GalaxyType::Irr, {0, 0, 1}, upright), 0.225f);
}

// The camera contract with a pixel size the test sets.
class SizedViewer : public Trails::Testing::CameraViewer {
public:
    using CameraViewer::CameraViewer;
    float PixelSize(const SkyObject&) const override { return size; }
    float size = 1;
};

class DeepSpaceGameObjectTest : public Testing::StarFieldTest {
protected:
    void SetUp() override {
        StarFieldTest::SetUp();
        sized.emplace(&target);
        SkyCoreBase::Instance().GetViewer = [this] { return &*sized; };
        auto& object = Engine::GameObject::Create("M42");
        auto& point = Engine::GameObject::Create("point", &object);
        point.AddComponent<Engine::MeshFilter>();
        point.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&pointMaterial);
        object.AddComponent<Engine::MeshFilter>();
        object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&imageMaterial);
        nebula = &object.AddComponent<DeepSpaceImageGameObject>();
        nebula->dso = std::shared_ptr<DeepSpaceObject>(ObjectsDB::Database().GetDeepSpaceObject(42));
        ASSERT_NE(nebula->dso, nullptr);
        nebula->point = &point;
        m = nebula->dso->MinPixelSize();
    }
    // A frame seen at s times the minimal pixel size.
    void FrameAt(float s) {
        sized->size = s * m;
        Engine::FrameLoop::Step(0.1);
    }
    float MarkerAlpha() const { return pointMaterial.GetColor("_Color").a; }
    float PictureAlpha() const { return imageMaterial.GetColor("_Color").a; }

    std::optional<SizedViewer> sized;
    Engine::Material pointMaterial{"Unlit/Transparent"}, imageMaterial{"Unlit/Transparent"};
    DeepSpaceImageGameObject* nebula = nullptr;
    float m = 1;
    Engine::Texture2D image{4, 4}, mask{4, 4};
};

TEST_F(DeepSpaceGameObjectTest, AMarkerFadesIntoItsPictureAsTheObjectGrows) {
    FrameAt(1);
    EXPECT_FALSE(nebula->point->activeSelf()) << "too small: no marker";
    FrameAt(3);
    EXPECT_TRUE(nebula->point->activeSelf());
    FrameAt(3);  // an inactive marker gets its colour once it is active again
    EXPECT_FLOAT_EQ(MarkerAlpha(), 0.5f);
    EXPECT_EQ(PictureAlpha(), 0);
    // The picture arrives and fades in over half a second.
    nebula->SetImage(&image, &mask);
    FrameAt(7);
    for (int i = 0; i < 6; ++i) FrameAt(7);
    EXPECT_FLOAT_EQ(nebula->bodyOpacity, 1);
    EXPECT_FLOAT_EQ(PictureAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(MarkerAlpha(), 0.5f);
    // Large: the picture alone.
    FrameAt(12);
    EXPECT_FLOAT_EQ(PictureAlpha(), 1);
    EXPECT_FALSE(nebula->point->activeSelf());
    // Wide fields dim the picture.
    sized->camera.fieldOfView = 56;
    FrameAt(12);
    EXPECT_NEAR(PictureAlpha(), 0.6f, 1e-5);
    // A hidden picture fades out and the marker comes back.
    EXPECT_FALSE(nebula->ShowVisibily(false));
    for (int i = 0; i < 7; ++i) FrameAt(12);
    EXPECT_EQ(nebula->bodyOpacity, 0);
    EXPECT_TRUE(nebula->ShowVisibily(false));
    EXPECT_TRUE(nebula->point->activeSelf());
}

TEST_F(DeepSpaceGameObjectTest, APictureWithoutItsMaskIsNeverShown) {
    nebula->SetImage(&image, nullptr);
    for (int i = 0; i < 10; ++i) FrameAt(12);
    EXPECT_EQ(nebula->bodyOpacity, 0);
    EXPECT_EQ(PictureAlpha(), 0);
    EXPECT_FLOAT_EQ(MarkerAlpha(), 1);
}

TEST_F(DeepSpaceGameObjectTest, ASelectedObjectKeepsItsMarkerAndIgnoresTheInfoFade) {
    SkyCoreBase::Instance().GetSelectedObject = [this] { return nebula->dso.get(); };
    InfoState::infoFade = 0.5f;
    FrameAt(0.5f);
    EXPECT_FLOAT_EQ(MarkerAlpha(), 1);
    InfoState::infoFade = 1;
}

}  // namespace
}  // namespace Tarq::Sky::Stars
