// The first-run introduction from its built-in template: which questions stay open, what the
// buttons, the back key and the cross-fades do, the layout numbers, and its picture.
#include "app_interface/intro/IntroMultipage.h"

#include <gtest/gtest.h>

#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app_interface/intro/IntroTemplates.h"
#include "app_interface/testing/InterfaceTestSupport.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/NotificationCenter.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Singleton.h"
#include "framework/UtilsDisplay.h"
#include "services/ApplicationExtensions.h"
#include "services/BaseLocationService.h"
#include "services/LocationManager.h"
#include "services/NotificationScript.h"
#include "sky/PlanetNavigator.h"
#include "ui/core/FadeClippingPanel.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel::Intro {
namespace {

using Engine::NotificationCenter;
using Interface::Control;
using LocationService::Location;
using Permission = NotificationCenter::PermissionStatus;

// Location access as the test says; never asks the platform.
class SwitchedLocationService : public LocationService::BaseLocationService {
public:
    bool allowed = true;
    int requests = 0;
    bool IsLocationServiceAllowed() override { return allowed; }
    bool IsLocationServiceEnabledByUser() override { return allowed; }
    bool RequestLocation(bool) override {
        ++requests;
        return false;
    }
    bool Update() override { return true; }
};

class IntroTest : public Testing::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        States::ResetForTesting();
        Interface::Panel::ResetForTesting();
        NotificationCenter::Reset();
        Localization::ResetForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        Localization::SetActiveLanguage("en");
        auto provider = std::make_unique<SwitchedLocationService>();
        service = provider.get();
        LocationManager::Instance()->SetServiceForTesting(std::move(provider));
        SkyCore::navigator = std::make_shared<Sky::PlanetNavigator>(nullptr, Location(0, 0, 0, Location::Type::Default));
        // Every quit is refused and counted: the application stays for the rest of the test.
        ApplicationExtensions::AddCanQuitCheck(this, "test", [this] {
            ++quits;
            return false;
        });
    }
    void TearDown() override {
        ApplicationExtensions::ResetForTesting();
        SkyCore::navigator.reset();
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        NotificationCenter::Reset();
        Interface::Panel::ResetForTesting();
        States::ResetForTesting();
        InterfaceTest::TearDown();
    }
    IntroMultipage& MakeIntro() {
        auto t = IntroTemplates::Load(IntroTemplates::Multipage);
        EXPECT_NE(t, nullptr);
        intro = Utils::CreateComponent<IntroMultipage>(t.get(), &root->gameObject());
        EXPECT_NE(intro, nullptr);
        intro->SetForcedScaleRecursive(1);
        intro->OpenPickLocationPanel = [this] { ++pickOpened; };
        intro->Open();
        Settle();
        return *intro;
    }
    // Frames until the panel and its pages rest (a hang stops after 500).
    void Settle() {
        for (int i = 0; i < 500 && (intro->IsAnimating() || intro->slideView->IsFading()); ++i) Frame();
        Frame();
    }
    void SetPlace(const Location& place) { SkyCore::navigator->Observer().SetCurrentLocation(place); }
    static bool Shown(const Control* c) { return c && c->gameObject().activeInHierarchy(); }
    void TapOn(const Control* c) {
        ASSERT_TRUE(Shown(c));
        Tap(Screen(c->position()));
    }
    IntroBlock* Current() const { return dynamic_cast<IntroBlock*>(intro->slideView->CurrentSlide()); }

    SwitchedLocationService* service = nullptr;
    IntroMultipage* intro = nullptr;
    int quits = 0;
    int pickOpened = 0;
};

TEST_F(IntroTest, WhetherThePlaceIsSettledFollowsItsKindAndLocationAccess) {
    struct Case {
        Location::Type type;
        bool allowed;
        bool determined;
    };
    const Case cases[] = {
        {Location::Type::Default, true, false},
        {Location::Type::User, false, true},
        {Location::Type::GPS, true, true},
        {Location::Type::GPS, false, false},
    };
    for (const Case& c : cases) {
        SetPlace(Location(48, 11, 0, c.type));
        service->allowed = c.allowed;
        EXPECT_EQ(BaseIntro::IsLocationDetermined(), c.determined) << int(c.type) << " " << c.allowed;
    }
    SkyCore::navigator.reset();
    EXPECT_FALSE(BaseIntro::IsLocationDetermined());
}

