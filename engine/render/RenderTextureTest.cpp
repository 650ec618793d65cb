#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"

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
