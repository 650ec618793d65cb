/*
 * Pins the exact layout arithmetic of TextStyle with a measurer whose characters and lines have
 * round sizes, so each expected number can be worked out by counting characters. The tests build a
 * fresh style, change a few fields and compare sizes, heights and cursor positions. Cursor indexes
 * count characters of the raw string, line feeds and tags included. The last test covers a style
 * that has no measurer at all.
 */
#include "engine/text/TextStyle.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// Every character 10 pixels wide, every line 20 tall.
TextStyle Fixed() {
    TextStyle style;
    style.measurer = std::make_shared<FixedAdvanceMeasurer>(10.0f, 20.0f);
    return style;
}

TEST(TextStyleTest, ASingleLineIsItsCharactersWideAndCursorsStandBeforeEachOne) {
    TextStyle style = Fixed();
    // 30 characters at 10 pixels give the width of 300, and the cursor before character 11 stands
    // at 11 * 10 = 110.
    const std::string text(30, 'x');
    EXPECT_EQ(style.CalcSize(text), Vector2(300, 20));
    EXPECT_FLOAT_EQ(style.lineHeight(), 20);
    const Rect box(0, 0, 300, 20);
    EXPECT_EQ(style.GetCursorPixelPosition(box, text, 0), Vector2(0, 0));
    // Indexes outside the text are clamped: -1 acts as 0, and 99 acts as 30, the position after
    // the last character.
    EXPECT_EQ(style.GetCursorPixelPosition(box, text, -1), Vector2(0, 0));
    EXPECT_EQ(style.GetCursorPixelPosition(box, text, 11), Vector2(110, 0));
    EXPECT_EQ(style.GetCursorPixelPosition(box, text, 30), Vector2(300, 0));
    EXPECT_EQ(style.GetCursorPixelPosition(box, text, 99), Vector2(300, 0));
    // A fixed size is the size, whatever the text.
    style.fixedWidth = 100;
    style.fixedHeight = 7;
    EXPECT_EQ(style.CalcSize(text), Vector2(100, 7));
    EXPECT_EQ(style.CalcSize(""), Vector2(100, 7));
    // Empty text is still one line, so it has no width but keeps the line height of 20.
    EXPECT_EQ(Fixed().CalcSize(""), Vector2(0, 20));
}

TEST(TextStyleTest, AlignmentPlacesTheTextInItsBox) {
    TextStyle style = Fixed();
    struct Case {
        TextAnchor alignment;
        Vector2 first;
    };
    // "abc" measures 30 by 20 in a 200 by 100 box at (10, 5), which leaves 170 free across and 80
    // down. Centring takes half of each, (10 + 85, 5 + 40) = (95, 45), and LowerRight takes all of
    // it, (180, 85).
    const Case cases[] = {
        {TextAnchor::UpperLeft, {10, 5}},     {TextAnchor::MiddleCenter, {95, 45}}, {TextAnchor::LowerRight, {180, 85}},
        {TextAnchor::MiddleLeft, {10, 45}},   {TextAnchor::UpperRight, {180, 5}},
    };
    for (const auto& c : cases) {
        style.alignment = c.alignment;
        EXPECT_EQ(style.GetCursorPixelPosition(Rect(10, 5, 200, 100), "abc", 0), c.first) << static_cast<int>(c.alignment);
    }
    // Each line is placed by its own width.
    style.alignment = TextAnchor::UpperRight;
    // Index 5 is the first character of the second line. That line is 20 wide, so it starts at 100
    // - 20 = 80, while the 40 wide first line would start at 60.
    EXPECT_EQ(style.GetCursorPixelPosition(Rect(0, 0, 100, 40), "abcd\nab", 5), Vector2(80, 20));
}

TEST(TextStyleTest, LineFeedsEndLinesAndTheTextAfterTheLastOneIsALine) {
    TextStyle style = Fixed();
    // The final line feed opens a third, empty line: 3 * 20 = 60 tall, and as wide as the longest
    // line, 20.
    EXPECT_EQ(style.CalcSize("ab\ncd\n"), Vector2(20, 60));
    const Rect box(0, 0, 20, 60);
    EXPECT_EQ(style.GetCursorPixelPosition(box, "ab\ncd\n", 2), Vector2(20, 0));  // before the line feed
    // Index 3 is the character after the line feed, so the cursor moves to the start of the next
    // line; index 6 is the end of the text and stands on the empty last line.
    EXPECT_EQ(style.GetCursorPixelPosition(box, "ab\ncd\n", 3), Vector2(0, 20));
    EXPECT_EQ(style.GetCursorPixelPosition(box, "ab\ncd\n", 6), Vector2(0, 40));
    EXPECT_FLOAT_EQ(style.CalcHeight("", 100), 20);
}

