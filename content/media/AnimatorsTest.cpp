// The animators and the sequential views: the cross-fade's order and reports, the single-sprite
// swap, and the blurred copy of the news picture.
#include <gtest/gtest.h>

#include "content/media/AlphaAnimator.h"
#include "content/media/BlurredSequentialView.h"
#include "content/media/SimpleAnimator.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

// Each call makes a new object, so two pictures of equal size and colour still differ by pointer,
// which Listen and the optionalTexture checks rely on.
TexturePtr Picture(int w, int h, Engine::Color c = {1, 0, 0, 1}) {
    auto t = std::make_shared<Engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
}

// Shared by the animator tests and, through a derived fixture, the blur tests. Reports go into
// events in the order they are raised, so comparing one vector checks both what was reported and
// when. The connections vector keeps what Subscribe returns until the test ends or clears it.
class AnimatorsTest : public Testing::UiTest {
protected:
    std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>("Unlit/Transparent");
    std::vector<std::string> events;
    std::vector<Engine::Connection> connections;

    // Both handlers hold their own copy of names, so the caller may pass a temporary map. A
    // texture that is not in the map makes names.at throw, so an unexpected report cannot go
    // unnoticed.
    void Listen(IAnimator& a, const std::map<const Engine::Texture*, std::string>& names) {
        connections.push_back(a.PictureHid().Subscribe([this, names](TexturePtr t) { events.push_back("hid " + names.at(t.get())); }));
        connections.push_back(
            a.PictureReady().Subscribe([this, names](TexturePtr t) { events.push_back("ready " + names.at(t.get())); }));
    }
    // Wires two child sprites to a view of the given type; the blur tests use it with the derived
    // view and then add their third sprite.
    template <typename View = SequentialView>
    View& MakeView(Engine::Vector2 size = {200, 100}) {
        View& v = Make<View>("view");
        v.DesignSize = size;
        v.scaleMode = ScaleMode::ASPECT_FILL;
        v.sprite1 = &Make<Sprite>("sprite1", &v);
        v.sprite2 = &Make<Sprite>("sprite2", &v);
        for (SpriteBase* s : {v.sprite1, v.sprite2}) s->uv_width = s->uv_height = 1;
        return v;
    }
    AlphaAnimator& MakeAnimator(SequentialView& v) {
        AlphaAnimator& a = v.gameObject().AddComponent<AlphaAnimator>();
        // Set before the first frame, because AlphaAnimator::Start connects the size report only
        // when it finds a view.
        a.view = &v;
        a.effectTime = 0.5f;
        return a;
    }
};

TEST_F(AnimatorsTest, TheFirstPictureAppearsAtOnceAndOnlyIsReported) {
    SequentialView& v = MakeView();
    AlphaAnimator& a = MakeAnimator(v);
    auto first = Picture(4, 2);
    Listen(a, {{first.get(), "first"}});
    Frame();
    a.Animate(material, first);
    // With nothing to replace the fade has length 0, so FadeEnded has already run when Animate
    // returns; no frame passes before these checks.
    EXPECT_FALSE(a.Fading());
    EXPECT_EQ(events, std::vector<std::string>{"ready first"});
    EXPECT_EQ(v.Front()->alpha, 1);
    EXPECT_EQ(v.Back()->alpha, 0);
    EXPECT_EQ(v.Front()->optionalTexture, first);
    Frame();
    EXPECT_TRUE(v.Front()->gameObject().activeSelf());
    EXPECT_FALSE(v.Back()->gameObject().activeSelf());  // transparent and without texture
    // The front is nearer to the viewer.
    EXPECT_LT(v.Front()->transform().localPosition().z, v.Back()->transform().localPosition().z);
}

