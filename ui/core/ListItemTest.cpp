/*
 * Checks the rows' arrangement against sums that can be done by hand. The fixture builds a row
 * from bare parts under a 300-point holder and gives its texts a measured font in which a
 * character is 10 points wide and a line has a chosen height. Tests then write texts and spacing
 * fields, let the row arrange itself through Frame or GetHeight, and read borders and sizes back.
 * Fields written directly do not mark the row stale, so some tests set _needLayout themselves.
 */
#include "ui/core/ListItem.h"

#include <gtest/gtest.h>

#include "framework/Orientation.h"
#include "ui/core/ListControl.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface {
namespace {

using Menu::SeparatorState;

// A nested list whose rows are 40 points high; asking for a row it does not have is a fault.
class Choices : public ListControl {
public:
    int count = 0;
    int ItemCount(int) override { return count; }
    float GetItemSpace(int, int index) override {
        // Reports the bad index and still returns a height, so the test runs on to its own checks.
        if (index >= count) ADD_FAILURE() << "asked for row " << index << " of " << count;
        return 40;
    }
};

class ListItemTest : public Testing::TextTest {
protected:
    // A 300-point-wide holder with a row in it: a cell with title and comment, a description
    // block and two separators, every part found by the row from the start.
    template <typename Row = ListItem>
    Row& MakeRow(float titleLine = 20, float commentLine = 16) {
        holder = &Make<Control>("holder");
        Place(*holder, {0, 0}, {300, 400});
        auto& node = Engine::GameObject::Create("row", &holder->gameObject());
        // The node is inactive while its parts are attached, so the row first becomes active with
        // its containers, texts, separators and border all in place.
        node.SetActive(false);
        Row& row = node.AddComponent<Row>();
        row.forcedScale = 1;
        row.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        row._cellContainer = &Part<Control>(row, "cell");
        row._cellContainer->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        row._descriptionContainer = &Part<Control>(row, "description");
        row._descriptionContainer->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
        row._title = &Text(*row._cellContainer, "title", titleLine);
        row._comment = &Text(*row._cellContainer, "comment", commentLine);
        row._description = &Text(*row._descriptionContainer, "descriptionText", 18);
        row._separatorTop = &Part<Control>(row, "top");
        row._separatorBottom = &Part<Control>(row, "bottom");
        row._defaultBorder = 15;
        node.SetActive(true);
        Frame();  // the holder gets its width
        return row;
    }
    template <typename T>
    T& Part(Control& parent, const std::string& name) {
        auto& o = Engine::GameObject::Create(name, &parent.gameObject());
        T& c = o.AddComponent<T>();
        c.forcedScale = 1;
        return c;
    }
    SpriteText& Text(Control& parent, const std::string& name, float line) {
        SpriteText& t = Part<SpriteText>(parent, name);
        // Wrapping and heights follow from the character count alone: 7 characters are 70 points
        // wide, and each wrapped line adds `line` to the height.
        t.font = SpriteFontDefinition::Measured(std::make_shared<Engine::FixedAdvanceMeasurer>(10, line));
        t.SetText("");
        return t;
    }
    Control* holder = nullptr;
};

TEST_F(ListItemTest, FloatingHeightAddsTheTitleAboveTheComment) {
    ListItem& row = MakeRow(20, 16);
    row._floatingItemHeight = true;
    row._spaceBeforeTitle = 10;
    row._spaceAfterTitle = 4;
    row._spaceAfterComment = 6;
    row.SetTitle("Title");
    row.SetComment("Comment");
    EXPECT_FLOAT_EQ(row.GetHeight(), 56);  // a = 20 + 10 + 4 = 34; e = 34 + 16 + 6
    EXPECT_FLOAT_EQ(row._title->DesignSize.y, 20);
    // The comment starts where the title's block ends: 10 before the title, 20 of title and 4
    // after it.
    EXPECT_FLOAT_EQ(row._comment->BorderMax.y, 34);
    EXPECT_FLOAT_EQ(row._cellContainer->DesignSize.y, 56);
    EXPECT_FLOAT_EQ(row.DesignSize.y, 56);
    row.SetDescription("More");
    // The two spaces are plain fields. They count here because SetDescription has just marked the
    // row stale and GetHeight comes after them.
    row._spaceBeforeDescription = 5;
    row._spaceAfterDescription = 7;
    EXPECT_FLOAT_EQ(row.GetHeight(), 56 + 18 + 12);
    EXPECT_FLOAT_EQ(row._descriptionContainer->BorderMax.y, 56);
    // The cell ends above the description block, which takes 5 + 18 + 7 = 30 at the bottom of the
    // row.
    EXPECT_FLOAT_EQ(row._cellContainer->BorderMin.y, 30);
}

TEST_F(ListItemTest, AFloatingTitleWrapsToTheRowBetweenItsInsets) {
    ListItem& row = MakeRow(20, 16);
    row._floatingItemHeight = true;
    row.SetTitle("aaaa bbbb cccc dddd eeee ffff gggg");  // 340 points in one line
    // Five words with their spaces are 24 characters, 240 points; a sixth would make 290, more
    // than 270, so it starts the second line.
    EXPECT_FLOAT_EQ(row.GetHeight(), 40);                 // wrapped to 300 - 2 x 15: two lines
    // With _minCellHeight the custom height acts as a floor: the text needs only 40, so 50 wins.
    row._minCellHeight = true;
    row._customHeight = 50;
    row._needLayout = true;
    EXPECT_FLOAT_EQ(row.GetHeight(), 50);
}

// A turn of the screen lays every row out again (the rows share one subscription to it); a row
// destroyed before the turn is left alone.
TEST_F(ListItemTest, ATurnOfTheScreenLaysEveryRowOutAgain) {
    std::vector<ListItem*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(&MakeRow());
    Frame();
    // The flags must be down before the turn, or finding them up afterwards would prove nothing.
    for (ListItem* row : rows) ASSERT_FALSE(row->_needLayout);
    // The middle row goes, so a living row remains on either side of it in the subscription order.
    // Its pointer in rows dangles from here on and must not be read.
    Engine::GameObject::DestroyImmediate(&rows[1]->gameObject());
    Orientation* orientation = Orientation::Instance();
    ASSERT_NE(orientation, nullptr);
    orientation->OrientationChanged.Raise();
    EXPECT_TRUE(rows[0]->_needLayout);
    EXPECT_TRUE(rows[2]->_needLayout);
    Frame();
    EXPECT_FALSE(rows[0]->_needLayout);
}

TEST_F(ListItemTest, FixedHeightPlacesTitleAndComment) {
    ListItem& row = MakeRow(20, 16);
    row._customHeight = 44;
    row._spaceBeforeTitle = 12;
    row.SetTitle("Title");
    Frame();
    EXPECT_EQ(row._title->Anchor[1], Control::BOTH_SIDE);
    // 12 before the title and a line of 20 leave 44 - 32 = 12 below it.
    EXPECT_FLOAT_EQ(row._title->BorderMin.y, 12);
    EXPECT_FLOAT_EQ(row._title->BorderMax.y, 12);
    // A comment that does not fit: one line at the bottom, the title fills the space above.
    row._spaceAfterComment = 6;
    row.SetComment("Comment");
    Frame();
    // 12 + 20 + 16 + 6 = 54 is more than the 44 available, which selects the tight arrangement.
    EXPECT_FALSE(row._comment->multiline);
    EXPECT_EQ(row._title->Anchor[1], Control::CENTER);
    // The comment's line of 16 and the 6 below it take 22 from the bottom; the title gets the
    // other 44 - 22 = 22.
    EXPECT_FLOAT_EQ(row._title->BorderMin.y, 22);
    EXPECT_FLOAT_EQ(row._title->DesignSize.y, 22);
    EXPECT_FLOAT_EQ(row._title->BorderMax.y, 0);
    // Room enough, no gaps given: three equal gaps of (80 - 36) / 3.
    row._spaceBeforeTitle = row._spaceAfterComment = 0;
    row.UpdateHeight(80);
    // The tight arrangement above switched multiline off, so it is switched on again by hand.
    row._comment->multiline = true;
    Frame();
    // A gap of 14.67 is no whole number, so the expected value goes through the row's own
    // rounding.
    EXPECT_FLOAT_EQ(row._title->BorderMax.y, row.WholePixel(44.0 / 3));
    EXPECT_FLOAT_EQ(row._comment->BorderMin.y, row.WholePixel(44.0 / 3));
    EXPECT_FLOAT_EQ(row.GetHeight(), 80);
    // 66 differs from the 80 set before, so the result shows that 0 really falls back to the
    // design height.
    row.DesignSize.y = 66;
    row.UpdateHeight(0);
    EXPECT_FLOAT_EQ(row.GetHeight(), 66);
}

TEST_F(ListItemTest, AnEmptyCommentHidesIt) {
    ListItem& row = MakeRow();
    row.SetComment("Note");
    EXPECT_TRUE(row.HasComment());
    row.SetComment("");
    EXPECT_FALSE(row.HasComment());
    // The comment's whole node is switched off, not just its text blanked.
    EXPECT_FALSE(row._comment->gameObject().activeSelf());
}

TEST_F(ListItemTest, SeparatorStates) {
    ListItem& row = MakeRow();
    struct Case {
        SeparatorState state;
        bool shown;
        float min, max;
    };
    // All states go through the same separator in turn, so each must write both borders: Full has
    // to clear the 15 that RightBorder left on the right.
    for (const Case& c : {Case{SeparatorState::Bordered, true, 15, 15}, Case{SeparatorState::LeftBorder, true, 15, 0},
                          Case{SeparatorState::RightBorder, true, 0, 15}, Case{SeparatorState::Full, true, 0, 0},
                          Case{SeparatorState::None, false, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        row.UpdateTopSeparator(c.state);
        EXPECT_EQ(row._separatorTop->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(row._separatorTop->BorderMin.x, c.min);
            EXPECT_FLOAT_EQ(row._separatorTop->BorderMax.x, c.max);
        }
    }
    // One state is enough here, as both separators share UpdateSeparator; this checks that the
    // bottom one is the control passed to it.
    row.UpdateBottomSeparator(SeparatorState::None);
    EXPECT_FALSE(row._separatorBottom->gameObject().activeSelf());
}

TEST_F(ListItemTest, OnlyAShownAccessoryPushesTheTexts) {
    ListItem& row = MakeRow();
    row._leftControlSpace = 6;
    Control& icon = Make<Control>("icon");
    icon.DesignSize = {24, 24};
    row.SetLeft(&icon);
    EXPECT_EQ(icon.gameObject().name(), "Left");
    EXPECT_EQ(icon.parent(), row._cellContainer);
    EXPECT_EQ(icon.Anchor[0], Control::MIN_SIDE);
    row.UpdateBordersX();
    // The icon's width, the default border and the space beside the accessory; the right side has
    // no accessory and keeps the plain border.
    EXPECT_FLOAT_EQ(row._title->BorderMin.x, 24 + 15 + 6);
    EXPECT_FLOAT_EQ(row._title->BorderMax.x, 15);
    icon.gameObject().SetActive(false);
    // Hiding the icon does not go through the row, so the borders are recomputed by hand. The 6
    // points of accessory space go together with the icon's 24.
    row.UpdateBordersX();
    EXPECT_FLOAT_EQ(row._title->BorderMin.x, 15);
    EXPECT_FLOAT_EQ(row._description->BorderMin.x, 15);
}

TEST_F(ListItemTest, DetailsShowOneMarker) {
    ListItemDetails& details = Make<ListItemDetails>("details");
    // Three different sizes, so that the size of the details tells which marker was used.
    for (float w : {10.0f, 20.0f, 30.0f}) {
        Control& marker = Make<Control>("m", &details);
        marker.DesignSize = {w, w};
        details.detailsControls.push_back(&marker);
    }
    details.SetCurrentType(ListItemDetails::Group);
    // The type's value is the index of its marker: Group is 1, so only the second one shows.
    EXPECT_FALSE(details.detailsControls[0]->gameObject().activeSelf());
    EXPECT_TRUE(details.detailsControls[1]->gameObject().activeSelf());
    EXPECT_FALSE(details.detailsControls[2]->gameObject().activeSelf());
    EXPECT_EQ(details.DesignSize, Engine::Vector2(20, 20));
    EXPECT_TRUE(details.gameObject().activeSelf());
    details.SetCurrentType(ListItemDetails::None);
    // None hides the details as a whole, rather than showing the marker at index 0.
    EXPECT_FALSE(details.gameObject().activeSelf());
}

TEST_F(ListItemTest, ANestedRowIsAsHighAsItsChoicesAndAsksNothingOfAnEmptyList) {
    ListItemNested& row = MakeRow<ListItemNested>();
    Choices& choices = Make<Choices>("choices");
    row._nestedList = &choices;
    row._floatingItemHeight = true;
    EXPECT_FLOAT_EQ(row.GetHeight(), 0);  // no choices yet: row 0 is not asked for
    // The row is not told that the list has grown, so it is marked stale by hand; three choices of
    // 40 make 120.
    choices.count = 3;
    row._needLayout = true;
    EXPECT_FLOAT_EQ(row.GetHeight(), 120);
}

TEST_F(ListItemTest, LoadMoreShowsTheWheel) {
    auto& node = Engine::GameObject::Create("more", &root->gameObject());
    node.SetActive(false);
    LoadMoreListItem& row = node.AddComponent<LoadMoreListItem>();
    Control& cell = Make<Control>("cell");
    cell.gameObject().SetParent(&node);
    row._cellContainer = &cell;
    row._pictureControl = &Make<Control>("picture");
    row._icon = &Make<Control>("icon");
    row._wheel = &Make<Control>("wheel");
    // The wheel starts hidden, so seeing it later proves that StartWait showed it.
    row._wheel->gameObject().SetActive(false);
    node.SetActive(true);
    // Nothing but the activation has run since the parts were assigned, so it is what makes the
    // picture the left accessory.
    EXPECT_EQ(row.Left(), row._pictureControl);
    EXPECT_EQ(row._pictureControl->gameObject().name(), "Left");
    row.StartWait();
    EXPECT_FALSE(row._icon->gameObject().activeSelf());
    EXPECT_TRUE(row._wheel->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tarq::Interface
