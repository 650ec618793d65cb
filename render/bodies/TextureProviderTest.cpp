#include "render/bodies/TextureProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "render/bodies/testdata/BodiesTestSupport.h"

namespace Tarq::Sky::Bodies {
namespace {

class TextureProviderTest : public Testing::BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        const char* root = std::getenv("ZANDREL_SOURCE_DIR");
        Engine::Resources::SetFolder(std::string(root ? root : ZANDREL_SOURCE_DIR_DEFAULT) +
                                     "/render/bodies/testdata/Resources");
    }
};

// Images 0 (4×4, red), 1 (8×8, green) and 2 (16×16, blue).
TEST_F(TextureProviderTest, TheHighestNumberIsTheFullSizeLevelAndNumberZeroTheSmallest) {
    auto texture = TextureProvider::Instance().GetMipMapedTexture("Textures/Mips/level_");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->height(), 16);
    EXPECT_EQ(texture->filterMode, Engine::FilterMode::Trilinear);
    EXPECT_TRUE(texture->isReadable());
    ASSERT_GE(texture->mipmapCount(), 3);
    EXPECT_EQ(texture->GetPixel(3, 3, 0), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(3, 3, 1), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(texture->GetPixel(3, 3, 2), Engine::Color(1, 0, 0, 1));
    // The sources were released from memory.
    EXPECT_FALSE(Engine::Resources::IsLoaded("Textures/Mips/level_2"));
    EXPECT_EQ(TextureProvider::Instance().gameObject().name(), "[Dispatcher]");
}

// Without image 0 there is nothing to build from: none, whatever higher numbers exist.
TEST_F(TextureProviderTest, WithoutImageZeroThereIsNoTexture) {
    EXPECT_EQ(TextureProvider::Instance().GetMipMapedTexture("Textures/NoZero/level_"), nullptr);
    EXPECT_EQ(TextureProvider::Instance().GetMipMapedTexture("Textures/Nothing/level_"), nullptr);
    EXPECT_EQ(TextureProvider::Instance().getDashTexture(), nullptr);
}

// The packaged dash: four levels, 32 pixels the largest, built once.
TEST_F(TextureProviderTest, TheDashTextureIsBuiltOnceFromThePackagedImages) {
    Engine::Resources::SetFolder("");
    Engine::Texture2D* dash = TextureProvider::Instance().getDashTexture();
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(dash->width(), 32);
    EXPECT_EQ(dash->GetPixel(16, 16, 0).a, 1);  // the dash across the middle
    EXPECT_EQ(dash->GetPixel(16, 2, 0).a, 0);
    EXPECT_EQ(dash->GetPixel(2, 2, 3).a, 1);  // the 4-pixel level
    EXPECT_EQ(TextureProvider::Instance().getDashTexture(), dash);
}

}  // namespace
}  // namespace Tarq::Sky::Bodies