// Three pictures given during a fade of the first replacement wait in order; each starts on the
// frame after the previous fade ended, and each replaced texture is reported hidden.
TEST_F(AnimatorsTest, PicturesGivenDuringAFadeWaitInOrder) {
    SequentialView& v = MakeView();
    AlphaAnimator& a = MakeAnimator(v);
    auto p0 = Picture(4, 2), p1 = Picture(4, 2), p2 = Picture(4, 2), p3 = Picture(4, 2);
    Listen(a, {{p0.get(), "p0"}, {p1.get(), "p1"}, {p2.get(), "p2"}, {p3.get(), "p3"}});
    Frame();
    a.Animate(material, p0);
    // The first picture ended its fade inside the call, so p1 starts fading at once. Then p2 and
    // p3 find a fade running and are queued, which makes two waiting and not three.
    a.Animate(material, p1);
    ASSERT_TRUE(a.Fading());
    a.Animate(material, p2);
    a.Animate(material, p3);
    EXPECT_EQ(a.Waiting(), 2u);
    Frames(2, 0.1);
    const float midway = v.Front()->alpha;
    EXPECT_NEAR(midway, 0.4f, 1e-4);  // linear: 0.2 of 0.5 s
    EXPECT_EQ(v.Back()->alpha, 1);    // the old picture stays opaque under the new one
    EXPECT_EQ(v.Front()->optionalTexture, p1);
    // Until its end no other picture starts.
    std::vector<int> startFrames;
    const Engine::Texture* front = v.Front()->optionalTexture.get();
    // A start is recognised by the change of the front texture. The limit of 40 frames turns a
    // stuck queue into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 40 && startFrames.size() < 2; ++frame) {
        Frame(0.125);
        if (v.Front()->optionalTexture.get() != front) {
            front = v.Front()->optionalTexture.get();
            startFrames.push_back(frame);
        }
    }
    // Must hold before index 1 is read. The distance is measured from p2's start to p3's, since
    // p1's fade had already run 0.2 s in frames of another length.
    ASSERT_EQ(startFrames.size(), 2u);
    // One second is enough for the 0.5 s fade of p3 to end and be reported.
    Frames(10, 0.1);
    EXPECT_EQ(v.Front()->optionalTexture, p3);
    EXPECT_EQ(v.Front()->alpha, 1);
    EXPECT_EQ(v.Back()->alpha, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"ready p0", "hid p0", "ready p1", "hid p1", "ready p2", "hid p2",
                                                "ready p3"}));
    // A fade of 0.5 s in frames of 0.125 s: four frames to reach 1, the end reported on the
    // next, the waiting picture shown on the one after.
    EXPECT_EQ(startFrames[1] - startFrames[0], 6);
}

// A permission that the test can switch. It starts out refusing, so a test that needs a running
// fade first sets allowed to true.
class Frozen : public AnimationPermission {
public:
    bool allowed = false;
    bool AnimationAllowed() const override { return allowed; }
};

TEST_F(AnimatorsTest, AFrozenFadeKeepsItsAlphaAndItsQueue) {
    SequentialView& v = MakeView();
    AlphaAnimator& a = MakeAnimator(v);
    Frozen& frozen = v.gameObject().AddComponent<Frozen>();
    frozen.allowed = true;
    a.permission = &frozen;
    auto p0 = Picture(4, 2), p1 = Picture(4, 2), p2 = Picture(4, 2);
    Frame();
    a.Animate(material, p0);
    a.Animate(material, p1);
    a.Animate(material, p2);
    // Brings p1 to an alpha of about 0.1 / 0.5 = 0.2, well between 0 and 1, so that the held value
    // can tell a frozen fade from a finished one.
    Frame(0.1);
    frozen.allowed = false;
    const float held = v.Front()->alpha;
    // Two seconds, four times the length of a fade: a fade that still ran would have ended, and p2
    // would have left the queue.
    Frames(20, 0.1);
    EXPECT_EQ(v.Front()->alpha, held);
    EXPECT_EQ(a.Waiting(), 1u);
    frozen.allowed = true;
    // Covers the remaining 0.4 s of p1, the 0.5 s of p2 and the frames between them.
    Frames(20, 0.1);
    EXPECT_EQ(a.Waiting(), 0u);
    EXPECT_EQ(v.Front()->optionalTexture, p2);
}

