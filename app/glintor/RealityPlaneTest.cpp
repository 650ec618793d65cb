// The camera picture behind the sky: opening and its failures, the permission answer, the quad's
// size, and the picture drawn over the whole screen, turned and mirrored as the source says.
#include "app/glintor/RealityPlane.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/testdata/SensorTraces.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/testing/Pictures.h"
#include "framework/ServiceInitializer.h"
#include "services/DeviceCamera.h"

namespace Tarq::Glintor {
namespace {

using namespace GlintorTest;

// Permission answers held until the test gives them.
class HeldCamera : public IDeviceCamera {
public:
    // Read through IsAuthorizationGranted(). Tests that set it to true expect SetOpened(true) to
    // finish within the call; left false, the plane has to ask, and the answer waits in pending.
    bool granted = false;
    AuthorizationGrantedCompletionHandler pending;
    void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) override { pending = std::move(completion); }
    bool IsAuthorizationGranted() override { return granted; }
    float FieldOfView(const std::string&) override { return fov; }
    void TuneCamera(float, float, float) override {}
    float fov = 0;
};

// A picture of a known size: its upper half red, its lower half blue.
class TestPicture : public IWebCamTexture {
public:
    // Row 0 is the bottom of the picture: with h = 720, rows 360 to 719 are red and rows 0 to 359
    // blue. The split lets a probe tell which way up the picture was drawn.
    TestPicture(int w, int h, int angle, bool mirrored) : texture(w, h), angle(angle), mirrored(mirrored) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) texture.SetPixel(x, y, y >= h / 2 ? Engine::Color(1, 0, 0, 1) : Engine::Color(0, 0, 1, 1));
        texture.Apply();
    }
    Engine::Texture* Texture() override { return &texture; }
    int videoRotationAngle() override { return angle; }
    bool videoVerticallyMirrored() override { return mirrored; }
    float requestedFPS() override { return fps; }
    void SetRequestedFPS(float f) override { fps = f; }
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    // Every frame counts as new while playing. The fake source answers false throughout, which is
    // why it never raises a start.
    bool DidUpdateThisFrame() override { return playing; }

    Engine::Texture2D texture;
    int angle;
    bool mirrored;
    float fps = 0;
    bool playing = false;
};

class RealityPlaneTest : public GlintorTestBase {
protected:
    void SetUp() override {
        GlintorTestBase::SetUp();
        ServiceInitializer::RegisterInstance(&compass);
        auto& switcherObject = Engine::GameObject::Create("GlintorSwitcher");
        switcher = &switcherObject.AddComponent<GlintorSwitcher>();
        ServiceInitializer::RegisterInstance(switcher);
        auto& cameraObject = Engine::GameObject::Create("Reality Camera");
        realityCamera = &cameraObject.AddComponent<Engine::Camera>();
        realityCamera->orthographic = true;
        realityCamera->clearFlags = Engine::CameraClearFlags::SolidColor;
        // Black belongs to neither half of the test picture, so a pixel the quad leaves uncovered
        // is read as '?' in the picture test.
        realityCamera->backgroundColor = Engine::Color(0, 0, 0, 1);
        realityCamera->nearClipPlane = 0.1f;
        realityCamera->farClipPlane = 100;
        cameraObject.transform().SetPosition(Engine::Vector3(0, 0, -10));
        cameraObject.SetActive(false);
    }
    void TearDown() override {
        // The provider is static and would outlast the test: the one that expects
        // CameraUnavailable needs a factory that names no device.
        WebCamTextureFactory::SetProvider(std::nullopt);
        // Taken out of the registry while the objects still live: compass is a member of this
        // fixture and would leave a dangling pointer behind.
        ServiceInitializer::UnregisterInstance(switcher);
        ServiceInitializer::UnregisterInstance(&compass);
        GlintorTestBase::TearDown();
    }
    RealityPlane& MakePlane() {
        // Inactive until its scene data is set: it wakes with it.
        auto& object = Engine::GameObject::Create("RealityPlane");
        object.SetActive(false);
        return object.AddComponent<RealityPlane>();
    }
    // Called after the plane is awake and before it is opened, so the lists hold just what opening
    // and closing raise.
    void Events(RealityPlane& p) {
        errorsSeen = p.ErrorOccured.Subscribe([this](GlintorError e) { errors.push_back(e); });
        changedSeen = p.RealityChanged.Subscribe([this](bool v) { changes.push_back(v); });
        startedSeen = p.RealityImageStarted.Subscribe([this] { ++started; });
    }
    // The size asked for is ignored and the picture is 1280 by 720, so the expected quad does not
    // hang on the resolution the plane chooses.
    void Provide(int angle = 0, bool mirrored = false) {
        WebCamTextureFactory::SetProvider(WebCamTextureFactory::Provider{
            "back", [angle, mirrored](const std::string&, int, int) -> std::unique_ptr<IWebCamTexture> {
                return std::make_unique<TestPicture>(1280, 720, angle, mirrored);
            }});
    }

