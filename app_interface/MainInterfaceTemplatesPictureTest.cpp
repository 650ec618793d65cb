// The main interface's tree drawn offscreen over a twilight sky on a phone held upright (1080 x 1920)
// and on a desktop screen (1920 x 1080), at the interface's own pixel scale: the top bar's title,
// place and clock, its menu and search icons, the info panel right under it, the view buttons
// centred at the bottom with the one that is on on its blue band, and the sky left clear between.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/glintor/CalibrationView.h"
#include "app_interface/CameraFadeScript.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/MainInterfaceTemplates.h"
#include "app_interface/Toast.h"
#include "app_interface/TwoStateButton.h"
#include "app_interface/testing/InterfaceTestSupport.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Singleton.h"
#include "framework/Utils.h"
#include "ui/core/Panel.h"
#include "ui/core/PanelManager.h"
#include "services/SafeZones.h"
#include "ui/core/SafeZoneControl.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {
namespace {

using Engine::Color;
using Engine::Vector2;
using Interface::Control;
using Parts = MainInterfaceTemplates::Parts;

const Color Sky(0.10f, 0.20f, 0.40f, 1);  // a twilight blue, unlike the bar and the plates
const Color Blue(0.20f, 0.45f, 0.85f, 1);

struct ScreenCase {
    int width, height;
    float dpi;  // a phone's and a desktop monitor's
    const char* name;
};

class MainInterfaceTemplatesPictureTest : public Testing::InterfaceTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Interface::Panel::ResetForTesting();
        Localization::ResetForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        Localization::SetActiveLanguage("en");
        const ScreenCase s = GetParam();
        W = s.width;
        H = s.height;
        Engine::Screen::SetSize(W, H);
        Engine::DeviceInfo::SetDpi(s.dpi);
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        root->forcedScale = 0;  // the interface's own scale for the screen
        Plain(root->gameObject(), "Sky", Sky).transform().SetLocalPosition({0, 0, 5});
    }
    // The tree over the sky with the texts of the ISS seen from Berlin, Big on.
    void MakeTree() {
        parts = MainInterfaceTemplates::Make(root->gameObject());
        ASSERT_NE(parts.infoPanel, nullptr);
        parts.objectTitle->SetText("ISS (ZARYA)");
        parts.currentLocation->SetText("Berlin (Germany)");
        parts.currentTime->SetText("28 Nov 12:00");
        parts.viewButtons[1]->SetOn(true);
        Frames(3);
    }
    void TearDown() override {
        SafeZones::ResetForTesting();
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        Interface::Panel::ResetForTesting();
        InterfaceTest::TearDown();
    }
    // The pixel at a screen-centred point (x right, y up).
    Color At(const Engine::RenderTexture& s, Vector2 centred) const {
        return s.GetPixel(static_cast<int>(centred.x + W / 2.0f), static_cast<int>(centred.y + H / 2.0f));
    }
    // Pixels of a control's rectangle that pass the test, every other pixel read.
    int Count(const Engine::RenderTexture& s, Control& c, const std::function<bool(Color)>& test) const {
        const Vector2 p = c.position(), z = c.size();
        int n = 0;
        for (float y = p.y - z.y / 2 + 0.5f; y < p.y + z.y / 2; y += 2)
            for (float x = p.x - z.x / 2 + 0.5f; x < p.x + z.x / 2; x += 2)
                if (test(At(s, {x, y}))) ++n;
        return n;
    }
    static bool Bright(Color c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }
    static float Top(Control& c) { return c.position().y + c.size().y / 2; }
    static float Bottom(Control& c) { return c.position().y - c.size().y / 2; }

    int W = 0, H = 0;
    Parts parts;
};