TEST_F(AnimatorsTest, ResetDuringAFadeReportsNothingAndHidesBoth) {
    SequentialView& v = MakeView();
    AlphaAnimator& a = MakeAnimator(v);
    auto p0 = Picture(4, 2), p1 = Picture(4, 2), p2 = Picture(4, 2);
    Listen(a, {{p0.get(), "p0"}, {p1.get(), "p1"}, {p2.get(), "p2"}});
    Frame();
    a.Animate(material, p0);
    a.Animate(material, p1);
    a.Animate(material, p2);
    Frame(0.1);
    // Drops "ready p0", so that an empty list afterwards shows that neither the reset nor the
    // frames after it reported anything.
    events.clear();
    a.ResetView();
    // Long enough for p1 to finish and p2 to follow, had either survived the reset.
    Frames(20, 0.1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(v.sprite1->alpha, 0);
    EXPECT_EQ(v.sprite2->alpha, 0);
    EXPECT_FALSE(v.sprite1->gameObject().activeSelf());
    EXPECT_FALSE(v.sprite2->gameObject().activeSelf());
    // A picture after the reset is a first one again: no fade.
    a.Animate(material, p2);
    // No "hid" comes first, because ResetView emptied _front and Show therefore has nothing to
    // replace.
    EXPECT_EQ(events, std::vector<std::string>{"ready p2"});
}

TEST_F(AnimatorsTest, TheViewReportsItsSizeThroughTheAnimatorAndRefitsOnProgress) {
    SequentialView& v = MakeView({200, 100});
    AlphaAnimator& a = MakeAnimator(v);
    std::vector<Engine::Vector2> sizes;
    auto c = a.ViewSizeChanged().Subscribe([&](Engine::Vector2 s) { sizes.push_back(s); });
    Frames(2);
    v.DesignSize = {300, 100};
    Frames(2);
    // The number of reports is left open; what counts is that the last one carries the new size.
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), Engine::Vector2(300, 100));
    v.scaleMode = ScaleMode::ASPECT_FILL_TO_FIT;
    a.Animate(material, Picture(300, 300));
    // At progress 0 the 300 by 300 picture fills the view, so its sprite takes the full 300 by
    // 100. At progress 1 it has to fit into the height of 100, which leaves 100 by 100.
    EXPECT_EQ(v.Front()->DesignSize, Engine::Vector2(300, 100));
    v.SetModeProgress(1);
    Frame();
    EXPECT_FALSE(v.NeedScale());
    EXPECT_EQ(v.Front()->DesignSize, Engine::Vector2(100, 100));  // fitted: the whole square
}

TEST_F(AnimatorsTest, TheSimpleAnimatorSwapsAtOnceAndCanKeepItsSizeToItself) {
    // The same steps run with the size report let through and then blocked; the expected results
    // differ in sizeReports alone.
    for (bool block : {false, true}) {
        SCOPED_TRACE(block);
        SimpleAnimator& s = Make<SimpleAnimator>("simple");
        s.DesignSize = {100, 100};
        s.scaleMode = ScaleMode::ASPECT_FIT;
        s.sprite = &Make<Sprite>("sprite", &s);
        s.sprite->uv_width = s.sprite->uv_height = 1;
        s.BlockViewSizeChanged = block;
        int sizeReports = 0;
        auto c = s.ViewSizeChanged().Subscribe([&](Engine::Vector2) { ++sizeReports; });
        events.clear();
        auto p0 = Picture(200, 100), p1 = Picture(100, 200);
        Listen(s, {{p0.get(), "p0"}, {p1.get(), "p1"}});
        Frame();
        EXPECT_FALSE(s.sprite->gameObject().activeSelf());
        s.Animate(material, p0);
        s.Animate(material, p1);
        // Both swaps are complete without a frame in between, and the old picture is reported
        // before the new one, as in the cross-fade.
        EXPECT_EQ(events, (std::vector<std::string>{"ready p0", "hid p0", "ready p1"}));
        Frame();
        EXPECT_TRUE(s.sprite->gameObject().activeSelf());
        // For p1, 100 by 200 in a view of 100 by 100, the scale is min(100 / 100, 100 / 200) =
        // 0.5, hence 50 by 100.
        EXPECT_EQ(s.sprite->DesignSize, Engine::Vector2(50, 100));  // fitted at the layout
        EXPECT_EQ(sizeReports, block ? 0 : 1);
        // Disconnects and switches off this round's animator, so that it adds nothing to the
        // events of the next round.
        connections.clear();
        s.gameObject().SetActive(false);
    }
}

