/*
 * Supplies fixed data and a panel assembled node by node, so that the real views run without scene
 * data. ListTab loads from a vector, TestProvider groups such tabs and records taps, and
 * SearchPanelTest joins them to a SearchView. SetUp clears state shared between tests before
 * BuildPanel runs, and TearDown unregisters the click counter while the fixture that owns it still
 * exists. A test then acts on the returned view and reads the list back as titles through Rows.
 */
#pragma once
// The search panel's tests: a provider of four tabs (stars with three sort modes and a child tab
// under "Sirius", satellites, planets, tools) and a search panel built as an application's scene
// data would build it, full screen: the tab bar (80 points) at the bottom, the sort bar (44)
// under the page's top bar (60: the edit bar on searchable tabs, blue; the navigation bar on the
// others, green), two pages and the lists' clip region between the bars.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/LayerMask.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "framework/Singleton.h"
#include "render/stars/IAudio.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/NavigationBar.h"
#include "ui/search/SearchIndex.h"
#include "ui/search/SearchProvider.h"
#include "ui/search/SearchTemplates.h"
#include "ui/search/SearchTestSupport.h"
#include "ui/search/SearchView.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::Testing {

// A tab of fixed items, sorted by name (mode 0), reversed (1) or as given (2) when it has modes.
class ListTab : public SearchTab {
public:
    ListTab(std::string title, bool searchable, std::vector<SearchItemPtr> items, bool sortable = false)
        : SearchTab(std::move(title), searchable), items(std::move(items)), sortable(sortable) {}
    // The position of a label is the mode number that LoadImpl tests, so the two must change
    // together. No value means the tab has no sort modes, and the panel then hides its sort bar.
    std::optional<std::vector<std::string>> SortingTypes() const override {
        if (!sortable) return std::nullopt;
        return std::vector<std::string>{"Name", "Reversed", "Catalogue"};
    }
    // The order given, which mode 2 shows. Tests may change it before the tab loads.
    std::vector<SearchItemPtr> items;
    bool sortable;
    // Goes up by one with each LoadImpl call, which tells a reload from rows that were kept.
    int loads = 0;

protected:
    bool LoadImpl() override {
        ++loads;
        // Sorting a copy leaves items in the order given. Otherwise mode 2 would show whatever
        // order the last sort left behind.
        auto sorted = items;
        if (currentSortingMode == 0 || currentSortingMode == 1)
            std::sort(sorted.begin(), sorted.end(), [this](const SearchItemPtr& a, const SearchItemPtr& b) {
                // Both directions use a strict comparison, as std::sort requires; a >= for the
                // reversed order would break it on equal names.
                return currentSortingMode == 0 ? a->displayName() < b->displayName() : a->displayName() > b->displayName();
            });
        // One section without a title holds all the rows, so a row is addressed as section 0 and
        // its sorted index: Sirius is (0, 3) in mode 0.
        AddSection(std::nullopt).AddItems(sorted);
        return true;
    }
};

