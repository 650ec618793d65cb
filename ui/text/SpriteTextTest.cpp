/*
 * Drives the text control through its setters and public fields and compares display strings,
 * sizes and positions with values worked out by hand. Measurers of fixed advances turn widths into
 * plain arithmetic, while the wrapping and picture tests use real font metrics and measure again
 * with a style of their own. The usual path is MakeText, the settings, SetText and then Frame,
 * because the result of the full layout can be read only after a frame; the simple layout answers
 * without one. The picture fixture goes a step further: it renders and reads pixels back, so it
 * needs a graphics device.
 */
#include "ui/text/SpriteText.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Localization.h"
#include "ui/core/UIUtils.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface {
namespace {

class SpriteTextTest : public Testing::TextTest {};

// Splits at line feeds. A line feed at the very end adds no empty last line, and an empty string
// gives no lines at all.
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    std::stringstream in(s);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// 30 characters of 10 pixels in 100 pixels: the walk stops at the 11th, and the longest
// beginning that fits with "..." keeps 7.
TEST_F(SpriteTextTest, ATextTooWideIsCutToTheLongestBeginningThatFitsWithDots) {
    SpriteText& t = MakeText("text", {100, 40}, Fixed());
    t.SetText("abcdefghijжlmnopqrstuvwxyz1234");
    EXPECT_EQ(t.DisplayString(), "");  // the full layout waits for the control's layout
    Frame();
    EXPECT_EQ(t.DisplayString(), "abcdefg...");
    // Seven letters and three dots, 10 pixels each, fill the 100 pixels exactly: a width equal to
    // the limit still fits.
    EXPECT_FLOAT_EQ(t._realTextWidth, 100);
}

// The 14 characters take 140 pixels, but only the four trailing spaces lie beyond 100, so nothing
// is cut and the spaces stay in the display string.
TEST_F(SpriteTextTest, SpacesMayHangOverTheWidth) {
    SpriteText& t = MakeText("text", {100, 40}, Fixed());
    t.SetText("abcdefghij    ");
    Frame();
    EXPECT_EQ(t.DisplayString(), "abcdefghij    ");
}

// Here a text is as many pixels wide as its character count times its size. Ten characters need
// 140 at 14, 130 at 13 and 120 at 12, the first size within 125. Twenty need 200 even at the
// minimum of 10, so they are cut. From 10.5 a whole step would lead to 9.5, under the minimum, so
// the size stays at 10.5 and is not set to 10.
TEST_F(SpriteTextTest, ShrinksByWholeStepsDownToTheMinimumBeforeCutting) {
    struct Case {
        float base;
        const char* text;
        float size;
        bool cut;
    };
    // 10 pixels per character at size 10, in proportion at other sizes; 125 pixels wide.
    const Case cases[] = {
        {14, "abcdefghij", 12, false},  // too wide at 14 and 13, fits at 12
        {10.5f, "abcdefghijklmnopqrst", 10.5f, true},
        {14, "abcdefghijklmnopqrst", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SpriteText& t = MakeText("text", {125, 40}, Fixed(10, 10), c.base);
        t._minCharacterSize = 10;
        t.SetText(c.text);
        Frame();
        EXPECT_FLOAT_EQ(t.RealCharacterSize(), c.size);
        EXPECT_EQ(t.DisplayString().ends_with("..."), c.cut) << t.DisplayString();
        // Each case builds a control of the same name, so the old one goes before the next is
        // made.
        Engine::GameObject::DestroyImmediate(&t.gameObject());
    }
}

TEST_F(SpriteTextTest, ACharacterSizeBelowTheMinimumIsIgnored) {
    SpriteText& t = MakeText("text", {125, 40}, Fixed());
    t._minCharacterSize = 10;
    t.SetRealCharacterSize(8);
    EXPECT_FLOAT_EQ(t.RealCharacterSize(), 10);
}

// Cut inside bold text, the ellipsis stands after the closing tag and is not bold.
TEST_F(SpriteTextTest, ACutRichTextClosesItsTagsBeforeTheDots) {
    SpriteText& t = MakeText("text", {100, 40}, Fixed());
    t.SetRichText(true);
    t.SetText("<b>abcdefghijklmnop</b>");
    Frame();
    // Tags take no room: the seven letters and three dots alone make up the 100 pixels.
    EXPECT_EQ(t.DisplayString(), "<b>abcdefg</b>...");
}

TEST_F(SpriteTextTest, WrapsAtTheWidthWithFreeTypeMetrics) {
    SpriteText& t = MakeText("text", {200, 20}, DejaVu(), 16);
    t.multiline = true;
    t.HasVerticalLimit = false;
    const std::string text = "The quick brown fox jumps over the lazy dog near "
                             "Pneumonoultramicroscopicsilicovolcanoconiosis lake";
    t.SetText(text);
    Frame();
    const std::vector<std::string> lines = Lines(t.DisplayString());
    ASSERT_GE(lines.size(), 3u) << t.DisplayString();
    // A separate style with the same font and size measures the lines, so the check does not rest
    // on the control's own figures.
    Engine::TextStyle style;
    style.measurer = std::make_shared<Engine::FontMeasurer>(DejaVu()->font);
    style.fontSize = 16;
    for (const std::string& line : lines) {
        EXPECT_LE(style.CalcSize(line).x, 200) << line;
        // The space at which a line breaks gives way to the line feed, so none may remain at a
        // line's end.
        EXPECT_FALSE(line.ends_with(" ")) << line;
        EXPECT_EQ(line.find("Pneumonoultramicroscopicsilicovolcanoconiosis"), std::string::npos);
    }
    // The text is plain ASCII, so the byte sizes compared next equal the UTF-16 counts in which
    // the layout works.
    EXPECT_FALSE(t.removedSpaces.empty());
    // Each break either took a space's place or was put between two characters.
    EXPECT_EQ(t.DisplayString().size(), text.size() + t.addedNewLines.size() - t.removedSpaces.size());
    EXPECT_GT(t.addedNewLines.size(), t.removedSpaces.size());  // the long word was broken
    // Without a vertical limit the control takes the height of the wrapped text and is not held to
    // the 20 it was made with.
    EXPECT_FLOAT_EQ(t.DesignSize.y, t._realTextHeight);
}

TEST_F(SpriteTextTest, TheSimpleLayoutMeasuresAndResizes) {
    SpriteText& t = MakeText("text", {20, 20}, Fixed());
    t.truncateMode = TruncateMode::Resize;
    t.SetText("abcdef");  // laid out at once
    EXPECT_EQ(t.DisplayString(), "abcdef");
    // Six characters of 10 pixels widen the control from 20 to 60; one line is 20 high.
    EXPECT_EQ(t.DesignSize, Engine::Vector2(60, 20));
    EXPECT_EQ(t.GetTextSizeSimple("abc", 0), Engine::Vector2(30, 20));
    // With no font there is nothing to measure with, and the answer is a zero size rather than a
    // failure.
    t.font = nullptr;
    EXPECT_EQ(t.GetTextSizeSimple("abc", 0), Engine::Vector2(0, 0));
}

TEST_F(SpriteTextTest, ARightAlignedTextStandsAtTheRightEdge) {
    SpriteText& t = MakeText("text", {200, 20}, Fixed());
    t.SetHorizontalAlignment(HorizontalAlignment::Right);
    t.SetText("abc");
    Frame();
    // The mesh object moves by half of the 200 pixels, to the right edge, and the anchor makes the
    // glyphs run leftwards from there. The two belong together: one without the other would
    // misplace the text.
    EXPECT_EQ(t.TextMeshGameObject().transform().localPosition(), Engine::Vector3(100, 0, 0));
    EXPECT_EQ(t.TextMesh().anchor, Engine::TextAnchor::MiddleRight);
    EXPECT_EQ(t.TextMesh().text, "abc");
}

TEST_F(SpriteTextTest, LocalisesTheKeyBetweenTheMarkers) {
    // A "*" between the markers parts the key from the second argument of Localize. For the next
    // string the expected value is the localised key alone, without the "Go " before it. A single
    // "%%" has no partner, so the last string comes back unchanged.
    EXPECT_EQ(SpriteText::LocalizeString("%%MeteorRating1*main%%"), Localization::Localize("MeteorRating1", "main"));
    EXPECT_EQ(SpriteText::LocalizeString("Go %%MeteorRating2%%"), Localization::Localize("MeteorRating2"));
    EXPECT_EQ(SpriteText::LocalizeString("50%% off"), "50%% off");
    auto& node = Engine::GameObject::Create("Label(Clone)", &root->gameObject());
    SpriteText& t = node.AddComponent<SpriteText>();
    EXPECT_TRUE(t.isClone);
}

TEST_F(SpriteTextTest, StyleChangesReachEveryTextWithASizeKey) {
    SpriteText& a = MakeText("a", {100, 20}, Fixed());
    SpriteText& b = MakeText("b", {100, 20}, Fixed());
    a.characterSizeTag = "TitleSize";
    a.colorTag = "Accent";
    // Inactive objects must be restyled too, or they would show the old size when switched on
    // later.
    b.gameObject().SetActive(false);
    b.characterSizeTag = "BodySize";
    UIUtils::ChangeStyleRecursively(
        &root->gameObject(), [](const std::string&) { return Engine::Color(1, 0, 0, 1); },
        [](const std::string& key) { return key == "TitleSize" ? 22 : 16; });
    EXPECT_FLOAT_EQ(a.BaseCharacterSize(), 22);
    // The drawn size has to follow the base size within the same call; no frame runs in between.
    EXPECT_FLOAT_EQ(a.RealCharacterSize(), 22);
    EXPECT_EQ(a.color, Engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(b.BaseCharacterSize(), 16);
}

}  // namespace
}  // namespace Tarq::Interface

namespace Tarq::Interface {
namespace {

class SpriteTextPictureTest : public Testing::TextTest {
protected:
    // The base set-up runs first. A failed ASSERT here makes GoogleTest skip the test body, so
    // nothing is rendered without a device.
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
};

// Cut to 200 pixels, no glyph stands beyond them, and the text ends in three dots.
TEST_F(SpriteTextPictureTest, ATruncatedTextHasNoGlyphsBeyondItsWidthAndShowsItsDots) {
    SpriteText& t = MakeText("cut", {200, 30}, DejaVu(), 20);  // pixels 100 to 300
    t.SetText("Satellites pass over the observer tonight");
    Frame();
    ASSERT_TRUE(t.DisplayString().ends_with("...")) << t.DisplayString();
    Engine::RenderPipeline::RenderFrame();
    const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
    Engine::Testing::SavePicture(screen, "truncated-text");
    // A column is lit when one pixel in the rows around the text has enough red; the threshold
    // leaves out faint glyph edges.
    auto lit = [&](int x) {
        for (int y = 395; y < 435; ++y)
            if (screen.GetPixel(x, y).r > 0.3f) return true;
        return false;
    };
    int rightmost = -1;
    for (int x = 0; x < ScreenWidth; ++x)
        if (lit(x)) rightmost = x;
    // Fails if nothing was drawn, when rightmost is still -1; an empty picture would otherwise
    // pass the check against 300.
    ASSERT_GT(rightmost, 200);
    EXPECT_LE(rightmost, 300);
    Engine::TextStyle style;
    style.measurer = std::make_shared<Engine::FontMeasurer>(DejaVu()->font);
    style.fontSize = 20;
    const int dots = static_cast<int>(style.CalcSize("...").x);
    int runs = 0;
    // Counts lit columns whose left neighbour is dark, so a dot several columns wide adds one. The
    // window is slightly narrower than the measured dots, to keep the last letter out.
    for (int x = rightmost - dots + 2; x <= rightmost; ++x)
        if (lit(x) && !lit(x - 1)) ++runs;
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace Tarq::Interface