class BlurredViewTest : public AnimatorsTest {
protected:
    void SetUp() override {
        AnimatorsTest::SetUp();
        // The copy is rendered by blits and needs a graphics device. A fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
    NewsFeed::BlurredSequentialView& MakeBlurred() {
        auto& v = MakeView<NewsFeed::BlurredSequentialView>({200, 100});
        // Without this sprite, Scale and ShowInFront would skip the placing of the copy.
        v.blurImageSprite = &Make<Sprite>("blur", &v);
        v.blurImageSprite->uv_width = v.blurImageSprite->uv_height = 1;
        return v;
    }
};

TEST_F(BlurredViewTest, TheCopyIsDownsampledAndAtLeastOnePixel) {
    auto& v = MakeBlurred();
    struct Case {
        int w, h, downsample, cw, ch;
    };
    // The sizes come from integer division: 1024 / 6 = 170 and 512 / 6 = 85. In the second case 5
    // / 6 and 3 / 6 give 0 and are raised to 1; in the third, 12 / 6 = 2 while 4 / 6 is raised to
    // 1.
    for (const Case& c : {Case{1024, 512, 6, 170, 85}, Case{5, 3, 6, 1, 1}, Case{12, 4, 6, 2, 1}}) {
        v.downsample = c.downsample;
        auto copy = v.UpdateBlur(Picture(c.w, c.h).get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->width(), c.cw);
        EXPECT_EQ(copy->height(), c.ch);
    }
    EXPECT_EQ(v.UpdateBlur(nullptr), v.blurTexture);  // no texture: the current copy stays
}

// A picture of a sharp edge: without iterations the copy is only downsampled (the edge stays
// sharp), with them the columns beside the edge mix both colours.
TEST_F(BlurredViewTest, IterationsBlurTheEdgeAndNoneOnlyDownsample) {
    auto& v = MakeBlurred();
    auto edge = std::make_shared<Engine::Texture2D>(120, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) edge->SetPixel(x, y, x < 60 ? Engine::Color(1, 0, 0, 1) : Engine::Color(0, 0, 1, 1));
    edge->Apply();
    v.downsample = 6;
    v.blurSize = 0.1f;
    v.blurIterations = 0;
    auto sharp = v.UpdateBlur(edge.get());
    // The copy is 20 by 10 pixels, so column 9 covers the source columns 54 to 59, all red, and
    // column 10 begins at 60, all blue. The edge falls exactly between them.
    EXPECT_GT(sharp->GetPixel(9, 5).r, 0.95f);
    EXPECT_GT(sharp->GetPixel(10, 5).b, 0.95f);
    // With blurSize 0.1 and 20 columns the horizontal parameter is about 2 in the first iteration
    // and 3 in the second.
    v.blurIterations = 2;
    auto blurred = v.UpdateBlur(edge.get());
    const Engine::Color near = blurred->GetPixel(9, 5);
    EXPECT_GT(near.b, 0.05f);
    // Enough red must remain beside the new blue, which tells a blur from a shifted edge.
    EXPECT_GT(near.r, 0.3f);
    EXPECT_GT(blurred->GetPixel(0, 5).r, 0.9f);  // far from the edge it is still red
}

TEST_F(BlurredViewTest, TheCopyFollowsTheProgressAndTheZoomFallsFromOnePointOne) {
    auto& v = MakeBlurred();
    AlphaAnimator& a = MakeAnimator(v);
    Frame();
    a.Animate(material, Picture(400, 200));
    Frame();
    // The copy already exists but stays inactive, because the progress is still 0.
    EXPECT_FALSE(v.blurImageSprite->gameObject().activeSelf());
    // The picture and the view have the same proportions, so the zoom of 1.1 is all that is left
    // on both axes, and half of the excess, 0.05, is the offset.
    EXPECT_NEAR(v.Front()->uv_size.x, 1.1f, 1e-5);
    EXPECT_NEAR(v.Front()->uv_size.y, 1.1f, 1e-5);
    EXPECT_NEAR(v.Front()->uv_left, 0.05f, 1e-5);
    EXPECT_EQ(v.Front()->DesignSize, Engine::Vector2(200, 100));
    ASSERT_NE(v.blurImageSprite->optionalTexture, nullptr);
    // From 400 / 6, rounded down.
    EXPECT_EQ(v.blurImageSprite->optionalTexture->width(), 66);
    for (float p : {0.5f, 1.0f}) {
        v.SetModeProgress(p);
        Frame();
        EXPECT_TRUE(v.blurImageSprite->gameObject().activeSelf());
        // Scale assigns the progress to alpha unchanged, so exact equality holds here, while the
        // computed zoom needs a tolerance.
        EXPECT_EQ(v.blurImageSprite->alpha, p);
        EXPECT_NEAR(v.Front()->uv_size.x, 1.1f - 0.1f * p, 1e-5);
        EXPECT_EQ(v.blurImageSprite->uv_size, v.Front()->uv_size);
    }
}

}  // namespace
}  // namespace Tarq::Interface