class TestProvider : public SearchProvider {
public:
    TestProvider() {
        auto sirius = MakeItem("Sirius");
        auto system = std::make_shared<ListTab>("Sirius system", false,
                                                std::vector<SearchItemPtr>{MakeItem("Sirius A"), MakeItem("Sirius B")});
        // The stars tab does not exist yet, so no parent is passed here; it is set further down.
        sirius->AddChildren(system, nullptr);
        stars = std::make_shared<ListTab>(
            "Stars", true,
            std::vector<SearchItemPtr>{sirius, MakeItem("Vega"), MakeItem("Canopus"), MakeItem("Arcturus"),
                                       MakeItem("Rigel"), MakeItem("Sirrah")},
            true);
        // Without a parent, going back from the child would have no tab to return to. The pointer
        // does not own the tab; the stars member and Tabs do.
        system->Parent = stars.get();
        child = system;
        // The order of these calls fixes the check box numbers: the stars become Check Box 0, the
        // satellites Check Box 1. The child tab is not added, so it gets no box.
        Tabs.push_back(stars);
        Tabs.push_back(std::make_shared<ListTab>(
            "Satellites", true, std::vector<SearchItemPtr>{MakeItem("ISS (ZARYA)"), MakeItem("Hubble Space Telescope")}));
        Tabs.push_back(std::make_shared<ListTab>("Planets", true,
                                                 std::vector<SearchItemPtr>{MakeItem("Mars"), MakeItem("Saturn")}));
        Tabs.push_back(std::make_shared<ListTab>("Tools", true, std::vector<SearchItemPtr>{MakeItem("Compass")}));
    }
    // Items of every tab whose display name contains the text, ignoring case.
    void FilterItems(const std::string& filter, std::vector<SearchItemPtr>& result) override {
        // The vector is the caller's and may still hold earlier matches.
        result.clear();
        auto lower = [](std::string s) {
            // The cast to unsigned char matters for bytes above 127: std::tolower is undefined for
            // negative values other than EOF.
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        // Matches come tab by tab, in each tab's item order. An empty filter matches everything,
        // as find returns 0 for it.
        for (const auto& tab : Tabs)
            for (const auto& item : tab->Items())
                if (lower(item->displayName()).find(lower(filter)) != std::string::npos) result.push_back(item);
    }
    ListItemDetails::ItemDetailsType GetItemDetailType(const SearchItem& item, const SearchTab&) const override {
        // Of the items made here only Sirius has children, so it alone gets the group detail.
        return item.HasChildren() ? ListItemDetails::Group : ListItemDetails::None;
    }
    bool SelectItem(SearchItem& item) override {
        selected.push_back(item.displayName());
        return true;
    }
    bool DetailClick(SearchItem& item) override {
        details.push_back(item.displayName());
        return true;
    }
    // Direct handles to the tabs that tests change. A test that replaces child must also attach
    // the new tab to an item.
    std::shared_ptr<ListTab> stars, child;
    std::vector<std::string> selected, details;
};

// Counts the clicks the panel asks for.
class Clicks : public Sky::Stars::IAudio {
public:
    // Not counted, so that count holds PlayClick calls alone.
    void PlayOneOfCategory(const std::string&) override {}
    void PlayClick() override { ++count; }
    int count = 0;
};

class SearchPanelTest : public TextTest {
protected:
    // Runs before each test. The order matters: singletons are reset first, then the dispatcher
    // and the audio service are set up, so that the reset cannot undo them.
    void SetUp() override {
        TextTest::SetUp();
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Panel::ResetForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::optional<std::vector<std::string>>({"en"}); });
        SearchIndex::Clear();
        // The cell cache is static, so without this a test could pick up cells left by the one
        // before.
        SearchList::cacheItems().clear();
        ServiceInitializer::RegisterInstance<Sky::Stars::IAudio>(&clicks);
        // Part and BuildPanel put their nodes on this layer, so it must be known before either is
        // called.
        ui = Engine::LayerMask::NameToLayer("UI");
    }
    void TearDown() override {
        // The service holds a pointer to a member of this fixture, which would dangle once the
        // test object is destroyed.
        ServiceInitializer::UnregisterInstance<Sky::Stars::IAudio>(&clicks);
        SearchList::cacheItems().clear();
        Panel::ResetForTesting();
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        TextTest::TearDown();
    }

    // Adds a node with one control under the parent. Along an axis anchored to both sides the
    // borders set the extent, so callers pass 0 there: {0, 60} with BOTH_SIDE and MAX_SIDE is a
    // bar of full width, 60 high, at the top.
    template <typename T>
    T& Part(const std::string& name, Control& parent, Control::anchor x, Control::anchor y, Engine::Vector2 size = {}) {
        auto& o = Engine::GameObject::Create(name, &parent.gameObject());
        o.SetLayer(ui);
        T& c = o.template AddComponent<T>();
        c.forcedScale = 1;
        c.Anchor = {x, y};
        c.DesignSize = size;
        return c;
    }
    // Fills the parent with a plain colour. The panel's own backdrop passes a depth of 20, which
    // keeps it apart from the bars at 5.
    Sprite& Shade(Control& parent, Engine::Color colour, float z = 5) {
        Sprite& s = Part<Sprite>("shade", parent, Control::BOTH_SIDE, Control::BOTH_SIDE);
        s.SetMaterial(Engine::Resources::Load<Engine::Material>(SearchTemplates::PlainMaterial), true);
        s.uv_width = s.uv_height = 8;
        s.color = colour;
        s.transform().SetLocalPosition({0, 0, z});
        return s;
    }
    // Builds one of the two pages, both alike because they swap roles after a slide. SearchTabView
    // looks its parts up by name, so the node names must stay as they are.
    SearchTabView& Page(const std::string& name, SearchView& view, ClippingPanel& clip) {
        auto& page = Part<SearchTabView>(name, view, Control::BOTH_SIDE, Control::BOTH_SIDE);
        auto& nav = Part<NavigationBar>("NavigationBar", page, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 60});
        Shade(nav, Engine::Color(0.1f, 0.6f, 0.2f, 1));
        auto& title = Part<SpriteText>("Title", nav, Control::BOTH_SIDE, Control::BOTH_SIDE);
        title.font = SearchTemplates::Font();
        title.characterSize = title._realCharacterSize = 24;
        // 70 on each side clears the 60 wide back button on the left and the 32 wide wheel on the
        // right.
        title.BorderMin.x = title.BorderMax.x = 70;
        title.SetText("");
        auto& back = Part<Button>("BackButton", nav, Control::MIN_SIDE, Control::BOTH_SIDE, {60, 0});
        back.SetMouseControl(true);
        Part<SimpleWaitWheel>("NavigationWaitWheel", nav, Control::MAX_SIDE, Control::CENTER, {32, 32});
        auto& edit = Part<Control>("EditBar", page, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 60});
        Shade(edit, Engine::Color(0.15f, 0.3f, 0.8f, 1));
        auto& fieldNode = Engine::GameObject::Create("EditField", &edit.gameObject());
        fieldNode.SetLayer(ui);
        // The node stays inactive until the settings below are made, so the field first becomes
        // active with viaGUI, anchors and borders in place. Part would add it to an active node.
        fieldNode.SetActive(false);
        auto& field = fieldNode.AddComponent<EditText>();
        field.forcedScale = 1;
        field.viaGUI = true;
        field.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        field.BorderMin = {70, 10};
        // With 10 above and below, the field is 40 high in the 60 high bar.
        field.BorderMax = {10, 10};
        fieldNode.SetActive(true);
        auto& editBack = Part<Button>("BackButton", edit, Control::MIN_SIDE, Control::BOTH_SIDE, {60, 0});
        editBack.SetMouseControl(true);
        auto& list = Part<SearchList>("List", page, Control::BOTH_SIDE, Control::BOTH_SIDE);
        list.BorderMax.y = 60;
        // Both pages' lists share one clip region, which stays put while the pages slide through
        // it.
        list.clippingPanel = &clip;
        list.SetMouseControl(true);
        return page;
    }
    // The panel, opened and laid out, on the provider.
    SearchView& BuildPanel(ISearchProvider& provider, bool withSortBar = true) {
        const float width = static_cast<float>(Engine::Screen::width());
        auto& node = Engine::GameObject::Create("Search", &root->gameObject());
        node.SetLayer(ui);
        // Inactive while it is being wired, so the panel first becomes active with its pages, bars
        // and provider already set.
        node.SetActive(false);
        SearchView& view = node.AddComponent<SearchView>();
        view.forcedScale = 1;
        view.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // Short enough that the 10 frames below, 0.2 s in all, see the opening through.
        view._openingTime = 0.1f;
        Shade(view, Engine::Color(0.05f, 0.05f, 0.07f, 1), 20);
        auto& tabBar = Part<TabControl>("TabBar", view, Control::BOTH_SIDE, Control::MIN_SIDE, {width, 80});
        Shade(tabBar, Engine::Color(0.3f, 0.3f, 0.33f, 1));
        auto& navClip = Part<ClippingPanel>("NavClip", view, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 60});
        navClip.layerName = "SearchNav";
        auto& clip = Part<ClippingPanel>("ListClip", view, Control::BOTH_SIDE, Control::BOTH_SIDE);
        clip.BorderMax.y = 60;
        SearchTabView& a = Page("Page", view, clip);
        SearchTabView& b = Page("NextPage", view, clip);
        if (withSortBar) {
            auto& sort = Part<SortView>("SortBar", view, Control::BOTH_SIDE, Control::MAX_SIDE, {width, 44});
            // Starts the bar under the page's 60 high top bar, so it covers 60 to 104 from the
            // top.
            sort.BorderMax.y = 60;
            sort.sortButtonLeftPrefab = SearchTemplates::Load(SearchTemplates::SortLeft);
            sort.sortButtonCenterPrefab = SearchTemplates::Load(SearchTemplates::SortCenter);
            sort.sortButtonRightPrefab = SearchTemplates::Load(SearchTemplates::SortRight);
            sort.gameObject().SetActive(false);  // shown by the first tab that has sort modes
            view._sortView = &sort;
        }
        view._tabBar = &tabBar;
        view._navClippingPanel = &navClip;
        view._clippingPanel = &clip;
        view._currentTab = &a;
        view._nextTab = &b;
        // The list of the page that starts as the current one.
        view._searchList = ControlExtensions::GetChild<SearchList>(a, "List");
        // One rectangle per tab, side by side: the left edges of four tabs are 0, 32, 64 and 96.
        for (int i = 0; i < provider.NumTabs(); ++i) view._checkBoxRects.push_back(Engine::Rect(32.0f * i, 0, 32, 32));
        view.SetSearchProvider(&provider);
        node.SetActive(true);
        view.Open();
        Frames(10);
        return view;
    }
    // Puts the text into the page's field, which reports it at once and again at the next frame.
    void Type(SearchView& view, const std::string& text) {
        // Goes through the current page's field, so after a slide the text lands on the page that
        // came in.
        view._currentTab->_editText->SetText(text);
        Frames(2);
    }
    static std::vector<std::string> Rows(SearchList& list) {
        std::vector<std::string> rows;
        // Reads only the cells now on show, so a long list gives just part of its rows. Cells that
        // are not a ListItem are skipped.
        for (const auto& [key, cell] : list.VisibleItems())
            if (auto* row = dynamic_cast<ListItem*>(cell.get())) rows.push_back(row->Title());
        return rows;
    }

    // The test framework makes a new fixture object for each test, so changes to these tabs do not
    // carry over.
    TestProvider provider;
    Clicks clicks;
    int ui = 0;
};

}  // namespace Tarq::Interface::Testing