TEST_P(MainInterfaceTemplatesPictureTest, TheBarThePanelAndTheViewButtonsStandInTheirPlacesOverTheSky) {
    ASSERT_NO_FATAL_FAILURE(MakeTree());
    const std::string name = GetParam().name;
    const auto& screen = Draw("main-interface-" + name);
    const float ps = parts.topPanel->PixelScale();

    // The bar spans the top, the info panel hangs right under it.
    EXPECT_NEAR(Top(*parts.topPanel), H / 2.0f, 1);
    EXPECT_NEAR(parts.topPanel->size().x, W, 1);
    EXPECT_NEAR(Top(*parts.infoPanel), Bottom(*parts.topPanel), 1);
    EXPECT_NEAR(parts.infoPanel->size().y, parts.infoPanel->HeightWhenClosed * ps, 1);

    // Glyphs of the title, the place and the clock; the title's in white.
    EXPECT_GT(Count(screen, *parts.objectTitle, Bright), 60);
    auto lit = [](Color c) { return c.r + c.g + c.b > 1.2f; };
    EXPECT_GT(Count(screen, *parts.currentLocation, lit), 25);
    EXPECT_GT(Count(screen, *parts.currentTime, lit), 25);
    // The place stands at the left, the clock at the right, both under the title.
    EXPECT_LT(parts.currentLocation->position().x, 0);
    EXPECT_GT(parts.currentTime->position().x, 0);
    EXPECT_LT(parts.currentLocation->position().y, parts.objectTitle->position().y);
    // The menu's bars and the magnifier in their buttons, at the bar's two ends.
    EXPECT_GT(Count(screen, *parts.menuButton, Bright), 20);
    EXPECT_GT(Count(screen, *parts.searchButton, Bright), 20);
    EXPECT_LT(parts.menuButton->position().x, -W / 2.0f + 40 * ps);
    EXPECT_GT(parts.searchButton->position().x, W / 2.0f - 40 * ps);

    // The three view buttons side by side, centred at the bottom, each with its icon.
    const Vector2 size = MainInterfaceTemplates::ViewButtonSize * ps;
    for (int i = 0; i < 3; ++i) {
        TwoStateButton& b = *parts.viewButtons[static_cast<size_t>(i)];
        EXPECT_NEAR(b.position().x, (i - 1) * size.x, 1.5f) << i;
        // Their tops where the controller's layout takes the strip to end.
        EXPECT_NEAR(Top(b), -H / 2.0f + (b.DesignSize.y + b.parent()->BorderMin.y) * ps, 1) << i;
        EXPECT_GT(Bottom(b), -H / 2.0f) << i;
        EXPECT_GT(Count(screen, b, lit), 20) << i;
    }
    // Only the one that is on (Big) has the blue band, beside its icon.
    for (int i = 0; i < 3; ++i) {
        TwoStateButton& b = *parts.viewButtons[static_cast<size_t>(i)];
        const Color band = At(screen, {b.position().x - size.x / 2 + 10 * ps, b.position().y});
        EXPECT_EQ(Near(band, Blue, 0.06f), i == 1) << i << ": " << band.r << " " << band.g << " " << band.b;
    }
    // The sky clear between the closed panel and the buttons.
    EXPECT_TRUE(Near(At(screen, {0, 0}), Sky, 0.02f));
    EXPECT_TRUE(Near(At(screen, {-W / 4.0f, -H / 4.0f}), Sky, 0.02f));
}

TEST_P(MainInterfaceTemplatesPictureTest, WithoutGlintorTheTwoOtherButtonsArePlacedAnewAndCentred) {
    ASSERT_NO_FATAL_FAILURE(MakeTree());
    // What the controller's layout does when Glintor is not available: button 2 hidden, 0 at 0 and
    // 1 at its own width.
    auto& b = parts.viewButtons;
    b[2]->gameObject().SetActive(false);
    b[0]->BorderMin.x = 0;
    b[1]->BorderMin.x = b[1]->DesignSize.x;
    Frame();
    const auto& screen = Draw("main-interface-no-glintor-" + std::string(GetParam().name));
    const float w = MainInterfaceTemplates::ViewButtonSize.x * b[0]->PixelScale();
    EXPECT_NEAR(b[0]->position().x, -w / 2, 1.5f);
    EXPECT_NEAR(b[1]->position().x, w / 2, 1.5f);
    // The strip's plate ends with the pair: the sky where the third button stood.
    EXPECT_TRUE(Near(At(screen, {w * 1.5f, b[0]->position().y}), Sky, 0.02f));
    EXPECT_FALSE(Near(At(screen, {-w + 3, b[0]->position().y}), Sky, 0.02f));
}

