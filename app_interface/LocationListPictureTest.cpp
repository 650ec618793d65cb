// The location list over the packaged places, drawn offscreen at 1080 x 1920 with "york" typed:
// its rows are exactly the places with a word starting so, in the database's order, and each
// visible row's title band holds drawn glyphs.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "app_interface/AppInterfaceComponents.h"
#include "app_interface/LocationList.h"
#include "app_interface/LocationListPanel.h"
#include "app_interface/testing/InterfaceTestSupport.h"
#include "app/core/States.h"
#include "engine/core/testing/WaitFor.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Singleton.h"
#include "menus/menu/MenuBuilder.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"
#include "ui/core/ListItem.h"

namespace Tarq::Zandrel {
namespace {

namespace fs = std::filesystem;
constexpr int W = 1080, H = 1920;
const Engine::Color Backdrop(0.05f, 0.06f, 0.1f, 1);

// Whether a whitespace-separated word of the text starts with `prefix` (ASCII letters only,
// compared without case): the plain reading of the search, apart from the list's own code.
bool HasWordStarting(const std::string& text, const std::string& prefix) {
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        if (w.size() < prefix.size()) continue;
        bool same = true;
        for (size_t i = 0; i < prefix.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(w[i])) == prefix[i];
        if (same) return true;
    }
    return false;
}

class LocationListPictureTest : public Testing::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        States::ResetForTesting();
        LocationList::ResetForTesting();
        Interface::Menu::MenuBuilder::ResetForTesting();
        Localization::ResetForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        Localization::SetActiveLanguage("en");
        Engine::Screen::SetSize(W, H);
        folder = fs::temp_directory_path() / ("zandrel_location_picture_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const char* packaged = std::getenv("ZANDREL_OBJECTS_DB");
        ASSERT_NE(packaged, nullptr);
        Sky::ObjectsDB::SetDatabase(std::make_unique<Sky::SQLiteObjectsDB>(
            Sky::SQLiteObjectsDB::Options{folder.string(), packaged, [] { return false; }, {}}));
    }
    void TearDown() override {
        Sky::ObjectsDB::SetDatabase(nullptr);
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        LocationList::ResetForTesting();
        Interface::Menu::MenuBuilder::ResetForTesting();
        States::ResetForTesting();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        InterfaceTest::TearDown();
    }
    static Engine::Color At(const Engine::RenderTexture& s, int x, int yFromTop) { return s.GetPixel(x, H - 1 - yFromTop); }
    fs::path folder;
};

