// The satellite search panel built from its templates over the application's provider, drawn in
// 1080 x 1920 offscreen frames at one pixel to the point: the tab bar's captioned check boxes and
// its separators, the tracked tab's rows with their pass comment and NORAD line, the tracked
// toggle's look after a tap, and the results of a typed text in place of the tab bar.
#include "app_interface/search/SatelliteSearchView.h"

#include <gtest/gtest.h>

#include <functional>

#include "app_interface/search/Item.h"
#include "app_interface/search/SearchListItem.h"
#include "app_interface/search/SearchPanelTemplates.h"
#include "app_interface/search/TrackedDetailControl.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/Screen.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Device.h"
#include "framework/Utils.h"
#include "services/SafeZones.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/core/MouseManager.h"
#include "ui/core/Panel.h"
#include "ui/search/SearchList.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel::Search {
namespace {

using namespace SearchTest;
using Engine::Color;

constexpr int W = 1080, H = 1920;
// The layout of the templates at one pixel to the point, in pixels from the top.
constexpr int TitleBarY = 28;           // the navigation bar: 0 to 56
constexpr int TabBarY = 136;            // the tab bar: 112 to 160
constexpr int FirstRowTop = 160, RowHeight = 70;
int BoxX(int i) { return 180 + 360 * i; }

class SatelliteSearchViewTest : public SearchTestBase {
protected:
    void SetUp() override {
        SearchTestBase::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        Engine::Screen::SetSize(W, H);
        Engine::DeviceInfo::SetDpi(20);  // both pixel scales round to 1 on this screen
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        SafeZones::ResetForTesting();
        Interface::MouseManager::ResetForTesting();
        Interface::Panel::ResetForTesting();
        Interface::SearchList::cacheItems().clear();
        root = &Interface::InterfaceRoot::Create();
        root->forcedScale = 1;
        root->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        root->gameObject().SetLayer(Engine::LayerMask::NameToLayer("UI"));  // as the interface's root is
        Engine::RenderPipeline::Install();
    }
    void TearDown() override {
        Engine::RenderPipeline::Uninstall();
        Interface::SearchList::cacheItems().clear();
        Interface::Panel::ResetForTesting();
        SearchTestBase::TearDown();
        Engine::DeviceInfo::Reset();
        Device::ResetForTesting();
        Utils::ResetPixelScale();
    }

    // The panel from its template over the provider, opened and laid out.
    SatelliteSearchView& Open() {
        if (!provider) MakeProvider();
        SatelliteSearchView* made = SearchPanelTemplates::MakePanel(root->gameObject());
        EXPECT_NE(made, nullptr);
        made->SetForcedScaleRecursive(1);
        made->_openingTime = 0.1f;
        made->SetSearchProvider(provider.get());
        provider->SearchView = made;
        made->gameObject().SetActive(true);
        made->Open();
        Frames(10);
        return *made;
    }
    void Select(SatelliteSearchView& view, int tab) {
        view._tabBar->elements.at("Check Box " + std::to_string(tab))->OnClick({});  // as the touch dispatch clicks it
        Frames(2);
    }
    void Type(SatelliteSearchView& view, const std::string& text) {
        view._currentTab->_editText->SetText(text);
        Frames(2);
    }
    // The rows on screen by title.
    static SearchListItem* Row(SatelliteSearchView& view, const std::string& title) {
        for (const auto& [key, cell] : view.CurrentList()->VisibleItems())
            if (auto* row = dynamic_cast<SearchListItem*>(cell.get()); row && row->Title() == title) return row;
        return nullptr;
    }
    static TrackedDetailControl* Toggle(SearchListItem& row) {
        auto* details = dynamic_cast<Interface::ListItemDetails*>(row.Right());
        return details && details->detailsControls.size() > 2
                   ? dynamic_cast<TrackedDetailControl*>(details->detailsControls[2])
                   : nullptr;
    }
    // Frames until the row of that title is on screen, with a deadline only a hang reaches.
    SearchListItem* WaitForRow(SatelliteSearchView& view, const std::string& title) {
        Engine::Testing::WaitFor([&] { return Row(view, title) != nullptr; }, [&] { Frames(1); });
        return Row(view, title);
    }