TEST(TextStyleTest, WrapsAfterSpacesThatMayHangPastTheWidth) {
    TextStyle style = Fixed();
    style.wordWrap = true;
    style.fixedWidth = 50;
    const std::string text = "abcd    efgh";  // the spaces run to x 80 on the first line
    // The width reported is the fixed 50, not the 80 that the hanging spaces reach; the two lines
    // give the height of 40.
    EXPECT_EQ(style.CalcSize(text), Vector2(50, 40));
    EXPECT_EQ(style.GetCursorPixelPosition(Rect(0, 0, 50, 40), text, 7), Vector2(70, 0));
    // The break comes after the last of the four spaces, so index 8, the first letter of the
    // second word, starts the new line.
    EXPECT_EQ(style.GetCursorPixelPosition(Rect(0, 0, 50, 40), text, 8), Vector2(0, 20));
    float lo = 0, hi = 0;
    style.CalcMinMaxWidth(text, lo, hi);
    // The minimum is the widest word, 4 * 10, without its spaces; the maximum is all 12 characters
    // on one line.
    EXPECT_FLOAT_EQ(lo, 40);
    EXPECT_FLOAT_EQ(hi, 120);
    // Without word wrap the width does not break lines.
    style.wordWrap = false;
    EXPECT_FLOAT_EQ(style.CalcHeight(text, 50), 20);
    style.CalcMinMaxWidth(text, lo, hi);
    // With no place to break, the minimum grows to the whole line.
    EXPECT_FLOAT_EQ(lo, 120);
    // A width asked of CalcHeight wraps when there is no fixed one.
    style.wordWrap = true;
    style.fixedWidth = 0;
    // Each word with its space fills 30 exactly and a second word would not fit, so three lines of
    // 20 result.
    EXPECT_FLOAT_EQ(style.CalcHeight("ab cd ef", 30), 60);
}

TEST(TextStyleTest, RichTagsTakeNoRoomAndSizeTagsScaleTheirCharacters) {
    TextStyle style = Fixed();
    // With richText off the tags are ordinary characters, and all 10 of them are measured; with it
    // on only a, b and c count.
    EXPECT_FLOAT_EQ(style.CalcSize("a<b>b</b>c").x, 100);
    style.richText = true;
    EXPECT_FLOAT_EQ(style.CalcSize("a<b>b</b>c").x, 30);
    // Index 9 is the c in the raw string. The tags before it add nothing, so only a and b lie to
    // its left.
    EXPECT_EQ(style.GetCursorPixelPosition(Rect(0, 0, 30, 20), "a<b>b</b>c", 9), Vector2(20, 0));

    TextStyle sized;
    // The third argument is the font size at which the advance and line height hold: size 20
    // doubles both.
    sized.measurer = std::make_shared<FixedAdvanceMeasurer>(10.0f, 20.0f, 10);
    sized.richText = true;
    // The line is as tall as its largest size.
    EXPECT_EQ(sized.CalcSize("<size=20>ab</size>c"), Vector2(50, 40));
    // The style's own size scales untagged text and lineHeight() in the same way as a tag does.
    sized.fontSize = 20;
    EXPECT_EQ(sized.CalcSize("abc"), Vector2(60, 40));
    EXPECT_FLOAT_EQ(sized.lineHeight(), 40);
}

TEST(TextStyleTest, WithoutAMeasurerEverythingIsZero) {
    TextStyle style;
    EXPECT_EQ(style.CalcSize("abc"), Vector2());
    EXPECT_FLOAT_EQ(style.CalcHeight("abc", 10), 0);
    EXPECT_FLOAT_EQ(style.lineHeight(), 0);
    // Without a measurer the cursor falls back to the corner of the box, whatever the index.
    EXPECT_EQ(style.GetCursorPixelPosition(Rect(3, 4, 10, 10), "abc", 2), Vector2(3, 4));
}

}  // namespace
}  // namespace Engine
