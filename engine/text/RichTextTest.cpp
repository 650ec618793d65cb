#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// One letter per character: '#' a tag character, 'b' bold, 'i' italic, 'B' both, '.' plain.
std::string Map(const std::vector<TextItem>& items) {
    std::string out;
    for (const auto& item : items) {
        if (item.tag) out += '#';
        else if (item.bold && item.italic) out += 'B';
        else if (item.bold) out += 'b';
        else if (item.italic) out += 'i';
        else out += '.';
    }
    return out;
}

TEST(RichTextTest, MatchedDisplayTagsTakeTheirCharactersAndStyleWhatTheyEnclose) {
    struct Case {
        const char* text;
        const char* map;
    };
    const Case cases[] = {
        {"x <b>y</b> z", "..###b####.."},
        {"<i>a<b>b</i>c</b>", "....###bbbbbb####"},  // "</i>" is not innermost: plain, and "<i>" stays open
        {"<b>open", "......."},                        // never closed: plain
        {"</b>x", "....."},
        {"<b><i>x</i></b>", "######B########"},
        {"<size=20>s</size>", "#########.#######"},
        {"<sizeX=1>s</size>", "#########.#######"},  // a prefix names the tag
        {"<quad size=8/>q", ".#############."},      // the quad stands on its first character
        {"<quad size=8>q", ".............."},         // no "/>": plain
        {"a < b > c", "........."},
    };
    for (const auto& c : cases) EXPECT_EQ(Map(RichText::Parse(c.text, true)), c.map) << c.text;
    // Without rich text every character is plain.
    EXPECT_EQ(Map(RichText::Parse("x <b>y</b>", false)), "..........");
}

TEST(RichTextTest, TagValuesSetSizeColourMaterialAndQuad) {
    auto items = RichText::Parse("<size=40><color=#ff000080>r</color><material=2>m</material></size>", true);
    const TextItem* r = nullptr;
    const TextItem* m = nullptr;
    for (const auto& item : items) {
        if (!item.tag && item.c == U'r') r = &item;
        if (!item.tag && item.c == U'm') m = &item;
    }
    ASSERT_TRUE(r && m);
    EXPECT_EQ(r->size, 40);
    ASSERT_TRUE(r->color);
    EXPECT_NEAR(r->color->r, 1, 1e-6);
    EXPECT_NEAR(r->color->g, 0, 1e-6);
    EXPECT_NEAR(r->color->a, 128 / 255.0, 1e-6);
    EXPECT_EQ(r->material, 0);
    EXPECT_EQ(m->size, 40);
    EXPECT_FALSE(m->color);
    EXPECT_EQ(m->material, 2);

    // Inner tags override outer ones; values that do not read leave the style as it was.
    items = RichText::Parse("<size=30><size=12>a</size><size=big>b</size></size><color=#XXXXXX>c</color>", true);
    std::vector<const TextItem*> letters;
    for (const auto& item : items)
        if (!item.tag) letters.push_back(&item);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0]->size, 12);
    EXPECT_EQ(letters[1]->size, 30);
    EXPECT_FALSE(letters[2]->color);

    auto quad = RichText::Parse("<quad material=1 size=20 x=0.5 y=0.25 width=0.5 height=0.5 />", true);
    ASSERT_TRUE(quad[0].quad);
    EXPECT_EQ(quad[0].quad->material, 1);
    EXPECT_EQ(quad[0].quad->size, 20);
    EXPECT_EQ(quad[0].quad->uv, Rect(0.5f, 0.25f, 0.5f, 0.5f));
}

TEST(RichTextTest, IndicesCountUtf16Units) {
    auto items = RichText::Parse("\xF0\x9F\x98\x80\xC3\xA9<b>x</b>", true);  // U+1F600, U+00E9
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].c, U'\U0001F600');
    EXPECT_EQ(items[0].units, 2);
    EXPECT_EQ(items[1].index, 2);
    EXPECT_EQ(items[2].index, 3);
    EXPECT_TRUE(items[2].tag);
    EXPECT_TRUE(items[5].bold);
    EXPECT_EQ(RichText::Utf16Length("\xF0\x9F\x98\x80\xC3\xA9"), 3);
    // A malformed byte is one replacement character.
    auto bad = RichText::Parse("a\xFF" "b", false);
    ASSERT_EQ(bad.size(), 3u);
    EXPECT_EQ(bad[1].c, U'\uFFFD');
}

TEST(RichTextTest, ColoursReadInEveryHexForm) {
    EXPECT_EQ(RichText::ParseColor("#ff8000"), Color(1, 128 / 255.f, 0, 1));
    EXPECT_EQ(RichText::ParseColor("#FF800040"), Color(1, 128 / 255.f, 0, 64 / 255.f));
    EXPECT_EQ(RichText::ParseColor("#f80"), Color(1, 136 / 255.f, 0, 1));
    EXPECT_EQ(RichText::ParseColor("#f808"), Color(1, 136 / 255.f, 0, 136 / 255.f));
    for (const char* bad : {"", "#", "ff8000", "#ff800", "#ff80000", "#gg0000", "red"}) EXPECT_FALSE(RichText::ParseColor(bad)) << bad;
}

}  // namespace
}  // namespace Engine
