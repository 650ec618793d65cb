#include "ui/text/HrefAnalyzer.h"

#include <gtest/gtest.h>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "framework/CrashReportHelper.h"
#include "framework/Styles.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface {
namespace {

class HrefAnalyzerTest : public Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // The report queues are static, so leftovers of an earlier test would spoil the checks for
        // zero.
        CrashReportHelper::ResetForTesting();
    }
    // A rich text with links; "Accent" at rest, "Title" (white) while held.
    SpriteText& MakeLinks(const std::string& text, Engine::Vector2 size, std::shared_ptr<SpriteFontDefinition> font,
                          float characterSize = 10) {
        SpriteText& t = MakeText("links", size, std::move(font), characterSize);
        t.SetRichText(true);
        analyzer = &t.gameObject().AddComponent<HrefAnalyzer>();
        // The style keys are in place before the text is set, because the layout already writes
        // the link colours. "Disabled" marks a selected link, which makes the long press visible
        // in the display string.
        analyzer->normal = "Accent";
        analyzer->normalPressed = "Title";
        analyzer->selected = "Disabled";
        analyzer->selectedPressed = "Title";
        t.SetText(text);
        subscriptions.push_back(t.OpenHref.Subscribe([this](SpriteText*, const OpenHrefEventsArg& a) { events.push_back("Open " + a.Href); }));
        subscriptions.push_back(t.DownHref.Subscribe([this](SpriteText*, const OpenHrefEventsArg& a) { events.push_back("Down " + a.Href); }));
        subscriptions.push_back(t.UpHref.Subscribe([this](SpriteText*, const OpenHrefEventsArg& a) { events.push_back("Up " + a.Href); }));
        subscriptions.push_back(t.PressHref.Subscribe([this](SpriteText*, const OpenHrefEventsArg& a) { events.push_back("Press " + a.Href); }));
        // Gives the layout its frames, after which the buttons and link frames exist.
        Frames(2);
        return t;
    }
    // The middle of a button on the screen, used as the touch point.
    Engine::Vector2 Centre(Control* c) { return Screen(c->position()); }
    // Expected colours come from the same style table as the written ones, so a change of the
    // table does not break these tests.
    std::string ColorOf(const char* key) { return HrefAnalyzer::FormatColor(Styles::Instance().ColorByKey(key)); }

    HrefAnalyzer* analyzer = nullptr;
    std::vector<std::string> events;
    std::vector<Engine::Connection> subscriptions;
};

TEST_F(HrefAnalyzerTest, AColourIsWrittenWithTruncatedBytes) {
    // 0.5 x 255 is 127.5, which is cut to 127 or 7F; rounding would give 80. The second case shows
    // that alpha plays no part.
    EXPECT_EQ(HrefAnalyzer::FormatColor(Engine::Color(1, 0.5f, 0, 1)), "#FF7F00");
    EXPECT_EQ(HrefAnalyzer::FormatColor(Engine::Color(0, 0, 1, 0.5f)), "#0000FF");
}

TEST_F(HrefAnalyzerTest, ALinkIsColouredAndCoveredByAButton) {
    SpriteText& t = MakeLinks("See <a href=\"x\">here</a>", {300, 20}, Fixed());
    EXPECT_EQ(t.DisplayString(), "See <color=" + ColorOf("Accent") + ">here</color>");
    ASSERT_EQ(analyzer->hrefButtons.size(), 1u);
    const auto& frames = analyzer->Hrefs()[0]->Frames();
    ASSERT_EQ(frames.size(), 1u);
    // Four characters stand before the link, so it starts at 40, and its four letters are 40 wide.
    EXPECT_EQ(frames[0], Engine::Rect(40, 0, 40, 20));
}

TEST_F(HrefAnalyzerTest, AWrappedLinkGetsAButtonPerLineWithOneIndex) {
    SpriteText& t = MakeLinks("ab <a href=\"x\">cd efgh</a>", {80, 20}, Fixed());
    t.multiline = true;
    t.HasVerticalLimit = false;
    // "ab cd efgh" needs 100 but has 80, so the line breaks inside the link.
    t.SetText("ab <a href=\"x\">cd efgh</a> ");
    Frames(2);
    ASSERT_EQ(analyzer->hrefButtons.size(), 2u) << t.DisplayString();
    // Both buttons belong to the only link, so either one reports the same address.
    for (Control* b : analyzer->hrefButtons) EXPECT_EQ(dynamic_cast<HrefButton*>(b)->hrefIndex, 0);
    const auto& frames = analyzer->Hrefs()[0]->Frames();
    ASSERT_EQ(frames.size(), 2u);
    // "cd" starts at character 3 and is 20 wide; the space at the break is not covered. "efgh"
    // starts the second line at 0.
    EXPECT_EQ(frames[0], Engine::Rect(30, 0, 20, 20));
    EXPECT_EQ(frames[1], Engine::Rect(0, 20, 40, 20));
}

TEST_F(HrefAnalyzerTest, AQuickTapOpensTheLink) {
    SpriteText& t = MakeLinks("See <a href=\"x\">here</a>", {300, 20}, Fixed());
    ASSERT_EQ(analyzer->hrefButtons.size(), 1u);
    const Engine::Vector2 at = Centre(analyzer->hrefButtons[0]);
    Press(at);
    EXPECT_NE(t.DisplayString().find(ColorOf("Title")), std::string::npos);  // held: normalPressed
    Hold(at);
    Lift(at);
    // The click arrives before the release, so Open stands between Down and Up.
    EXPECT_EQ(events, (std::vector<std::string>{"Down x", "Open x", "Up x"}));
    EXPECT_NE(t.DisplayString().find(ColorOf("Accent")), std::string::npos);
}

