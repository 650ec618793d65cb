// The panels the main interface's panel manager loads from the templates built in code: the
// settings menu, a sheet from the left edge (the whole screen on a phone) whose tabs' lists
// scroll under their title bar, and the compass calibration, whose rose takes the widest square
// above its texts; each loaded closed, opened and drawn over a dark sky.
#include "app_interface/MainInterfaceTemplates.h"

#include <gtest/gtest.h>

#include "app/glintor/CalibrationView.h"
#include "app/glintor/Horizon.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/testing/InterfaceTestSupport.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/GraphicsDevice.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Singleton.h"
#include "framework/Utils.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/NewMenuList.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "ui/core/ClippingPanel.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/PanelManager.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {
namespace {

using Engine::Color;
using Engine::Vector2;
using Interface::Control;

const Color Sky(0.02f, 0.03f, 0.06f, 1);
const Color PanelFill(0.06f, 0.07f, 0.11f, 1);
const Color BarFill(0.10f, 0.12f, 0.17f, 1);

// Two rows in one section keep the list short, so the lower part of the sheet stays bare for the
// check of its fill.
const char* kMenu = R"({"MENU": [{"name": "GENERAL", "items": [
  {"type": "item", "text": "HELP", "action": "Open", "parameter": "HELP"},
  {"type": "item", "text": "ABOUT", "action": "Open", "parameter": "ABOUT"}]}]})";

class MainInterfaceTemplatesTest : public Testing::InterfaceTest {
protected:
    // The base fixture comes first because the rest works on what it prepares. The resets come
    // before the templates are registered, so each test starts from the same static state. If an
    // ASSERT fails here, GoogleTest skips the test's body but still runs TearDown.
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Interface::Panel::ResetForTesting();
        Interface::Menu::MenuBuilder::ResetForTesting();
        Localization::ResetForTesting();
        // With English as the one supported language, the title can be compared with a fixed
        // English string.
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        Localization::SetActiveLanguage("en");
        MainInterfaceTemplates::Register();
    }
    void TearDown() override {
        // The holder is static and would carry over into later tests, so it is cleared before the
        // base fixture is torn down.
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        Interface::Menu::MenuBuilder::ResetForTesting();
        Interface::Panel::ResetForTesting();
        InterfaceTest::TearDown();
    }
    // A screen at a device's density, the interface at its own scale, a dark sky behind and the
    // panel manager as the interface's tree has it.
    void UseScreen(int width, int height, float dpi) {
        W = width;
        H = height;
        Engine::Screen::SetSize(W, H);
        Engine::DeviceInfo::SetDpi(dpi);
        // The new size and density are set before these two resets, so whatever is worked out
        // afterwards starts from this screen and not from an earlier test's.
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        root->forcedScale = 0;
        Plain(root->gameObject(), "Sky", Sky).transform().SetLocalPosition({0, 0, 5});
        auto& panels = Child(root->gameObject(), "Panels", Control::BOTH_SIDE, Control::BOTH_SIDE);
        panels.forcedScale = 0;
        manager = &panels.gameObject().AddComponent<Interface::PanelManager>();
        manager->_parentTransform = &panels.gameObject();
        // Panels are registered by type with their template path, which is why LoadClosed can ask
        // for one by its type alone.
        ASSERT_TRUE(manager->RegisterPanel<Interface::Menu::NewMenuView>(InterfaceScript::MenuPanelPath));
        ASSERT_TRUE(manager->RegisterPanel<CalibrationView>(InterfaceScript::CalibrationPanelPath));
    }
    template <typename T>
    T* LoadClosed() {
        // A missing panel is handed back as null for the test to assert on, since the ASSERT
        // macros work just in functions that return void. A new panel must be both closed and
        // inactive before it is opened.
        T* panel = manager->GetPanel<T>(true);
        if (panel) {
            EXPECT_TRUE(panel->IsClosed());
            EXPECT_FALSE(panel->gameObject().activeSelf());
        }
        return panel;
    }
    void OpenAndWait(Interface::Panel& panel) {
        panel.Open();
        // The wait draws frames while it polls, as the opening needs frames to advance. Two more
        // frames follow before the caller measures or draws. A fatal failure here leaves this
        // function alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Engine::Testing::WaitFor([&] { return panel.IsOpened(); }, [&] { Frame(); }));
        Frames(2);
    }
    // Controls are placed from the middle of the screen, pixels are counted from a corner. On
    // 1920x1080 the point (0, 0) becomes pixel (960, 540).
    Color At(const Engine::RenderTexture& s, Vector2 centred) const {
        return s.GetPixel(static_cast<int>(centred.x + W / 2.0f), static_cast<int>(centred.y + H / 2.0f));
    }
    // Counts the sampled points in a control that differ from its ground. Every second pixel is
    // read both ways, starting half a pixel inside the edge, so a 100x40 control gives 50 x 20 =
    // 1000 samples and the thresholds are about a quarter of the differing pixels.
    int Count(const Engine::RenderTexture& s, Control& c, Color ground) const {
        const Vector2 p = c.position(), z = c.size();
        int n = 0;
        for (float y = p.y - z.y / 2 + 0.5f; y < p.y + z.y / 2; y += 2)
            for (float x = p.x - z.x / 2 + 0.5f; x < p.x + z.x / 2; x += 2)
                if (!Near(At(s, {x, y}), ground, 0.15f)) ++n;
        return n;
    }
    // Position is taken as the control's centre with y growing upwards, so the top of the screen
    // is H / 2 and the bottom -H / 2.
    static float Top(Control& c) { return c.position().y + c.size().y / 2; }
    static float Bottom(Control& c) { return c.position().y - c.size().y / 2; }

    int W = 0, H = 0;
    Interface::PanelManager* manager = nullptr;
};

