// What the menu shows on a 360 x 640 phone screen, drawn offscreen and probed: the root list with
// its section headers and separator lines, a switch after a tap, and a second tab sliding in.
#include <gtest/gtest.h>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "framework/TestSupport.h"
#include "engine/platform/WindowInput.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/NewMenuList.h"
#include "menus/menu/NewMenuView.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

const char* kMenu = R"({
  "MENU": [
    {"name": "GENERAL", "items": [
      {"type": "switcher", "text": "SOUNDS", "name": "Sounds"},
      {"type": "item", "text": "HELP", "action": "Open", "parameter": "HELP"},
      {"type": "item", "text": "ABOUT", "action": "Open", "parameter": "ABOUT"}]},
    {"name": "MORE", "items": [
      {"type": "item", "text": "NEWS", "action": "Open", "parameter": "NEWS"},
      {"type": "item", "text": "RATE", "action": "Open", "parameter": "RATE"},
      {"type": "slider", "name": "Volume"}]}],
  "HELP": [{"items": [{"type": "item", "text": "FIRST_STEPS", "action": "Open", "parameter": "FIRST"}]}]
})";

constexpr int W = 360, H = 640;
constexpr float Bar = 48, Header = 28, Row = 44;

// Records every volume stored.
class VolumeController : public Testing::TestController {
public:
    VolumeController() {
        FloatParameters["Volume"] = {[this] { return volume; }, [this](float v) {
                                         volume = v;
                                         stored.push_back(v);
                                     }};
        BoolParameters["Sounds"] = {[this] { return sounds; }, [this](bool v) {
                                        sounds = v;
                                        if (afterSounds) afterSounds();
                                    }};
    }
    std::vector<float> stored;
    std::function<void()> afterSounds;
};

class MenuPicturesTest : public Testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Panel::ResetForTesting();
        Engine::Screen::SetSize(W, H);
        controller.headerHeight = Header;
        controller.itemHeight = Row;
        view = &MakeView(controller, Menu());
        view->forcedScale = Scale();
        view->Open();
        Frames(20);
    }
    void TearDown() override {
        Panel::ResetForTesting();
        MenuTest::TearDown();
    }
    virtual float Scale() const { return 1; }
    virtual std::string Menu() const { return kMenu; }
    const Engine::RenderTexture& Draw(const std::string& name) {
        Engine::RenderPipeline::RenderFrame();
        const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
        Engine::Testing::SavePicture(screen, name);
        return screen;
    }
    // Pixels read back count rows from the bottom; the menu is laid out from the top.
    static Engine::Color At(const Engine::RenderTexture& s, float x, float yFromTop) {
        return s.GetPixel(static_cast<int>(x), static_cast<int>(H - 1 - yFromTop));
    }
    // The section header's fill (0.16, 0.18, 0.24) and the separators' grey (0.55, 0.55, 0.6).
    static bool HeaderFill(Engine::Color c) { return std::abs(c.r - 0.16f) < 0.05f && std::abs(c.b - 0.24f) < 0.05f; }
    static bool SeparatorGrey(Engine::Color c) { return std::abs(c.r - 0.55f) < 0.08f && std::abs(c.b - 0.6f) < 0.08f; }
    static bool Orange(Engine::Color c) { return c.r > 0.7f && c.g > 0.4f && c.b < 0.3f; }
    // The top of row i (0-based) of the first section, from the screen's top.
    static float RowTop(int i) { return Bar + Header + Row * i; }

    VolumeController controller;
    NewMenuView* view = nullptr;
};

TEST_F(MenuPicturesTest, TheRootListShowsItsHeadersAndRowsAtTheControllersHeightWithTheirSeparators) {
    const auto& s = Draw("menu-root");
    // Headers: the first below the bar, the second after three rows.
    EXPECT_TRUE(HeaderFill(At(s, 180, Bar + Header / 2)));
    EXPECT_FALSE(HeaderFill(At(s, 180, RowTop(0) + Row / 2)));
    EXPECT_TRUE(HeaderFill(At(s, 180, RowTop(3) + Header / 2)));
    EXPECT_FALSE(HeaderFill(At(s, 180, RowTop(3) + Header + Row / 2)));
    // The first row's top line runs edge to edge; the next rows' are inset by the row's border.
    EXPECT_TRUE(SeparatorGrey(At(s, 5, RowTop(0))));
    EXPECT_TRUE(SeparatorGrey(At(s, 180, RowTop(1))));
    EXPECT_FALSE(SeparatorGrey(At(s, 5, RowTop(1))));
    EXPECT_TRUE(SeparatorGrey(At(s, 180, RowTop(2))));
    // The last row of the section closes it edge to edge.
    EXPECT_TRUE(SeparatorGrey(At(s, 5, RowTop(3) - 1)));
    // No line inside a row.
    EXPECT_FALSE(SeparatorGrey(At(s, 180, RowTop(1) + Row / 2)));
}

