#include "content/newsfeed/NewsFeedDetailMetrics.h"

#include <gtest/gtest.h>

namespace Tarq::Interface::NewsFeed {
namespace {

using M = NewsFeedDetailMetrics;

TEST(NewsFeedDetailMetricsTest, TheTextRestsBelowThePictureOrAtTheBottomInLandscape) {
    EXPECT_FLOAT_EQ(M::EndPoint(360, 640, 120), 202.5f);
    EXPECT_FLOAT_EQ(M::EndPoint(640, 360, 120), 240);
}

TEST(NewsFeedDetailMetricsTest, TheOffsetRisesFromRestToThePulledUpPosition) {
    // Portrait 360 x 640: picture 202.5, row 1 of 100, 400 of text, 20 of copyright: the content
    // leaves nothing of the picture, so it may be pulled to half the picture (101.25).
    struct Case {
        float rowTop, offset;
    };
    for (const Case c : {Case{202.5f, 0}, Case{300, 0}, Case{151.875f, 0.5f}, Case{101.25f, 1}, Case{0, 1}}) {
        EXPECT_NEAR(M::FakeOffset(360, 640, 100, 400, 20, c.rowTop), c.offset, 1e-5) << c.rowTop;
    }
    // A short text stops higher: s = 202.5 - 20 - 10 - 10 = 162.5 is where it is pulled up fully.
    EXPECT_NEAR(M::FakeOffset(360, 640, 20, 10, 10, 162.5f), 1, 1e-5);
    EXPECT_NEAR(M::FakeOffset(360, 640, 20, 10, 10, 182.5f), 0.5f, 1e-5);
}

// Landscape 640 x 360 with a row 1 of 200 points: it rests at 160, above half the height (180),
// so there is no way to pull it. At rest 0, above rest 1, never a quotient of a negative span.
TEST(NewsFeedDetailMetricsTest, ARowTooHighToPullGivesZeroAtRestAndOneAbove) {
    EXPECT_EQ(M::FakeOffset(640, 360, 200, 500, 30, 160), 0);
    EXPECT_EQ(M::FakeOffset(640, 360, 200, 500, 30, 200), 0);
    EXPECT_EQ(M::FakeOffset(640, 360, 200, 500, 30, 159), 1);
    EXPECT_EQ(M::FakeOffset(640, 360, 200, 500, 30, -50), 1);
    // Exactly half: the span is 0.
    EXPECT_EQ(M::FakeOffset(640, 360, 180, 500, 30, 180), 0);
    EXPECT_EQ(M::FakeOffset(640, 360, 180, 500, 30, 100), 1);
}

TEST(NewsFeedDetailMetricsTest, BlocksAreSpacedByTheirKindsAndTheirNeighbours) {
    const Markdown::HeaderBlock h2("Mission", 2), h3("Crew", 3);
    const Markdown::TextBlock p1("a"), p2("b");
    const Markdown::UnorderedListBlock e1("c");
    const Markdown::OrderedListBlock e2("d", 2);
    const DetailSpacing s{/*aroundList*/ 12, /*inList*/ 4, /*betweenHeaderAndText*/ 6, /*beforeH2*/ 30,
                          /*beforeH3*/ 20};
    EXPECT_EQ(M::BlockSpaces({&h2, &p1, &e1, &e2, &p2}, s), (std::vector<float>{30, 6, 12, 4, 12}));
    // A header right after a header, a list after a header, a list first.
    EXPECT_EQ(M::BlockSpaces({&e1, &h3, &h3, &e2}, s), (std::vector<float>{12, 20, 20, 12}));
    EXPECT_TRUE(M::BlockSpaces({}, s).empty());
}

TEST(NewsFeedDetailMetricsTest, ButtonsThatDoNotFitAreNarrowedOverEverySlot) {
    const auto widths = M::ButtonWidths({400.0f, std::nullopt, std::nullopt}, 300, 0);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_NEAR(widths[0], 366.67f, 0.01f);
    EXPECT_NEAR(widths[1], -33.33f, 0.01f);
    // Room enough: unchanged; a reserved part counts against the room.
    EXPECT_EQ(M::ButtonWidths({100.0f, 120.0f}, 300, 0), (std::vector<float>{100, 120}));
    EXPECT_EQ(M::ButtonWidths({100.0f, 120.0f}, 300, 100), (std::vector<float>{90, 110}));
}

TEST(NewsFeedDetailMetricsTest, ThePictureTakesASixteenByNineStripBelowTheBarInPortrait) {
    EXPECT_EQ(M::PictureHeight(360), 202);  // 202.5 truncated
    EXPECT_EQ(M::PictureTopMargin(360, 640), 32);
    EXPECT_EQ(M::PictureHeight(640), 360);
    EXPECT_EQ(M::PictureTopMargin(640, 360), 0);
    EXPECT_EQ(M::PictureHeight(400, 0.75f), 300);
}

TEST(NewsFeedDetailMetricsTest, TheShareTagsAreHashPrefixedAndSeparatedByOneBlank) {
    EXPECT_EQ(M::ShareTags({"space", "iss"}), "#space #iss");
    EXPECT_EQ(M::ShareTags({"moon"}), "#moon");
    EXPECT_EQ(M::ShareTags({}), "");
}

TEST(NewsFeedDetailMetricsTest, OnlyTheColumnsOwnAddressTogglesTheTranslation) {
    EXPECT_TRUE(M::IsTranslateHref("self://translate"));
    for (const char* other : {"https://translate.example.org/news", "self://translate/again", "translate", ""})
        EXPECT_FALSE(M::IsTranslateHref(other)) << other;
}

}  // namespace
}  // namespace Tarq::Interface::NewsFeed