TEST_P(MainInterfaceTemplatesPictureTest, ThePanelsToastAndFadeAreReadyAndHidden) {
    ASSERT_NO_FATAL_FAILURE(MakeTree());
    EXPECT_EQ(parts.panelManager->_parentTransform, &parts.panelManager->gameObject());
    EXPECT_FALSE(parts.toast->gameObject().activeSelf());
    EXPECT_EQ(parts.interfaceCamera, root->interfaceCamera);
    EXPECT_FALSE(parts.mainFade->isActiveAndEnabled());
    EXPECT_EQ(&parts.mainFade->gameObject(), &root->gameObject());
    // The sky's holder and the content fill the screen.
    EXPECT_NEAR(parts.skyContent->size().y, H, 1);
    EXPECT_NEAR(parts.content->size().x, W, 1);
    // A toast shows above the buttons, in the middle, also over an open panel.
    MainInterfaceTemplates::Register();
    ASSERT_TRUE(parts.panelManager->RegisterPanel<CalibrationView>(InterfaceScript::CalibrationPanelPath));
    parts.panelManager->Open<CalibrationView>();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return parts.panelManager->IsOpen<CalibrationView>(); }, [&] { Frame(); }));
    parts.toast->SetText("Reminder set");
    parts.toast->Open();
    for (int i = 0; i < 20; ++i) Frame(0.025);
    ASSERT_TRUE(parts.toast->IsOpened());
    // A first frame drawn puts the new texts' glyphs into the font's atlas (it may be rebuilt
    // then, moving the glyphs of texts drawn before in that frame).
    Engine::RenderPipeline::RenderFrame();
    const auto& screen = Draw("main-interface-toast-" + std::string(GetParam().name));
    EXPECT_GT(Bottom(*parts.toast), Top(*parts.viewButtons[0]));
    EXPECT_NEAR(parts.toast->position().x, 0, 1);
    EXPECT_GT(Count(screen, *parts.toast->Label, Bright), 20);
    // Its plate, unlike the panel's fill behind it.
    const Color panel = At(screen, {0, parts.toast->position().y + parts.toast->size().y * 2});
    EXPECT_FALSE(Near(At(screen, parts.toast->background->position() +
                                     Vector2(-parts.toast->background->size().x / 2 + 4, 0)),
                      panel, 0.02f));
}

TEST_P(MainInterfaceTemplatesPictureTest, TheBarsContentsAndTheButtonsKeepClearOfTheScreensCutOuts) {
    // Screen pixels covered at the left, right, top and bottom.
    const Insets cut{30, 30, 90, 60};
    SafeZones::CustomInsets = [cut] { return std::optional<Insets>(cut); };
    SafeZones::CustomDesignInsetsFactor = [] { return std::optional<Insets>(Insets{1, 1, 1, 1}); };
    ASSERT_NO_FATAL_FAILURE(MakeTree());
    // What the controller's layout does with the bar: its height is the spacer's and the inset.
    Interface::SafeZoneControl& safe = *parts.topPanelSafeZoneControl;
    parts.topPanel->DesignSize.y = safe.DesignSize.y + safe.BorderMax.y;
    Frame();
    const auto& screen = Draw("main-interface-cut-outs-" + std::string(GetParam().name));
    const float ps = parts.topPanel->PixelScale();

    EXPECT_NEAR(Top(*parts.topPanel), H / 2.0f, 1);
    EXPECT_NEAR(Top(safe), H / 2.0f - cut.top, 1);
    EXPECT_LE(Top(*parts.objectTitle), H / 2.0f - cut.top + 1);
    EXPECT_GE(parts.menuButton->position().x - parts.menuButton->size().x / 2, -W / 2.0f + cut.left - 1);
    EXPECT_LE(parts.searchButton->position().x + parts.searchButton->size().x / 2, W / 2.0f - cut.right + 1);
    // The info panel follows the taller bar; the buttons stand above the bottom's cut-out.
    EXPECT_NEAR(Top(*parts.infoPanel), H / 2.0f - cut.top - MainInterfaceTemplates::BarHeight * ps, 1.5f);
    for (TwoStateButton* b : parts.viewButtons) EXPECT_GT(Bottom(*b), -H / 2.0f + cut.bottom);
    // The bar's fill reaches under the top cut-out.
    EXPECT_FALSE(Near(At(screen, {0, H / 2.0f - cut.top / 2}), Sky, 0.02f));
}

INSTANTIATE_TEST_SUITE_P(Screens, MainInterfaceTemplatesPictureTest,
                         ::testing::Values(ScreenCase{1080, 1920, 420, "1080x1920"}, ScreenCase{1920, 1080, 96, "1920x1080"}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string("s") + info.param.name; });

}  // namespace
}  // namespace Tarq::Zandrel