TEST_F(MenuPicturesTest, ATapOnTheSwitchTurnsItOnInItsColourStoresTheValueAndSavesOnce) {
    auto recorder = Tarq::Testing::RecordingAnalytics::Install();
    const float y = RowTop(0) + Row / 2;
    const float x = W - 15 - 56 / 2.0f;  // the switch's centre
    const auto& before = Draw("menu-switch-off");
    EXPECT_FALSE(Orange(At(before, x + 14, y)));
    Tap({x, H - y});
    Frames(20);
    EXPECT_TRUE(controller.sounds);
    EXPECT_EQ(controller.saves, 1);
    EXPECT_EQ(controller.actions, (std::vector<std::string>{"PlayClick"}));
    EXPECT_EQ(recorder->Of("Settings"), (std::vector<Tarq::Testing::RecordingAnalytics::Event>{{"Settings", "Sounds", "True"}}));
    const auto& after = Draw("menu-switch-on");
    EXPECT_TRUE(Orange(At(after, x + 14, y))) << "the on thumb stands at the right end";
    EXPECT_FALSE(Orange(At(after, x - 14, y)));
}

// The application's controller rebuilds the shown rows when a switch changes its value, so the
// switch's row leaves and comes back while the mouse button is still down: each thumb must still be
// drawn, at its new end, after quick clicks delivered as a window delivers them, and while the
// button is held.
TEST_F(MenuPicturesTest, TheSwitchsThumbStaysDrawnAtItsNewEndWhenATapRebuildsTheRows) {
    controller.afterSounds = [this] { view->ResetContent(); };
    const float y = RowTop(0) + Row / 2;
    const float x = W - 15 - 56 / 2.0f;
    // The off thumb is a light knob, the on thumb orange; the track between them a mid grey.
    auto light = [](Engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    for (bool on : {true, false, true}) {
        Click({x, H - y});
        Frames(20);
        ASSERT_EQ(controller.sounds, on);
        const auto& s = Draw(on ? "menu-switch-rebuilt-on" : "menu-switch-rebuilt-off");
        const Engine::Color right = At(s, x + 14, y), left = At(s, x - 14, y);
        if (on) {
            EXPECT_TRUE(Orange(right)) << "the on thumb at the right end: " << right.r << " " << right.g << " " << right.b;
            EXPECT_FALSE(Orange(left) || light(left));
        } else {
            EXPECT_TRUE(light(left)) << "the off thumb at the left end: " << left.r << " " << left.g << " " << left.b;
            EXPECT_FALSE(Orange(right) || light(right));
        }
    }
    // Held down, the thumb is still drawn where it stands.
    Deliver({Engine::WindowInput::MouseMove({x, H - y}), Engine::WindowInput::MouseDown({x, H - y})});
    Frames(2);
    const auto& held = Draw("menu-switch-held");
    EXPECT_TRUE(Orange(At(held, x + 14, y))) << "the on thumb while the button is down";
    const Engine::Color track = At(held, x - 14, y);
    EXPECT_TRUE(track.r > 0.3f && track.r < 0.7f && std::abs(track.r - track.b) < 0.1f)
        << "and the track: " << track.r << " " << track.g << " " << track.b;
    Deliver({Engine::WindowInput::MouseUp({x, H - y})});
    Frames(20);
    EXPECT_FALSE(controller.sounds);
    EXPECT_TRUE(light(At(Draw("menu-switch-released"), x - 14, y)));
}

TEST_F(MenuPicturesTest, ADragOnTheVolumeSliderStoresEveryPositionAndReportsTheEndOfTheSlide) {
    const float y = RowTop(3) + Header + 2 * Row + Row / 2;  // the third row of the second section
    const float left = W - 15 - 200;
    const auto& s = Draw("menu-slider");
    // The filled track runs from the slider's start to its thumb at the value 0.5.
    auto trackBlue = [](Engine::Color c) { return c.b > 0.8f && c.r < 0.4f; };
    EXPECT_TRUE(trackBlue(At(s, left + 20, y)));
    EXPECT_FALSE(trackBlue(At(s, left + 180, y)));
    Press({left + 40, H - y});
    for (float x : {left + 80, left + 120, left + 160}) MoveTo({x, H - y});
    Lift({left + 160, H - y});
    Frames(2);
    ASSERT_GE(controller.stored.size(), 4u);
    EXPECT_TRUE(std::is_sorted(controller.stored.begin(), controller.stored.end()));
    EXPECT_GT(controller.stored.back(), controller.stored.front());
    EXPECT_NEAR(controller.volume, 0.8f, 0.1f);
    EXPECT_EQ(std::count(controller.actions.begin(), controller.actions.end(), "SliderEnded:Volume"), 1);
    EXPECT_EQ(controller.saves, 0) << "float values are not saved";
}

TEST_F(MenuPicturesTest, TheSecondTabSlidesInFromTheRightAndIsInPlaceAfterTheOpeningTime) {
    view->OpenItem("HELP");
    Frames(5);
    const auto& mid = Draw("menu-slide-mid");
    // Where the incoming tab's left edge stands as drawn (its centre is screen-centred).
    NewMenuTab* help = view->Tab("HELP");
    const float p = help->position().x - help->size().x / 2 + W / 2.0f;
    ASSERT_GT(p, 60);
    ASSERT_LT(p, W - 60);
    // The root's header still shows left of the incoming edge; the help list has no header.
    EXPECT_TRUE(HeaderFill(At(mid, p - 30, Bar + Header / 2)));
    EXPECT_FALSE(HeaderFill(At(mid, p + 30, Bar + Header / 2)));
    Frames(10);
    ASSERT_FALSE(view->IsListAnimating());
    const auto& done = Draw("menu-slide-done");
    for (float x : {10.0f, 180.0f, 350.0f}) EXPECT_FALSE(HeaderFill(At(done, x, Bar + Header / 2))) << x;
    EXPECT_TRUE(SeparatorGrey(At(done, 5, Bar))) << "the help list's first row starts below the bar";
}

// The panel drawn at 1.5 pixels a point, as a desktop screen 1080 pixels high draws it: its bar,
// headers and rows take the panel's scale whatever their templates say, so the rows fill the
// screen's height and a held drag moves them as far as the pointer.
class MenuPicturesAtOneAndAHalfTest : public MenuPicturesTest {
protected:
    float Scale() const override { return 1.5f; }
    std::string Menu() const override {
        std::string items;
        for (int i = 0; i < 14; ++i)
            items += std::string(i ? "," : "") + R"({"type": "item", "text": "ROW)" + std::to_string(i) +
                     R"(", "action": "Open", "parameter": "HELP"})";
        return R"({"MENU": [{"name": "GENERAL", "items": [)" + items + "]}]}";
    }
    // The top of row i in pixels from the screen's top, the list scrolled by `scrolled` pixels.
    static float RowTopPx(int i, float scrolled = 0) { return 1.5f * RowTop(i) - scrolled; }
    static bool GreyNear(const Engine::RenderTexture& s, float y) {
        return SeparatorGrey(At(s, 180, y)) || SeparatorGrey(At(s, 180, y + 1));
    }
};

