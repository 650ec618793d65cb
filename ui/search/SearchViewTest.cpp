/*
 * Drives a complete search panel through its handlers and checks the tab, rows and sort state that
 * result. A test gets an opened panel from BuildPanel, acts through Type, OpenTab, OnSearchTab or
 * the back handler, and lets frames pass where the outcome needs them. The provider, click counter
 * and root node belong to the fixture, so data changed before BuildPanel is what the panel starts
 * with. Later changes to a sort mode need a new load before the rows show them.
 */
#include "ui/search/SearchView.h"

#include "ui/core/ControlExtensions.h"
#include "ui/search/SearchViewTestSupport.h"

namespace Tarq::Interface {
namespace {

using Testing::TestProvider;

class SearchViewTest : public Testing::SearchPanelTest {};

TEST_F(SearchViewTest, TheTabBarHasACheckBoxPerTabAndTheFirstTabShowsItsItems) {
    SearchView& view = BuildPanel(provider);
    ASSERT_NE(view._tabBar, nullptr);
    EXPECT_EQ(view._tabBar->elements.size(), 4u);
    EXPECT_EQ(view.CurrentTab(), provider.GetTab(0));
    EXPECT_EQ(view._tabBar->Selected, "Check Box 0");
    // Mode 0 sorts by name. Sirius comes before Sirrah because their fourth letters differ, i
    // before r.
    EXPECT_EQ(Rows(*view.CurrentList()), (std::vector<std::string>{"Arcturus", "Canopus", "Rigel", "Sirius", "Sirrah", "Vega"}));
    // Each box shows its own icon of the strip.
    auto* third = view._tabBar->elements.at("Check Box 2");
    auto* icon = ControlExtensions::GetChild<Sprite>(*third, "on");
    ASSERT_NE(icon, nullptr);
    // BuildPanel gives each icon a 32 wide rectangle, so the box with index 2 starts at 2 * 32 =
    // 64.
    EXPECT_EQ(icon->uv_left, 64);
    EXPECT_EQ(clicks.count, 0);  // the first selection is no tap
    // The stars have sort modes: the bar shows and the list starts under it.
    EXPECT_TRUE(view._sortView->gameObject().activeSelf());
    // 44 is the height BuildPanel gives the sort bar.
    EXPECT_FLOAT_EQ(view.CurrentList()->minInset, 44);
}

TEST_F(SearchViewTest, TypingShowsResultsAndParksTheSortModeUntilTheTextIsCleared) {
    SearchView& view = BuildPanel(provider);
    // Mode 2 differs from the 0 the tab holds while a text is shown, so finding 2 at the end
    // proves that it was put back.
    provider.stars->currentSortingMode = 2;
    view.UpdateSortView(provider.stars.get());
    provider.stars->Reset();
    Frame();
    ASSERT_TRUE(view._sortView->gameObject().activeSelf());
    Type(view, "a");
    EXPECT_EQ(view.CurrentTab(), provider.SearchResults());
    EXPECT_EQ(provider.SearchResults()->Parent, provider.stars.get());
    EXPECT_FALSE(view._tabBar->gameObject().activeSelf());
    EXPECT_FALSE(view._sortView->gameObject().activeSelf());
    EXPECT_EQ(provider.stars->currentSortingMode, 0);
    // The pair (tab mode, parked mode) goes from (2, -1) to (0, 2) on typing and back to (2, -1)
    // on clearing.
    EXPECT_EQ(view.lastSortTabIndex, 2);
    Type(view, "");
    EXPECT_EQ(view.CurrentTab(), provider.stars.get());
    EXPECT_EQ(provider.stars->currentSortingMode, 2);
    EXPECT_TRUE(view._tabBar->gameObject().activeSelf());
    EXPECT_TRUE(view._sortView->gameObject().activeSelf());
    EXPECT_EQ(view.lastSortTabIndex, -1);
    // Mode 2 lists the items as given again.
    EXPECT_EQ(Rows(*view.CurrentList()).front(), "Sirius");
}

TEST_F(SearchViewTest, TheResultsListShowsTheMatchingItems) {
    SearchView& view = BuildPanel(provider);
    Type(view, "sir");
    auto rows = Rows(*view.CurrentList());
    // An assertion that stops the test, since the next lines index the first two rows. Further
    // matches are allowed.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Sirius");
    EXPECT_EQ(rows[1], "Sirrah");
}

// The field reports a cleared text twice; on a searchable child tab (it has a parent) the second
// report used to leave the child for its parent and set the parent's sort mode to -1.
TEST_F(SearchViewTest, ASecondClearedTextStaysOnTheTabItLeadsBackTo) {
    // The provider's own child tab is not searchable, so a searchable one takes its place before
    // the panel is built.
    provider.child = std::make_shared<Testing::ListTab>(
        "Sirius system", true, std::vector<SearchItemPtr>{Testing::MakeItem("Sirius A"), Testing::MakeItem("Sirius B")});
    // The front item is Sirius: the vector keeps the order given, as loading sorts a copy.
    provider.stars->items.front()->AddChildren(provider.child, provider.stars.get());
    SearchView& view = BuildPanel(provider);
    provider.stars->currentSortingMode = 1;
    view.OpenTab(provider.child.get(), true);
    // A frame lasts 0.02 s here, so 30 frames are 0.6 s, twice the 0.3 s slide.
    Frames(30);
    ASSERT_EQ(view.CurrentTab(), provider.child.get());
    Type(view, "b");
    ASSERT_EQ(view.CurrentTab(), provider.SearchResults());
    Type(view, "");  // reported twice
    EXPECT_EQ(view.CurrentTab(), provider.child.get());
    // Mode 1 is neither the 0 of a parked tab nor the -1 of an empty lastSortTabIndex, so either
    // value written to the parent would show here.
    EXPECT_EQ(provider.stars->currentSortingMode, 1);
    EXPECT_EQ(view.lastSortTabIndex, -1);
}

TEST_F(SearchViewTest, BackClearsTheTextThenSlidesBackThenCloses) {
    SearchView& view = BuildPanel(provider);
    Type(view, "veg");
    ASSERT_EQ(view.CurrentTab(), provider.SearchResults());
    view._currentTab->HandleBackButton(view._currentTab->_editBackButton);
    // Two frames let the field's second report of the cleared text arrive before the tab is
    // checked.
    Frames(2);
    EXPECT_EQ(view.CurrentTab(), provider.stars.get());
    EXPECT_TRUE(view.IsOpened());
    // A detail tap on Sirius opens its child tab; back slides to the parent, then closes.
    view.CurrentList()->OnItemDetailButtonClick(0, 3);
    Frames(30);
    ASSERT_EQ(view.CurrentTab(), provider.child.get());
    // Counted after the detail tap, so that the check below measures the back tap alone.
    const int before = clicks.count;
    view._currentTab->HandleBackButton(view._currentTab->_navigationBackButton);
    EXPECT_TRUE(view.IsSwitchingTabs());
    Frames(30);
    EXPECT_EQ(view.CurrentTab(), provider.stars.get());
    EXPECT_EQ(clicks.count, before + 1);
    // The stars tab has no parent and its text is empty, so the same button that cleared the text
    // earlier now closes the panel.
    view._currentTab->HandleBackButton(view._currentTab->_editBackButton);
    EXPECT_TRUE(view.IsClosing());
}

TEST_F(SearchViewTest, TappingTheSelectedTabChangesNothingAndPlaysNoClick) {
    SearchView& view = BuildPanel(provider);
    CheckBox* first = view._tabBar->elements.at("Check Box 0");
    CheckBox* second = view._tabBar->elements.at("Check Box 1");
    view.OnSearchTab(view._tabBar, first, true);
    EXPECT_EQ(view.CurrentTab(), provider.GetTab(0));
    EXPECT_EQ(clicks.count, 0);
    view.OnSearchTab(view._tabBar, second, true);
    EXPECT_EQ(view.CurrentTab(), provider.GetTab(1));
    EXPECT_EQ(clicks.count, 1);
    Frame();
    // The provider gives ISS first. LoadImpl goes by currentSortingMode and not by sortable, so
    // this tab lists by name too.
    EXPECT_EQ(Rows(*view.CurrentList()), (std::vector<std::string>{"Hubble Space Telescope", "ISS (ZARYA)"}));
    // The satellites have no sort modes: the sort bar goes.
    EXPECT_FALSE(view._sortView->gameObject().activeSelf());
}

TEST_F(SearchViewTest, TheSlideBringsTheChildInFromTheRightAndSwapsThePagesAtTheEnd) {
    SearchView& view = BuildPanel(provider);
    // Kept in locals because the panel swaps the two pointers when the slide ends.
    SearchTabView* leaving = view._currentTab;
    SearchTabView* coming = view._nextTab;
    view.OpenTab(provider.child.get(), true);
    Frames(7);  // 0.14 of 0.3 s
    const float w = view.size(true).x;
    EXPECT_TRUE(view.IsSwitchingTabs());
    EXPECT_LT(leaving->BorderMin.x, 0);
    EXPECT_GT(leaving->BorderMin.x, -w);
    EXPECT_GT(coming->BorderMin.x, 0);
    EXPECT_LT(coming->BorderMin.x, w);
    // The pages stay edge to edge during the slide: their left borders differ by one panel width,
    // whatever the progress.
    EXPECT_NEAR(coming->BorderMin.x - leaving->BorderMin.x, w, 0.5f);
    Frames(20);
    EXPECT_FALSE(view.IsSwitchingTabs());
    EXPECT_EQ(view._currentTab, coming);
    // The names follow the roles: the page built as NextPage is now called Page, and the other way
    // round.
    EXPECT_EQ(coming->gameObject().name(), "Page");
    EXPECT_EQ(leaving->gameObject().name(), "NextPage");
    EXPECT_FALSE(leaving->gameObject().activeSelf());
    EXPECT_EQ(coming->BorderMin.x, 0);
    EXPECT_EQ(Rows(*view.CurrentList()), (std::vector<std::string>{"Sirius A", "Sirius B"}));
}

TEST_F(SearchViewTest, APanelReopenedAtItsSizeKeepsItsScrollAndAfterATurnStartsAtTheTop) {
    // Forty more rows make the list long enough to scroll to 100. They are added before the panel
    // is built.
    for (int i = 0; i < 40; ++i) provider.stars->items.push_back(Testing::MakeItem("HIP " + std::to_string(1000 + i)));
    SearchView& view = BuildPanel(provider);
    SearchList& list = *view.CurrentList();
    list.ScrollToPos(100, false, false);
    Frame();
    ASSERT_EQ(list.scrollPosition, 100);
    view.Close();
    Frames(10);
    view.Open();
    Frames(10);
    EXPECT_EQ(list.scrollPosition, 100);
    view.Close();
    Frames(10);
    // The size must change between closing and opening, since reopening at the same size keeps the
    // scroll position.
    Engine::Screen::SetSize(800, 1000);  // a turn while closed
    Frame();
    view.Open();
    Frames(10);
    EXPECT_EQ(list.scrollPosition, 0);
}

TEST_F(SearchViewTest, TheSortBarUsesItsThreeTemplatesAndKeepsSpareButtons) {
    SearchView& view = BuildPanel(provider);
    SortView& sort = *view._sortView;
    ASSERT_EQ(sort.buttons.size(), 3u);
    EXPECT_EQ(sort.buttons[0]->gameObject().name(), "SortLeft");
    EXPECT_EQ(sort.buttons[1]->gameObject().name(), "SortCenter");
    EXPECT_EQ(sort.buttons[2]->gameObject().name(), "SortRight");
    EXPECT_TRUE(sort.buttons[0]->GetOn());
    const float w = sort._buttonHolder->DesignSize.x / 3;
    EXPECT_FLOAT_EQ(sort.buttons[1]->BorderMin.x, w);
    EXPECT_FLOAT_EQ(sort.buttons[2]->DesignSize.x, w);
    // The third button is hidden but stays in the vector, so the count below is still 3.
    sort.Apply(std::vector<std::string>{"A", "B"}, 1);
    EXPECT_FALSE(sort.buttons[2]->gameObject().activeSelf());
    EXPECT_TRUE(sort.buttons[1]->GetOn());
    EXPECT_FALSE(sort.buttons[0]->GetOn());
    EXPECT_EQ(sort.buttons.size(), 3u);
    // A tap selects the mode: the tab sorts again and the list goes to its start.
    sort.Apply(std::vector<std::string>{"Name", "Reversed", "Catalogue"}, 0);
    sort.ButtonClick(sort.buttons[1]);
    Frame();
    EXPECT_EQ(provider.stars->currentSortingMode, 1);
    EXPECT_FALSE(sort.buttons[0]->GetOn());
    EXPECT_EQ(Rows(*view.CurrentList()).front(), "Vega");
    // One mode: the left template only.
    Engine::GameObject& other = Engine::GameObject::Create("other", &root->gameObject());
    SortView& single = other.AddComponent<SortView>();
    single.DesignSize = {300, 40};
    single.sortButtonLeftPrefab = sort.sortButtonLeftPrefab;
    single.sortButtonCenterPrefab = sort.sortButtonCenterPrefab;
    single.sortButtonRightPrefab = sort.sortButtonRightPrefab;
    single.Apply(std::vector<std::string>{"Only"}, 0);
    ASSERT_EQ(single.buttons.size(), 1u);
    EXPECT_EQ(single.buttons[0]->gameObject().name(), "SortLeft");
    // Without its templates a bar shows no buttons.
    single.sortButtonRightPrefab = nullptr;
    // One missing template is enough: the left button made by the previous call is hidden although
    // its own template is still set.
    single.Apply(std::vector<std::string>{"A", "B"}, 0);
    EXPECT_FALSE(single.buttons[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tarq::Interface