struct SheetCase {
    int width, height;
    float dpi;
    bool wholeScreen;
    const char* name;
};

class MainInterfaceMenuTemplateTest : public MainInterfaceTemplatesTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(MainInterfaceMenuTemplateTest, TheMenuIsASheetFromTheLeftWhoseListsScrollUnderTheTitleBar) {
    {
        const SheetCase c = GetParam();
        UseScreen(c.width, c.height, c.dpi);
        auto* view = LoadClosed<Interface::Menu::NewMenuView>();
        ASSERT_NE(view, nullptr);
        Interface::Menu::Testing::TestController controller;
        view->Init(&controller, &Interface::Menu::MenuBuilder::Instance(), Interface::Menu::JsonMenuDescription::FromText(kMenu));
        ASSERT_NO_FATAL_FAILURE(OpenAndWait(*view));
        const float ps = view->PixelScale();
        // The expected width is in pixels: the panel's default size is in interface units and
        // needs the pixel scale, while a whole-screen sheet is simply W.
        const float width = c.wholeScreen ? static_cast<float>(W) : Interface::Panel::defaultSize() * ps;
        EXPECT_NEAR(view->size().x, width, 1.5f);
        EXPECT_NEAR(view->position().x - view->size().x / 2, -W / 2.0f, 1);

        // The root list is in the safe zone's tab, clipped below the tab's title bar.
        Interface::Menu::NewMenuTab* tab = view->CurrentTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->parent(), view->_safeZoneControl);
        auto* list = dynamic_cast<Interface::Menu::NewMenuList*>(tab->Content());
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->clippingPanel, nullptr);
        Interface::ClippingPanel& clip = *list->clippingPanel;
        EXPECT_NEAR(Top(*tab->Bar()), H / 2.0f, 1);
        // The clipping panel, not the list, is measured: rows may scroll beyond it, but what is
        // drawn must end at the bar.
        EXPECT_LE(Top(clip), Bottom(*tab->Bar()) + 1);
        EXPECT_NEAR(Bottom(clip), -H / 2.0f, 1);
        EXPECT_NEAR(clip.size().x, width, 1.5f);

        const auto& screen = Draw(std::string("main-interface-menu-") + c.name);
        // The sheet's fill under its list, and the sky beside it.
        EXPECT_TRUE(Near(At(screen, {-W / 2.0f + width / 2, -H / 4.0f}), PanelFill, 0.03f));
        if (!c.wholeScreen) {
            // The sheet must end left of this point. At 1920 wide it is x = 480, which allows a
            // sheet of up to 1440 pixels.
            EXPECT_TRUE(Near(At(screen, {W / 4.0f, 0}), Sky, 0.02f));
        }
    }
}

