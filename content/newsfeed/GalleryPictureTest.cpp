/*
 * Drives a picture through recorded requests: each test keeps the handlers the picture passed out
 * and calls them by hand, so it decides when an answer comes, for which id and with which texture.
 * The fixture collects clicked ids and counts the imageUpdated signal. A frame is run before
 * Initialize, and again where the result of layout is read.
 */
#include "content/newsfeed/GalleryPicture.h"

#include <gtest/gtest.h>

#include "content/testing/PictureTest.h"
#include "engine/assets/Resources.h"

namespace Tarq::Interface {
namespace {

using ScriptedPicture = Testing::ScriptedRequests<GalleryPicture>;
using Testing::Texture;

class GalleryPictureTest : public Testing::PictureTest<ScriptedPicture> {
protected:
    ScriptedPicture& MakePicture() {
        ScriptedPicture& p = PictureTest::MakePicture();
        p.OnPictureClick = [this](const std::string& id) { clicked.push_back(id); };
        // The connection is held by the fixture, whose counter the lambda writes to; a second
        // MakePicture in one test would replace it.
        updates = p.imageUpdated.Subscribe([this] { ++updated; });
        return p;
    }
    std::vector<std::string> clicked;
    int updated = 0;
    Engine::Connection updates;
};

TEST_F(GalleryPictureTest, PlaceholderThenThumbnailThenFullPictureForTheIdShown) {
    ScriptedPicture& p = MakePicture();
    Frame();
    p.Initialize(&provider, "a", false);
    ASSERT_EQ(p.requests.size(), 1u);
    EXPECT_EQ(p.requests[0].id, "a");
    EXPECT_TRUE(p.requests[0].thumbnail);
    EXPECT_TRUE(p.IsDummy());
    ASSERT_NE(p.imageSprite->material, nullptr);
    ASSERT_NE(p.imageSprite->material->mainTexture(), nullptr);  // the packaged placeholder
    p.SetImageId("a");
    EXPECT_EQ(p.requests.size(), 1u);  // the same id asks for nothing
    // The thumbnail is still unanswered here, so two requests are open at once and the test can
    // choose which one is answered first.
    p.SetIsThumb(false);
    ASSERT_EQ(p.requests.size(), 2u);
    EXPECT_FALSE(p.requests[1].thumbnail);
    // The thumbnail comes first: shown, and the full picture is asked for again.
    auto thumb = Texture(40, 20);
    // Starts as Repeat so that the Clamp expected below can only have been set by the picture.
    thumb->wrapMode = Engine::TextureWrapMode::Repeat;
    p.requests[0].handler("a", thumb);
    EXPECT_FALSE(p.IsDummy());
    EXPECT_EQ(p.imageSprite->optionalTexture, thumb);
    EXPECT_EQ(thumb->wrapMode, Engine::TextureWrapMode::Clamp);
    ASSERT_EQ(p.requests.size(), 3u);
    EXPECT_FALSE(p.requests[2].thumbnail);
    auto full = Texture(400, 100);
    p.requests[2].handler("a", full);
    EXPECT_EQ(p.imageSprite->optionalTexture, full);
    EXPECT_EQ(p.ImageSize(), Engine::Vector2(400, 100));
    // The fit is checked after a frame. Filling takes the larger of 200/400 and 100/100, which is
    // 1, so uv_size is 400/200 = 2 across and 100/100 = 1 down.
    Frame();
    // ASPECT_FILL of 400 x 100 in 200 x 100: the middle half of the width.
    EXPECT_EQ(p.imageSprite->uv_size, Engine::Vector2(2, 1));
    EXPECT_EQ(p.imageSprite->DesignSize, Engine::Vector2(200, 100));
    // A lower bound, so extra notifications do not fail the test.
    EXPECT_GE(updated, 3);
    p.OnClick({});
    EXPECT_EQ(clicked, std::vector<std::string>{"a"});
}

TEST_F(GalleryPictureTest, AnswersForAnotherIdOrWithoutTextureAreDropped) {
    ScriptedPicture& p = MakePicture();
    Frame();
    p.Initialize(&provider, "a", false);
    p.SetImageId("b");
    ASSERT_EQ(p.requests.size(), 2u);
    // A late answer: "a" was asked for before the switch to "b", and must not replace the
    // placeholder of "b".
    p.requests[0].handler("a", Texture(40, 20));
    EXPECT_TRUE(p.IsDummy());
    p.requests[1].handler("b", nullptr);
    EXPECT_TRUE(p.IsDummy());
    // The same handler is called again: an answer without texture does not use it up.
    p.requests[1].handler("b", Texture(40, 20));
    EXPECT_FALSE(p.IsDummy());
    // A new id goes back to the placeholder and drops the picture's texture.
    p.SetImageId("c");
    EXPECT_TRUE(p.IsDummy());
    EXPECT_EQ(p.imageSprite->optionalTexture, nullptr);
}

TEST_F(GalleryPictureTest, TemplatesAreUsedAsInstancesNamedWithoutClone) {
    ScriptedPicture& p = MakePicture();
    p.imageMaterialTemplate = std::make_shared<Engine::Material>("Unlit/Texture");
    p.imageMaterialTemplate->name = "NewsPicture(Clone)";
    p.maskMaterial = std::make_shared<Engine::Material>("Unlit/Texture");
    p.maskMaterial->name = "Mask";
    Frame();
    p.Initialize(&provider, "a", false);
    p.requests[0].handler("a", Texture(40, 20));
    ASSERT_NE(p.imageSprite->material, nullptr);
    EXPECT_EQ(p.imageSprite->material->name, "NewsPicture");
    // The picture works on an instance of its own, so changes to it stay out of the template.
    EXPECT_NE(p.imageSprite->material, p.imageMaterialTemplate);
    // Masked thumbnails take the mask material.
    p.SetIsThumbMasked(true);
    // The setter only stores the flag, so the mask takes effect with the next thumbnail; a new id
    // brings one.
    p.SetImageId("b");
    p.requests.back().handler("b", Texture(40, 20));
    // Here the very same object is expected, unlike the template above, which is copied.
    EXPECT_EQ(p.imageSprite->material, p.maskMaterial);
}

}  // namespace
}  // namespace Tarq::Interface
