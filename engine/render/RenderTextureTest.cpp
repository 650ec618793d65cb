#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"

using Engine::Color;
using Engine::Rect;
using Engine::RenderTexture;
using Engine::RenderTextureFormat;

TEST(RenderTexture, FormatsKeepTheirChannelsAndPrecision) {
    RenderTexture rgba(1, 1, RenderTextureFormat::ARGB32);
    rgba.SetPixel(0, 0, Color(0.5f, 0.25f, 1.5f, 0.1f));
    EXPECT_EQ(rgba.GetPixel(0, 0), Color(128.0f / 255, 64.0f / 255, 1, 26.0f / 255));
    RenderTexture red(1, 1, RenderTextureFormat::R8);
    red.SetPixel(0, 0, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(red.GetPixel(0, 0), Color(128.0f / 255, 0, 0, 1));
    RenderTexture rgb565(1, 1, RenderTextureFormat::RGB565);
    rgb565.SetPixel(0, 0, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(rgb565.GetPixel(0, 0), Color(16.0f / 31, 32.0f / 63, 16.0f / 31, 1));
    RenderTexture hdr(1, 1, RenderTextureFormat::ARGBFloat);
    hdr.SetPixel(0, 0, Color(2.5f, -1, 0.123f, 0.5f));
    EXPECT_EQ(hdr.GetPixel(0, 0), Color(2.5f, -1, 0.123f, 0.5f));
    EXPECT_FALSE(RenderTexture::SupportsRenderTextureFormat(RenderTextureFormat::Depth));
    EXPECT_TRUE(RenderTexture::SupportsRenderTextureFormat(RenderTextureFormat::RGHalf));
    EXPECT_STREQ(Engine::ToString(RenderTextureFormat::ARGBHalf), "ARGBHalf");
}

TEST(RenderTexture, TemporariesAreCountedAndReused) {
    int before = RenderTexture::TemporaryCount();
    RenderTexture* a = RenderTexture::GetTemporary(4, 4);
    RenderTexture::SetActive(a);
    EXPECT_EQ(RenderTexture::TemporaryCount(), before + 1);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::active(), nullptr);  // a released target is no longer drawn to
    EXPECT_EQ(RenderTexture::TemporaryCount(), before);
    EXPECT_EQ(RenderTexture::GetTemporary(4, 4), a);
    RenderTexture::ReleaseTemporary(a);
}

TEST(Graphics, DrawTextureUsesTopDownScreenRectsAndUpwardTextureCoordinates) {
    // Source: bottom row red, green; top row blue, white.
    RenderTexture source(2, 2, RenderTextureFormat::ARGBFloat);
    source.filterMode = Engine::FilterMode::Point;
    source.SetPixel(0, 0, Color(1, 0, 0, 1));
    source.SetPixel(1, 0, Color(0, 1, 0, 1));
    source.SetPixel(0, 1, Color(0, 0, 1, 1));
    source.SetPixel(1, 1, Color(1, 1, 1, 1));
    RenderTexture target(4, 4, RenderTextureFormat::ARGBFloat);
    RenderTexture::SetActive(&target);
    Engine::Graphics::DrawTexture(Rect(0, 0, 2, 2), source, Rect(0, 0, 1, 1), nullptr);
    RenderTexture::SetActive(nullptr);
    // The screen rectangle's top-left is the target's top-left; the texture keeps its way up.
    EXPECT_EQ(target.GetPixel(0, 3), Color(0, 0, 1, 1));
    EXPECT_EQ(target.GetPixel(1, 3), Color(1, 1, 1, 1));
    EXPECT_EQ(target.GetPixel(0, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(target.GetPixel(1, 2), Color(0, 1, 0, 1));
    EXPECT_EQ(target.GetPixel(2, 2), Color(0, 0, 0, 0));
    EXPECT_EQ(target.GetPixel(0, 1), Color(0, 0, 0, 0));

    // A whole blit resamples.
    RenderTexture small(1, 1, RenderTextureFormat::ARGBFloat);
    source.filterMode = Engine::FilterMode::Bilinear;
    Engine::Graphics::Blit(source, &small);
    EXPECT_EQ(small.GetPixel(0, 0), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(RenderTexture, PixelsWrittenOnTheCpuSurviveTheTripThroughTheGpu) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    const Color colors[3] = {Color(0.25f, 0.5f, 0.75f, 1), Color(1, 0, 0.5f, 0.2f), Color(0.1f, 0.9f, 0.3f, 0.6f)};
    for (auto format : {RenderTextureFormat::ARGB32, RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGBFloat,
                        RenderTextureFormat::RGB565, RenderTextureFormat::R8, RenderTextureFormat::RGHalf,
                        RenderTextureFormat::ARGB2101010}) {
        RenderTexture source(3, 1, format), copy(3, 1, format);
        source.filterMode = Engine::FilterMode::Point;
        for (int x = 0; x < 3; ++x) source.SetPixel(x, 0, colors[x]);
        Engine::Graphics::Blit(source, &copy);  // up to the GPU, drawn, read back
        for (int x = 0; x < 3; ++x) {
            Color want = source.GetPixel(x, 0), got = copy.GetPixel(x, 0);
            EXPECT_NEAR(got.r, want.r, 1e-3) << Engine::ToString(format) << " " << x;
            EXPECT_NEAR(got.g, want.g, 1e-3) << Engine::ToString(format) << " " << x;
            EXPECT_NEAR(got.b, want.b, 1e-3) << Engine::ToString(format) << " " << x;
            EXPECT_NEAR(got.a, want.a, 1e-3) << Engine::ToString(format) << " " << x;
        }
    }
    // Drawn on the GPU and cleared there, then written on the CPU: the last writer wins.
    RenderTexture t(2, 2);
    t.Create();
    t.Clear(Color(0, 1, 0, 1));
    t.SetPixel(1, 1, Color(1, 0, 0, 1));
    RenderTexture out(2, 2);
    Engine::Graphics::Blit(t, &out);
    EXPECT_EQ(out.GetPixel(0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(out.GetPixel(1, 1), Color(1, 0, 0, 1));
}

TEST(RenderTexture, PixelsReadOneByOneFromTheGpuMatchAWholeReadInEveryFormat) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    constexpr int W = 16, H = 16;  // more pixels than are read one at a time before a whole read
    for (auto format : {RenderTextureFormat::ARGB32, RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGBFloat,
                        RenderTextureFormat::RGB565, RenderTextureFormat::R8, RenderTextureFormat::ARGB2101010}) {
        RenderTexture source(W, H, RenderTextureFormat::ARGBFloat), a(W, H, format), b(W, H, format);
        source.filterMode = Engine::FilterMode::Point;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) source.SetPixel(x, y, Color(x / 15.0f, y / 15.0f, (x ^ y) / 15.0f, 0.3f + x / 40.0f));
        Engine::Graphics::Blit(source, &a);
        Engine::Graphics::Blit(source, &b);
        // a is read from its first pixel on and b from its last: every pixel is read singly in
        // one of them and from a whole read in the other.
        std::vector<Color> fromA, fromB(W * H);
        for (int i = 0; i < W * H; ++i) fromA.push_back(a.GetPixel(i % W, i / W));
        for (int i = W * H - 1; i >= 0; --i) fromB[static_cast<size_t>(i)] = b.GetPixel(i % W, i / W);
        for (int i = 0; i < W * H; ++i) {
            ASSERT_EQ(fromA[static_cast<size_t>(i)], fromB[static_cast<size_t>(i)]) << Engine::ToString(format) << " " << i;
            EXPECT_NEAR(fromA[static_cast<size_t>(i)].r, source.GetPixel(i % W, i / W).r, 0.02f) << Engine::ToString(format);
        }
        // Outside reads clamp; a new drawing is read again, not the copy of the old one.
        EXPECT_EQ(a.GetPixel(-3, 99), fromA[(H - 1) * W]);
        a.Clear(Color(1, 1, 0, 1));
        EXPECT_EQ(a.GetPixel(5, 5), a.GetPixel(6, 6));
        EXPECT_EQ(a.GetPixel(5, 5).r, 1.0f) << Engine::ToString(format);
        EXPECT_EQ(a.GetPixel(5, 5).b, 0.0f) << Engine::ToString(format);
    }
}
