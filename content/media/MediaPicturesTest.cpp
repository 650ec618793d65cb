// What the picture views draw on a 360 x 640 screen, probed in offscreen pictures: a cross-fade
// midway, and the news picture without and with its blurred copy.
#include <gtest/gtest.h>

#include "content/media/AlphaAnimator.h"
#include "content/media/BlurredSequentialView.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture2D.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

const Engine::Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1};

// Left half red, right half blue (or one colour).
TexturePtr Picture(int w, int h, Engine::Color left, Engine::Color right) {
    auto t = std::make_shared<Engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, x < w / 2 ? left : right);
    t->Apply();
    return t;
}

class MediaPicturesTest : public Testing::UiTest {
protected:
    static constexpr int W = 360, H = 640;
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Engine::Screen::SetSize(W, H);
        material = Engine::Resources::Load<Engine::Material>("Materials/SimpleColoredAlpha");
        ASSERT_NE(material, nullptr);
    }
    // The picture area: the top 202 points of the screen.
    template <typename View>
    View& MakeView() {
        View& v = Make<View>("view");
        v.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        v.DesignSize = {W, 202};
        v.scaleMode = ScaleMode::ASPECT_FILL;
        v.sprite1 = &MakeSprite("sprite1", v);
        v.sprite2 = &MakeSprite("sprite2", v);
        return v;
    }
    Sprite& MakeSprite(const std::string& name, Control& parent) {
        Sprite& s = Make<Sprite>(name, &parent);
        s.gameObject().SetLayer(Engine::LayerMask::NameToLayer("UI"));
        s.uv_width = s.uv_height = 1;
        return s;
    }
    const Engine::RenderTexture& Draw(const std::string& name) {
        Engine::RenderPipeline::RenderFrame();
        const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
        Engine::Testing::SavePicture(screen, name);
        return screen;
    }
    // A point given from the top-left corner of the screen.
    static Engine::Color At(const Engine::RenderTexture& screen, int x, int fromTop) {
        return screen.GetPixel(x, H - 1 - fromTop);
    }
    std::shared_ptr<Engine::Material> material;
};

TEST_F(MediaPicturesTest, ACrossFadeMidwayMixesTheTwoPictures) {
    auto& v = MakeView<SequentialView>();
    AlphaAnimator& a = v.gameObject().AddComponent<AlphaAnimator>();
    a.view = &v;
    a.effectTime = 0.5f;
    Frame();
    a.Animate(material, Picture(64, 36, Red, Red));
    Frame();
    const Engine::RenderTexture& before = Draw("media-fade-0");
    EXPECT_GT(At(before, 180, 100).r, 0.95f);
    a.Animate(material, Picture(64, 36, Blue, Blue));
    Frames(2, 0.125);
    // The layout (which colours the meshes) runs before the fades' updates: a frame of no time
    // lays out the alpha reached.
    Frame(0);
    EXPECT_EQ(v.Front()->alpha, 0.5f);
    const Engine::RenderTexture& midway = Draw("media-fade-half");
    const Engine::Color c = At(midway, 180, 100);
    EXPECT_NEAR(c.r, 0.5f, 0.06f);
    EXPECT_NEAR(c.b, 0.5f, 0.06f);
    // Below the picture area: the background.
    EXPECT_LT(At(midway, 180, 300).r + At(midway, 180, 300).b, 0.3f);
    Frames(4, 0.125);
    const Engine::RenderTexture& after = Draw("media-fade-1");
    EXPECT_GT(At(after, 180, 100).b, 0.95f);
    EXPECT_LT(At(after, 180, 100).r, 0.05f);
}

// The news picture at rest shows the sharp edge between its halves (zoomed by 1.1) and no copy;
// with the text pulled up (progress 1) the opaque blurred copy covers it and the edge is soft.
TEST_F(MediaPicturesTest, TheBlurredCopyCoversThePictureOnlyWhenTheTextIsPulledUp) {
    auto& v = MakeView<NewsFeed::BlurredSequentialView>();
    v.blurImageSprite = &MakeSprite("blur", v);
    v.blurImageSprite->transform().SetLocalPosition({0, 0, -0.2f});  // in front of both pictures
    v.blurSize = 0.1f;
    AlphaAnimator& a = v.gameObject().AddComponent<AlphaAnimator>();
    a.view = &v;
    Frame();
    a.Animate(material, Picture(720, 404, Red, Blue));
    Frame();
    EXPECT_FALSE(v.blurImageSprite->gameObject().activeSelf());
    const Engine::RenderTexture& rest = Draw("media-blur-0");
    EXPECT_GT(At(rest, 170, 100).r, 0.95f);
    EXPECT_GT(At(rest, 190, 100).b, 0.95f);
    v.SetModeProgress(1);
    Frame();
    const Engine::RenderTexture& pulled = Draw("media-blur-1");
    const Engine::Color nearEdge = At(pulled, 174, 100);
    EXPECT_GT(nearEdge.b, 0.05f);
    EXPECT_GT(nearEdge.r, 0.3f);
    EXPECT_GT(At(pulled, 20, 100).r, 0.9f);  // far from the edge: still the picture's colour
    EXPECT_GT(At(pulled, 340, 100).b, 0.9f);
}

}  // namespace
}  // namespace Tarq::Interface
