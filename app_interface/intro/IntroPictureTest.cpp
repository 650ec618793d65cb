// The first-run introduction drawn offscreen at 1080 x 1920 over a dark sky, at the interface's
// own pixel scale, with its place still unknown: the veil, the place page's pin, title, text and
// two buttons, and no next or close button yet.
#include <gtest/gtest.h>

#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app_interface/intro/IntroMultipage.h"
#include "app_interface/intro/IntroTemplates.h"
#include "app_interface/testing/InterfaceTestSupport.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/NotificationCenter.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Singleton.h"
#include "framework/UtilsDisplay.h"
#include "sky/PlanetNavigator.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel::Intro {
namespace {

constexpr int W = 1080, H = 1920;
const Engine::Color Sky(0.04f, 0.05f, 0.09f, 1);

class IntroPictureTest : public Testing::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        States::ResetForTesting();
        Interface::Panel::ResetForTesting();
        Engine::NotificationCenter::Reset();
        Localization::ResetForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        Localization::SetActiveLanguage("en");
        Engine::Screen::SetSize(W, H);
        Utils::ResetPixelScale();
        root->forcedScale = 0;  // the interface's own scale for the screen
        SkyCore::navigator =
            std::make_shared<Sky::PlanetNavigator>(nullptr, LocationService::Location(0, 0, 0, LocationService::Location::Type::Default));
    }
    void TearDown() override {
        SkyCore::navigator.reset();
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        Engine::NotificationCenter::Reset();
        Interface::Panel::ResetForTesting();
        States::ResetForTesting();
        InterfaceTest::TearDown();
    }
    // The pixel at a screen-centred point (x right, y up).
    static Engine::Color At(const Engine::RenderTexture& s, Engine::Vector2 centred) {
        return s.GetPixel(static_cast<int>(centred.x + W / 2.0f), static_cast<int>(centred.y + H / 2.0f));
    }
    // Pixels unlike `ground` in a control's rectangle, every other pixel read.
    static int Drawn(const Engine::RenderTexture& s, Interface::Control& c, Engine::Color ground) {
        const Engine::Vector2 p = c.position(), z = c.size();
        int drawn = 0;
        for (float y = p.y - z.y / 2; y < p.y + z.y / 2; y += 2)
            for (float x = p.x - z.x / 2; x < p.x + z.x / 2; x += 2)
                if (!Near(At(s, {x, y}), ground, 0.15f)) ++drawn;
        return drawn;
    }
};

TEST_F(IntroPictureTest, ThePlacePageShowsItsPinTitleTextAndTwoButtonsOverTheVeiledSky) {
    Interface::Sprite& backdrop = Plain(root->gameObject(), "Sky", Sky);
    backdrop.transform().SetLocalPosition({0, 0, 5});
    auto t = IntroTemplates::Load(IntroTemplates::Multipage);
    ASSERT_NE(t, nullptr);
    IntroMultipage* intro = Utils::CreateComponent<IntroMultipage>(t.get(), &root->gameObject());
    ASSERT_NE(intro, nullptr);
    intro->Open();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return intro->IsOpened(); }, [&] { Frame(); }));
    Frames(2);
    ASSERT_TRUE(intro->IsOpened());
    const auto& screen = Draw("intro-location-1080x1920");

    // Beside the column only the veiled sky: darker than the sky, and blue-black.
    const Engine::Color veiled = At(screen, {-W / 2.0f + 20, 0});
    EXPECT_LT(veiled.r + veiled.g + veiled.b, Sky.r + Sky.g + Sky.b + 0.02f);
    EXPECT_GT(veiled.b, veiled.r);

    // The pin: orange in its head above the hole, the veil in the hole.
    Interface::Control* icon = Interface::Button::Child(intro->locationBlock->gameObject(), "Icon")->GetComponent<Interface::Control>();
    ASSERT_NE(icon, nullptr);
    const Engine::Vector2 c = icon->position(), z = icon->size();
    const Engine::Color head = At(screen, {c.x, c.y + z.y * (0.5f - 12.0f / 64)});
    EXPECT_GT(head.r, 0.8f);
    EXPECT_NEAR(head.g, 0.55f, 0.1f);
    EXPECT_LT(head.b, 0.35f);
    EXPECT_TRUE(Near(At(screen, {c.x, c.y + z.y * (0.5f - 24.0f / 64)}), veiled, 0.06f));

    // Glyphs in the title and the description (the product's name in place of its tag); both
    // buttons blue above their captions.
    EXPECT_EQ(intro->locationBlock->blockDescription->Text().find("%{"), std::string::npos);
    EXPECT_GT(Drawn(screen, *intro->locationBlock->blockTitle, veiled), 40);
    EXPECT_GT(Drawn(screen, *intro->locationBlock->blockDescription, veiled), 40);
    for (Interface::Control* b : intro->locationBlock->buttons) {
        const Engine::Color fill = At(screen, {b->position().x, b->position().y + b->size().y * 0.36f});
        EXPECT_TRUE(Near(fill, Engine::Color(0.2f, 0.45f, 0.85f, 1), 0.08f)) << fill.r << " " << fill.g << " " << fill.b;
    }
    // No next or close button under the column while the place is open.
    EXPECT_FALSE(intro->nextButton->gameObject().activeSelf());
    EXPECT_FALSE(intro->closeButton->gameObject().activeSelf());
    EXPECT_TRUE(Near(At(screen, {0, -H / 2.0f + 40}), veiled, 0.06f));
}

}  // namespace
}  // namespace Tarq::Zandrel::Intro