TEST_F(MenuPicturesAtOneAndAHalfTest, TheRowsFillTheHeightAndAHeldDragMovesThemAsFarAsThePointer) {
    const auto& s = Draw("menu-scaled");
    EXPECT_TRUE(HeaderFill(At(s, 180, 1.5f * (Bar + Header / 2)))) << "the header under the 72-pixel bar";
    // Every row whose top is on the screen is drawn, down to the last (row 7, at 576 of 640).
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(GreyNear(s, RowTopPx(i))) << "row " << i << "'s top line at " << RowTopPx(i);
        EXPECT_FALSE(GreyNear(s, RowTopPx(i) + 33)) << "no line inside row " << i;
    }
    // Held at a row, moved 99 pixels up in three steps, one a frame, and held still.
    constexpr float Travel = 99;
    const Engine::Vector2 from{180, H - 400.0f};
    Deliver({Engine::WindowInput::MouseMove(from), Engine::WindowInput::MouseDown(from)});
    for (int k = 1; k <= 3; ++k) Deliver({Engine::WindowInput::MouseMove({from.x, from.y + Travel * k / 3})});
    Frames(3);
    const auto& held = Draw("menu-scaled-dragged");
    for (int i = 2; i <= 9; ++i) {
        EXPECT_TRUE(GreyNear(held, RowTopPx(i, Travel))) << "row " << i << "'s top line at " << RowTopPx(i, Travel);
        EXPECT_FALSE(GreyNear(held, RowTopPx(i, Travel) + 33)) << "no line inside row " << i;
    }
    Deliver({Engine::WindowInput::MouseUp({from.x, from.y + Travel})});
}

}  // namespace
}  // namespace Tarq::Interface::Menu
