/*
 * Feeds short strings to the tag scan and compares the rewritten text, the tag map and the link
 * records with literal expectations. MapOf turns the map into a string that can be read beside the
 * text, so a wrong mark shows at its place. The link tests check the several start indices apart,
 * because each counts a different set of tags. Fix is tested by itself, on text without links.
 */
#include "ui/text/TagProcessing.h"

#include <gtest/gtest.h>

#include "ui/text/Utf16.h"

namespace Tarq::Interface {
namespace {

// The marked characters as a string of '#' (tag) and '.' (text).
std::string MapOf(const TagProcessingResult& r) {
    // One mark stands for one UTF-16 unit, not for one byte: the three Cyrillic letters of the
    // last scan case give three dots, though they take six bytes in UTF-8.
    std::string s;
    for (bool b : r.IsTagMapWithoutNonEngineTags) s += b ? '#' : '.';
    return s;
}

struct ScanCase {
    const char* text;
    const char* withoutLinkTags;
    const char* map;
};

TEST(TagProcessingTest, MarksOnlyMatchedDisplayTagsAndQuads) {
    const ScanCase cases[] = {
        {"x <b>y</b> z", "x <b>y</b> z", "..###.####.."},
        // The innermost open tag is b: "</i>" is skipped, "</b>" closes b; the i pair stays text.
        {"<i>a<b>b</i>c</b>", "<i>a<b>b</i>c</b>", "....###......####"},
        {"a<quad size=4/>b", "a<quad size=4/>b", ".##############."},
        {"a<quad size=4>b", "a<quad size=4>b", "..............."},  // no "/>": not a quad
        {"<b>open", "<b>open", "......."},                            // never closed: plain
        {"1 < 2 > 0", "1 < 2 > 0", "........."},
        {"<size=20>жук</size>", "<size=20>жук</size>", "#########...#######"},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.text);
        TagProcessingResult r = TagProcessing::Process(std::string_view(c.text));
        EXPECT_EQ(ToUtf8(r.StringWithoutNonEngineTags), c.withoutLinkTags);
        EXPECT_EQ(MapOf(r), c.map);
        // None of the cases holds a link tag, so a record here would mean that a display tag was
        // taken for one.
        EXPECT_TRUE(r.Hrefs.empty());
    }
}

TEST(TagProcessingTest, ALinkBecomesAPlaceholderColourAndARecord) {
    TagProcessingResult r = TagProcessing::Process(std::string_view("See <a href=\"x\">here</a>"));
    EXPECT_EQ(ToUtf8(r.StringWithoutNonEngineTags), "See <color=#XXXXXX>here</color>");
    // 4 for "See ", 15 for the placeholder tag, 4 for "here" and 8 for the closing tag.
    EXPECT_EQ(r.StringWithoutNonEngineTags.size(), 31u);
    EXPECT_EQ(MapOf(r), "....###############....########");
    ASSERT_EQ(r.Hrefs.size(), 1u);
    EXPECT_EQ(r.Hrefs[0]->Href, "x");
    // All the starts are 4 here, since no tag precedes the link; the next test tells them apart.
    EXPECT_EQ(r.Hrefs[0]->StartInTextWithNoTags, 4);
    EXPECT_EQ(r.Hrefs[0]->Length, 4);
    EXPECT_EQ(r.Hrefs[0]->StartInTextWithEngineTags, 4);
    EXPECT_EQ(r.Hrefs[0]->StartInOriginalText, 4);
}

TEST(TagProcessingTest, ASecondLinkCountsTheFirstOnesTags) {
    TagProcessingResult r =
        TagProcessing::Process(std::string_view("<a href=\"1\">ab</a> и <a href=\"2\">cde</a>"));
    EXPECT_EQ(ToUtf8(r.StringWithoutNonEngineTags), "<color=#XXXXXX>ab</color> и <color=#XXXXXX>cde</color>");
    ASSERT_EQ(r.Hrefs.size(), 2u);
    EXPECT_EQ(r.Hrefs[1]->Href, "2");
    EXPECT_EQ(r.Hrefs[1]->StartInTextWithNoTags, 5);  // "ab и "
    EXPECT_EQ(r.Hrefs[1]->Length, 3);
    // The first link leaves 15 + 2 + 8 characters and " и " adds 3, so the second placeholder
    // begins at 28.
    EXPECT_EQ(r.Hrefs[1]->StartInTextWithEngineTags, 28);
}

// The colour tags are written before it matters whether there is a target, so the text changes
// just as for a real link; only the record is dropped at the end.
TEST(TagProcessingTest, ALinkWithoutATargetLosesItsTagsButMakesNoRecord) {
    TagProcessingResult r = TagProcessing::Process(std::string_view("<a name=q>go</a>!"));
    EXPECT_EQ(ToUtf8(r.StringWithoutNonEngineTags), "<color=#XXXXXX>go</color>!");
    EXPECT_TRUE(r.Hrefs.empty());
}

// An opening tag that is never closed is plain text, and a link after it starts after it.
TEST(TagProcessingTest, ALinkAfterAnUnclosedTagCountsThatTagAsText) {
    TagProcessingResult r = TagProcessing::Process(std::string_view("<b>x <a href=\"y\">link</a>"));
    ASSERT_EQ(r.Hrefs.size(), 1u);
    // The scan first counts "<b>" as a tag and arrives at 2; the count from the finished map,
    // where it is unmarked, corrects this to 5.
    EXPECT_EQ(r.Hrefs[0]->StartInTextWithNoTags, 5);  // "<b>x " are five plain characters
    EXPECT_EQ(r.Hrefs[0]->Length, 4);
}

// Order matters in the second case: i was opened last, so it is closed first. Text with nothing
// left open comes back unchanged.
TEST(TagProcessingTest, FixClosesWhatIsLeftOpenInnermostFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#FF0000>abc", "<color=#FF0000>abc</color>"},
        {"<b>x<i>yz", "<b>x<i>yz</i></b>"},
        {"<b>x</b>y", "<b>x</b>y"},
        {"plain", "plain"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TagProcessing::Fix(std::string_view(in)), out) << in;
}

}  // namespace
}  // namespace Tarq::Interface