TEST_F(LocationListPictureTest, WithYorkTypedTheRowsAreExactlyThePlacesWithAWordStartingSo) {
    Plain(root->gameObject(), "Backdrop", Backdrop);
    auto& node = Engine::GameObject::Create("LocationList", &root->gameObject());
    node.SetActive(false);
    node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    LocationList& list = node.AddComponent<LocationList>();
    list.forcedScale = 1;
    list.Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    node.SetActive(true);
    list.Set();
    ASSERT_GT(list.Locations().size(), 20000u);
    list.OnTextChanged(nullptr, "york");
    for (int i = 0; i < 3; ++i) Frame();

    std::vector<std::string> expected, countries;
    for (const auto& city : list.Locations())
        if (HasWordStarting(city->Search().value_or(""), "york") || HasWordStarting(city->Name().value_or(""), "york")) {
            expected.push_back(city->Name().value_or(""));
            countries.push_back(city->Country().value_or(""));
        }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(list.ItemCount(0), static_cast<int>(expected.size()));

    const auto& screen = Draw("location-list-york");
    const int visible = std::min<int>(static_cast<int>(expected.size()), static_cast<int>(H / LocationList::ItemSpace));
    for (int i = 0; i < visible; ++i) {
        const auto* row = dynamic_cast<Interface::ListItem*>(list.GetItem(0, i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->Title(), expected[size_t(i)]) << i;
        // The country from the generated table of ICU's names.
        if (countries[size_t(i)] == "US") {
            EXPECT_EQ(row->Comment(), "United States") << i;
        }
        if ((i + 1) * LocationList::ItemSpace > H) break;
        // Glyphs in the title band (the upper half of the row, right of the border).
        int drawn = 0;
        const int top = static_cast<int>(i * LocationList::ItemSpace);
        for (int y = top + 6; y < top + 28; ++y)
            for (int x = 15; x < 400; x += 2)
                if (!Near(At(screen, x, y), Backdrop, 0.2f)) ++drawn;
        EXPECT_GT(drawn, 20) << "row " << i << " " << expected[size_t(i)];
    }
    // Below the last row only the backdrop shows.
    const int below = static_cast<int>(expected.size() * LocationList::ItemSpace) + 10;
    if (below < H - 10) {
        EXPECT_TRUE(Near(At(screen, 200, below), Backdrop));
    }
}

TEST_F(LocationListPictureTest, ThePackagedPanelDrawsItsSearchBarWithTheBackAndLocateArrows) {
    RegisterAppInterfaceComponents();
    auto* panel = Interface::Menu::MenuBuilder::Instance().CreateAs<Interface::Menu::LocationListPanel>(
        "Prefabs/Interface/LocationListPanel", &root->gameObject(), true);
    ASSERT_NE(panel, nullptr);
    panel->Open();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return panel->IsOpened(); }, [&] { Frame(); }));
    Frame();
    const auto& screen = Draw("location-panel");
    const Engine::Color bar(0.1f, 0.12f, 0.17f, 1);
    auto white = [](Engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    // The 40-point buttons sit 8 from the bar's ends, 4 below its top; their 32-point pictures
    // are stretched by 1.25.
    auto at = [&](float left, float u, float v) { return At(screen, static_cast<int>(left + u * 1.25f), static_cast<int>(4 + v * 1.25f)); };
    EXPECT_TRUE(white(at(8, 20, 16)));         // the back arrow's stem
    EXPECT_TRUE(white(at(8, 10.5f, 16)));      // its point
    EXPECT_TRUE(Near(at(8, 22, 9), bar));      // above the stem, between the strokes' ends
    EXPECT_TRUE(white(at(W - 48, 16.3f, 15.7f)));  // the locate dart's body
    EXPECT_TRUE(white(at(W - 48, 22, 10)));        // toward its tip
    EXPECT_TRUE(Near(at(W - 48, 11, 19), bar));    // the notch at its back
    EXPECT_TRUE(Near(at(W - 48, 5, 5), bar));      // beyond it
    // The list fills the screen below the bar: its last visible row reaches the bottom.
    EXPECT_GT(panel->List()->VisibleItems().size(), static_cast<size_t>((H - 48) / LocationList::ItemSpace) - 1);
    int drawn = 0;
    for (int y = H - 56; y < H; ++y)
        for (int x = 15; x < 400; x += 2)
            if (!Near(At(screen, x, y), Backdrop, 0.2f)) ++drawn;
    EXPECT_GT(drawn, 20);
    // The list begins under the bar with the device row's title.
    auto* first = dynamic_cast<Interface::ListItem*>(panel->List()->GetItem(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Title(), "Current location");
}

// The packaged panel drawn at 1.5 pixels a point, as a desktop screen 1080 pixels high draws it: its
// search bar and rows take the panel's scale whatever their templates say, so the rows fill the
// screen's height and a held mouse drag moves them as far as the pointer.
TEST_F(LocationListPictureTest, AtOneAndAHalfTheRowsFillTheHeightAndAHeldDragMovesThemAsFarAsThePointer) {
    RegisterAppInterfaceComponents();
    constexpr float Scale = 1.5f;
    // Made under a resting holder, so that the panel's scale is set before it builds its parts.
    auto& holder = Engine::GameObject::Create("Holder", &root->gameObject());
    holder.SetActive(false);
    holder.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    holder.AddComponent<Interface::Control>().Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    auto* panel = Interface::Menu::MenuBuilder::Instance().CreateAs<Interface::Menu::LocationListPanel>(
        "Prefabs/Interface/LocationListPanel", &holder, true);
    ASSERT_NE(panel, nullptr);
    panel->forcedScale = Scale;
    holder.SetActive(true);
    panel->Open();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return panel->IsOpened(); }, [&] { Frame(); }));
    Frame();
    // Bar 48 points, rows 56: each row's bottom line at 72 + 84 k pixels from the top.
    const float bar = 48 * Scale, row = LocationList::ItemSpace * Scale;
    auto brightness = [](Engine::Color c) { return (c.r + c.g + c.b) / 3; };
    // A line near y: a pixel there or one below stands well above the row's plain fill halfway up.
    auto lineNear = [&](const Engine::RenderTexture& s, float y) {
        const float fill = brightness(At(s, 700, static_cast<int>(y - row / 2)));
        for (int d = -1; d <= 1; ++d)
            if (brightness(At(s, 700, static_cast<int>(y) + d)) > fill + 0.15f) return true;
        return false;
    };
    const auto& s = Draw("location-panel-scaled");
    const int rows = static_cast<int>((H - bar) / row);  // 22, the last ending at the bottom edge
    for (int k = 1; k < rows; ++k) {
        EXPECT_TRUE(lineNear(s, bar + k * row)) << "row " << k - 1 << "'s bottom line at " << bar + k * row;
        EXPECT_FALSE(lineNear(s, bar + k * row - row / 3)) << "no line inside row " << k - 1;
    }
    // The search bar's back arrow at the panel's scale: the 40-point button 8 points in and 4 down,
    // its 32-point picture stretched by 1.25; the arrow's stem white at (20, 16) of the picture.
    auto white = [](Engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    EXPECT_TRUE(white(At(s, static_cast<int>(Scale * (8 + 20 * 1.25f)), static_cast<int>(Scale * (4 + 16 * 1.25f)))));
    // Held on a row, moved 126 pixels (a row and a half) up in three steps, one a frame, and held still.
    constexpr float Travel = 126;
    const Engine::Vector2 from{540, H - 1000.0f};
    Deliver({Engine::WindowInput::MouseMove(from), Engine::WindowInput::MouseDown(from)});
    for (int k = 1; k <= 3; ++k) Deliver({Engine::WindowInput::MouseMove({from.x, from.y + Travel * k / 3})});
    Frames(3);
    const auto& held = Draw("location-panel-scaled-dragged");
    for (int k = 3; k <= rows; ++k) {
        const float y = bar + k * row - Travel;
        EXPECT_TRUE(lineNear(held, y)) << "row " << k - 1 << "'s bottom line at " << y;
        EXPECT_FALSE(lineNear(held, y - row / 3)) << "no line inside row " << k - 1;
    }
    Deliver({Engine::WindowInput::MouseUp({from.x, from.y + Travel})});
}

}  // namespace
}  // namespace Tarq::Zandrel
