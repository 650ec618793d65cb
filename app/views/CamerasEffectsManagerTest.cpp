// The camera effects: the state of each quality and half-float answer, the blur event raised
// exactly when the blurred copy starts or stops being published, the cameras given back when
// every effect ends, and, drawn offscreen, the bloom's glow around a bright disc, the published
// blurred copy at quality 100 and 4 and nothing at 3; the blur pass run only for a reader, with the
// screen the same either way; the screen's samples following the quality; the bloom added as the
// picture is tone-mapped (one pass) giving the picture of the bloom's pass and then the tone
// mapper's.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/views/CamerasEffectsManager.h"
#include "app/views/PlainRect.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "framework/Device.h"
#include "framework/TestSupport.h"

namespace Tarq::Zandrel {
namespace {

constexpr int W = 320, H = 240;

class CamerasEffectsManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        Engine::Screen::SetSize(W, H);
        // The sky: an orthographic camera over a white disc-sized square at the centre.
        auto& skyObject = Engine::GameObject::Create("Sky Camera");
        skyObject.transform().SetPosition({0, 0, -10});
        sky = &skyObject.AddComponent<Engine::Camera>();
        sky->orthographic = true;
        sky->orthographicSize = H / 2.0f;
        sky->nearClipPlane = 0.1f;
        sky->farClipPlane = 100;
        sky->clearFlags = Engine::CameraClearFlags::SolidColor;
        sky->backgroundColor = Engine::Color(0, 0, 0, 1);
        sky->depth = -1;
        sky->cullingMask = 1;
        Engine::GameObject& holder = Engine::GameObject::Create("Sun");
        auto& sun = PlainRect::Create("disc", holder, Engine::Color(1, 1, 1, 1));
        sun.gameObject().SetLayer(0);
        sun.Place({0, 0}, {20, 20});
        host = &Engine::GameObject::Create("CamerasEffects").AddComponent<Engine::Camera>();
        Engine::Camera& host = *this->host;
        host.depth = -2;
        host.cullingMask = 0;
        host.clearFlags = Engine::CameraClearFlags::Nothing;
        host.gameObject().AddComponent<BloomEffect>();
        host.gameObject().AddComponent<TonemappingEffect>();
        host.gameObject().AddComponent<BlurEffect>();
        manager = &host.gameObject().AddComponent<CamerasEffectsManager>();
        manager->mainCameras = {sky};
        events.clear();
        connection = manager->IsBlurEnabledChanged.Subscribe([this](bool on) { events.push_back(on); });
    }
    void TearDown() override {
        connection.reset();
        while (CamerasEffectsManager::BlurReaders() > 0) CamerasEffectsManager::RemoveBlurReader();
        CamerasEffectsManager::SetARGBHalfSupportedForTesting(std::nullopt);
        Device::SetDynamicQuality(-1);
        EngineTest::TearDown();
    }
    // A frame, then the cameras in their depth order, as the engine's pipeline draws them.
    void Frame() {
        Engine::FrameLoop::Step(0.02);
        host->Render();
        if (sky->enabled()) sky->Render();
        Engine::GraphicsDevice::Finish();
    }
    // The brightest channel at a pixel of the screen (from the bottom-left).
    float ScreenAt(int x, int y) {
        auto t = Engine::ScreenCapture::CaptureScreenshotAsTexture();
        const Engine::Color c = t->GetPixel(x, y);
        return std::max({c.r, c.g, c.b});
    }

    Engine::Camera* sky = nullptr;
    Engine::Camera* host = nullptr;
    CamerasEffectsManager* manager = nullptr;
    std::vector<bool> events;
    Engine::Connection connection;
};

TEST_F(CamerasEffectsManagerTest, EachQualityHasItsStateAndTheEventFollowsThePublishedCopy) {
    ASSERT_TRUE(manager->canUseBloomEffect && manager->canUseTonemappingEffect && manager->canUseBlurEffect);
    Device::SetDynamicQuality(100);
    CamerasEffectsManager::SetARGBHalfSupportedForTesting(true);
    Frame();
    EXPECT_TRUE(manager->isVisualEffectsActiveHDR);
    EXPECT_FALSE(sky->enabled()) << "the manager draws the sky camera";
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_NE(Engine::Shader::GetGlobalTexture(CamerasEffectsManager::BluredTextureName), nullptr);
    // Without half-float targets: never the high dynamic range, blur only; the copy stays
    // published, so no event.
    CamerasEffectsManager::SetARGBHalfSupportedForTesting(false);
    Frame();
    EXPECT_FALSE(manager->isVisualEffectsActiveHDR);
    EXPECT_TRUE(manager->isVisualEffectsActiveBlur);
    EXPECT_EQ(events, std::vector<bool>{true});
    // Back to the high dynamic range: still published, still no event (it used to say false).
    CamerasEffectsManager::SetARGBHalfSupportedForTesting(true);
    Frame();
    EXPECT_TRUE(manager->isVisualEffectsActiveHDR);
    EXPECT_EQ(events, std::vector<bool>{true});
    // Quality 3: no effects; the copy stops (false, the global texture cleared), the camera is
    // given back.
    Device::SetDynamicQuality(3);
    Frame();
    EXPECT_FALSE(manager->isVisualEffectsActiveHDR || manager->isVisualEffectsActiveBlur);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(Engine::Shader::GetGlobalTexture(CamerasEffectsManager::BluredTextureName), nullptr);
    EXPECT_TRUE(sky->enabled());
    EXPECT_EQ(sky->targetTexture, nullptr);
    // Quality 4: blur only, published again.
    Device::SetDynamicQuality(4);
    Frame();
    EXPECT_TRUE(manager->isVisualEffectsActiveBlur);
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
}