TEST_F(IntroTest, BackQuitsWhileThePlaceIsOpenAndTheFirstPageOffersNeitherNextNorClose) {
    // A device fix without location access does not settle the place.
    SetPlace(Location(48, 11, 0, Location::Type::GPS));
    service->allowed = false;
    MakeIntro();
    // Notifications not yet asked and no tracking authorisation here: two pages.
    EXPECT_EQ(intro->slideView->ItemCount(), 2);
    EXPECT_EQ(Current(), intro->locationBlock);
    EXPECT_FALSE(Shown(intro->nextButton));
    EXPECT_FALSE(Shown(intro->closeButton));
    EXPECT_TRUE(intro->appTrackingBlock->Done());
    EXPECT_THROW(intro->IsBlockAvailable(static_cast<IntroBlockType>(3)), std::out_of_range);
    intro->OnBackButtonPressed();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(intro->IsOpened());
    EXPECT_TRUE(States::shouldShowGreeting);
    // The two location buttons are live: one asks the device, the other opens the place list.
    ASSERT_EQ(intro->locationBlock->buttons.size(), 2u);
    TapOn(intro->setCurrentLocationButton);
    EXPECT_EQ(service->requests, 1);
    TapOn(intro->setCustomLocationButton);
    EXPECT_EQ(pickOpened, 1);
    // The notifications page shows its dim look-alike until the place is settled.
    EXPECT_FALSE(intro->notificationsBlock->Interactable());
}

TEST_F(IntroTest, WhileThePlaceListIsOpenTheLocationButtonsRestAndATapOnTheIntroductionClosesIt) {
    auto& node = Engine::GameObject::Create("Pick", &root->gameObject());
    node.SetActive(false);
    auto& pick = node.AddComponent<Interface::Panel>();
    pick.forcedScale = 1;
    pick.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    MakeIntro();
    intro->locationPickPanel = &pick;
    intro->OpenPickLocationPanel = [&pick] { pick.Open(); };
    TapOn(intro->setCustomLocationButton);
    Frame();
    EXPECT_FALSE(pick.IsClosed());
    EXPECT_FALSE(intro->setCustomLocationButton->MouseControl());
    EXPECT_FALSE(intro->setCurrentLocationButton->MouseControl());
    intro->OnClick({0, 0});
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return pick.IsClosed(); }, [&] { Frame(); }));
    Frame();
    EXPECT_TRUE(intro->setCustomLocationButton->MouseControl());
    EXPECT_TRUE(intro->setCurrentLocationButton->MouseControl());
}

TEST_F(IntroTest, BackAfterThePlaceIsSettledStoresGreetingOffBeforeTheFadeEnds) {
    MakeIntro();
    SetPlace(Location(1, "Berlin", "Berlin", std::nullopt, "DE", 52.52, 13.4, 0));
    Frame();
    EXPECT_EQ(intro->locationBlock->blockResult->Text(), "Your location is Berlin.");
    EXPECT_TRUE(Shown(intro->locationBlock->blockResult));
    EXPECT_FALSE(Shown(intro->locationBlock->blockDescription));
    EXPECT_TRUE(Shown(intro->nextButton));
    EXPECT_FALSE(Shown(intro->closeButton));
    EXPECT_TRUE(intro->notificationsBlock->Interactable());

    intro->OnBackButtonPressed();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(intro->slideView->IsFading());
    EXPECT_TRUE(intro->IsOpened());
    EXPECT_FALSE(States::shouldShowGreeting);
    States::shouldShowGreeting = true;
    States::Load();
    EXPECT_FALSE(States::shouldShowGreeting);  // saved, not only set
    Frame();
    EXPECT_GT(intro->locationBlock->alpha, 0.0f);
    EXPECT_LT(intro->locationBlock->alpha, 1.0f);
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return intro->IsClosed(); }, [&] { Frame(); }));
    EXPECT_FALSE(intro->gameObject().activeSelf());
}

