// The first-run introduction drawn offscreen over a dark sky, at the interface's own pixel scale:
// with its place still unknown the veil, the place page's card, pin, title, text and two buttons,
// and no next or close button yet; then the next page reached by a click in the window.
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
#include "ui/core/FadeClippingPanel.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel::Intro {
namespace {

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
        UseScreen(1080, 1920);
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
    void UseScreen(int width, int height) {
        W = width;
        H = height;
        Engine::Screen::SetSize(W, H);
        Utils::ResetPixelScale();
        root->forcedScale = 0;  // the interface's own scale for the screen
    }
    IntroMultipage& OpenIntro() {
        Interface::Sprite& backdrop = Plain(root->gameObject(), "Sky", Sky);
        backdrop.transform().SetLocalPosition({0, 0, 5});
        auto t = IntroTemplates::Load(IntroTemplates::Multipage);
        EXPECT_NE(t, nullptr);
        IntroMultipage* intro = Utils::CreateComponent<IntroMultipage>(t.get(), &root->gameObject());
        EXPECT_NE(intro, nullptr);
        intro->Open();
        EXPECT_TRUE(Engine::Testing::WaitFor([&] { return intro->IsOpened(); }, [&] { Frame(); }));
        Frames(2);
        return *intro;
    }
    // The pixel at a screen-centred point (x right, y up).
    Engine::Color At(const Engine::RenderTexture& s, Engine::Vector2 centred) const {
        return s.GetPixel(static_cast<int>(centred.x + W / 2.0f), static_cast<int>(centred.y + H / 2.0f));
    }
    // A quick click of the mouse, as the window delivers it, on a control's centre.
    void ClickOn(const Interface::Control& c) { Click(c.position() + Engine::Vector2(W / 2.0f, H / 2.0f)); }
    // Pixels unlike `ground` in a control's rectangle, every other pixel read.
    int Drawn(const Engine::RenderTexture& s, Interface::Control& c, Engine::Color ground) const {
        const Engine::Vector2 p = c.position(), z = c.size();
        int drawn = 0;
        for (float y = p.y - z.y / 2; y < p.y + z.y / 2; y += 2)
            for (float x = p.x - z.x / 2; x < p.x + z.x / 2; x += 2)
                if (!Near(At(s, {x, y}), ground, 0.15f)) ++drawn;
        return drawn;
    }
    static Interface::SpriteText* Caption(Interface::Control* button) {
        Engine::GameObject* text = Interface::Button::Child(button->gameObject(), "Text");
        return text ? text->GetComponent<Interface::SpriteText>() : nullptr;
    }

    int W = 0, H = 0;
};

