/*
 * Checks the blur and its drawing helpers by reading back what they produce: the active render
 * target, recorded quads, material vectors and pixels. The blur tests share one input, a picture
 * with a hard black-to-white edge, because on flat colour a blur would change nothing. They use
 * the default blurSize 3 and downsample 2, from which the expected buffer sizes and padding
 * follow.
 */
#include "framework/BlurManager.h"

#include <gtest/gtest.h>

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "framework/ActiveRenderTexture.h"
#include "framework/BluredInterfaceDynamicObject.h"
#include "framework/GLExt.h"

using Engine::Color;
using Engine::Rect;
using Engine::RenderTexture;
using Tarq::ActiveRenderTexture;
using Tarq::BlurManager;

TEST(ActiveRenderTexture, SetAndResetRestoreTheEarlierTarget) {
    RenderTexture a(2, 2), b(2, 2), c(2, 2);
    RenderTexture::SetActive(&a);
    ActiveRenderTexture::Reset();  // empty stack: nothing changes
    EXPECT_EQ(RenderTexture::active(), &a);
    ActiveRenderTexture::Set(&b);
    ActiveRenderTexture::Set(&c);
    EXPECT_EQ(RenderTexture::active(), &c);
    ActiveRenderTexture::Reset();
    EXPECT_EQ(RenderTexture::active(), &b);
    ActiveRenderTexture::Reset();
    EXPECT_EQ(RenderTexture::active(), &a);
    EXPECT_EQ(ActiveRenderTexture::Depth(), 0u);
    // The active target is static state that outlives the test, while a, b and c are destroyed
    // here, so the pointer has to be cleared.
    RenderTexture::SetActive(nullptr);
}

TEST(GLExt, QuadVertexOrderAndMesh) {
    // Earlier draws may have left quads in the record, which would upset the count of two below.
    Engine::GL::ClearRecord();
    Tarq::GLExt::DrawQuad(Rect(0.1f, 0.2f, 0.5f, 0.25f), Rect(10, 20, 30, 40));
    Tarq::GLExt::DrawQuad(Rect(0, 0, 1, 1), Rect(0.5f, 0.5f, 0.5f, 0.5f), Rect(0, 0, 2, 2));
    const auto& quads = Engine::GL::Recorded();
    ASSERT_EQ(quads.size(), 2u);
    ASSERT_EQ(quads[0].vertices.size(), 4u);
    EXPECT_EQ(quads[0].mode, Engine::GL::QUADS);
    // The first argument of DrawQuad gives the texture rectangle, the second the position. x runs
    // from 10 to 10 + 30 = 40 and y from 20 to 20 + 40 = 60; u runs from 0.1 to 0.6 and v from 0.2
    // to 0.45. The corners start at the left with the larger y, go right, and come back along the
    // smaller y.
    const float expected[4][5] = {{10, 60, 0.1f, 0.45f, 0.2f},
                                  {40, 60, 0.6f, 0.45f, 0.2f},
                                  {40, 20, 0.6f, 0.2f, 0.2f},
                                  {10, 20, 0.1f, 0.2f, 0.2f}};
    for (int i = 0; i < 4; ++i) {
        const auto& v = quads[0].vertices[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(v.position.x, expected[i][0]);
        EXPECT_FLOAT_EQ(v.position.y, expected[i][1]);
        EXPECT_FLOAT_EQ(v.position.z, 0.1f);
        EXPECT_FLOAT_EQ(v.uv0.x, expected[i][2]);
        EXPECT_FLOAT_EQ(v.uv0.y, expected[i][3]);
    }
    // The second unit carries its own rectangle.
    EXPECT_FLOAT_EQ(quads[1].vertices[0].uv1.x, 0.5f);
    // Vertex 0 is the left corner at the larger y, so its second coordinate pair is (0.5, 0.5 +
    // 0.5).
    EXPECT_FLOAT_EQ(quads[1].vertices[0].uv1.y, 1.0f);
    EXPECT_FLOAT_EQ(quads[1].vertices[2].uv0.x, 1.0f);

    auto mesh = Tarq::GLExt::CreateIdentityQuadMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[3], Engine::Vector3(1, 1, 0.1f));
    EXPECT_EQ(mesh.uv[1], Engine::Vector2(0, 1));
    // The two triangles share the diagonal between vertices 1 and 2, so this index order and the
    // vertex order above depend on each other.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 1, 3}));
}

