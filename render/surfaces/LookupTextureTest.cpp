/*
 * Checks the lookup textures by reading pixels back from a gradient whose colours are easy to
 * predict. One test covers row sampling and reuse of a fitting texture, the other replacement of a
 * wrong-sized one and the white last row.
 */
#include "render/surfaces/LookupTexture.h"

#include <gtest/gtest.h>

namespace Tarq::Sky {
namespace {

// Red equals the sampled position, so a pixel's red channel shows directly where its row sampled
// the gradient.
Engine::Gradient BlackToRed() {
    Engine::Gradient g;
    g.SetKeys({{Engine::Color(0, 0, 0, 1), 0}, {Engine::Color(1, 0, 0, 1), 1}}, {{1, 0}, {1, 1}});
    return g;
}

TEST(LookupTextureTest, RowsSampleTheGradientBelowOne) {
    std::unique_ptr<Engine::Texture2D> lut;
    LookupTexture::Regenerate(lut, BlackToRed(), false);
    ASSERT_NE(lut, nullptr);
    EXPECT_EQ(lut->width(), 1);
    EXPECT_EQ(lut->height(), 64);
    EXPECT_EQ(lut->wrapMode, Engine::TextureWrapMode::Clamp);
    EXPECT_NEAR(lut->GetPixel(0, 0).r, 0, 1.0 / 255);
    // Row 32 samples 32/64 = 0.5; the tolerance is one step of an 8-bit channel.
    EXPECT_NEAR(lut->GetPixel(0, 32).r, 0.5, 1.0 / 255);
    EXPECT_NEAR(lut->GetPixel(0, 63).r, 63.0 / 64, 1.0 / 255);
    // A texture of the right size is filled again in place.
    Engine::Texture2D* kept = lut.get();
    LookupTexture::Regenerate(lut, BlackToRed(), true);
    EXPECT_EQ(lut.get(), kept);
}

TEST(LookupTextureTest, TheShadowLookupEndsInOpaqueWhite) {
    // Starting at 4 x 4 forces the path that makes a new texture.
    std::unique_ptr<Engine::Texture2D> lut = std::make_unique<Engine::Texture2D>(4, 4);
    LookupTexture::Regenerate(lut, BlackToRed(), true);
    EXPECT_EQ(lut->height(), 64);
    const Engine::Color top = lut->GetPixel(0, 63);
    EXPECT_FLOAT_EQ(top.r, 1);
    EXPECT_FLOAT_EQ(top.g, 1);
    EXPECT_FLOAT_EQ(top.b, 1);
    EXPECT_FLOAT_EQ(top.a, 1);
    // Green is zero throughout the gradient, so this shows that the white stops at row 63.
    EXPECT_NEAR(lut->GetPixel(0, 62).g, 0, 1.0 / 255);
}

}  // namespace
}  // namespace Tarq::Sky