TEST_F(IntroPictureTest, ThePlacePageShowsItsPinTitleTextAndTwoButtonsOverTheVeiledSky) {
    IntroMultipage* intro = &OpenIntro();
    ASSERT_TRUE(intro->IsOpened());
    const auto& screen = Draw("intro-location-1080x1920");

    // Beside the column only the veiled sky: darker than the sky, and blue-black.
    const Engine::Color veiled = At(screen, {-W / 2.0f + 20, -H / 2.0f + 60});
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
    const Engine::Color behind = At(screen, {c.x + z.x, c.y});  // the card beside the pin
    EXPECT_GT(behind.b, veiled.b + 0.05f);
    EXPECT_TRUE(Near(At(screen, {c.x, c.y + z.y * (0.5f - 24.0f / 64)}), behind, 0.06f));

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

// On a wide screen: the card behind the page frames the pin, the title, the text and the
// buttons with a margin, fades out beside the column through the clip frame, and both captions
// keep one size; settling the place and clicking "next" in the window leads to the reminders
// page, drawn in the same frame.
TEST_F(IntroPictureTest, TheCardFramesThePageAndFadesBesideItsColumnAndNextLeadsByAClickToTheRemindersPage) {
    UseScreen(1920, 1080);
    IntroMultipage& intro = OpenIntro();
    IntroBlock& place = *intro.locationBlock;
    const auto& screen = Draw("intro-card-1920x1080");
    const Engine::Color veiled = At(screen, {-W / 2.0f + 8, 0});

    // Both captions fit their buttons at the caption's own size (none shrunk to fit).
    ASSERT_EQ(place.buttons.size(), 2u);
    Interface::SpriteText* first = Caption(place.buttons[0]);
    Interface::SpriteText* second = Caption(place.buttons[1]);
    ASSERT_TRUE(first && second);
    EXPECT_FLOAT_EQ(first->RealCharacterSize(), second->RealCharacterSize());
    EXPECT_FLOAT_EQ(first->RealCharacterSize(), first->BaseCharacterSize());
    EXPECT_FLOAT_EQ(place.buttons[0]->size().x, place.buttons[1]->size().x);

    // The card (the page's rectangle) is bluer than the veil from above the pin to below the
    // buttons, with some room at both ends; beyond it only the veil.
    auto card = [&](Engine::Vector2 p) { return At(screen, p).b > veiled.b + 0.05f; };
    Interface::Control* icon = Interface::Button::Child(place.gameObject(), "Icon")->GetComponent<Interface::Control>();
    Interface::Control& row = *place.blockButtons;
    const float scale = place.PixelScale();
    const float top = place.position().y + place.size().y / 2, bottom = place.position().y - place.size().y / 2;
    const float iconTop = icon->position().y + icon->size().y / 2, rowBottom = row.position().y - row.size().y / 2;
    EXPECT_GT(top - iconTop, 16 * scale);
    EXPECT_GT(rowBottom - bottom, 16 * scale);
    EXPECT_LT(rowBottom - bottom, 48 * scale);  // no empty band under the buttons
    for (float y : {top - 4 * scale, (top + iconTop) / 2, (rowBottom + bottom) / 2, bottom + 4 * scale})
        EXPECT_TRUE(card({row.position().x - row.size().x / 2 - 4, y})) << y;
    EXPECT_FALSE(card({0, top + 8 * scale}));
    EXPECT_FALSE(card({0, bottom - 8 * scale}));
    // Beside the column the card fades: half as far out as the fade band is wide it is between
    // the veil and the card's full colour; at the band's end, the veil.
    const float column = place.size().x / 2, band = intro.clipPanel->leftFade * scale;
    ASSERT_GT(band, 0);
    const float y = (rowBottom + bottom) / 2;
    const float full = At(screen, {column - 8, y}).b, half = At(screen, {column + band / 2, y}).b;
    EXPECT_GT(full, veiled.b + 0.05f);
    EXPECT_LT(half, full - 0.02f);
    EXPECT_GT(half, veiled.b + 0.02f);
    EXPECT_NEAR(At(screen, {-column - band - 4, y}).b, veiled.b, 0.02f);

    // A click on "Pick a place" (drawn through the clip frame) opens the place list over the whole
    // screen: the page does not show through it; closed again, the page is back.
    auto& pickNode = Engine::GameObject::Create("Pick", &root->gameObject());
    pickNode.SetActive(false);
    pickNode.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    auto& pick = pickNode.AddComponent<Interface::Panel>();
    pick.Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    const Engine::Color listColour(0.35f, 0.12f, 0.1f, 1);
    Plain(pickNode, "Sheet", listColour);
    intro.locationPickPanel = &pick;
    intro.OpenPickLocationPanel = [&pick] { pick.Open(); };
    ClickOn(*place.buttons[1]);
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return pick.IsOpened(); }, [&] { Frame(); }));
    Frames(2);
    const auto& listed = Draw("intro-place-list-1920x1080");
    EXPECT_TRUE(Near(At(listed, place.blockTitle->position()), listColour, 0.05f));
    EXPECT_TRUE(Near(At(listed, place.buttons[1]->position()), listColour, 0.05f));
    pick.Close();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return pick.IsClosed(); }, [&] { Frame(); }));
    Frames(2);
    EXPECT_GT(Drawn(Draw("intro-place-again-1920x1080"), *place.blockTitle, veiled), 40);
    // A place given by hand settles the page: its result shows and "next" appears under the card;
    // a click on it brings the reminders page.
    SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(48.1f, 11.6f, 500, LocationService::Location::Type::User));
    Frames(2);
    ASSERT_TRUE(intro.nextButton->gameObject().activeInHierarchy());
    EXPECT_LT(intro.nextButton->position().y + intro.nextButton->size().y / 2, bottom);
    ClickOn(*intro.nextButton);
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return intro.slideView->CurrentSlide() == intro.notificationsBlock && !intro.slideView->IsFading(); },
                                         [&] { Frame(); }));
    Frames(2);
    const auto& next = Draw("intro-reminders-1920x1080");
    EXPECT_GT(Drawn(next, *intro.notificationsBlock->blockTitle, veiled), 40);
    EXPECT_GT(Drawn(next, *intro.notificationsBlock->blockDescription, veiled), 40);
    EXPECT_GT(At(next, {row.position().x - row.size().x / 2 - 4, (rowBottom + bottom) / 2}).b, veiled.b + 0.05f);
}

}  // namespace
}  // namespace Tarq::Zandrel::Intro