TEST_F(CamerasEffectsManagerTest, WithoutAUsableBlurNothingIsPublishedAndNothingIsSaid) {
    manager->canUseBlurEffect = false;
    Device::SetDynamicQuality(100);
    CamerasEffectsManager::SetARGBHalfSupportedForTesting(true);
    Frame();
    EXPECT_TRUE(manager->isVisualEffectsActiveHDR);
    EXPECT_TRUE(events.empty()) << "it used to say true";
    EXPECT_EQ(Engine::Shader::GetGlobalTexture(CamerasEffectsManager::BluredTextureName), nullptr);
    // And blur only cannot start without it: no effects, the camera draws itself.
    CamerasEffectsManager::SetARGBHalfSupportedForTesting(false);
    Frame();
    EXPECT_FALSE(manager->isVisualEffectsActiveHDR || manager->isVisualEffectsActiveBlur);
    EXPECT_TRUE(sky->enabled());
    EXPECT_TRUE(events.empty());
}

TEST_F(CamerasEffectsManagerTest, TheBloomGlowsAroundABrightDiscAndTheBlurredCopyIsPublished) {
    // Without effects: the disc's edge, then black a few pixels out.
    Device::SetDynamicQuality(3);
    Frame();
    Frame();
    const int cx = W / 2, cy = H / 2, out = cx + 10 + 6;
    EXPECT_GT(ScreenAt(cx, cy), 0.95f);
    const float plain = ScreenAt(out, cy);
    EXPECT_LT(plain, 0.02f);
    EXPECT_EQ(Engine::Shader::GetGlobalTexture(CamerasEffectsManager::BluredTextureName), nullptr);
    // Quality 100 (Mesa draws half-float targets): a glow beside the disc, the copy published.
    Device::SetDynamicQuality(100);
    Frame();
    Frame();
    ASSERT_TRUE(manager->isVisualEffectsActiveHDR);
    EXPECT_GT(ScreenAt(cx, cy), 0.9f);
    EXPECT_GT(ScreenAt(out, cy), plain + 0.05f) << "the glow";
    auto* blurred = dynamic_cast<Engine::RenderTexture*>(Engine::Shader::GetGlobalTexture(CamerasEffectsManager::BluredTextureName));
    ASSERT_NE(blurred, nullptr);
    // Quality 4: blur only, no glow.
    Device::SetDynamicQuality(4);
    Frame();
    Frame();
    ASSERT_TRUE(manager->isVisualEffectsActiveBlur);
    EXPECT_LT(ScreenAt(out, cy), 0.02f);
    EXPECT_NE(Engine::Shader::GetGlobalTexture(CamerasEffectsManager::BluredTextureName), nullptr);
}

