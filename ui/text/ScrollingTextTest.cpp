/*
 * Drives a marquee in a 200 by 30 pixel control with frames of a fixed length and checks the text
 * shown, the shift and the floats written to its material. The logic tests count frames against
 * the pause and follow the shift up to its jump back to zero; the picture tests render the control
 * twice and compare columns of pixels. Both use MakeMarquee, which fixes gap, speed and fade bands
 * so that the expected numbers can be worked out by hand.
 */
#include "ui/text/ScrollingText.h"

#include <gtest/gtest.h>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface {
namespace {

class ScrollingTextTest : public Testing::TextTest {
protected:
    static constexpr double Step = 0.125;  // 50 pixels a second move 6.25 a frame, exactly
    ScrollingText& MakeMarquee(const std::string& text, std::shared_ptr<SpriteFontDefinition> font, float size = 10,
                               float waitTime = 1) {
        ScrollingText& s = MakeText<ScrollingText>("marquee", {200, 30}, std::move(font), size);
        s._spaces = 5;
        s._scrollSpeed = 50;
        s._waitTime = waitTime;
        // Two bands of 20 leave 200 - 40 = 160 pixels of scrolling width, the number expected
        // later in "_Width".
        s._leftFadeBorder = s._rightFadeBorder = 20;
        s.SetText(text);
        return s;
    }
    float Material(ScrollingText& s, const char* name) { return s.TextMaterial()->GetFloat(name); }
};

// 300 pixels in 200, five spaces of 10: after the pause the shift grows by 50 a second up to
// 350, then jumps to 0 and waits again.
TEST_F(ScrollingTextTest, AWideTextRunsAfterThePauseUpToTheSecondCopy) {
    ScrollingText& s = MakeMarquee(std::string(30, 'a'), Fixed());
    ASSERT_NE(s.TextMaterial(), nullptr);
    Frame(Step);
    EXPECT_TRUE(s.IsScrolling());
    EXPECT_EQ(s.Text(), std::string(30, 'a') + "     " + std::string(30, 'a'));
    EXPECT_FLOAT_EQ(s.MaxShift(), 350);
    EXPECT_FLOAT_EQ(Material(s, "_NeedFade"), 1);
    EXPECT_FLOAT_EQ(Material(s, "_Width"), 160);
    int waited = 0;
    // The limit of 20 frames ends the loop even if the text never starts to move.
    while (s.Shift() == 0 && waited < 20) {
        Frame(Step);
        ++waited;
    }
    EXPECT_EQ(waited, 8);  // one second
    float previous = s.Shift();
    EXPECT_FLOAT_EQ(previous, 6.25f);
    // The loop ends at the jump to 0. The assertion inside stops it if the shift ever runs past
    // 350, which would otherwise keep it going.
    while (s.Shift() != 0) {
        Frame(Step);
        ASSERT_LE(s.Shift(), 350);
        // The frame of the jump is left out, so previous still holds the last shift before it,
        // checked against 350 below.
        if (s.Shift() != 0) {
            EXPECT_FLOAT_EQ(s.Shift() - previous, 6.25f);
            previous = s.Shift();
        }
    }
    EXPECT_FLOAT_EQ(previous, 350);
    EXPECT_FLOAT_EQ(s._waitTimeLeft, 1);
    EXPECT_FLOAT_EQ(Material(s, "_Shift"), 0);
}

TEST_F(ScrollingTextTest, WideningTheControlShowsTheTextOnceWithItsAlignment) {
    ScrollingText& s = MakeText<ScrollingText>("marquee", {200, 30}, Fixed());
    s.horizontalAlignment = HorizontalAlignment::Center;
    s._realAlignment = HorizontalAlignment::Center;
    s.SetText(std::string(30, 'a'));
    Frame(Step);
    EXPECT_EQ(s.horizontalAlignment, HorizontalAlignment::Left);
    // 300 pixels of text now fit into 400, so the second copy has to go and the centred alignment
    // has to come back.
    s.DesignSize = {400, 30};
    Frames(2, Step);
    EXPECT_FALSE(s.IsScrolling());
    EXPECT_EQ(s.Text(), std::string(30, 'a'));
    EXPECT_EQ(s.horizontalAlignment, HorizontalAlignment::Center);
    EXPECT_FLOAT_EQ(Material(s, "_NeedFade"), 0);
}

TEST_F(ScrollingTextTest, ATextThatFitsStaysStill) {
    ScrollingText& s = MakeMarquee("short", Fixed());
    Frames(10, Step);
    EXPECT_FALSE(s.IsScrolling());
    EXPECT_FLOAT_EQ(s.Shift(), 0);
    // MakeMarquee gave the control bands of 20, so a zero here can only be the material's own
    // value.
    EXPECT_FLOAT_EQ(Material(s, "_LeftFadeBorder"), 0);  // never written
}

TEST_F(ScrollingTextTest, WithoutAPauseTheTextMovesInTheFirstFrame) {
    ScrollingText& s = MakeMarquee(std::string(30, 'a'), Fixed(), 10, 0);
    Frame(Step);
    EXPECT_FLOAT_EQ(s.Shift(), 6.25f);
}

class ScrollingTextPictureTest : public ScrollingTextTest {
protected:
    void SetUp() override {
        ScrollingTextTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
    // The brightest pixel of each column of the control's rows (pixels 100 to 300).
    std::vector<float> Columns(const char* name) {
        Engine::RenderPipeline::RenderFrame();
        const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
        Engine::Testing::SavePicture(screen, name);
        std::vector<float> column(ScreenWidth, 0);
        for (int x = 0; x < ScreenWidth; ++x)
            for (int y = 395; y < 435; ++y) column[x] = std::max(column[x], screen.GetPixel(x, y).r);
        return column;
    }
};

// The glyphs move left by the shift, and fade out across the bands at the window's edges.
TEST_F(ScrollingTextPictureTest, TheGlyphsMoveLeftByTheShiftAndFadeInTheBands) {
    ScrollingText& s = MakeMarquee("Zandrel tracks satellites across the whole sky", DejaVu(), 20);
    // Two frames are 0.25 seconds, well inside the pause of one second, so the first picture shows
    // the text at shift 0.
    Frames(2, Step);
    ASSERT_TRUE(s.IsScrolling());
    const std::vector<float> still = Columns("marquee-still");
    s.SetShift(40);
    const std::vector<float> moved = Columns("marquee-moved");
    float same = 0, shifted = 0, lit = 0;
    // Columns 160 to 239 are compared with 200 to 279 of the still picture. Both ranges lie
    // between the bands, which cover 100 to 120 and 280 to 300, so fading cannot disturb the
    // comparison.
    for (int x = 160; x < 240; ++x) {
        same += std::abs(moved[x] - still[x]);
        shifted += std::abs(moved[x] - still[x + 40]);
        lit += still[x + 40];
    }
    EXPECT_GT(lit, 10);  // there are glyphs to compare
    EXPECT_LT(shifted, 0.1f * same);
    // Nothing outside the window; faint at its very edges, full in the middle.
    for (int x = 80; x < 98; ++x) EXPECT_LT(moved[x], 0.05f) << x;
    for (int x = 302; x < 320; ++x) EXPECT_LT(moved[x], 0.05f) << x;
    float edge = 0, middle = 0;
    // The four outermost columns on each side lie deep in the bands, while 130 to 270 is clear of
    // them.
    for (int x = 100; x < 104; ++x) edge = std::max(edge, moved[x]);
    for (int x = 296; x < 300; ++x) edge = std::max(edge, moved[x]);
    for (int x = 130; x < 270; ++x) middle = std::max(middle, moved[x]);
    EXPECT_GT(middle, 0.9f);
    EXPECT_LT(edge, 0.3f);
}

}  // namespace
}  // namespace Tarq::Interface
