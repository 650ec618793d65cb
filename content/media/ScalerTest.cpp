/*
 * Checks how a scaler fits a sprite to a texture, by calling Scale directly and reading back what
 * it wrote into the sprite. Build makes a scaler with a sprite below it, runs one frame and clears
 * the rebuild count, so a test sees just the mesh rebuilds that its own Scale calls cause. The
 * cases cover the fitting modes, two modes that leave the placement alone, input with nothing to
 * fit by, and the request for a new fit when the progress changes.
 */
#include "content/media/Scaler.h"

#include <gtest/gtest.h>

#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

// A sprite that counts its mesh rebuilds.
class CountingSprite : public Sprite {
public:
    int rebuilds = 0;
    void UpdateMesh() override {
        ++rebuilds;
        Sprite::UpdateMesh();
    }
};

// Build may run more than once in a test; scaler and sprite then point to the newest pair.
class ScalerTest : public Testing::UiTest {
protected:
    // A scaler of 500 x 500 pixels at pixel scale P, with a sprite that has a material.
    void Build(float pixelScale, Engine::Vector2 pixels = {500, 500}) {
        scaler = &Make<Scaler>("scaler");
        scaler->forcedScale = pixelScale;
        // DesignSize is in points: 500 pixels at pixel scale 2 are 250 points.
        scaler->DesignSize = pixels / pixelScale;
        sprite = &Make<CountingSprite>("sprite", scaler);
        sprite->forcedScale = pixelScale;
        sprite->material = std::make_shared<Engine::Material>("Unlit/Texture");
        sprite->uv_width = sprite->uv_height = 1;
        Frame();
        // Cleared after the frame, since the frame's own layout may rebuild the mesh too.
        sprite->rebuilds = 0;
    }
    Scaler* scaler = nullptr;
    CountingSprite* sprite = nullptr;
};

void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// A 2000 x 1000 texture in a 500 x 500 pixel control at pixel scale 2: R = (4, 2), m = 2, M = 4.
TEST_F(ScalerTest, EachModeFitsTheTextureByItsTable) {
    struct Case {
        ScaleMode mode;
        float progress;
        Engine::Vector2 uvSize, offset, designPixels;
    };
    // ASPECT_FILL divides R by m for a uv size of (2, 1), and the offset (uv size - 1) / 2 = (0.5,
    // 0) centres the cut. ASPECT_FIT divides the texture by M, which gives 500 x 250. At progress
    // 0.5 the uv size is halfway to (1, 1) and the height is 1000 / 3, where 3 is halfway between
    // m and M. The CALINFO row at progress 0 is the fill times 1.1; ASPECT_FILLPIXELPERF takes R
    // itself.
    const Case cases[] = {
        {ScaleMode::SCALE_FILL, 0, {1, 1}, {0, 0}, {2000, 1000}},
        {ScaleMode::ASPECT_FILL, 0, {2, 1}, {0.5f, 0}, {500, 500}},
        {ScaleMode::ASPECT_FIT, 0, {1, 1}, {0, 0}, {500, 250}},
        {ScaleMode::ASPECT_FILL_TO_FIT, 0, {2, 1}, {0.5f, 0}, {500, 500}},
        {ScaleMode::ASPECT_FILL_TO_FIT, 0.5f, {1.5f, 1}, {0.25f, 0}, {500, 333.333f}},
        {ScaleMode::ASPECT_FILL_TO_FIT, 1, {1, 1}, {0, 0}, {500, 250}},
        {ScaleMode::ASPECT_FILL_TO_FIT_CALINFO, 0, {2.2f, 1.1f}, {0.6f, 0.05f}, {500, 500}},
        {ScaleMode::ASPECT_FILL_TO_FIT_CALINFO, 1, {1, 1}, {0, 0}, {500, 250}},
        {ScaleMode::ASPECT_FILLPIXELPERF, 0, {4, 2}, {1.5f, 0.5f}, {500, 500}},
        {ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT, 0.5f, {2.5f, 1.5f}, {0.75f, 0.25f}, {500, 333.333f}},
    };
    Build(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.progress);
        // Put back before each case, so that the CENTER checks below prove this Scale call and not
        // an earlier one.
        sprite->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
        sprite->rebuilds = 0;
        scaler->scaleMode = c.mode;
        scaler->SetModeProgress(c.progress);
        scaler->Scale(sprite, {2000, 1000});
        ExpectNear(sprite->uv_size, c.uvSize, "uv_size");
        ExpectNear({sprite->uv_left, sprite->uv_top}, c.offset, "offset");
        ExpectNear(sprite->DesignSize, c.designPixels / 2, "DesignSize");
        EXPECT_EQ(sprite->Anchor[0], Control::CENTER);
        EXPECT_EQ(sprite->Anchor[1], Control::CENTER);
        EXPECT_EQ(sprite->rebuilds, 1);
    }
}

TEST_F(ScalerTest, TheModesWithoutFittingOnlyRebuildTheMesh) {
    Build(1);
    for (ScaleMode mode : {ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT_CALINFO, ScaleMode::DEFAULT}) {
        // Values a fit would replace: ASPECT_FILL, for one, would write a uv size of (2, 1) and
        // CENTER anchors here.
        sprite->uv_size = {3, 4};
        sprite->uv_left = 0.7f;
        sprite->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
        sprite->DesignSize = {12, 34};
        sprite->rebuilds = 0;
        scaler->scaleMode = mode;
        scaler->Scale(sprite, {2000, 1000});
        EXPECT_EQ(sprite->uv_size, Engine::Vector2(3, 4));
        EXPECT_EQ(sprite->uv_left, 0.7f);
        EXPECT_EQ(sprite->Anchor[0], Control::MIN_SIDE);
        EXPECT_EQ(sprite->DesignSize, Engine::Vector2(12, 34));
        EXPECT_EQ(sprite->rebuilds, 1);
    }
}

// Nothing to fit by: the sprite keeps everything and its mesh is not rebuilt. A control of zero
// size is one of these (its ratios would be infinite).
TEST_F(ScalerTest, NothingToFitLeavesTheSpriteUntouched) {
    struct Case {
        const char* what;
        Engine::Vector2 texture, control;
        bool material;
    };
    const Case cases[] = {
        {"zero texture", {0, 0}, {500, 500}, true},
        {"zero control", {2000, 1000}, {0, 0}, true},
        {"no material", {2000, 1000}, {500, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(1, c.control);
        if (!c.material) sprite->material = nullptr;
        sprite->DesignSize = {7, 8};
        sprite->uv_size = {0, 0};
        scaler->scaleMode = ScaleMode::ASPECT_FILL;
        scaler->Scale(sprite, c.texture);
        EXPECT_EQ(sprite->DesignSize, Engine::Vector2(7, 8));
        EXPECT_EQ(sprite->uv_size, Engine::Vector2(0, 0));
        EXPECT_EQ(sprite->rebuilds, 0);
    }
    scaler->Scale(nullptr, {10, 10});  // no sprite: nothing happens
}

TEST_F(ScalerTest, OnlyANewProgressAsksForARescale) {
    Build(1);
    // The progress of a new scaler is already 0, so this call changes nothing.
    scaler->SetModeProgress(0);
    EXPECT_FALSE(scaler->NeedScale());
    scaler->SetModeProgress(0.25f);
    EXPECT_TRUE(scaler->NeedScale());
    EXPECT_EQ(scaler->ModeProgress(), 0.25f);
}

}  // namespace
}  // namespace Tarq::Interface