    Sensors::ARGyroCompass compass;
    GlintorSwitcher* switcher = nullptr;
    Engine::Camera* realityCamera = nullptr;
    HeldCamera deviceCamera;
    std::vector<GlintorError> errors;
    std::vector<bool> changes;
    int started = 0;
    Engine::Connection errorsSeen, changedSeen, startedSeen;
};

// Order matters: the fields are scene data and must be in place when SetActive(true) wakes the
// component. A camera service set here also keeps the plane from taking one from the registry.
RealityPlane& Woken(RealityPlane& p, Engine::Camera* realityCamera, IDeviceCamera* camera) {
    p.realityCamera = realityCamera;
    p.deviceCamera = camera;
    p.gameObject().SetActive(true);
    return p;
}

TEST_F(RealityPlaneTest, TheQuadCoversTheScreenWhicheverWayThePictureIsTurned) {
    // Long side goes with long side: 2340/1280 = 1.828 beats 1080/720 = 1.5. The quad is 2340 by
    // 1316.25 around the origin, which after a quarter turn covers 1080 by 2340. Corners 0 and 3
    // are opposite, so twice corner 3 is the full size.
    const auto quad = RealityPlane::ScreenQuad(1280, 720, 1080, 2340);
    EXPECT_FLOAT_EQ(quad[3].x * 2, 2340);  // s = max(2340/1280, 1080/720) = 1.828125
    EXPECT_FLOAT_EQ(quad[3].y * 2, 1316.25f);
    EXPECT_FLOAT_EQ(quad[0].x, -1170);
    EXPECT_FLOAT_EQ(quad[0].y, -658.125f);
    // A picture without a size leaves the quad empty rather than dividing by zero.
    for (const auto& v : RealityPlane::ScreenQuad(0, 0, 1080, 2340)) EXPECT_EQ(v.x, 0);
}

