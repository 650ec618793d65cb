/*
 * Checks what the rows of a search list show and do after the shared cache has handed them on to
 * other items. Each test builds a whole search panel over a provider, reads rows through the
 * list's visible cells and calls their click handlers directly. Content changes are followed by
 * Frame before the rows are read, because the list lays its cells out then. The star tab's items
 * lie in creation order in the provider but sorted by name in the list, so the two kinds of index
 * differ.
 */
#include "ui/search/SearchList.h"

#include <set>

#include "engine/render/Texture.h"
#include "ui/core/ControlExtensions.h"
#include "ui/search/SearchViewTestSupport.h"

namespace Tarq::Interface {
namespace {

using Testing::MakeItem;

// A provider whose icons and tags the tests set item by item.
class IconProvider : public Testing::TestProvider {
public:
    // Answers null except for the item named customName, so one test can move the custom icon from
    // one item to another between layouts.
    Engine::GameObject* GetCustomIcon(const SearchItem& item, Engine::GameObject* parent) override {
        if (item.displayName() != customName) return nullptr;
        auto& o = Engine::GameObject::Create("Custom", parent);
        // The custom object carries a Control of its own, with the sprite directly below it, which
        // is why the icon test can look up "Icon" there without recursion.
        auto& c = o.AddComponent<Control>();
        c.DesignSize = {20, 20};
        Engine::GameObject::Create("Icon", &o).AddComponent<Sprite>();
        return &o;
    }
    SearchColorTags GetColorTags(const SearchItem& item, const SearchTab&) const override {
        SearchColorTags tags;
        if (item.displayName() == taggedName) tags.TitleColorTag = "Red";
        return tags;
    }
    std::string customName, taggedName;
};

class SearchListTest : public Testing::SearchPanelTest {
protected:
    // Null when the cell at that place is not a ListItem, hence the null checks in the tests
    // before a row is used.
    ListItem* Row(SearchList& list, int section, int index) { return dynamic_cast<ListItem*>(list.GetItem(section, index)); }
    // A new texture each call, so comparing pointers tells one item's image from another's.
    static std::shared_ptr<Engine::Texture2D> Image() { return std::make_shared<Engine::Texture2D>(4, 4); }
};

TEST_F(SearchListTest, ARecycledRowShowsTheNewItemAndItsTapReachesOnlyTheNewItem) {
    IconProvider icons;
    SearchView& view = BuildPanel(icons);
    SearchList& list = *view.CurrentList();
    ListItem* arcturus = Row(list, 0, 0);
    ASSERT_NE(arcturus, nullptr);
    EXPECT_EQ(arcturus->Title(), "Arcturus");
    // The row objects themselves are remembered, not their texts, to prove later that the same
    // object now shows another item.
    std::set<Control*> before;
    for (const auto& [key, cell] : list.VisibleItems()) before.insert(cell.get());
    // Another tab: the rows go into the cache and come back with the new items.
    view.OnSearchTab(view._tabBar, view._tabBar->elements.at("Check Box 2"), false);
    Frame();
    EXPECT_TRUE(SearchList::cacheItems().size() >= 4u);
    ListItem* mars = Row(list, 0, 0);
    ASSERT_NE(mars, nullptr);
    EXPECT_EQ(mars->Title(), "Mars");
    EXPECT_EQ(before.count(mars), 1u);  // a recycled row
    // A handler that was added rather than replaced would make this 2, and the tap below would
    // then also report the star the row showed before.
    ASSERT_EQ(mars->OnButtonClick.size(), 1u);
    mars->OnButtonClick[0](mars);
    EXPECT_EQ(icons.selected, std::vector<std::string>{"Mars"});
}

TEST_F(SearchListTest, IconsFollowTheItemImageOrTheProvidersCustomIcon) {
    IconProvider icons;
    // The provider's index 1 is Vega, which sorting by name puts in row 5; the image is set before
    // the panel builds its rows.
    icons.stars->items[1]->set_itemImage(Image());  // Vega
    icons.customName = "Canopus";
    SearchView& view = BuildPanel(icons);
    SearchList& list = *view.CurrentList();
    // Arcturus 0, Canopus 1, Rigel 2, Sirius 3, Sirrah 4, Vega 5.
    EXPECT_EQ(Row(list, 0, 0)->Left(), nullptr);
    ASSERT_NE(Row(list, 0, 5)->Left(), nullptr);
    EXPECT_EQ(Row(list, 0, 5)->Left()->gameObject().name(), "Left");
    auto* sprite = ControlExtensions::GetChildRecursively<Sprite>(*Row(list, 0, 5)->Left(), "Icon");
    ASSERT_NE(sprite, nullptr);
    // The sprite must hold the very texture of the item, not merely some texture.
    EXPECT_EQ(sprite->optionalTexture, icons.stars->items[1]->itemImage());
    ASSERT_NE(Row(list, 0, 1)->Left(), nullptr);
    EXPECT_NE(ControlExtensions::GetChild<Sprite>(*Row(list, 0, 1)->Left(), "Icon"), nullptr);
    // Recycled the other way round: the custom icon replaces the image, the image the custom icon.
    icons.customName = "Vega";
    icons.stars->items[1]->set_itemImage(nullptr);
    icons.stars->items[2]->set_itemImage(Image());  // Canopus
    // Resetting drops the current rows, so the next frame builds them again from the changed items
    // and takes cached rows for them.
    view.CurrentList()->ResetContent();
    Frame();
    ListItem* canopus = Row(list, 0, 1);
    ASSERT_NE(canopus->Left(), nullptr);
    EXPECT_EQ(ControlExtensions::GetChildRecursively<Sprite>(*canopus->Left(), "Icon")->optionalTexture,
              icons.stars->items[2]->itemImage());
    // Arcturus has neither an image nor a custom icon, so whichever row it was given must have no
    // left icon remaining.
    EXPECT_EQ(Row(list, 0, 0)->Left(), nullptr);
}

TEST_F(SearchListTest, TheLastRowOfASectionHasNoLineBeforeATitledHeader) {
    // The view is handed a bare pointer below; this local shared_ptr keeps the tab alive while its
    // rows are read.
    auto tab = std::make_shared<SearchTab>("Sections", true);
    tab->AddSection(std::string("Bright")).AddItems(std::vector<SearchItemPtr>{MakeItem("a"), MakeItem("b")});
    tab->AddSection(std::nullopt).AddItems(std::vector<SearchItemPtr>{MakeItem("c")});
    tab->AddSection(std::string("Faint")).AddItems(std::vector<SearchItemPtr>{MakeItem("d"), MakeItem("e")});
    SearchView& view = BuildPanel(provider);
    view._currentTab->SetTab(tab.get());
    Frame();
    SearchList& list = *view.CurrentList();
    // Reads the separator object's own active flag, which the list decides per row from what
    // follows it.
    auto line = [&](int s, int i) { return Row(list, s, i)->_separatorBottom->gameObject().activeSelf(); };
    EXPECT_TRUE(line(0, 0));
    EXPECT_TRUE(line(0, 1));   // an untitled section follows (header space 0)
    EXPECT_FALSE(line(1, 0));  // "Faint" follows (header space 20)
    EXPECT_TRUE(line(2, 0));
    EXPECT_FALSE(line(2, 1));  // the last row
    // Headers are keyed by section, and 2 is "Faint". Asking count first lets a missing header
    // fail the assertion instead of throwing from at.
    auto* header = list.visibleHeaders.count(2) ? list.visibleHeaders.at(2).get() : nullptr;
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(ControlExtensions::GetChild<SpriteText>(*header, "title")->Text(), "Faint");
}

// A row destroyed while in the cache (its list went) used to be handed out again.
TEST_F(SearchListTest, ACachedRowDestroyedSinceTheListWasMadeIsDropped) {
    SearchView& view = BuildPanel(provider);
    SearchList& list = *view.CurrentList();
    view.OnSearchTab(view._tabBar, view._tabBar->elements.at("Check Box 3"), false);
    Frame();
    ASSERT_FALSE(SearchList::cacheItems().empty());
    // The front is the oldest cached row and so the next one to be taken; destroying it puts a
    // dead entry exactly where the following layout starts.
    Engine::Ref<ListItem> first = SearchList::cacheItems().front();
    Engine::GameObject::DestroyImmediate(&first->gameObject());
    // Going back to the star tab needs more rows than the other tab left visible, so the list
    // draws on the cache that holds the dead one.
    view.OnSearchTab(view._tabBar, view._tabBar->elements.at("Check Box 0"), false);
    Frame();
    for (const auto& [key, cell] : list.VisibleItems()) {
        // The row index is printed on failure, since a dead cell could turn up at any place in the
        // list.
        ASSERT_TRUE(cell) << key.second;
        EXPECT_FALSE(cell->gameObject().IsDestroyed());
    }
    EXPECT_EQ(Row(list, 0, 0)->Title(), "Arcturus");
    // A list made while the cache holds a dead row empties the cache.
    SearchList::cacheItems().push_back(Engine::Ref<ListItem>(nullptr));
    // No frame runs between this line and the check, so the cache has to be emptied while the
    // component is being added.
    Engine::GameObject::Create("another list", &root->gameObject()).AddComponent<SearchList>();
    EXPECT_TRUE(SearchList::cacheItems().empty());
}

TEST_F(SearchListTest, ATapOnAGroupThatCannotBeSelectedOpensItsChildTab) {
    // Set before the panel is built, because the row's detail marker is chosen when the row is
    // made. Being unselectable with a child tab is what makes the item open as a group.
    provider.stars->items.front()->set_isSelectable(false);  // Sirius
    SearchView& view = BuildPanel(provider);
    ListItem* sirius = Row(*view.CurrentList(), 0, 3);
    ASSERT_EQ(sirius->Title(), "Sirius");
    auto* details = dynamic_cast<ListItemDetails*>(sirius->Right());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->CurrentType(), ListItemDetails::Group);
    EXPECT_EQ(dynamic_cast<ListItemDetails*>(Row(*view.CurrentList(), 0, 0)->Right())->CurrentType(), ListItemDetails::None);
    // The count is compared with its value just before the tap, so sounds played while the panel
    // was built do not matter.
    const int before = clicks.count;
    sirius->OnButtonClick[0](sirius);
    EXPECT_TRUE(view.IsSwitchingTabs());
    EXPECT_GT(clicks.count, before);
    // Taps while the pages slide are ignored.
    ListItem* vega = Row(*view.CurrentList(), 0, 5);
    vega->OnButtonClick[0](vega);
    // Empty covers both taps: Sirius opened its child tab without being selected, and Vega's tap
    // came during the slide.
    EXPECT_TRUE(provider.selected.empty());
    Frames(30);
    EXPECT_EQ(view.CurrentTab(), provider.child.get());
    // A selectable item is selected.
    ListItem* a = Row(*view.CurrentList(), 0, 0);
    a->OnButtonClick[0](a);
    EXPECT_EQ(provider.selected, std::vector<std::string>{"Sirius A"});
}

}  // namespace
}  // namespace Tarq::Interface