    static const Engine::RenderTexture& Draw(const std::string& name) { return Engine::Testing::DrawScreen(name); }
    static Color At(const Engine::RenderTexture& s, int x, int yFromTop) { return s.GetPixel(x, H - 1 - yFromTop); }
    // Whether some pixel of the rectangle of half-sizes rx, ry about (x, yFromTop) passes the test.
    static bool Any(const Engine::RenderTexture& s, int x, int yFromTop, int rx, int ry, const std::function<bool(Color)>& test) {
        for (int dy = -ry; dy <= ry; ++dy)
            for (int dx = -rx; dx <= rx; dx += 1) {
                const int px = x + dx, py = H - 1 - (yFromTop + dy);
                if (px >= 0 && px < W && py >= 0 && py < H && test(s.GetPixel(px, py))) return true;
            }
        return false;
    }
    static bool Near(Color a, Color b, float tolerance = 0.05f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    static bool White(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
    static bool GreyCaption(Color c) { return c.r > 0.4f && c.r < 0.7f && std::abs(c.r - c.g) < 0.06f; }
    static bool Blue(Color c) { return c.b > 0.8f && c.r < 0.4f; }
    static bool Green(Color c) { return c.g > 0.5f && c.r < 0.3f && c.b < 0.45f; }
    static constexpr Color Bar{0.2f, 0.21f, 0.25f, 1}, Line{0.4f, 0.42f, 0.48f, 1}, RowColour{0.12f, 0.12f, 0.14f, 1};

    // The ISS's elements under its own NORAD id and name, as the catalogue's reader makes it.
    std::shared_ptr<Satellite> Iss() {
        auto sat = Sat(25544);
        sat->Name = "ISS (ZARYA)";
        return sat;
    }

    Interface::InterfaceRoot* root = nullptr;
};

TEST_F(SatelliteSearchViewTest, TheTabBarShowsThreeCaptionedCheckBoxesAndItsSeparatorsFollowTheSelection) {
    SatelliteSearchView& view = Open();
    ASSERT_EQ(view.CheckBoxes().size(), 3u);
    const char* captions[] = {"Tracked", "Visible", "All"};
    for (int i = 0; i < 3; ++i) {
        Interface::CheckBox* box = view.CheckBoxes()[static_cast<size_t>(i)];
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->gameObject().name(), "Check Box " + std::to_string(i));
        for (Interface::Control* look : {box->off, box->on}) {
            auto* caption = Interface::ControlExtensions::GetChildRecursively<Interface::SpriteText>(*look, "caption");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->Text(), captions[i]);
        }
    }
    const auto& s = Draw("satellite-search-tabs");
    // Each third of the bar has its caption: white over the blue band on the selected tab, grey on the others.
    EXPECT_TRUE(Any(s, BoxX(0), TabBarY, 40, 10, White));
    EXPECT_TRUE(Any(s, BoxX(0), 155, 100, 1, Blue));
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(Any(s, BoxX(i), TabBarY, 40, 10, GreyCaption)) << i;
        EXPECT_FALSE(Any(s, BoxX(i), TabBarY, 40, 10, White)) << i;
        EXPECT_FALSE(Any(s, BoxX(i), 155, 100, 1, Blue)) << i;
    }
    EXPECT_TRUE(Near(At(s, 540, 122), Bar));
    // Under the bar the line of the tracked tab; the separator beside the selected tab is hidden.
    EXPECT_TRUE(Near(At(s, 540, 159), Line)) << At(s, 540, 159).r;
    EXPECT_FALSE(Any(s, 360, TabBarY, 3, 0, [](Color c) { return Near(c, Line); }));
    EXPECT_TRUE(Any(s, 720, TabBarY, 3, 0, [](Color c) { return Near(c, Line); }));

