#include "content/gallery/PictureProvider.h"

#include "content/testing/ContentTest.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "framework/Utils.h"

namespace Tarq::Service::Gallery {
namespace {

MediaItem WithSizes(std::vector<MathLib::Vector2I> sizes) {
    MediaItem item(std::string("picture"));
    item.Sizes = std::move(sizes);
    return item;
}

class PictureProviderTest : public Content::Testing::ContentTest {
protected:
    void TearDown() override {
        Engine::DeviceInfo::Reset();
        Utils::ResetPixelScale();
        ContentTest::TearDown();
    }
    GalleryImageProvider provider;
};

TEST_F(PictureProviderTest, TheFullSizeIsNearestTheScreenWidthAndTheThumbnailTheNarrowest) {
    Engine::Screen::SetSize(1080, 1920);
    auto item = WithSizes({{480, 320}, {1024, 768}, {2048, 1536}});
    EXPECT_EQ(provider.imageAttachment(item, false), "1024x768");
    EXPECT_EQ(provider.imageAttachment(item, true), "480x320");
    // Equal widths: the later one, for both variants.
    auto twins = WithSizes({{800, 600}, {800, 450}});
    EXPECT_EQ(provider.imageAttachment(twins, false), "800x450");
    EXPECT_EQ(provider.imageAttachment(twins, true), "800x450");
    // On a tie of distances the later size wins; none without sizes.
    EXPECT_EQ(provider.imageAttachment(WithSizes({{1000, 1}, {1160, 2}}), false), "1160x2");
    EXPECT_EQ(provider.imageAttachment(WithSizes({}), true), std::nullopt);
    provider.targetThumbWidth = 500;
    EXPECT_EQ(provider.imageAttachment(item, true), "1024x768");
}

TEST_F(PictureProviderTest, PlaceholdersFollowTheSizeThePictureIsShownAt) {
    Engine::Screen::SetSize(480, 800);
    Engine::DeviceInfo::SetDpi(160);
    Utils::ResetPixelScale();
    ASSERT_EQ(Utils::PixelScale(1), 1.0f);
    EXPECT_EQ(provider.dummyResourcePath(true), "Textures/Gallery/dummy_210");
    EXPECT_EQ(provider.dummyResourcePath(false), "Textures/Gallery/dummy_1024");
    Engine::Screen::SetSize(400, 700);
    EXPECT_EQ(provider.dummyResourcePath(false), "Textures/Gallery/dummy_480");
    // The packaged placeholder is made once per variant and shows the packaged texture.
    auto material = provider.DummyMaterial(true);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(provider.DummyMaterial(true), material);
    auto* texture = dynamic_cast<Engine::Texture2D*>(material->mainTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 210);
    EXPECT_NE(provider.ImageMaterial(), provider.ImageMaterial());
    EXPECT_EQ(provider.ImageMaterial()->shader()->name, "Unlit/Texture");
}

}  // namespace
}  // namespace Tarq::Service::Gallery
