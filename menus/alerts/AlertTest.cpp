// The alert panel: its box and texts, the lone button, the fit to the screen, the answers by
// button and back key, and what it draws.
#include "menus/alerts/Alert.h"

#include <gtest/gtest.h>

#include "engine/render/GraphicsDevice.h"
#include "framework/ServiceInitializer.h"
#include "menus/alerts/AlertAnimation.h"
#include "menus/alerts/testing/AlertsTestSupport.h"
#include "render/stars/IAudio.h"

namespace Tarq::Interface::Alerts {
namespace {

// Each test starts with its own manager and an empty list of answers. Tests open an alert with
// Record() as its delegate, act on it, and compare the whole list, so a missing, wrong or repeated
// answer shows up alike.
class AlertTest : public Testing::AlertsTest {
protected:
    void SetUp() override {
        AlertsTest::SetUp();
        MakeManager();
        answers.clear();
    }
    // The delegate holds a pointer to the fixture and appends to answers, so it may be called
    // while the test object lives and no longer.
    AlertManager::OnAlertDelegate Record() {
        return [this](const std::string& action) { answers.push_back(action); };
    }
    std::vector<std::string> answers;
};

// Margins of 130 on both sides of a 400 wide box leave a button 140 wide; it is the equality of
// the two margins that centres it.
TEST_F(AlertTest, TheLoneButtonTakesItsShareOfTheBoxCentred) {
    Alert& ok = *manager->Ok();
    // The expected margins are worked out from this width, so it has to be in place before
    // SetOkTitle is called.
    ok.boxControl->DesignSize.x = 400;
    ok.SetOkTitle("OK");
    // Caption margins 10 and 10, the box (the button's container) without margins.
    ASSERT_FLOAT_EQ(ok.buttonOkCaption->BorderMin.x + ok.buttonOkCaption->BorderMax.x, 20);
    EXPECT_FLOAT_EQ(ok.buttonOk->BorderMin.x, 130);
    EXPECT_FLOAT_EQ(ok.buttonOk->BorderMax.x, 130);
    // A two-button alert keeps its buttons as they are.
    Alert& two = *manager->OkCancel();
    // Read just before the call, so the check holds whatever margins the two-button template
    // starts with.
    const float before = two.buttonOk->BorderMin.x;
    two.SetOkTitle("OK");
    EXPECT_FLOAT_EQ(two.buttonOk->BorderMin.x, before);
}

TEST_F(AlertTest, WithoutATitleTheMessageMovesUpAndTheBoxFitsTheTexts) {
    Alert& a = *manager->Ok();
    // The text's starting top margin is the base of the later checks: it must stay unchanged with
    // a title and grow by noTitleBorder without one.
    const float textTop = a.initialTextBorderMax.y;
    a.SetTitle("A title");
    a.SetText("A message");
    EXPECT_TRUE(a.titleControl->gameObject().activeSelf());
    // With a title the message area begins where the title area ends, so its top margin equals the
    // title's height; without one that margin falls to 0.
    EXPECT_FLOAT_EQ(a.messageControl->BorderMax.y, a.initialTitleDesignSize.y);
    EXPECT_FLOAT_EQ(a.alertText->BorderMax.y, textTop);
    const float withTitle = a.boxControl->DesignSize.y;

    a.SetTitle("");
    EXPECT_FALSE(a.titleControl->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(a.messageControl->BorderMax.y, 0);
    EXPECT_FLOAT_EQ(a.alertText->BorderMax.y, textTop + a.noTitleBorder);
    // Dropping the title takes its height off the box and adds the extra top margin. With a title
    // 48 high and a noTitleBorder of 10, for example, the box would become 38 lower.
    EXPECT_FLOAT_EQ(a.boxControl->DesignSize.y, withTitle - a.initialTitleDesignSize.y + a.noTitleBorder);

    // An empty message: only the title area and the message margins.
    a.SetTitle("A title");
    a.SetText("");
    EXPECT_FLOAT_EQ(a.boxControl->DesignSize.y,
                    a.initialTitleDesignSize.y + a.alertText->BorderMin.y + a.alertText->BorderMax.y);
}

// Setting a text resizes the box, and the second call starts from a box the first has already
// resized. Equal heights show that the result depends on the text and not on the height left
// behind.
TEST_F(AlertTest, TheSameLongMessageTwiceGivesTheSameBox) {
    Alert& a = *manager->Ok();
    std::string longText;
    // Eight sentences of 48 characters make 384, far more than one line of the box can hold.
    for (int i = 0; i < 8; ++i) longText += "Satellites pass overhead several times a night. ";
    a.SetText(longText);
    const float first = a.boxControl->DesignSize.y;
    // This lower bound makes sure the text really stretched the box; otherwise the comparison
    // below could pass with two boxes of some minimum height.
    EXPECT_GT(first, 150);
    a.SetText(longText);
    EXPECT_FLOAT_EQ(a.boxControl->DesignSize.y, first);
}

TEST_F(AlertTest, TheBoxKeepsItsMarginsAndDoesNotWidenAfterATurn) {
    SetScreen(480, 800);
    Alert& a = *manager->Ok();
    // Wider than the 480 screen on purpose, so that showing the alert has to shrink the box to
    // 440, which is 480 less 20 on either side.
    a.boxControl->DesignSize.x = 600;
    ASSERT_TRUE(manager->ShowAlertOk("Test", "Title", "Text", Record()));
    Settle();
    EXPECT_FLOAT_EQ(a.boxControl->DesignSize.x, 440);
    Turn(800, 480);
    // Shows that the panel itself has followed the turn, so the next check does not pass merely
    // because no new layout took place.
    EXPECT_FLOAT_EQ(a.size(true).x, 800);
    // 600 would fit on the turned screen, yet the box stays at the width it was given when shown.
    EXPECT_FLOAT_EQ(a.boxControl->DesignSize.x, 440);
}

// The back key stands in for a button: Cancel where there are two, Ok where there is one. With
// backReport set it answers under its own name instead. The cases share one manager, so each has
// to close its alert completely before the next is shown.
TEST_F(AlertTest, ButtonsAndTheBackKeyAnswerByName) {
    struct Case {
        const char* name;
        bool twoButtons, backReport;
        enum { TapOk, TapCancel, Back } press;
        const char* answer;
    };
    const Case cases[] = {
        {"ok tapped", false, false, Case::TapOk, "ButtonOk"},
        {"cancel tapped", true, false, Case::TapCancel, "ButtonCancel"},
        {"back on two buttons", true, false, Case::Back, "ButtonCancel"},
        {"back on one button", false, false, Case::Back, "ButtonOk"},
        {"back reported", true, true, Case::Back, "ButtonBack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // A missing cancel title selects the one-button alert; this has to agree with the alert
        // picked from the manager below.
        ASSERT_TRUE(manager->ShowAlert("Test", "Title", "Text", "OK", c.twoButtons ? std::optional<std::string>("No")
                                                                                    : std::nullopt,
                                       c.backReport, Record()));
        Settle();
        Alert& a = c.twoButtons ? *manager->OkCancel() : *manager->Ok();
        ASSERT_TRUE(a.IsOpened());
        if (c.press == Case::TapOk) TapOn(*a.buttonOk);
        if (c.press == Case::TapCancel) TapOn(*a.buttonCancel);
        if (c.press == Case::Back) {
            EXPECT_TRUE(manager->OnBackButtonPressed());
        }
        // Compared before the closing has run its course: the answer arrives with the press
        // itself, and exactly once.
        ASSERT_EQ(answers, std::vector<std::string>{c.answer});
        Settle();
        EXPECT_TRUE(a.IsClosed());
        EXPECT_FALSE(manager->IsAlertOpened());
    }
}

// The alert is opened directly, with neither a button to stand in for the back key nor a delegate
// to receive an answer. Closing must depend on neither.
TEST_F(AlertTest, AnAlertWithoutButtonsClosesOnTheBackKey) {
    Alert& a = *manager->Ok();
    a.buttonOk = nullptr;
    a.OnAlert = nullptr;
    a.Open();
    Settle();
    a.OnBackButtonPressed();
    Settle();
    EXPECT_TRUE(a.IsClosed());
}

TEST_F(AlertTest, TheBoxOpensInStagesAndAButtonClicks) {
    struct Audio : Sky::Stars::IAudio {
        void PlayOneOfCategory(const std::string&) override {}
        void PlayClick() override { ++clicks; }
        int clicks = 0;
    } audio;
    // The service is registered as a pointer to a local object, so it has to be unregistered
    // before this function returns.
    ServiceInitializer::RegisterInstance<Sky::Stars::IAudio>(&audio);
    Alert& a = *manager->Ok();
    ASSERT_TRUE(manager->ShowAlertOk("Test", "Title", "Text", Record()));
    // Taken before the first frame, because the animation changes DesignSize while the box opens.
    const Engine::Vector2 full = a.boxControl->DesignSize;
    // Half-way the box has its full width, is growing in height, and its contents are hidden.
    Frame(a._openingTime / 2);
    const auto* animation = a.gameObject().GetComponent<AlertAnimation>();
    ASSERT_EQ(animation->CurrentAnimationState(), AlertAnimation::AnimationState::BoxHeigh);
    EXPECT_FLOAT_EQ(a.boxControl->DesignSize.x, full.x);
    EXPECT_LT(a.boxControl->DesignSize.y, full.y);
    EXPECT_FLOAT_EQ(a.boxControl->alpha, 1);
    EXPECT_FLOAT_EQ(a.titleControl->alpha, 0);
    Settle();
    // Compared exactly: the end of the animation must give back the stored size, not one that came
    // close by steps.
    EXPECT_EQ(a.boxControl->DesignSize, full);
    EXPECT_FLOAT_EQ(a.boxControl->alpha, 1);
    EXPECT_FLOAT_EQ(a.titleControl->alpha, 1);
    TapOn(*a.buttonOk);
    EXPECT_EQ(audio.clicks, 1);
    ServiceInitializer::UnregisterInstance<Sky::Stars::IAudio>(&audio);
    // Without a sound service a click is silent.
    ASSERT_TRUE(manager->ShowAlertOk("Test", "Title", "Text", Record()));
    Settle();
    TapOn(*a.buttonOk);
    // Two entries, one for each tap: the answer does not depend on the click sound having been
    // played.
    EXPECT_EQ(answers, (std::vector<std::string>{"ButtonOk", "ButtonOk"}));
}

class AlertPictureTest : public AlertTest {
protected:
    void SetUp() override {
        AlertTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no pixels are read without
        // a graphics device.
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
    // The box colour fails on its blue of 0.26 and white text on its red of 1, so a pixel that
    // passes belongs to neither of them.
    static bool Blue(Engine::Color c) { return c.b > 0.5f && c.r < 0.4f; }
    // The brightest pixel of a horizontal band of rows around y, over x0 .. x1.
    static float BrightestInBand(const Engine::RenderTexture& t, int x0, int x1, int y, int halfHeight) {
        // Taken over several rows because a single row can miss the strokes of the glyphs; a
        // halfHeight of 4 covers 9 rows. Bare box colour yields 0.26, its largest channel, while
        // white text comes near 1.
        float best = 0;
        for (int yy = y - halfHeight; yy <= y + halfHeight; ++yy)
            for (int x = x0; x < x1; ++x) {
                const Engine::Color c = t.GetPixel(x, yy);
                best = std::max({best, c.r, c.g, c.b});
            }
        return best;
    }
};

TEST_F(AlertPictureTest, AnOkAlertDrawsItsBoxCentredWithTheTitleAboveTheMessageAndTheButtonCentred) {
    ASSERT_TRUE(manager->ShowAlertOk("Test", "Next pass", "The ISS rises in the west at 21:14.", Record()));
    // The texts stay hidden until the opening has ended, so the picture is drawn after it.
    Settle();
    Alert& a = *manager->Ok();
    const Engine::Vector2 box = a.boxControl->size(false);
    const Engine::Vector2 centre = Screen(a.boxControl->position());
    // These checks are fatal because the pixel positions below are all worked out from the centre
    // and width of the box.
    ASSERT_NEAR(centre.x, Width / 2.0f, 1);
    ASSERT_NEAR(centre.y, Height / 2.0f, 1);
    ASSERT_NEAR(box.x, 280, 0.5);
    const auto& screen = Draw("alert-ok");
    const Engine::Color boxColour = AlertTemplates::BoxColor();
    const int left = static_cast<int>(centre.x - box.x / 2), right = static_cast<int>(centre.x + box.x / 2);
    // Rows count upwards from the bottom of the picture, so the top edge has the larger y; inside
    // the box means less than top and more than bottom.
    const int top = static_cast<int>(centre.y + box.y / 2), bottom = static_cast<int>(centre.y - box.y / 2);
    // The box's colour just inside its four sides, the background just outside.
    EXPECT_TRUE(Near(screen.GetPixel(left + 3, static_cast<int>(centre.y)), boxColour));
    EXPECT_TRUE(Near(screen.GetPixel(right - 4, static_cast<int>(centre.y)), boxColour));
    EXPECT_TRUE(Near(screen.GetPixel(static_cast<int>(centre.x), top - 3), boxColour));
    EXPECT_TRUE(Near(screen.GetPixel(static_cast<int>(centre.x), bottom + 3), boxColour));
    EXPECT_FALSE(Near(screen.GetPixel(left - 4, static_cast<int>(centre.y)), boxColour));
    EXPECT_FALSE(Near(screen.GetPixel(static_cast<int>(centre.x), top + 4), boxColour));
    // The title's glyphs in the title band, the message's below it; nothing bright between.
    const Engine::Vector2 title = Screen(a.alertTitle->position());
    const Engine::Vector2 message = Screen(a.alertText->position());
    ASSERT_GT(title.y, message.y + 15);
    // The band stops 16 pixels short of the box's sides, which keeps the background out of the
    // measurement.
    EXPECT_GT(BrightestInBand(screen, left + 16, right - 16, static_cast<int>(title.y), 4), 0.6f);
    EXPECT_GT(BrightestInBand(screen, left + 16, right - 16, static_cast<int>(message.y), 4), 0.6f);
    EXPECT_LT(BrightestInBand(screen, left + 16, right - 16, static_cast<int>(title.y + 22), 1), 0.35f);
    // The lone button: blue at the box's centre line, box colour at equal distances either side.
    const Engine::Vector2 button = Screen(a.buttonOk->position());
    const float half = a.buttonOk->size(false).x / 2;
    EXPECT_NEAR(button.x, centre.x, 1);
    EXPECT_GT(half, 40);
    EXPECT_TRUE(Blue(screen.GetPixel(static_cast<int>(button.x), static_cast<int>(button.y))));
    // Sampling 8 pixels in from each end avoids the button's edge, and 6 pixels beyond it must
    // already be box. Together the samples confirm both the width and the centring of what is
    // drawn.
    EXPECT_TRUE(Blue(screen.GetPixel(static_cast<int>(button.x - half + 8), static_cast<int>(button.y))));
    EXPECT_TRUE(Blue(screen.GetPixel(static_cast<int>(button.x + half - 8), static_cast<int>(button.y))));
    EXPECT_TRUE(Near(screen.GetPixel(static_cast<int>(button.x - half - 6), static_cast<int>(button.y)), boxColour));
    EXPECT_TRUE(Near(screen.GetPixel(static_cast<int>(button.x + half + 6), static_cast<int>(button.y)), boxColour));
}

}  // namespace
}  // namespace Tarq::Interface::Alerts
