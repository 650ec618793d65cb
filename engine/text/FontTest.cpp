/*
 * Tests the font at three levels: its metrics against the face file's own numbers, its use by the
 * text layout for wrapping and cursor places, and the glyph atlas with its texture corners and
 * rebuilds. The fixture gets DejaVu Sans at 32 pixels before each of its tests, so a call that
 * passes no size means 32 there. The last two tests need no fixture and check how fonts are found
 * by path and by family name.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/text/TextMeasurer.h"
#include "engine/text/TextStyle.h"

namespace Engine {
namespace {

// The face's own design metrics, unscaled, read through FreeType apart from the font's path.
class DesignMetrics {
public:
    explicit DesignMetrics(const std::string& path) {
        FT_Init_FreeType(&_library);
        FT_New_Face(_library, path.c_str(), 0, &_face);
    }
    // The face goes first: it belongs to the library, and closing the library frees the faces
    // still open in it.
    ~DesignMetrics() {
        FT_Done_Face(_face);
        FT_Done_FreeType(_library);
    }
    // Advance in pixels at `size`, unhinted.
    double Advance(char32_t c, int size) const {
        // With FT_LOAD_NO_SCALE the advance stays in font units, so no pixel size has to be set on
        // the face. At 2048 units per em, an advance of 1024 units at size 32 is 1024 * 32 / 2048
        // = 16 pixels; the cast to double keeps the fraction.
        FT_Load_Char(_face, c, FT_LOAD_NO_SCALE);
        return static_cast<double>(_face->glyph->advance.x) * size / _face->units_per_EM;
    }
    double LineHeight(int size) const { return static_cast<double>(_face->height) * size / _face->units_per_EM; }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

class FontTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use `font` without
    // checking it again.
    void SetUp() override {
        font = Font::DejaVuSans(32);
        ASSERT_TRUE(font) << "DejaVu Sans is missing from " << Font::DejaVuFolder();
    }
    std::shared_ptr<Font> font;
};

TEST_F(FontTest, AdvancesAndLineHeightAreTheFacesDesignMetricsAtThePixelSize) {
    DesignMetrics design(Font::DejaVuFolder() + "/DejaVuSans.ttf");
    const std::u32string text = U"Hello, World! WAVE iii mmm 0123";
    // Only 32 is the size the font was loaded at; 12 and 57 check that metrics follow the size
    // asked for.
    for (int size : {12, 32, 57}) {
        double expected = 0;
        for (char32_t c : text) {
            // Hinting rounds each advance to whole pixels.
            EXPECT_NEAR(font->Advance(c, size), design.Advance(c, size), 1.0) << static_cast<int>(c) << " at " << size;
            expected += design.Advance(c, size);
        }
        TextStyle style;
        style.measurer = std::make_shared<FontMeasurer>(font);
        style.fontSize = size;
        // Must spell the same characters as `text` above, since `expected` is summed from that
        // one.
        const Vector2 measured = style.CalcSize("Hello, World! WAVE iii mmm 0123");
        // Allows half a pixel of rounding per character on average, tighter than the whole pixel
        // allowed to a single advance: 15.5 pixels for these 31 characters.
        EXPECT_NEAR(measured.x, expected, 0.5 * text.size()) << size;
        EXPECT_NEAR(font->LineHeight(size), design.LineHeight(size), 1.0) << size;
        EXPECT_FLOAT_EQ(measured.y, static_cast<float>(font->LineHeight(size)));
    }
    EXPECT_EQ(font->name(), "DejaVu Sans");
    EXPECT_EQ(font->lineHeight(), font->LineHeight(32));
    // The bold face is wider; the slant of italics does not move the pen.
    EXPECT_GT(font->Advance(U'm', 32, FontStyle::Bold), font->Advance(U'm', 32));
    EXPECT_EQ(font->Advance(U'm', 32, FontStyle::Italic), font->Advance(U'm', 32));
}

TEST_F(FontTest, WrappedTextIsAsTallAsItsLines) {
    TextStyle style;
    style.measurer = std::make_shared<FontMeasurer>(font);
    style.wordWrap = true;
    const float line = style.lineHeight();
    // The style sets no font size, and this pins that it then measures at the font's own 32
    // pixels, which the heights below rely on.
    ASSERT_EQ(line, font->LineHeight(32));
    const std::string text = "aaaa bbbb cccc";
    // The extra pixel lets the measured words fit with room to spare, yet is too little for
    // another word. So `two` splits the text into "aaaa bbbb" and "cccc", and `one` gives each
    // word its own line.
    const float two = style.CalcSize("aaaa bbbb").x + 1, one = style.CalcSize("aaaa").x + 1;
    EXPECT_FLOAT_EQ(style.CalcHeight(text, 10000), line);
    EXPECT_FLOAT_EQ(style.CalcHeight(text, two), 2 * line);
    EXPECT_FLOAT_EQ(style.CalcHeight(text, one), 3 * line);
    // The wrapped words begin their lines.
    const Rect box(0, 0, one, 3 * line);
    // Index 5 is the first b (four letters and a space come before it) and index 10 the first c,
    // so the cursor stands at the left edge, one and two lines down.
    EXPECT_EQ(style.GetCursorPixelPosition(box, text, 5), Vector2(0, line));
    EXPECT_EQ(style.GetCursorPixelPosition(box, text, 10), Vector2(0, 2 * line));
    // A word wider than the line is broken where it crosses.
    const float four = style.CalcSize("abcd").x + 1;
    EXPECT_FLOAT_EQ(style.CalcHeight("abcdefgh", four), 2 * line);
    EXPECT_EQ(style.GetCursorPixelPosition(Rect(0, 0, four, 2 * line), "abcdefgh", 4), Vector2(0, line));
}

TEST_F(FontTest, RequestedGlyphsHaveBoxesAndCornersInTheAtlas) {
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'T', info));
    font->RequestCharacters("Ta");
    ASSERT_TRUE(font->GetCharacterInfo(U'T', info));
    // A failed lookup leaves `info` as it was, so the checks below still read the T of size 32.
    EXPECT_FALSE(font->GetCharacterInfo(U'T', info, 20));  // another size is another glyph
    EXPECT_EQ(info.advance, font->Advance(U'T'));
    EXPECT_EQ(info.minY, 0);  // a capital stands on the baseline
    // The cap height is 1493 of 2048 units per em, about 23.3 pixels at size 32; the tolerance
    // leaves room for hinting and for partly covered edge rows.
    EXPECT_NEAR(info.maxY, 32 * 1493.0 / 2048, 1.5);  // DejaVu Sans's cap height
    const FontAtlas& atlas = font->atlas();
    // Corners are fractions of the atlas, so multiplying by its size gives texels back; rounding
    // absorbs the float error that truncation would turn into an off-by-one.
    const int x0 = static_cast<int>(std::lround(info.uvBottomLeft.x * atlas.width));
    const int y0 = static_cast<int>(std::lround(info.uvBottomLeft.y * atlas.height));
    EXPECT_EQ(static_cast<int>(std::lround(info.uvTopRight.x * atlas.width)) - x0, info.glyphWidth());
    EXPECT_EQ(static_cast<int>(std::lround(info.uvTopRight.y * atlas.height)) - y0, info.glyphHeight());
    EXPECT_EQ(info.uvTopLeft, Vector2(info.uvBottomLeft.x, info.uvTopRight.y));
    // A T's bar is at its top: the box's highest row holds far more ink than its lowest.
    auto row = [&](int y) {
        int sum = 0;
        for (int x = x0; x < x0 + info.glyphWidth(); ++x) sum += atlas.At(x, y);
        return sum;
    };
    // Both rows lie one in from the box's edges, which may be only partly covered. The upper one
    // crosses the whole bar and the lower one just the stem, so a glyph copied upside down would
    // fail.
    EXPECT_GT(row(y0 + info.glyphHeight() - 2), 3 * row(y0 + 1));

    // A character the face lacks has no glyph and takes no room.
    const char32_t absent = 0x10FFFD;
    EXPECT_FALSE(font->HasCharacter(absent));
    EXPECT_EQ(font->Advance(absent), 0);
    // The same code point as `absent`, in UTF-8.
    font->RequestCharacters("\xF4\x8F\xBF\xBD");
    EXPECT_FALSE(font->GetCharacterInfo(absent, info));
}

TEST_F(FontTest, AFullAtlasIsRebuiltLargerAndSaysSo) {
    font->RequestCharacters("A");
    CharacterInfo before;
    ASSERT_TRUE(font->GetCharacterInfo(U'A', before));
    int raised = 0;
    Connection c = font->textureRebuilt().Subscribe([&](Font& f) {
        ++raised;
        EXPECT_EQ(&f, font.get());
    });
    const int firstWidth = font->atlas().width;
    const std::string many = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // These 62 glyphs at 120 pixels overflow the first atlas. The whole request must still raise
    // the signal just once, when the atlas is complete again.
    font->RequestCharacters(many, 120);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(font->rebuildCount(), 1);
    EXPECT_GT(font->atlas().width * font->atlas().height, firstWidth * firstWidth);
    // Every glyph asked so far is still there, placed anew.
    CharacterInfo after;
    // This A of size 32 is not part of the large request; it survives because growing the atlas
    // keeps the earlier glyphs.
    ASSERT_TRUE(font->GetCharacterInfo(U'A', after));
    EXPECT_NE(after.uvBottomLeft, before.uvBottomLeft);
    for (char c : many) EXPECT_TRUE(font->GetCharacterInfo(static_cast<char32_t>(c), after, 120)) << c;
    // Asking again for glyphs already there changes nothing.
    const uint64_t version = font->atlas().version;
    // An unchanged version means no pixel was written, so the texture has no reason to be sent
    // again.
    font->RequestCharacters(many, 120);
    EXPECT_EQ(font->atlas().version, version);
    EXPECT_EQ(raised, 1);
}

TEST(FontLoad, AMissingFaceIsNone) { EXPECT_FALSE(Font::Load("/nonexistent/face.ttf")); }

TEST(FontLoad, FamilyNamesOfThePlatformGiveItsNearestDejaVuFace) {
    // Covers names in mixed case, names with further words after the known one, and "sans-serif",
    // which must not be taken for a serif name although it contains "serif". The empty name falls
    // back to DejaVu Sans.
    const std::pair<const char*, const char*> cases[] = {
        {"sans-serif", "DejaVu Sans"},      {"arial", "DejaVu Sans"},        {"Helvetica Neue", "DejaVu Sans"},
        {"monospace", "DejaVu Sans Mono"},  {"courier new", "DejaVu Sans Mono"}, {"serif", "DejaVu Serif"},
        {"Times New Roman", "DejaVu Serif"}, {"georgia", "DejaVu Serif"},     {"", "DejaVu Sans"},
    };
    for (auto [family, face] : cases) {
        auto font = Font::CreateDynamicFontFromOSFont(family, 18);
        ASSERT_TRUE(font) << family;
        EXPECT_EQ(font->name(), face) << family;
        EXPECT_EQ(font->fontSize(), 18);
    }
}

}  // namespace
}  // namespace Engine
