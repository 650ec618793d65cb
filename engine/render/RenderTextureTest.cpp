#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"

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

namespace {

// A white wedge over black: below the line from the bottom-left corner to (width, 0.6 height), a
// slope that leaves every pixel along it a different share of the wedge.
void DrawWedge(RenderTexture& target) {
    RenderTexture::SetActive(&target);
    Engine::GL::PushMatrix();
    Engine::GL::LoadPixelMatrix();
    const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
    Engine::GL::Begin(Engine::GL::TRIANGLES);
    Engine::GL::Color(Color(1, 1, 1, 1));
    Engine::GL::Vertex3(0, 0, 0);
    Engine::GL::Vertex3(w, 0.6f * h, 0);
    Engine::GL::Vertex3(w, 0, 0);
    Engine::GL::End();
    Engine::GL::PopMatrix();
    RenderTexture::SetActive(nullptr);
}

// How far the pixel centre (x, y) lies from the wedge's slanted edge, in pixels.
float FromEdge(const RenderTexture& t, int x, int y) {
    const float w = static_cast<float>(t.width()), h = 0.6f * static_cast<float>(t.height());
    return std::abs(h * (static_cast<float>(x) + 0.5f) - w * (static_cast<float>(y) + 0.5f)) / std::hypot(w, h);
}

struct EdgeCount {
    int partial = 0;      // pixels strictly between black and white
    int partialFar = 0;   // of them, more than a pixel from the edge
    int wrongSide = 0;    // pixels away from the edge of the wrong colour
};

EdgeCount CountEdge(const RenderTexture& t) {
    EdgeCount n;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float v = t.GetPixel(x, y).r;
            const float d = FromEdge(t, x, y);
            const bool below = 0.6f * static_cast<float>(t.height()) * (static_cast<float>(x) + 0.5f) >
                               static_cast<float>(t.width()) * (static_cast<float>(y) + 0.5f);
            if (v > 0.02f && v < 0.98f) {
                ++n.partial;
                if (d > 1) ++n.partialFar;
            } else if (d > 1 && (v > 0.5f) != below) {
                ++n.wrongSide;
            }
        }
    return n;
}

}  // namespace

TEST(RenderTexture, AnAntiAliasedTargetSmoothsEdgesAndKeepsTheRestPure) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    for (int samples : {1, 4}) {
        RenderTexture t(64, 64, 24, RenderTextureFormat::ARGB32);
        t.SetAntiAliasing(samples);
        EXPECT_EQ(t.antiAliasing(), samples);
        t.Clear(Color(0, 0, 0, 1));
        DrawWedge(t);
        const EdgeCount n = CountEdge(t);
        EXPECT_EQ(n.partialFar, 0) << samples;
        EXPECT_EQ(n.wrongSide, 0) << samples;
        if (samples == 1) {
            EXPECT_EQ(n.partial, 0) << "one sample a pixel: black or white only";
        } else {
            // The edge crosses some 64 columns; most of its pixels are partly covered.
            EXPECT_GT(n.partial, 25);
        }
    }
    // Counts round down to 1, 2, 4 or 8; a created target keeps its own.
    RenderTexture t(4, 4);
    t.SetAntiAliasing(5);
    EXPECT_EQ(t.antiAliasing(), 4);
    t.SetAntiAliasing(100);
    EXPECT_EQ(t.antiAliasing(), 8);
    t.Create();
    t.SetAntiAliasing(1);
    EXPECT_EQ(t.antiAliasing(), 8);
    t.Release();
    t.SetAntiAliasing(1);
    EXPECT_EQ(t.antiAliasing(), 1);
}

TEST(RenderTexture, AnAntiAliasedTargetKeepsCpuPixelsThatAreDrawnOver) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    RenderTexture t(64, 64, 24, RenderTextureFormat::ARGB32);
    t.SetAntiAliasing(4);
    t.Clear(Color(0, 0, 0, 1));
    DrawWedge(t);
    // A pixel written on the CPU above the wedge, then the wedge drawn again.
    t.SetPixel(2, 60, Color(0, 1, 0, 1));
    DrawWedge(t);
    EXPECT_EQ(t.GetPixel(2, 60), Color(0, 1, 0, 1));
    EXPECT_EQ(t.GetPixel(60, 2), Color(1, 1, 1, 1));
    EXPECT_EQ(CountEdge(t).wrongSide, 0);
    // The first wedge's smoothed edge is kept under the second, drawn one sample a pixel.
    EXPECT_GT(CountEdge(t).partial, 25);
    // A clear of the whole target smooths again.
    t.Clear(Color(0, 0, 0, 1));
    DrawWedge(t);
    EXPECT_EQ(t.GetPixel(2, 60), Color(0, 0, 0, 1));
    EXPECT_GT(CountEdge(t).partial, 25);
}

TEST(RenderTexture, WhatIsReadSampledOrCopiedFromAnAntiAliasedTargetIsTheLatestDraw) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    RenderTexture t(64, 64, 24, RenderTextureFormat::ARGB32);
    t.SetAntiAliasing(4);
    t.Clear(Color(0, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(60, 2), Color(0, 0, 0, 1));
    DrawWedge(t);
    EXPECT_EQ(t.GetPixel(60, 2), Color(1, 1, 1, 1)) << "read back after the draw";
    // Drawn again after a read: the next read, a copy and a blit (sampling it) all see it.
    RenderTexture::SetActive(&t);
    Engine::GL::PushMatrix();
    Engine::GL::LoadPixelMatrix();
    Engine::GL::Begin(Engine::GL::TRIANGLES);
    Engine::GL::Color(Color(0, 0, 1, 1));
    Engine::GL::Vertex3(0, 40, 0);
    Engine::GL::Vertex3(0, 64, 0);
    Engine::GL::Vertex3(24, 64, 0);
    Engine::GL::End();
    Engine::GL::PopMatrix();
    RenderTexture::SetActive(nullptr);
    RenderTexture blitted(64, 64, RenderTextureFormat::ARGB32);
    Engine::Graphics::Blit(t, &blitted);
    EXPECT_EQ(blitted.GetPixel(2, 62), Color(0, 0, 1, 1));
    EXPECT_EQ(blitted.GetPixel(60, 2), Color(1, 1, 1, 1));
    const RenderTexture copy(t);
    EXPECT_EQ(copy.GetPixel(2, 62), Color(0, 0, 1, 1));
    EXPECT_EQ(t.GetPixel(2, 62), Color(0, 0, 1, 1));
    EXPECT_GT(CountEdge(blitted).partial, 25) << "the copy keeps the smoothing";
}

TEST(RenderTexture, TheScreenIsAntiAliasedUnlessToldOtherwise) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    for (int samples : {4, 1}) {
        if (samples != 4) Engine::RenderPipeline::SetScreenAntiAliasing(samples);
        RenderTexture& screen = Engine::RenderPipeline::screen();
        EXPECT_EQ(screen.antiAliasing(), samples);
        Engine::RenderPipeline::RenderFrame();  // cleared whole, as each frame
        DrawWedge(screen);
        const EdgeCount n = CountEdge(screen);
        EXPECT_EQ(n.partialFar, 0) << samples;
        if (samples == 4) EXPECT_GT(n.partial, 25);
        else EXPECT_EQ(n.partial, 0);
    }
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
