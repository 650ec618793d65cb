// The nebula tomography view: gated by the device quality, shown while the object is in the info
// view (the stand-in volume rendered off-screen into the info body's texture), faded over 2 s,
// and torn down after the info view is left.
#include "render/stars/TomographyGameObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Device.h"
#include "render/stars/TomographyVolume.h"
#include "render/stars/testdata/StarFieldFixture.h"
#include "sky/InfoState.h"

namespace Tarq::Sky::Stars {
namespace {

// The view with its resources at hand: a request hands over the stand-in volume at once.
class HandedTomography : public TomographyGameObject {
public:
    // Counts the calls of RequestResources; the quality test sets it back to zero after each pass,
    // so that the next can again expect exactly one.
    int requests = 0;
    Engine::Mesh* grid = nullptr;
    Engine::Material* volume = nullptr;

protected:
    // SetResources runs inside the request itself, so the tests have no load to wait for.
    void RequestResources() override {
        ++requests;
        SetResources(volume, grid);
    }
};

// Builds by hand the objects the view works on and puts them into its public fields: M1 with its
// child point, the off-screen camera and the info body. The grid, materials and textures are
// fixture members, which outlive TearDown, so the raw pointers to them stay valid until the engine
// has been torn down.
class TomographyGameObjectTest : public Testing::StarFieldTest {
protected:
    void SetUp() override {
        // Runs first because the base resets the engine, which forgets the objects made before.
        StarFieldTest::SetUp();
        volumeTexture = TomographyVolume::Volume(42);
        volume.SetMainTexture(volumeTexture.get());
        auto& object = Engine::GameObject::Create("M1");
        auto& point = Engine::GameObject::Create("point", &object);
        point.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&pointMaterial);
        object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&imageMaterial);
        auto& cameraObject = Engine::GameObject::Create("TomographyCamera");
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.clearFlags = Engine::CameraClearFlags::Nothing;
        camera.targetTexture = &scratch;
        auto& tomographyCamera = cameraObject.AddComponent<TomographyCamera>();
        // The camera and the info body both start switched off, so finding them active later shows
        // that the view switched them on.
        cameraObject.SetActive(false);
        auto& infoBody = Engine::GameObject::Create("InfoBody");
        infoBody.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&infoMaterial);
        infoBody.SetActive(false);
        view = &object.AddComponent<HandedTomography>();
        view->dso = std::shared_ptr<DeepSpaceObject>(ObjectsDB::Database().GetDeepSpaceObject(1));
        view->point = &point;
        view->tomographyCamera = &tomographyCamera;
        view->infoBody = &infoBody;
        view->infoBodyRenderer = infoBody.GetComponent<Engine::MeshRenderer>();
        view->grid = &grid;
        view->volume = &volume;
        DSONebulaInfo record;
        // Expected unchanged as _Fade at quality 2 and halved to 0.4 at quality 3.
        record.fade = 0.8f;
        record.scale = 0.05f;
        record.ra = 5.575f;
        record.dec = 22.0f;
        view->info = record;
    }
    void TearDown() override {
        // The info mode and the device quality are set through statics, not fixture members, so
        // they are put back here for the next test.
        InfoState::isInfoMode = false;
        Device::SetDynamicQuality(-1);
        StarFieldTest::TearDown();
    }
    // Renders by hand, so the test decides between which two frames the volume is drawn.
    void RenderTomography() { view->tomographyCamera->GetComponent<Engine::Camera>()->Render(); }

    Engine::Mesh grid = TomographyVolume::Grid(false);
    Engine::Material volume{"Tarq/TomographyModel"};
    std::unique_ptr<Engine::Texture2D> volumeTexture;
    Engine::Material pointMaterial{"Unlit/Transparent"}, imageMaterial{"Unlit/Transparent"},
        infoMaterial{"Unlit/Transparent"};
    Engine::RenderTexture scratch{16, 16, 0, Engine::RenderTextureFormat::ARGB32};
    HandedTomography* view = nullptr;
};

