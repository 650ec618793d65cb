// Constellation figure objects: the figure image comes from the packaged bundle of the
// constellation, fades in once it is there, and publishes the constellation's brightness; a
// figure whose image can't be loaded stays dark for the object's life.
#include "render/stars/ConstellationGameObject.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "render/stars/testdata/StarFieldFixture.h"
#include "sky/InfoState.h"

namespace Tarq::Sky::Stars {
namespace {

// For a best field of 30 the band runs from 10 to 20, so 15 lies halfway, and 60 shows the clamp
// above the band.
TEST(ConstellationZoomTest, TheFigureShowsFromTwoThirdsOfItsField) {
    EXPECT_EQ(ConstellationGameObject::ZoomFactor(10, 30), 0);
    EXPECT_EQ(ConstellationGameObject::ZoomFactor(20, 30), 1);
    EXPECT_EQ(ConstellationGameObject::ZoomFactor(60, 30), 1);
    EXPECT_FLOAT_EQ(ConstellationGameObject::ZoomFactor(15, 30), 0.5f);
}

// Owns the constellation and the material, because the figure and its renderer are given only a
// pointer to them.
class ConstellationGameObjectTest : public Testing::StarFieldTest {
protected:
    // Moves the matching constellation out of the list and into the fixture, which keeps it alive
    // for the test body. The check is an EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    ConstellationGameObject& Make(const std::string& tag) {
        for (auto& c : ObjectsDB::ConstellationObjects())
            if (c->tag() == tag) constellation = std::move(c);
        EXPECT_NE(constellation, nullptr) << tag;
        auto& object = Engine::GameObject::Create("Constellation");
        auto& image = Engine::GameObject::Create("Image", &object);
        auto& figure = object.AddComponent<ConstellationGameObject>();
        figure.image = &image;
        figure.imageMeshFilter = &image.AddComponent<Engine::MeshFilter>();
        figure.imageMeshRenderer = &image.AddComponent<Engine::MeshRenderer>();
        figure.imageMeshRenderer->SetSharedMaterial(&material);
        image.SetActive(false);
        // Create comes after the image is assigned, because it calls UpdatePosition, which places
        // the image only if there is one.
        figure.Create(*constellation);
        return figure;
    }
    // The figure's own Update only follows the observer, so the fade has to be driven by hand
    // before each frame. A frame of 0.05 matches the smallest fade step.
    void Frame(ConstellationGameObject& figure, bool visible) {
        figure.UpdateParameters(visible, Engine::Color(1, 1, 1, 1));
        Frames(1, 0.05);
    }

    std::unique_ptr<Constellation> constellation;
    Engine::Material material{"Unlit/Transparent"};
};

TEST_F(ConstellationGameObjectTest, TheFigureFadesInOnceItsImageHasArrived) {
    auto& figure = Make("Ori");
    viewer->camera.fieldOfView = 90;  // wider than the figure's own field: zoom factor 1
    EXPECT_EQ(figure.gameObject().name(), constellation->name());
    Frame(figure, true);
    // Alpha is settled before the mesh is requested, so the first call leaves it at 0 however fast
    // the load is.
    EXPECT_EQ(figure.alpha, 0);
    EXPECT_EQ(constellation->brightness, 0);
    // Stopping on an error as well lets a failed load show up in the mesh check below instead of
    // as a timeout.
    ASSERT_TRUE(FramesUntil([&] {
        Frame(figure, true);
        return figure.ImageLodMesh() != nullptr || figure.imageLodError;
    }));
    ASSERT_NE(figure.ImageLodMesh(), nullptr);
    EXPECT_TRUE(figure.image->activeSelf());
    // The stand-in artwork: the figure's lines.
    EXPECT_GT(figure.imageMeshFilter->sharedMesh()->vertexCount(), 20);
    // Twenty steps of 0.05 cover the whole fade from 0 to 1.
    for (int i = 0; i < 20; ++i) Frame(figure, true);
    EXPECT_EQ(figure.alpha, 1);
    EXPECT_FLOAT_EQ(constellation->brightness, 1);
    EXPECT_FLOAT_EQ(material.GetColor("_Color").a, 1);
    // The image stands 40 units out toward the constellation's image direction.
    const Engine::Vector3 at = figure.image->transform().position();
    // The length is measured from the scene origin, so it equals the distance to the observer only
    // while the observer stands there.
    EXPECT_NEAR(at.magnitude(), 40, 1e-3);
    EXPECT_GT(Engine::Vector3::Dot(at.normalized(), static_cast<Engine::Vector3>(constellation->imageDirection().normalized())),
              0.9999f);
    // Wanted hidden: it fades out and lets the image go.
    for (int i = 0; i < 25; ++i) Frame(figure, false);
    // Twenty steps would do, and five more give some margin. The call that brings the brightness
    // to 0 also drops the mesh and deactivates the image.
    EXPECT_EQ(figure.alpha, 0);
    EXPECT_EQ(constellation->brightness, 0);
    EXPECT_EQ(figure.ImageLodMesh(), nullptr);
    EXPECT_FALSE(figure.image->activeSelf());
}

TEST_F(ConstellationGameObjectTest, AnImageThatCantBeLoadedIsNeverAskedForAgain) {
    auto& figure = Make("Ori");
    // The model can still be changed after Make, because the bundle path is built only when the
    // first visible frame requests the mesh.
    constellation->model = "NoSuchFigure";
    ASSERT_TRUE(FramesUntil([&] {
        Frame(figure, true);
        return figure.imageLodError;
    }));
    for (int i = 0; i < 10; ++i) Frame(figure, true);
    EXPECT_EQ(figure.ImageLodMesh(), nullptr);
    EXPECT_EQ(figure.alpha, 0);
    EXPECT_EQ(constellation->brightness, 0);
}

// At zoom factor 0 with alpha at 1, the info object's brightness is 0 x 0.5 + 1 - 0.5 = 0.5, while
// any other figure gets 0. The mesh loads in spite of zero brightness because the figure is wanted
// visible.
TEST_F(ConstellationGameObjectTest, TheInfoFadeKeepsOnlyTheInfoObjectsFigure) {
    auto& figure = Make("Ori");
    viewer->camera.fieldOfView = 1;  // zoomed in far: zoom factor 0
    ASSERT_TRUE(FramesUntil([&] {
        Frame(figure, true);
        return figure.ImageLodMesh() != nullptr;
    }));
    for (int i = 0; i < 20; ++i) Frame(figure, true);
    InfoState::infoFade = 0.5f;
    InfoState::skyObject = constellation.get();
    Frame(figure, true);
    EXPECT_FLOAT_EQ(constellation->brightness, 0.5f);
    InfoState::skyObject = nullptr;
    Frame(figure, true);
    EXPECT_EQ(constellation->brightness, 0);
    // The info state is static and outlives this test, so the fade is put back to 1 for the tests
    // that follow.
    InfoState::infoFade = 1;
}

}  // namespace
}  // namespace Tarq::Sky::Stars