    struct Case {
        int tab;
        bool separator0, separator1, lineUnderBar;
    };
    for (const Case c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{0, false, true, true}}) {
        Select(view, c.tab);
        EXPECT_EQ(view.CurrentTab(), provider->GetTab(c.tab)) << c.tab;
        EXPECT_EQ(view.verticalTabBarSeparators[0]->gameObject().activeSelf(), c.separator0) << c.tab;
        EXPECT_EQ(view.verticalTabBarSeparators[1]->gameObject().activeSelf(), c.separator1) << c.tab;
        EXPECT_EQ(view.tabBarSeparator->gameObject().activeSelf(), c.lineUnderBar) << c.tab;
    }
    Select(view, 1);
    const auto& middle = Draw("satellite-search-middle-tab");
    EXPECT_TRUE(Any(middle, BoxX(1), TabBarY, 40, 10, White));
    for (int x : {360, 720}) EXPECT_FALSE(Any(middle, x, TabBarY, 3, 0, [](Color c) { return Near(c, Line); })) << x;
    EXPECT_FALSE(Near(At(middle, 540, 159), Line));
}

// The search field shows what it is: a light magnifier at the left of its frame (the frame's
// colour inside the ring), and the placeholder after it.
TEST_F(SatelliteSearchViewTest, TheSearchFieldShowsAMagnifierBeforeItsPlaceholder) {
    SatelliteSearchView& view = Open();
    auto* edit = Interface::ControlExtensions::GetChildRecursively<Interface::Control>(*view._currentTab, "EditBar");
    ASSERT_NE(edit, nullptr);
    auto* magnifier = Interface::ControlExtensions::GetChild<Interface::Control>(*edit, "Magnifier");
    auto* hint = Interface::ControlExtensions::GetChildRecursively<Interface::SpriteText>(*edit, "PlaceHolder");
    ASSERT_TRUE(magnifier && hint);
    const auto& s = Draw("satellite-search-magnifier");
    const Engine::Vector2 c = magnifier->position(), z = magnifier->size();
    // Design pixels of the 32-pixel picture to screen pixels from the top-left corner.
    auto x = [&](float u) { return static_cast<int>(c.x - z.x / 2 + u / 32 * z.x + W / 2.0f); };
    auto y = [&](float v) { return static_cast<int>(H / 2.0f - (c.y + z.y / 2 - v / 32 * z.y)); };
    auto light = [](Color p) { return p.r > 0.45f && std::abs(p.r - p.b) < 0.15f; };
    // The ring (radius 8 about (13, 13)) on its left and top, and the handle toward the lower right.
    EXPECT_TRUE(Any(s, x(5), y(13), 1, 1, light));
    EXPECT_TRUE(Any(s, x(13), y(5), 1, 1, light));
    EXPECT_TRUE(Any(s, x(24), y(24), 1, 1, light));
    const Color lens = At(s, x(13), y(13));
    EXPECT_FALSE(light(lens)) << lens.r;
    EXPECT_LT(lens.r, 0.3f);
    // The placeholder starts right of the magnifier, on the same line.
    EXPECT_GT(hint->position().x - hint->size().x / 2, c.x + z.x / 2);
    EXPECT_NEAR(hint->position().y, c.y, z.y / 2);
}

TEST_F(SatelliteSearchViewTest, TrackedRowsShowTitleNextPassAndNoradLine) {
    MakeProvider();
    passes[25544] = std::pair((2 * 3600 + 5 * 60 + 30) / 86400.0, 0.1);
    objects->Track(Iss());
    SatelliteSearchView& view = Open();
    SearchListItem* row = WaitForRow(view, "ISS (ZARYA)");
    ASSERT_NE(row, nullptr);
    Frames(1);
    EXPECT_EQ(row->Comment(), "Visible in 02:05");
    EXPECT_EQ(row->NoradId(), "NORAD ID 25544");
    ASSERT_NE(Toggle(*row), nullptr);
    EXPECT_TRUE(Toggle(*row)->IsTracked());
    EXPECT_EQ(Toggle(*row)->onTitle->Text(), "Tracked");

    const auto& s = Draw("satellite-search-tracked-rows");
    const int top = FirstRowTop;
    // The title (white, 18 points) at the top, the comment (grey) under it, the NORAD line (blue-grey) at the bottom.
    EXPECT_TRUE(Any(s, 150, top + 17, 80, 8, White));
    EXPECT_TRUE(Any(s, 150, top + 37, 80, 6, [](Color c) { return c.r > 0.45f && std::abs(c.r - c.b) < 0.1f && !White(c); }));
    EXPECT_TRUE(Any(s, 130, top + 57, 60, 6, [](Color c) { return c.b > 0.6f && c.b > c.r + 0.2f; }));
    EXPECT_FALSE(Any(s, 150, top + 57, 80, 6, White));
    // The satellite icon at the left and the tracked toggle at the right, on.
    EXPECT_TRUE(Any(s, 32, top + RowHeight / 2, 10, 10, [](Color c) { return c.b > 0.8f && c.g > 0.6f && c.r < 0.4f; }));
    EXPECT_TRUE(Any(s, 979, top + RowHeight / 2, 6, 6, Green));
    // Between the rows' texts and the toggle, the row's own colour.
    EXPECT_TRUE(Near(At(s, 700, top + 12), RowColour)) << At(s, 700, top + 12).r;
}