// Size and density together choose the layout: 1080 pixels at 420 dpi are about 2.6 inches, a
// phone, and 1920 at 96 dpi are 20 inches. The name also goes into the test's name, where
// GoogleTest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, MainInterfaceMenuTemplateTest,
                         ::testing::Values(SheetCase{1920, 1080, 96, false, "1920x1080"}, SheetCase{1080, 1920, 420, true, "1080x1920"}),
                         [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string("s") + info.param.name; });

TEST_F(MainInterfaceTemplatesTest, TheCalibrationShowsItsTitleTheRoseAboveTheHeadingAndTheAdviceAndGoesBack) {
    UseScreen(1080, 1920, 420);
    auto* view = LoadClosed<CalibrationView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenAndWait(*view));
    ASSERT_NE(view->Rose(), nullptr);
    const float ps = view->PixelScale();

    // The title bar's title in English, its back button at the left.
    auto* title = dynamic_cast<Interface::SpriteText*>(view->_navigationBar->CenterControl);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Compass calibration");
    // The key's uppercase word must not appear in the text, as it would if the key were shown in
    // place of its translation.
    EXPECT_EQ(view->_description->Text().find("CALIBRATION"), std::string::npos);
    Control* back = view->_navigationBar->LeftControl;
    ASSERT_NE(back, nullptr);
    EXPECT_LT(back->position().x, -W / 2.0f + 60 * ps);

    // The rose: a square as wide as the screen under the bar, the texts below it in their room.
    Control& rose = *view->_compassRoot;
    EXPECT_NEAR(rose.size().x, rose.size().y, 1);
    EXPECT_NEAR(rose.size().x, W, 1.5f);
    // Offsets are given in interface units and scaled by ps, because positions are in pixels. The
    // rose starts 72 units below the bar's top edge.
    EXPECT_NEAR(Top(rose), Top(*view->_navigationBar) - (48 + 24) * ps, 1.5f);
    // From here the checks go down the screen: rose, angle, advice, bottom edge. A square 1080
    // wide leaves 840 of the 1920 pixels for the bar and all the texts.
    EXPECT_NEAR(Top(*view->_descriptionContent), Bottom(rose), 1.5f);
    EXPECT_LT(Top(*view->_angle), Bottom(rose) + 1);
    EXPECT_LT(Top(*view->_description), Bottom(*view->_angle));
    EXPECT_GT(Bottom(*view->_description), -H / 2.0f);

    const auto& screen = Draw("main-interface-calibration-1080x1920");
    // Each count needs the ground its control lies on: the title is on the bar, the rest on the
    // panel.
    EXPECT_GT(Count(screen, *title, BarFill), 60);
    EXPECT_GT(Count(screen, *view->_angle, PanelFill), 60);
    EXPECT_GT(Count(screen, *view->_description, PanelFill), 100);
    EXPECT_GT(Count(screen, rose, PanelFill), 200);  // the rose's marks

    // Its back button closes it.
    Tap(back->position() + Vector2(W / 2.0f, H / 2.0f));
    // Closing may take several frames, so a panel still on its way out passes as well.
    EXPECT_TRUE(view->IsClosing() || view->IsClosed());
}

}  // namespace
}  // namespace Tarq::Zandrel
