// The ads panel made from its packaged template on a 360 x 640 screen, over a controller whose
// network the test answers: the countdown and its caption, the automatic close, the press that
// shows the advert, the back key, the remote countdown length, and what the open panel draws.
#include "menus/ads/AdsPanel.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/ads/InterstitialsController.h"
#include "menus/ads/testing/ScriptedAdNetwork.h"
#include "menus/alerts/testing/AlertsTestSupport.h"
#include "menus/services/RemoteConfig.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {
namespace {

using J = nlohmann::ordered_json;
using Event = Tarq::Testing::RecordingAnalytics::Event;

class AdsPanelTest : public Alerts::Testing::AlertsTest {
protected:
    void SetUp() override {
        AlertsTest::SetUp();
        AdsPanel::ResetForTesting();
        provider = std::make_shared<Service::Ads::Testing::ScriptedConfigProvider>();
        Service::RemoteConfig::Instance()->Init(provider);
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        network = std::make_shared<Service::Ads::Testing::ScriptedAdNetwork>();
        Service::Ads::AdNetworks::SetNetwork(Service::Ads::AdNetworkKind::EngineAds, network);
        AdsPanel::RegisterComponents();
    }
    void TearDown() override {
        if (panel) Engine::GameObject::DestroyImmediate(&panel->gameObject());
        panel = nullptr;
        controller.reset();
        Service::Ads::AdNetworks::ResetForTesting();
        AdsPanel::ResetForTesting();
        AlertsTest::TearDown();
    }
    // A controller for "Main" with the one unit "u-1", loaded.
    void MakeController() {
        provider->AnswerOptions({{"ads_config_json", J::array({{{"adID", "Main"},
                                                                {"adUnits", J::array({{{"type", "unity"},
                                                                                       {"value", "u-1"},
                                                                                       {"unitID", "unity main"},
                                                                                       {"usePanel", true}}})}}})}});
        controller = std::make_unique<Service::Ads::InterstitialsController>([] { return true; });
        network->Answer("u-1", true);
        ASSERT_EQ(controller->LoadedAdUnit("Main"), std::optional<std::string>("u-1"));
    }
    // The packaged panel under the interface root, opened with the inputs, its opening ended.
    void OpenPanel() {
        if (!panel) {
            auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(AdsPanel::TemplatePath);
            ASSERT_TRUE(prefab);
            Engine::GameObject* node = prefab->Instantiate(&root->gameObject());
            ASSERT_TRUE(node);
            panel = node->GetComponent<AdsPanel>();
            ASSERT_TRUE(panel);
            ASSERT_TRUE(panel->caption);
            ASSERT_TRUE(panel->showAdButton);
            panel->adId = "Main";
            panel->adUnit = "u-1";
            panel->interstitialsController = controller.get();
            panel->DontShowAds = [this] { ++dontShowAds; };
        }
        panel->Open();
        Frames(24, 0.0125);  // 0.3 s: past the opening animation of 0.25 s
        ASSERT_TRUE(panel->IsOpened());
    }
    // The remaining time set, then one frame of the given length.
    std::string CaptionAfter(float remaining, double frame) {
        panel->timeRemaining = remaining;
        Frame(frame);
        return panel->caption->Text();
    }
    static constexpr float Opening = 0.3f;
    static std::string Countdown(int seconds) { return "This offer ends in " + std::to_string(seconds) + " s"; }
    std::vector<Event> Of(const char* category) const { return recorder->Of(category); }