// The resources are at hand and the info view is on, so it is the quality that must hold the
// request back.
TEST_F(TomographyGameObjectTest, AQualityOneDeviceNeverAsksForTheView) {
    Device::SetDynamicQuality(1);
    InfoState::isInfoMode = true;
    Frames(5);
    EXPECT_EQ(view->requests, 0);
    EXPECT_FALSE(view->tomographyCamera->gameObject().activeSelf());
}

// Both qualities run through the same view, so the second pass also checks that a view once torn
// down can be built up again. The mesh handed over is the 16-slice grid both times; the full grid
// is checked by its path alone.
TEST_F(TomographyGameObjectTest, TheViewFollowsTheInfoViewAtTheDevicesQuality) {
    struct Case {
        int quality;
        const char* mesh;
        int side;
        float fade;
    };
    for (const Case& c : {Case{2, "DSOTomography/Mesh/Grid", 128, 0.8f}, Case{3, "DSOTomography/Mesh/GridFull", 256, 0.4f}}) {
        Device::SetDynamicQuality(c.quality);
        EXPECT_EQ(view->MeshPath(), c.mesh);
        EXPECT_EQ(view->MainTexturePath(), "DSOTomography/Main/M1");
        InfoState::isInfoMode = true;
        // The first frame must send the request; the camera is expected to be on by the second.
        Frames(1);
        EXPECT_EQ(view->requests, 1);
        Frames(1);
        ASSERT_TRUE(view->tomographyCamera->gameObject().activeSelf()) << c.quality;
        // Ends the test on failure, since the next line dereferences the texture.
        ASSERT_NE(view->renderTexture, nullptr);
        EXPECT_EQ(view->renderTexture->width(), c.side);
        EXPECT_FLOAT_EQ(volume.GetFloat("_Fade"), c.fade);
        // The camera draws the volume into the view's texture; then the info body shows it.
        RenderTomography();
        EXPECT_TRUE(view->tomographyCamera->isReady);
        Frames(1);
        EXPECT_TRUE(view->infoBody->activeSelf());
        EXPECT_EQ(infoMaterial.GetTexture("_MainTex"), view->renderTexture.get());
        int lit = 0;
        // Samples every fourth pixel each way: 32 x 32 samples at side 128, 64 x 64 at side 256.
        for (int y = 0; y < c.side; y += 4)
            for (int x = 0; x < c.side; x += 4) {
                const Engine::Color p = view->renderTexture->GetPixel(x, y);
                if (std::max({p.r, p.g, p.b}) > 0.05f) ++lit;
            }
        EXPECT_GT(lit, 20) << "the volume is drawn";
        if (c.quality == 3) Engine::Testing::SavePicture(*view->renderTexture, "tomography");
        // Fades in over two seconds.
        Frames(10);
        // Ten frames bring half the fade, so one frame is worth 0.05; the tolerance of 0.06 lets
        // the count be one frame off.
        EXPECT_NEAR(view->fade, 0.5f, 0.06f);
        // 22 frames would add up to 1.1, so the fade must have stopped at exactly 1.
        Frames(12);
        EXPECT_EQ(view->fade, 1);
        // Leaving the info view fades the view out, then releases everything.
        InfoState::isInfoMode = false;
        // Halfway through the fade-out the texture is still needed and must not have been
        // released.
        Frames(10);
        EXPECT_NE(view->renderTexture, nullptr);
        Frames(12);
        EXPECT_EQ(view->fade, 0);
        EXPECT_EQ(view->renderTexture, nullptr);
        EXPECT_FALSE(view->tomographyCamera->gameObject().activeSelf());
        EXPECT_FALSE(view->infoBody->activeSelf());
        EXPECT_EQ(view->material, nullptr);
        view->requests = 0;
    }
}

// With info empty, Rotate must leave the rotation alone. The 30 degree turn is not the identity,
// so one that got through would show in the comparison.
TEST_F(TomographyGameObjectTest, TurningBeforeTheRecordIsReadDoesNothing) {
    view->info.reset();
    const Engine::Quaternion before = view->tomographyRotation;
    view->Rotate(MathLib::QuaternionD::AngleAxis(30, MathLib::Vector3D::up));
    EXPECT_EQ(view->tomographyRotation, before);
}

}  // namespace
}  // namespace Tarq::Sky::Stars