TEST_F(IntroTest, NextMovesOnePageAtATimeAndTheLastPageClosesTheIntroduction) {
    NotificationCenter::SetPermissionAnswer(Permission::Allowed);
    MakeIntro();
    SetPlace(Location(52.52, 13.4, 0, Location::Type::User));
    Frame();
    // No name: the coordinates in their short forms.
    const Location& place = SkyCore::navigator->Observer().CurrentLocation();
    EXPECT_EQ(intro->locationBlock->blockResult->Text(),
              "Your location is " + place.ToStringLatitude(false) + " " + place.ToStringLongitude(false) + ".");
    // Two quick presses: one fade, one page on.
    TapOn(intro->nextButton);
    EXPECT_FALSE(intro->NextEnabled());
    intro->OnButtonPressed(intro->nextButton);
    Settle();
    EXPECT_EQ(intro->slideView->currentSlide, 1);
    EXPECT_TRUE(intro->NextEnabled());
    EXPECT_EQ(Current(), intro->notificationsBlock);
    EXPECT_EQ(intro->notificationsBlock->alpha, 1.0f);
    EXPECT_FALSE(Shown(intro->nextButton));
    EXPECT_TRUE(Shown(intro->closeButton));
    // The live button asks for the permission; the answer shows at once in place of the buttons.
    TapOn(intro->allowNotificationsButton);
    EXPECT_EQ(NotificationCenter::Permission(), Permission::Allowed);
    EXPECT_TRUE(intro->notificationsBlock->Done());
    EXPECT_EQ(intro->notificationsBlock->blockResult->Text().rfind("Reminders are on.", 0), 0u)
        << intro->notificationsBlock->blockResult->Text();
    EXPECT_FALSE(Shown(intro->notificationsBlock->blockButtons));
    // Settled, the page stays until the introduction is opened again.
    EXPECT_EQ(intro->slideView->ItemCount(), 2);
    TapOn(intro->closeButton);
    EXPECT_FALSE(States::shouldShowGreeting);
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return intro->IsClosed(); }, [&] { Frame(); }));
    // Opened again, only the pages of open questions are left: none here.
    intro->Open();
    EXPECT_EQ(intro->slideView->ItemCount(), 0);
    EXPECT_FALSE(intro->IsBlocksAvailable());
}

TEST_F(IntroTest, ARefusedPermissionShowsTheOtherResult) {
    NotificationCenter::SetPermissionAnswer(Permission::Denied);
    SetPlace(Location(52.52, 13.4, 0, Location::Type::User));
    MakeIntro();
    // Settled before the opening, the place's page has left: the notifications page is the last.
    EXPECT_EQ(intro->slideView->ItemCount(), 1);
    EXPECT_EQ(Current(), intro->notificationsBlock);
    EXPECT_FALSE(Shown(intro->nextButton));
    EXPECT_TRUE(Shown(intro->closeButton));
    TapOn(intro->allowNotificationsButton);
    EXPECT_EQ(intro->notificationsBlock->blockResult->Text().rfind("Reminders are off.", 0), 0u)
        << intro->notificationsBlock->blockResult->Text();
    // A settled block keeps its result unless forced.
    intro->notificationsBlock->EnableResult("other", false);
    EXPECT_EQ(intro->notificationsBlock->blockResult->Text().rfind("Reminders are off.", 0), 0u);
}

TEST_F(IntroTest, ShowingTheLocationAloneSettlesTheOtherBlocksWithoutAResult) {
    MakeIntro();
    intro->ShowLocationOnly();
    EXPECT_TRUE(intro->notificationsBlock->Done());
    EXPECT_TRUE(intro->notificationsBlock->blockResult->Text().empty());
    EXPECT_FALSE(intro->IsBlockAvailable(IntroBlockType::Notification));
    EXPECT_TRUE(intro->IsBlockAvailable(IntroBlockType::Location));
    EXPECT_EQ(intro->locationBlock->blockDescription->Text(),
              Localization::Localize("INTRO_LOCATION_ONCE_DESCRIPTION", BaseIntro::Table));
    EXPECT_NE(intro->locationBlock->blockDescription->Text(), "INTRO_LOCATION_ONCE_DESCRIPTION");
    // Titles and captions are upper-cased, descriptions are not.
    EXPECT_EQ(intro->locationBlock->blockTitle->Text(), "YOUR LOCATION");
    EXPECT_EQ(dynamic_cast<Interface::SpriteText*>(Interface::Button::Child(intro->setCustomLocationButton->gameObject(), "Text")
                                                        ->GetComponent<Interface::SpriteText>())
                  ->Text(),
              "PICK A PLACE");
}