TEST_F(CamerasEffectsManagerTest, TheBlurRunsOnlyForAReaderAndTheScreenIsTheSameEitherWay) {
    const int cx = W / 2, cy = H / 2;
    // The largest difference along the row through the disc between the published copy and the
    // screen: none while the copy is the sharp picture, much at the disc's edges once blurred.
    auto copyOffScreen = [&](const std::vector<Engine::Color>& screen) {
        auto* copy = dynamic_cast<Engine::RenderTexture*>(Engine::Shader::GetGlobalTexture(CamerasEffectsManager::BluredTextureName));
        if (copy == nullptr) return -1.0f;
        float worst = 0;
        for (int x = 0; x < W; ++x) {
            const Engine::Color a = copy->GetPixel(x, cy), b = screen[static_cast<size_t>(cy) * W + static_cast<size_t>(x)];
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
        return worst;
    };
    for (int quality : {100, 4}) {
        SCOPED_TRACE(quality);
        Device::SetDynamicQuality(quality);
        Frame();
        Frame();
        ASSERT_TRUE(manager->IsBlurPublished());
        const auto unread = Engine::ScreenCapture::CaptureScreenshotAsTexture()->GetPixels();
        ASSERT_EQ(unread.size(), static_cast<size_t>(W) * H);
        EXPECT_LT(copyOffScreen(unread), 1.5f / 255) << "no reader: the copy is the sharp picture, unblurred";
        CamerasEffectsManager::AddBlurReader();
        Frame();
        Frame();
        const auto read = Engine::ScreenCapture::CaptureScreenshotAsTexture()->GetPixels();
        ASSERT_EQ(read.size(), unread.size());
        EXPECT_GT(copyOffScreen(read), 0.1f) << "a reader gets the blurred copy";
        float worst = 0;
        for (size_t i = 0; i < read.size(); ++i)
            worst = std::max({worst, std::abs(read[i].r - unread[i].r), std::abs(read[i].g - unread[i].g),
                              std::abs(read[i].b - unread[i].b)});
        EXPECT_LT(worst, 1.0f / 255) << "the screen is the same with and without the blur pass";
        EXPECT_GT(read[static_cast<size_t>(cy) * W + cx].r, 0.9f) << "and it shows the disc";
        CamerasEffectsManager::RemoveBlurReader();
    }
}

TEST_F(CamerasEffectsManagerTest, TheBloomAddedAsThePictureIsToneMappedIsTheBloomsPassThenTheToneMappers) {
    ASSERT_TRUE(manager->canUseBloomEffect && manager->canUseTonemappingEffect);
    // A half-float picture: a dim gradient, a square at 3 (far above the tone mapper's knee) and
    // one just over the bloom's threshold.
    constexpr int S = 96;
    Engine::RenderTexture source(S, S, 0, Engine::RenderTextureFormat::ARGBHalf);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float g = 0.6f * static_cast<float>(x + y) / (2 * S);
            Engine::Color c(g, 0.5f * g, 0.25f, 1);
            if (x >= 20 && x < 32 && y >= 40 && y < 52) c = Engine::Color(3, 2.5f, 1.2f, 1);
            if (x >= 60 && x < 70 && y >= 20 && y < 30) c = Engine::Color(0.95f, 0.93f, 0.2f, 1);
            source.SetPixel(x, y, c);
        }
    BloomEffect& bloom = *manager->bloomEffect;
    TonemappingEffect& tonemapping = *manager->tonemappingEffect;
    auto* halfway = Engine::RenderTexture::GetTemporary(S, S, 0, Engine::RenderTextureFormat::ARGBHalf);
    auto* twoPasses = Engine::RenderTexture::GetTemporary(S, S);
    auto* onePass = Engine::RenderTexture::GetTemporary(S, S);
    auto* unbloomed = Engine::RenderTexture::GetTemporary(S, S);
    bloom.OnRenderImage(&source, halfway);
    tonemapping.OnRenderImage(halfway, twoPasses);
    Engine::RenderTexture* spread = bloom.Spread(source);
    ASSERT_NE(spread, nullptr);
    tonemapping.RenderWithBloom(source, onePass, spread, bloom.intensity);
    Engine::RenderTexture::ReleaseTemporary(spread);
    tonemapping.OnRenderImage(&source, unbloomed);
    float worst = 0, glow = 0;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const Engine::Color a = twoPasses->GetPixel(x, y), b = onePass->GetPixel(x, y), u = unbloomed->GetPixel(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            glow = std::max(glow, a.r - u.r);
        }
    EXPECT_LE(worst, 1.0f / 255 + 1e-4f) << "one pass and two give the same picture to a step of 8 bits";
    EXPECT_GT(glow, 0.05f) << "and the picture has a bloom to compare";
    // The bright square is mapped to white, its surroundings glow.
    EXPECT_GT(onePass->GetPixel(26, 46).r, 0.95f);
    EXPECT_GT(onePass->GetPixel(36, 46).r - unbloomed->GetPixel(36, 46).r, 0.02f);
    for (auto* t : {halfway, twoPasses, onePass, unbloomed}) Engine::RenderTexture::ReleaseTemporary(t);
}

TEST_F(CamerasEffectsManagerTest, TheScreensSamplesFollowTheQualityAndComeBackAtTheEnd) {
    const int before = Engine::RenderPipeline::screenAntiAliasing();
    for (auto [quality, samples] : {std::pair{100, 4}, {7, 2}, {6, 2}, {5, 1}, {0, 1}, {9, 4}}) {
        Device::SetDynamicQuality(quality);
        Frame();
        EXPECT_EQ(Engine::RenderPipeline::screenAntiAliasing(), samples) << quality;
    }
    Device::SetDynamicQuality(3);
    Frame();
    connection.reset();
    Engine::GameObject::DestroyImmediate(&host->gameObject());
    EXPECT_EQ(Engine::RenderPipeline::screenAntiAliasing(), before);
}

}  // namespace
}  // namespace Tarq::Zandrel
