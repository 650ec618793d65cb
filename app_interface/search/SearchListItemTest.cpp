// The search rows: the provider fills a satellite row's comment and NORAD line at most every
// 5 s (at once after a tap on a toggle or on another tab), and the row's NORAD line and pressed
// state.
#include "app_interface/search/SearchListItem.h"

#include <gtest/gtest.h>

#include "app_interface/search/TrackedDetailControl.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "engine/core/GameObject.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel::Search {
namespace {

using namespace SearchTest;

// Adds a hand-made row to the shared search fixture, so the tests here need no panel and no
// template.
class SearchListItemTest : public SearchTestBase {
protected:
    // Builds a new row with just its three texts. No side controls, borders or pressed look are
    // set, so a test that needs them adds them itself.
    SearchListItem& Row() {
        auto& go = Engine::GameObject::Create("row");
        auto& row = go.AddComponent<SearchListItem>();
        row._title = &Engine::GameObject::Create("title", &go).AddComponent<Interface::SpriteText>();
        row._comment = &Engine::GameObject::Create("comment", &go).AddComponent<Interface::SpriteText>();
        row._subComment = &Engine::GameObject::Create("norad", &go).AddComponent<Interface::SpriteText>();
        return row;
    }
};

// Checks the 5 s limit by counting calls, then the two cases that break through it: a tap and a
// change of tab. "stale" is written into the row before each step, so a refresh shows as the text
// being replaced.
TEST_F(SearchListItemTest, TheCommentAndNoradLineAreRefreshedEveryFiveSeconds) {
    MakeProvider();
    // One second as a part of a day, the unit of the pass times: 2 h 5 min 30 s is 7530 of these,
    // about 0.087 days.
    const double s = 1.0 / 86400;
    passes[25600] = std::pair((2 * 3600 + 5 * 60 + 30) * s, 0.1);
    auto sat = Sat(25600);
    objects->Track(sat);
    Frames(2);
    auto& tab = *provider->GetTab(0);
    int section = -1, index = -1;
    // The row's place depends on what the tab holds, so it is searched for by item. The comparison
    // works because GetOrCreateItem gives the same item again for the same satellite.
    for (int i = 0; i < tab[0].NumItems(); ++i)
        if (tab[0][i] == provider->GetOrCreateItem(sat)) section = 0, index = i;
    ASSERT_GE(index, 0);
    auto& row = Row();
    const std::map<std::pair<int, int>, Interface::Control*> visible{{{section, index}, &row}};
    // From here each SetSearchInfo call counts as one second.
    frameTime = 1;
    provider->SetSearchInfo(visible, tab, false);  // a tab not refreshed before: at once
    // The 30 s beyond the full minute are dropped, not rounded up to 02:06.
    EXPECT_EQ(row.Comment(), "Visible in 02:05");
    EXPECT_EQ(row.NoradId(), "NORAD ID 25600");

    row.SetComment("stale");
    // Five calls add up to exactly 5 s, which is not yet over the limit; the sixth makes 6 s and
    // refreshes.
    for (int i = 0; i < 5; ++i) provider->SetSearchInfo(visible, tab, false);
    EXPECT_EQ(row.Comment(), "stale");  // 5 s are not more than 5 s
    provider->SetSearchInfo(visible, tab, false);
    EXPECT_EQ(row.Comment(), "Visible in 02:05");

    // A tap on the toggle: the next frame refreshes.
    row.SetComment("stale");
    provider->DetailClick(*provider->GetOrCreateItem(sat));
    // Only one second has passed since the last refresh, so the new text must be due to the tap.
    provider->SetSearchInfo(visible, tab, false);
    EXPECT_EQ(row.Comment(), "Visible in 02:05");

    // Another tab's list: at once.
    row.SetComment("stale");
    auto& visibleTab = *provider->GetTab(1);
    visibleTab[0].AddItem(provider->GetOrCreateItem(sat));
    // Again far below 5 s: the change from tab 0 to tab 1 is what forces the refresh.
    provider->SetSearchInfo({{{0, 0}, &row}}, visibleTab, false);
    EXPECT_EQ(row.Comment(), "Visible in 02:05");
}

// Both lines are filled first, so that the empty texts at the end prove they were cleared and not
// merely never set.
TEST_F(SearchListItemTest, TrailingRowsHaveNeitherCommentNorNoradLine) {
    MakeProvider();
    auto& row = Row();
    row.SetComment("old");
    row.SetNoradId("NORAD ID 1");
    provider->SetSearchInfo(&row, *provider->SearchResults()->FindMoreItem, "", true);
    EXPECT_EQ(row.Comment(), "");
    EXPECT_EQ(row.NoradId(), "");
    EXPECT_FALSE(row._subComment->gameObject().activeSelf());
}

TEST_F(SearchListItemTest, TheNoradLineShowsOnlyWithATextAndTheSameTextLaysOutOnce) {
    auto& row = Row();
    row.SetNoradId("NORAD ID 25544");
    EXPECT_TRUE(row._subComment->gameObject().activeSelf());
    row.SetNoradId("NORAD ID 25544");
    // The second call had the same text and returned before the counter, so two calls make one
    // request.
    EXPECT_EQ(row.LayoutRequests(), 1);
    row.SetNoradId("");
    EXPECT_FALSE(row._subComment->gameObject().activeSelf());
    // Emptying the line is a change too and needs a layout, since the row loses a line.
    EXPECT_EQ(row.LayoutRequests(), 2);
    // Without the line the row ignores it.
    auto& bare = Row();
    // With a null line the setter returns at once and the getter answers with an empty string.
    bare._subComment = nullptr;
    bare.SetNoradId("x");
    EXPECT_EQ(bare.NoradId(), "");
}

// Follows one pressed object through off, on and on again; the pointer itself is compared, so an
// equal copy would not do.
TEST_F(SearchListItemTest, AnUnselectableRowGivesBackTheSamePressedLook) {
    auto& row = Row();
    auto* look = &Engine::GameObject::Create("pressed", &row.gameObject());
    row.pressed = look;
    EXPECT_TRUE(row.IsSelectable());
    row.SetIsSelectable(false);
    EXPECT_FALSE(row.IsSelectable());
    EXPECT_EQ(row.pressed, nullptr);
    row.SetIsSelectable(true);
    EXPECT_EQ(row.pressed, look);
    // By now the put-aside fields are null. If the second true were not ignored, it would move
    // those nulls into the row and lose the look.
    row.SetIsSelectable(true);  // no change
    EXPECT_EQ(row.pressed, look);
}

// Wires a toggle into a row by hand and checks that a tap changes the item at once but the picture
// only when the row is next refreshed.
TEST_F(SearchListItemTest, ATapOnTheToggleChangesItsLookAtTheNextFrame) {
    MakeProvider();
    auto& row = Row();
    auto& detailsObject = Engine::GameObject::Create("details", &row.gameObject());
    auto& details = detailsObject.AddComponent<Interface::ListItemDetails>();
    auto& toggleObject = Engine::GameObject::Create("toggle", &detailsObject);
    // Stays off until checkBox and onTitle are set, so that nothing run on activation finds them
    // missing.
    toggleObject.SetActive(false);
    auto& toggle = toggleObject.AddComponent<TrackedDetailControl>();
    toggle.DesignSize = {96, 40};
    toggle.checkBox = &Engine::GameObject::Create("box", &toggleObject).AddComponent<Interface::CheckBox>();
    toggle.onTitle = &Engine::GameObject::Create("on", &toggleObject).AddComponent<Interface::SpriteText>();
    toggleObject.SetActive(true);
    // The toggle stands third, at the place of the SelectableGroup type chosen next; the nulls
    // keep the earlier places.
    details.detailsControls = {nullptr, nullptr, &toggle};
    details.SetCurrentType(Interface::ListItemDetails::SelectableGroup);
    // Deliberately not the toggle's width, so the 96 expected below has to come from the toggle.
    details.DesignSize.x = 40;
    row.SetRight(&details);
    EXPECT_EQ(toggle.Width(), 96);
    EXPECT_EQ(toggle.onTitle->Text(), "Tracked");
    Frames(1);  // started
    // The box leaves touches alone, so a tap on it counts for the whole toggle.
    EXPECT_FALSE(toggle.checkBox->MouseControl());

    auto sat = Sat(25601);
    auto item = provider->GetOrCreateItem(sat);
    auto& tab = *provider->GetTab(1);
    tab[0].AddItem(item);
    const std::map<std::pair<int, int>, Interface::Control*> visible{{{0, 0}, &row}};
    frameTime = 1;
    provider->SetSearchInfo(visible, tab, false);
    EXPECT_FALSE(toggle.IsTracked());
    EXPECT_EQ(details.DesignSize.x, 96);
    EXPECT_TRUE(provider->DetailClick(*item));
    EXPECT_FALSE(toggle.IsTracked());  // the look follows at the refresh
    // One second after the previous refresh: the tap, not the 5 s limit, brings the new look.
    provider->SetSearchInfo(visible, tab, false);
    EXPECT_TRUE(toggle.IsTracked());
    provider->DetailClick(*item);
    provider->SetSearchInfo(visible, tab, false);
    EXPECT_FALSE(toggle.IsTracked());
}

}  // namespace
}  // namespace Tarq::Zandrel::Search