// The block's layout from its own size at pixel scale 1.
TEST_F(IntroTest, ABlockPlacesItsRowTextsAndButtonsFromItsSize) {
    MakeIntro();
    IntroBlock& b = *intro->locationBlock;
    b.SetForcedScaleRecursive(1);
    b.Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
    b.DesignSize = {400, 500};
    Frames(2);
    ASSERT_EQ(b.size(true).x, 400);
    // The template's row border is 41.6 (a fifth of its 368-point page less a 32-point margin),
    // its description 18 above the row.
    EXPECT_EQ(b.blockButtons->BorderMin.y, 58);         // a fifth of 500 less 41.6, rounded
    EXPECT_EQ(b.blockDescription->BorderMin.y, 120);    // 58 + 44 + 18
    EXPECT_EQ(b.blockResult->BorderMin.y, 120);         // the same upper edge, equal heights
    // The test screen counts as a tablet, and the template's column takes a phone's fractions
    // there too. EvenSize(x) is the even pixel count next above x.
    ASSERT_TRUE(Device::IsTablet());
    EXPECT_EQ(b.blockDescription->DesignSize.x, 322);  // 0.9 x 400 - 40 = 320, made even: 322
    EXPECT_EQ(b.blockResult->DesignSize.x, 322);
    EXPECT_EQ(b.buttons[0]->DesignSize.x, 152);        // (400 - 20) / 2 = 190, even 192, - 40 beats 0.7 x 400 - 40
    EXPECT_EQ(b.buttons[1]->DesignSize.x, 152);
    EXPECT_EQ(b.blockButtons->DesignSize.x, 326);      // 2 x 152 + 20 = 324, made even: 326
    // The content frame ends under the title (30 high, 140 from the top): 330 high. The card's
    // lower piece begins at the description's upper edge, 120 + 88 = 208 from the bottom, 122
    // below the content's top; its upper piece (186 points) reaches from there to the block's top.
    EXPECT_EQ(b._contentControl->size(true).y, 330);
    EXPECT_EQ(b._bottomSolidBackground->BorderMax.y, 122);
    EXPECT_EQ(b._middleGradientBackground->BorderMax.y, -64);
}

// A panel around a slide view in a fading clip frame.
TEST_F(IntroTest, TheClipFrameFadesTheRoomBesideTheSlides) {
    struct Case {
        float panel, slides, fade, clip;
    };
    const Case cases[] = {{1000, 300, 300, 900}, {500, 300, 100, 500}, {300, 300, 0, 300}};
    for (const Case& c : cases) {
        auto& node = Engine::GameObject::Create("Intro", &root->gameObject());
        node.SetActive(false);
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        auto& panel = node.AddComponent<IntroMultipage>();
        panel.forcedScale = 1;
        auto& clip = Child<Interface::FadeClippingPanel>(node, "Clip", Control::CENTER, Control::BOTH_SIDE);
        auto& view = Child<FadeSlideView>(clip.gameObject(), "Slides", Control::CENTER, Control::BOTH_SIDE);
        view.DesignSize.x = c.slides;
        panel.clipPanel = &clip;
        panel.slideView = &view;
        // A full-screen panel (the root is 1000 points wide) narrowed by its borders.
        panel.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        panel.BorderMin.x = panel.BorderMax.x = (ScreenWidth - c.panel) / 2;
        node.SetActive(true);
        panel.Open();
        Frames(3);
        EXPECT_EQ(clip.leftFade, c.fade) << c.panel;
        EXPECT_EQ(clip.rightFade, c.fade) << c.panel;
        EXPECT_EQ(clip.DesignSize.x, c.clip) << c.panel;
        Engine::GameObject::Destroy(&node);
        Frame();
    }
}

}  // namespace
}  // namespace Tarq::Zandrel::Intro