TEST_F(RealityPlaneTest, WithoutACameraDeviceOpeningFails) {
    // Granted, so that the failure can come only from the missing device and not from the
    // permission; this test installs no provider.
    deviceCamera.granted = true;
    auto& plane = Woken(MakePlane(), realityCamera, &deviceCamera);
    Events(plane);
    plane.SetOpened(true);
    EXPECT_FALSE(plane.Opened());
    EXPECT_EQ(errors, (std::vector<GlintorError>{GlintorError::CameraUnavailable}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(plane.FieldOfView(), RealityPlane::DefaultFieldOfView);
}

TEST_F(RealityPlaneTest, AFakeSourceGivesAnEmptyQuadAndNeverStarts) {
    deviceCamera.granted = true;
    WebCamTextureFactory::SetProvider(WebCamTextureFactory::Provider{"back", {}});  // the fake picture source
    auto& plane = Woken(MakePlane(), realityCamera, &deviceCamera);
    Events(plane);
    plane.SetOpened(true);
    // A device name is enough to open. The corners stay at the origin because the source has no
    // texture to take a size from.
    ASSERT_TRUE(plane.Opened());
    Frames(3);
    ASSERT_NE(plane.QuadMesh(), nullptr);
    for (const auto& v : plane.QuadMesh()->vertices) EXPECT_EQ(v.x, 0);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(RealityPlaneTest, APermissionAnswerCountsOnlyForAnOpeningStillWanted) {
    Provide();
    auto& plane = Woken(MakePlane(), realityCamera, &deviceCamera);
    Events(plane);
    // Refused.
    plane.SetOpened(true);
    ASSERT_TRUE(deviceCamera.pending);
    // The handler is taken out of the slot before it runs, so a new request made from inside it
    // could not overwrite the handler being run.
    std::exchange(deviceCamera.pending, {})(false);
    EXPECT_EQ(errors, (std::vector<GlintorError>{GlintorError::CameraPermissionDenied}));
    // Closed before the answer: granting then opens nothing.
    plane.SetOpened(true);
    plane.SetOpened(false);
    std::exchange(deviceCamera.pending, {})(true);
    EXPECT_FALSE(plane.Opened());
    // Destroyed before the answer.
    plane.SetOpened(true);
    // The handler outlives the plane here and must find that out without touching it. After the
    // destruction plane is a dangling reference, so the outcome is read from changes alone.
    auto answer = std::exchange(deviceCamera.pending, {});
    Engine::GameObject::DestroyImmediate(&plane.gameObject());
    answer(true);
    EXPECT_TRUE(changes.empty());
}

TEST_F(RealityPlaneTest, ThePictureStartsOnceAndTheSwitcherTurningOffClosesIt) {
    deviceCamera.granted = true;
    deviceCamera.fov = 200;  // out of range: ignored
    Provide();
    auto& plane = Woken(MakePlane(), realityCamera, &deviceCamera);
    Events(plane);
    plane.SetOpened(true);
    plane.SetOpened(true);  // no change
    Frames(3);
    // The source reports a new frame in each of the three, yet the signal comes once for an
    // opening; the later reopening brings the count to 2.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(plane.FieldOfView(), RealityPlane::DefaultFieldOfView);
    switcher->SetOn(true);
    switcher->SetOn(false);
    EXPECT_FALSE(plane.Opened());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    plane.SetOpened(true);
    Frames(2);
    EXPECT_EQ(started, 2);
}

TEST_F(RealityPlaneTest, ThePictureFillsTheScreenTurnedAndMirroredAsAsked) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    struct Case {
        const char* what;
        int W, H, angle;
        bool mirrored;
        // The colour at the middles of the screen's top, bottom, left and right edges: 'r' the
        // picture's upper half, 'b' its lower half, 0 not probed.
        char top, bottom, left, right;
    };
    // Red marks the picture's top: a turn by 90 takes it to the right edge, so the angle runs
    // clockwise on the screen, and mirroring swaps top and bottom before the turn. Only the edges
    // facing each other across the colour split are probed; the middles of the other two lie on
    // the split itself.
    const Case cases[] = {
        // A phone's back camera lies across the portrait screen: its picture comes turned by 90°.
        {"portrait, turned by 90 degrees", 1080, 2340, 90, false, 0, 0, 'b', 'r'},
        {"portrait, turned by 90 degrees, mirrored", 1080, 2340, 90, true, 0, 0, 'r', 'b'},
        {"portrait, turned by 270 degrees", 1080, 2340, 270, false, 0, 0, 'r', 'b'},
        {"landscape, upright", 2340, 1080, 0, false, 'r', 'b', 0, 0},
        {"landscape, mirrored", 2340, 1080, 0, true, 'b', 'r', 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Screen::SetSize(c.W, c.H);
        deviceCamera.granted = true;
        Provide(c.angle, c.mirrored);
        auto target = std::make_unique<Engine::RenderTexture>(c.W, c.H, 24, Engine::RenderTextureFormat::Default);
        // A raw pointer to a target that dies with this round of the loop, so it is set back to
        // null at the round's end.
        realityCamera->targetTexture = target.get();
        auto& plane = Woken(MakePlane(), realityCamera, &deviceCamera);
        ASSERT_NE(plane.QuadMaterial(), nullptr) << "the packaged picture material";
        plane.SetOpened(true);
        Frames(1);
        realityCamera->Render();
        Engine::GraphicsDevice::Finish();
        Engine::Testing::SavePicture(*target, std::string("RealityPlane") + std::to_string(c.W) + "-" +
                                                  std::to_string(c.angle) + (c.mirrored ? "m" : ""));
        // Limits instead of exact values leave room for filtering. The black background and a mix
        // such as (0.5, 0, 0.5) both give '?', so uncovered and blended pixels fail alike.
        auto colour = [&](int x, int y) {
            const Engine::Color p = target->GetPixel(x, y);
            return p.r > 0.8f && p.b < 0.2f ? 'r' : p.b > 0.8f && p.r < 0.2f ? 'b' : '?';
        };
        // Every corner shows the picture.
        for (auto [x, y] : {std::pair{1, 1}, {c.W - 2, 1}, {1, c.H - 2}, {c.W - 2, c.H - 2}})
            EXPECT_NE(colour(x, y), '?') << "corner " << x << ", " << y;
        if (c.top) {
            EXPECT_EQ(colour(c.W / 2, c.H - 2), c.top);
            EXPECT_EQ(colour(c.W / 2, 1), c.bottom);
        } else {
            EXPECT_EQ(colour(1, c.H / 2), c.left);
            EXPECT_EQ(colour(c.W - 2, c.H / 2), c.right);
        }
        plane.SetOpened(false);
        Engine::GameObject::DestroyImmediate(&plane.gameObject());
        realityCamera->targetTexture = nullptr;
    }
}

}  // namespace
}  // namespace Tarq::Glintor