    std::shared_ptr<Service::Ads::Testing::ScriptedConfigProvider> provider;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
    std::shared_ptr<Service::Ads::Testing::ScriptedAdNetwork> network;
    std::unique_ptr<Service::Ads::InterstitialsController> controller;
    AdsPanel* panel = nullptr;
    int dontShowAds = 0;
};

TEST_F(AdsPanelTest, TheCaptionShowsTheNearestWholeSecondWithHalvesToTheEvenOne) {
    struct Case {
        float seconds;
        int shown;
    };
    for (const Case& c : {Case{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {2.49f, 2}, {2.51f, 3}, {12.3f, 12}, {30, 30}})
        EXPECT_EQ(AdsPanel::ShownSeconds(c.seconds), c.shown) << c.seconds;

    OpenPanel();
    // The caption is set after the frame's time is taken off.
    EXPECT_EQ(CaptionAfter(3.0f, 0.5), Countdown(2));
    EXPECT_EQ(CaptionAfter(4.0f, 0.5), Countdown(4));
}

TEST_F(AdsPanelTest, WithTheDefaultShowTimeThePanelStartsAtThirtyAndClosesItselfThirtySecondsLater) {
    OpenPanel();
    const float left = panel->timeRemaining;  // the opening frames have counted already
    EXPECT_NEAR(left, 30 - Opening, 1e-3);
    EXPECT_EQ(panel->caption->Text(), Countdown(30));
    Frames(100, (left - 0.01) / 100);
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_EQ(panel->caption->Text(), Countdown(0));
    EXPECT_TRUE(Of("AdsPanel").empty());
    Frame(0.02);
    EXPECT_TRUE(panel->IsClosing());
    EXPECT_EQ(panel->timeRemaining, 0);
    EXPECT_EQ(Of("AdsPanel"), (std::vector<Event>{{"AdsPanel", "Close", "Auto"}}));
    Settle();
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_EQ(dontShowAds, 1);
}

TEST_F(AdsPanelTest, APressWithTwelvePointThreeSecondsLeftShowsTheAdvertAndSendsTwelve) {
    MakeController();
    OpenPanel();
    panel->timeRemaining = 12.3f;
    recorder->events.clear();
    TapOn(*panel->showAdButton);
    EXPECT_EQ(network->shows, (std::vector<std::string>{"u-1"}));
    EXPECT_TRUE(panel->isPressed);
    EXPECT_EQ(Of("AdsPanel"), (std::vector<Event>{{"AdsPanel", "ShowAd", "12"}}));
    EXPECT_EQ(Of("Ad"), (std::vector<Event>{{"Ad", "Show", "Main"}}));  // forced: no rules asked
    EXPECT_FALSE(panel->showAdButton->gameObject().activeSelf());
    EXPECT_EQ(panel->caption->Text(), "Opening the advert…");
    // The countdown has stopped.
    const float left = panel->timeRemaining;
    Frames(100, 0.25);
    EXPECT_EQ(panel->timeRemaining, left);
    EXPECT_TRUE(panel->IsOpened());

    // Once the advert is on screen the back key leaves the panel open; its close ends the panel.
    network->Open("u-1");
    panel->OnBackButtonPressed();
    Frames(2);
    EXPECT_TRUE(panel->IsOpened());
    network->Close("u-1");
    Settle();
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_EQ(dontShowAds, 1);
    // A new opening counts down again with its button back.
    OpenPanel();
    EXPECT_FALSE(panel->isPressed);
    EXPECT_TRUE(panel->showAdButton->gameObject().activeSelf());
    EXPECT_LT(panel->timeRemaining, 30);
    EXPECT_GT(panel->timeRemaining, 29);
}

TEST_F(AdsPanelTest, TheBackKeyClosesThePanelOnlyWhileItWaitsForAnAdvertThatNeverOpened) {
    enum class After { Nothing, ShowFails };
    for (After after : {After::Nothing, After::ShowFails}) {
        SCOPED_TRACE(after == After::Nothing ? "no answer to the show" : "the network refuses the show");
        MakeController();
        OpenPanel();
        dontShowAds = 0;
        recorder->events.clear();
        // Counting down, the back key leaves the panel open.
        panel->OnBackButtonPressed();
        Frames(2);
        EXPECT_TRUE(panel->IsOpened());
        TapOn(*panel->showAdButton);
        ASSERT_TRUE(panel->WaitsForAdvert());
        if (after == After::ShowFails) {
            network->FailShow("u-1", "no fill");  // the panel ends by itself
        } else {
            Frames(50, 0.25);
            EXPECT_TRUE(panel->IsOpened()) << "no answer: the panel still waits";
            panel->OnBackButtonPressed();
        }
        Settle();
        EXPECT_TRUE(panel->IsClosed());
        EXPECT_FALSE(panel->WaitsForAdvert());
        EXPECT_EQ(dontShowAds, 1);
        // The countdown stayed stopped while the panel faded out.
        EXPECT_EQ(panel->caption->Text(), "Opening the advert…");
        EXPECT_EQ(Of("AdsPanel"), (std::vector<Event>{{"AdsPanel", "ShowAd", "30"}}));
        Engine::GameObject::DestroyImmediate(&panel->gameObject());
        panel = nullptr;
        controller.reset();
        network->loads.clear();
        network->shows.clear();
    }
}

TEST_F(AdsPanelTest, AFetchedShowTimeAppliesFromTheNextOpeningAndZeroKeepsIt) {
    OpenPanel();
    const float before = panel->timeRemaining;
    provider->AnswerOptions({{AdsPanel::ShowTimeKey, 10}});
    EXPECT_EQ(AdsPanel::ShowTime, 10);
    EXPECT_EQ(panel->timeRemaining, before) << "the open panel keeps counting from its old value";
    panel->Close();
    Settle();
    OpenPanel();
    EXPECT_NEAR(panel->timeRemaining, 10 - Opening, 1e-3);
    EXPECT_EQ(panel->caption->Text(), Countdown(10));
    for (int value : {0, -5}) {
        provider->AnswerOptions({{AdsPanel::ShowTimeKey, value}});
        EXPECT_EQ(AdsPanel::ShowTime, 10) << value;
    }
}

TEST_F(AdsPanelTest, APressWithoutAControllerDoesNothingAndTheCountdownGoesOn) {
    OpenPanel();
    const float before = panel->timeRemaining;
    TapOn(*panel->showAdButton);
    EXPECT_FALSE(panel->isPressed);
    EXPECT_TRUE(panel->showAdButton->gameObject().activeSelf());
    EXPECT_LT(panel->timeRemaining, before);
    EXPECT_TRUE(Of("AdsPanel").empty());
}

class AdsPanelPictureTest : public AdsPanelTest {
protected:
    void SetUp() override {
        AdsPanelTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
    static int Bright(const Engine::RenderTexture& t, int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Engine::Color c = t.GetPixel(x, y);
                if (c.r > 0.7f && c.g > 0.7f && c.b > 0.7f) ++count;
            }
        return count;
    }
};

TEST_F(AdsPanelPictureTest, TheOpenPanelDimsTheScreenAndDrawsItsBoxCaptionAndButtonWithTheirGlyphs) {
    // A red backdrop under the panel shows the dimming.
    Paint("Backdrop", {0, 0}, {Width, Height}, Engine::Color(1, 0, 0, 1), Engine::LayerMask::NameToLayer("UI"));
    OpenPanel();
    panel->timeRemaining = 12.4f;
    Frames(2);  // the new caption is laid out in the frame after it is set
    ASSERT_EQ(panel->caption->Text(), Countdown(12));
    const auto& screen = Draw("ads-panel");
    const Engine::Vector2 centre = Screen({0, 0});
    // Outside the box: the red backdrop dimmed to about 0.4.
    const Engine::Color outside = screen.GetPixel(20, 40);
    EXPECT_NEAR(outside.r, 0.4f, 0.06f);
    EXPECT_LT(outside.g, 0.05f);
    // The box: 300 x 156 around the centre, in its slate colour just inside its sides.
    const Engine::Color slate(0.16f, 0.19f, 0.26f, 1);
    const int left = static_cast<int>(centre.x - 150), right = static_cast<int>(centre.x + 150);
    const int top = static_cast<int>(centre.y + 78), bottom = static_cast<int>(centre.y - 78);
    EXPECT_TRUE(Near(screen.GetPixel(left + 3, static_cast<int>(centre.y)), slate));
    EXPECT_TRUE(Near(screen.GetPixel(right - 4, static_cast<int>(centre.y)), slate));
    EXPECT_TRUE(Near(screen.GetPixel(static_cast<int>(centre.x), top - 3), slate));
    EXPECT_TRUE(Near(screen.GetPixel(static_cast<int>(centre.x), bottom + 3), slate));
    EXPECT_FALSE(Near(screen.GetPixel(left - 4, static_cast<int>(centre.y)), slate));
    // The caption's glyphs in its band (44 to 68 points below the box's top), none above it.
    EXPECT_GT(Bright(screen, left + 16, right - 16, top - 66, top - 46), 40);
    EXPECT_EQ(Bright(screen, left + 16, right - 16, top - 40, top - 6), 0);
    // The button below the caption, blue, centred, its label's white glyphs inside it.
    const Engine::Vector2 button = At(*panel->showAdButton);
    const float half = panel->showAdButton->size(false).x / 2;
    EXPECT_NEAR(button.x, centre.x, 1);
    EXPECT_NEAR(button.y, top - 68 - 22, 1.5);
    EXPECT_GT(half, 60);
    auto blue = [](Engine::Color c) { return c.b > 0.7f && c.r < 0.35f; };
    EXPECT_TRUE(blue(screen.GetPixel(static_cast<int>(button.x - half + 8), static_cast<int>(button.y))));
    EXPECT_TRUE(blue(screen.GetPixel(static_cast<int>(button.x + half - 8), static_cast<int>(button.y))));
    EXPECT_TRUE(Near(screen.GetPixel(static_cast<int>(button.x + half + 6), static_cast<int>(button.y)), slate));
    EXPECT_GT(Bright(screen, static_cast<int>(button.x - half + 4), static_cast<int>(button.x + half - 4),
                     static_cast<int>(button.y - 8), static_cast<int>(button.y + 8)),
              30);
}

}  // namespace
}  // namespace Tarq::Interface
