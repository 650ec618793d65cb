#include "content/newsfeed/NewsFeedPicture.h"

#include <gtest/gtest.h>

#include "content/testing/PictureTest.h"

namespace Tarq::Interface {
namespace {

using Testing::Texture;

// Requests are kept for the test to answer; dropped post effects are counted.
class ScriptedNewsPicture : public Testing::ScriptedRequests<NewsFeedPicture> {
public:
    int destroyed = 0;

protected:
    void DestroyPostEffect() override { ++destroyed; }
};

using NewsFeedPictureTest = Testing::PictureTest<ScriptedNewsPicture>;

// Thumbnails fill the rectangle exactly, full pictures 10 % closer, whatever the mode says.
TEST_F(NewsFeedPictureTest, ItFillsItsRectangleAndFullPicturesComeCloser) {
    ScriptedNewsPicture& p = MakePicture();
    Frame();
    p.SetImageMode(ScaleMode::ASPECT_FIT);
    p.Initialize(&provider, "a");
    ASSERT_EQ(p.requests.size(), 1u);
    p.requests[0].handler("a", Texture(400, 100));
    Frame();
    EXPECT_EQ(p.imageSprite->uv_size, Engine::Vector2(2, 1));
    EXPECT_EQ(p.imageSprite->DesignSize, Engine::Vector2(200, 100));
    EXPECT_EQ(p.imageSprite->alpha, 1);
    p.SetIsThumb(false);
    ASSERT_EQ(p.requests.size(), 2u);
    p.requests[1].handler("a", Texture(400, 100));
    Frame();
    EXPECT_NEAR(p.imageSprite->uv_size.x, 2.2f, 1e-5);
    EXPECT_NEAR(p.imageSprite->uv_size.y, 1.1f, 1e-5);
    EXPECT_NEAR(p.imageSprite->uv_left, 0.6f, 1e-5);
}

TEST_F(NewsFeedPictureTest, ANewIdWaitsUntilItsRequestIsAllowedAndDropsTheOldPicture) {
    ScriptedNewsPicture& p = MakePicture();
    Frame();
    bool ready = false;
    p.IsReadyToRequestImage = [&] { return ready; };
    p.Initialize(&provider, "a");
    EXPECT_TRUE(p.requests.empty());
    ready = true;
    p.SetImageId("b");
    ASSERT_EQ(p.requests.size(), 1u);
    EXPECT_EQ(p.requests[0].id, "b");
    p.requests[0].handler("b", Texture(40, 20));
    EXPECT_FALSE(p.IsDummy());
    EXPECT_EQ(p.destroyed, 0);
    p.SetIsThumb(false);
    p.SetImageId("c");  // back to thumbnails, the old picture dropped
    EXPECT_TRUE(p.IsDummy());
    EXPECT_TRUE(p.IsThumb());
    EXPECT_EQ(p.destroyed, 1);
    EXPECT_EQ(p.ImageId(), "c");
    EXPECT_TRUE(p.requests.back().thumbnail);
    EXPECT_EQ(p.requests.back().id, "c");
    // A turn of the screen asks again for what is shown.
    const size_t before = p.requests.size();
    p.OrientationChanged();
    EXPECT_EQ(p.requests.size(), before + 1);
}

}  // namespace
}  // namespace Tarq::Interface