TEST_F(SatelliteSearchViewTest, ATapOnTheToggleChangesItsLookAtTheNextFrame) {
    auto sat = Iss();
    main->AddOrReplace(sat);  // the all-satellites tab lists the main category
    SatelliteSearchView& view = Open();
    Select(view, 2);
    SearchListItem* row = WaitForRow(view, "ISS (ZARYA)");
    ASSERT_NE(row, nullptr);
    TrackedDetailControl* toggle = Toggle(*row);
    ASSERT_NE(toggle, nullptr);
    ASSERT_FALSE(toggle->IsTracked());
    // Where the row is now, in pixels from the top.
    const int y = static_cast<int>(std::lround(H / 2.0f - row->position().y));
    const auto& before = Draw("satellite-search-toggle-off");
    EXPECT_FALSE(Any(before, 979, y, 6, 6, Green));
    EXPECT_TRUE(Any(before, 1010, y, 20, 8, [](Color c) { return c.r > 0.6f && !Green(c); }));  // "Track"

    toggle->OnClick({});  // as the touch dispatch clicks it
    EXPECT_TRUE(objects->IsTracked(sat.get()));
    Frames(1);
    EXPECT_TRUE(toggle->IsTracked());
    const auto& after = Draw("satellite-search-toggle-on");
    EXPECT_TRUE(Any(after, 979, y, 6, 6, Green));
    EXPECT_TRUE(Any(after, 1010, y, 20, 8, [](Color c) { return c.g > 0.75f && c.r < 0.6f; }));  // "Tracked", green
}

TEST_F(SatelliteSearchViewTest, TypingHidesTheTabBarAndShowsTheFindMoreRowUntilCleared) {
    SatelliteSearchView& view = Open();
    ASSERT_TRUE(view._tabBar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(view.CurrentList()->minInset, 48);
    Type(view, "iss");
    EXPECT_EQ(view.CurrentTab(), provider->SearchResults());
    EXPECT_EQ(view._currentTab->Title()->Text(), "Search");
    EXPECT_FALSE(view._tabBar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(view.CurrentList()->minInset, 0);
    EXPECT_TRUE(view.editBarSeparator->gameObject().activeSelf());
    SearchListItem* row = WaitForRow(view, "Find more");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->NoradId(), "");

    const auto& s = Draw("satellite-search-typed");
    // The tab bar's pixels are gone: the find-more row starts under the search field's line.
    EXPECT_TRUE(Any(s, 540, TitleBarY, 60, 10, White));  // "Search"
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Near(At(s, BoxX(i) + 120, 122), Bar)) << i;
        EXPECT_FALSE(Any(s, BoxX(i), TabBarY, 40, 10, GreyCaption)) << i;
    }
    EXPECT_TRUE(Near(At(s, 540, 111), Line)) << At(s, 540, 111).r;
    EXPECT_TRUE(Any(s, 100, 112 + RowHeight / 2, 80, 10, White));  // "Find more"
    EXPECT_TRUE(Near(At(s, 700, 112 + 10), RowColour));

    Type(view, "");
    EXPECT_TRUE(view._tabBar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(view.CurrentList()->minInset, 48);
    EXPECT_FALSE(view.editBarSeparator->gameObject().activeSelf());
    Frames(1);
    const auto& t = Draw("satellite-search-cleared");
    EXPECT_TRUE(Near(At(t, 540, 122), Bar));
    EXPECT_TRUE(Any(t, BoxX(0), TabBarY, 40, 10, White));
}

}  // namespace
}  // namespace Tarq::Zandrel::Search