TEST(BluredInterfaceDynamicObject, ViewportIsClippedOneSideAtATime) {
    struct Case {
        Rect in, out;
    };
    // The first case loses the 0.25 left of zero: width 1 becomes 0.75 and x becomes 0. The second
    // reaches 1.5 on both axes and is cut back by 0.5. In the third only y is out of range, so x
    // and width must come through unchanged.
    const Case cases[] = {{{-0.25f, 0, 1, 1}, {0, 0, 0.75f, 1}},
                          {{0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
                          {{0.1f, -0.5f, 0.5f, 1}, {0.1f, 0, 0.5f, 0.5f}}};
    for (const auto& c : cases) {
        Engine::Material material(nullptr);
        Tarq::BluredInterfaceDynamicObject object(&material);
        object.OnWillRenderObject(c.in);
        auto v = material.GetVector("_ViewPort");
        EXPECT_FLOAT_EQ(v.x, c.out.x);
        EXPECT_FLOAT_EQ(v.y, c.out.y);
        EXPECT_FLOAT_EQ(v.z, c.out.width);
        EXPECT_FLOAT_EQ(v.w, c.out.height);
    }
    Tarq::CameraViewPortFix fix(Rect(0, 10, 300, 200));
    fix.OnPreRender();
    EXPECT_EQ(Engine::GL::viewport(), Rect(0, 10, 300, 200));
}

namespace {

// A picture with a sharp vertical edge: black left half, white right half.
RenderTexture MakeEdgePicture(int w, int h) {
    RenderTexture picture(w, h, Engine::RenderTextureFormat::ARGBFloat);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.SetPixel(x, y, x < w / 2 ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1));
    // For width 64, columns 0 to 31 are black and 32 to 63 white.
    return picture;
}

}  // namespace

TEST(BlurManager, BufferSizeIncludesThePaddingAndDownsampling) {
    // The padding is 2 * 3 on each side, 12 in all: (100 + 12) / 2 = 56.
    EXPECT_EQ(BlurManager::BufferSize(100, 3, 2), 56);
    EXPECT_EQ(BlurManager::BufferSize(101, 3, 2), 57);  // 56.5 rounds up
    EXPECT_EQ(BlurManager::BufferSize(10, 3, 4), 6);  // 5.5 rounds up
}

TEST(BlurManager, BeginAndEndFollowTheRectangles) {
    RenderTexture picture = MakeEdgePicture(8, 8);
    BlurManager manager(&picture);
    manager.SetBluredRects({{0, 0, 4, 4}});
    // Nothing is subscribed to onBeginBlur, so the manager sets the flag itself.
    EXPECT_TRUE(manager.begin);
    manager.busy = true;
    manager.SetBluredRects({});
    EXPECT_EQ(manager.bluredRects().size(), 1u);  // ignored while busy
    manager.busy = false;

    // With handlers, they decide when blurring ends.
    int ended = 0;
    auto c = manager.onEndBlur.Subscribe([&](BlurManager* who) {
        ++ended;
        EXPECT_EQ(who, &manager);
    });
    manager.SetBluredRects({});
    EXPECT_EQ(ended, 1);
    // The handler only counts and leaves begin alone, so blurring stays on although the list is
    // empty.
    EXPECT_TRUE(manager.begin);
    c.reset();
    // begin is still true, so this call starts nothing. It fills the list again, and the empty
    // list after it then clears the flag, since the subscription has been dropped.
    manager.SetBluredRects({{0, 0, 4, 4}});
    manager.SetBluredRects({});
    EXPECT_FALSE(manager.begin);
}

TEST(BlurManager, BlursOnlyInsideTheRectangleAndReleasesItsBuffers) {
    const int W = 64, H = 32;
    RenderTexture picture = MakeEdgePicture(W, H);
    RenderTexture target(W, H, Engine::RenderTextureFormat::ARGBFloat);
    // The count covers all temporary textures, not only this manager's, so the checks compare
    // against its value at the start.
    int before = RenderTexture::TemporaryCount();
    for (auto type : {Tarq::BlurType::SgxGauss, Tarq::BlurType::StandardGauss, Tarq::BlurType::SimpleBlur}) {
        // A new manager for each type starts without a held buffer, so one type's result cannot be
        // mistaken for another's.
        BlurManager manager(&picture);
        manager.blurType = type;
        manager.SetBluredRects({{16, 8, 32, 16, 1}});
        manager.OnPostRender(&target);
        ASSERT_NE(manager.buffer(), nullptr);
        // (32 + 12) / 2 = 22 wide and (16 + 12) / 2 = 14 high.
        EXPECT_EQ(manager.buffer()->width(), BlurManager::BufferSize(32, 3, 2));
        EXPECT_EQ(manager.buffer()->height(), BlurManager::BufferSize(16, 3, 2));
        // One buffer is held between frames.
        EXPECT_EQ(RenderTexture::TemporaryCount(), before + 1);
        // Outside the rectangle the picture is copied as it was; at the edge inside it is soft.
        EXPECT_EQ(target.GetPixel(2, 2), Color(0, 0, 0, 1));
        EXPECT_EQ(target.GetPixel(60, 2), Color(1, 1, 1, 1));
        Color atEdge = target.GetPixel(W / 2, H / 2);  // row 16 from the bottom lies inside
        EXPECT_GT(atEdge.r, 0.15f);
        EXPECT_LT(atEdge.r, 0.85f);
        // Across the edge the blurred row rises from dark to light: never falling, and
        // strictly near the edge (farther out the 8-bit buffers may already read 0 or 1).
        float previous = -1;
        // The samples stay inside the rectangle, which spans columns 16 to 47; the edge lies
        // between columns 31 and 32. Only the samples at 26, 30, 34 and 38 must rise strictly.
        for (int x = 18; x <= 46; x += 4) {
            float r = target.GetPixel(x, H / 2).r;
            if (x >= 26 && x <= 38) EXPECT_GT(r, previous) << x;
            else EXPECT_GE(r, previous) << x;
            previous = r;
        }
        EXPECT_LT(target.GetPixel(18, H / 2).r, 0.25f);
        EXPECT_GT(target.GetPixel(46, H / 2).r, 0.75f);
        // Blurring ends: the next frame gives the buffer back.
        manager.SetBluredRects({});
        // The empty list has cleared begin, as no end handler is subscribed, so this call takes
        // the early path that releases the buffer and sets needRedraw.
        manager.OnPostRender(&target);
        EXPECT_EQ(manager.buffer(), nullptr);
        EXPECT_TRUE(manager.needRedraw);
        EXPECT_EQ(RenderTexture::TemporaryCount(), before);
    }
}

TEST(BlurManager, IntensityBlendsTheBlurOverThePicture) {
    const int W = 64, H = 32;
    RenderTexture picture = MakeEdgePicture(W, H);
    // Float targets keep the exact blend. An 8-bit target could round by up to about 0.002, far
    // more than the 1e-5 allowed below.
    RenderTexture full(W, H, Engine::RenderTextureFormat::ARGBFloat);
    RenderTexture half(W, H, Engine::RenderTextureFormat::ARGBFloat);
    BlurManager a(&picture), b(&picture);
    a.SetBluredRects({{16, 8, 32, 16, 1}});
    b.SetBluredRects({{16, 8, 32, 16, 0.5f}});
    a.OnPostRender(&full);
    b.OnPostRender(&half);
    // Column 31 is the last black one, right beside the edge, where the blur differs clearly from
    // the picture. Away from the edge both would be nearly equal and the check would prove little.
    Color sharp = picture.GetPixel(W / 2 - 1, H / 2);
    Color blurred = full.GetPixel(W / 2 - 1, H / 2);
    Color mixed = half.GetPixel(W / 2 - 1, H / 2);
    // Intensity becomes the alpha of the blend, so 0.5 must give the mean of the sharp and the
    // blurred value.
    EXPECT_NEAR(mixed.r, (sharp.r + blurred.r) / 2, 1e-5);
}