TEST_F(HrefAnalyzerTest, AHoldBeyondThePressTimeSelectsAndSwallowsTheClick) {
    SpriteText& t = MakeLinks("See <a href=\"x\">here</a>", {300, 20}, Fixed());
    ASSERT_EQ(analyzer->hrefButtons.size(), 1u);
    const Engine::Vector2 at = Centre(analyzer->hrefButtons[0]);
    Press(at);
    for (int i = 0; i < 100; ++i) Hold(at);  // 2 seconds
    Lift(at);
    // The hold outlasts the 1.5 second limit, so Press is raised while the finger is still down.
    // The release brings Up but no Open.
    EXPECT_EQ(events, (std::vector<std::string>{"Down x", "Press x", "Up x"}));
    EXPECT_TRUE(analyzer->Hrefs()[0]->isSelected);
    EXPECT_NE(t.DisplayString().find(ColorOf("Disabled")), std::string::npos);
}

// A plain "<" before a link is text: the link's area measures the link's own characters.
TEST_F(HrefAnalyzerTest, APlainAngleBracketDoesNotMoveTheLinkArea) {
    MakeLinks("1 < 2 and 3 > 0 <a href=\"x\">link</a>", {400, 20}, Fixed());
    ASSERT_EQ(analyzer->Hrefs().size(), 1u);
    const auto& frames = analyzer->Hrefs()[0]->Frames();
    ASSERT_EQ(frames.size(), 1u);
    // Sixteen characters come before the link, both brackets included, which puts it at 160.
    EXPECT_EQ(frames[0], Engine::Rect(160, 0, 40, 20));
}

// Cut off by truncation, a link keeps its placeholder out of sight: nothing past the kept text
// is overwritten and nothing is reported.
TEST_F(HrefAnalyzerTest, ALinkCutOffByTruncationIsNotColoured) {
    SpriteText& t = MakeLinks("<a href=\"a\">one</a> two three <a href=\"b\">four</a> five <a href=\"c\">six</a>", {100, 20},
                              Fixed());
    const std::string& d = t.DisplayString();
    // The width has room for ten characters, so the later links fall outside.
    EXPECT_TRUE(d.ends_with("...")) << d;
    EXPECT_EQ(d.rfind("#"), d.find("#")) << d;  // only the first link's colour is in view
    EXPECT_EQ(d.substr(0, 15), "<color=" + ColorOf("Accent") + ">");
    Frame();  // reports reach their queue through the dispatcher
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), 0u);
    EXPECT_EQ(CrashReportHelper::QueuedExceptions(), 0u);
}

// Going back past a link's colour tag takes the tag's closing tag away with it.
TEST_F(HrefAnalyzerTest, ALinkCutBeforeItsTextLeavesNoTagsBehind) {
    SpriteText& t = MakeLinks("abcdefgh<a href=\"b\">ijkl</a>", {100, 20}, Fixed());
    // Seven letters and three dots make up the ten characters that fit. The link's text begins at
    // the ninth, so neither of its tags may remain.
    EXPECT_EQ(t.DisplayString(), "abcdefg...");
    Frame();
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), 0u);
}

class HrefPictureTest : public HrefAnalyzerTest {
protected:
    void SetUp() override {
        HrefAnalyzerTest::SetUp();
        // A fatal failure here keeps the test body from running without a graphics device.
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
};

// The link's glyphs are in the accent colour at rest and white while the finger holds them.
TEST_F(HrefPictureTest, ALinkShowsItsStateColour) {
    MakeLinks("See <a href=\"x\">here</a>", {300, 40}, DejaVu(), 30);
    ASSERT_EQ(analyzer->hrefButtons.size(), 1u);
    Control* b = analyzer->hrefButtons[0];
    const Engine::Vector2 at = Centre(b);
    // Draws a frame, stores the picture and returns the highest red and blue among the strongly
    // blue pixels in the button's area. The accent colour and white both have full blue, so the
    // same filter finds the glyphs in either state, and red tells the two apart.
    auto glyphs = [&](const char* name) {
        Frame();
        Engine::RenderPipeline::RenderFrame();
        const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
        Engine::Testing::SavePicture(screen, name);
        float r = 0, blue = 0;
        const Engine::Vector2 half = b->size() / 2;
        for (int y = static_cast<int>(at.y - half.y); y < at.y + half.y; ++y)
            for (int x = static_cast<int>(at.x - half.x); x < at.x + half.x; ++x) {
                const Engine::Color c = screen.GetPixel(x, y);
                if (c.b > 0.9f) {  // a glyph's solid pixel
                    r = std::max(r, c.r);
                    blue = std::max(blue, c.b);
                }
            }
        return std::pair{r, blue};
    };
    auto [restRed, restBlue] = glyphs("link-at-rest");
    // Checked along with red: if no glyph pixel were found, both values would be 0 and the red
    // test alone would pass.
    EXPECT_GT(restBlue, 0.9f);
    // 64 of 255 is about 0.25, well below the limit, whereas white reaches 1.
    EXPECT_LT(restRed, 0.4f);  // accent: (64, 160, 255)
    Press(at);
    auto [heldRed, heldBlue] = glyphs("link-held");
    EXPECT_GT(heldRed, 0.9f);  // white
    Lift(at);
}

}  // namespace
}  // namespace Tarq::Interface
