#include "app/core/SpeedControl.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Mirosa {
namespace {

using Interface::Button;
using Interface::Colored;
using Interface::Control;

// A 40 x 100 speed control: upper track 30 high, lower track 25, so that with the pause button
// at 0.4 its radius is 0.15, speeds 0 to 1 lie on 0.55 to 0.85 and 0 to −1 on 0.25 to 0.
// The sound service, counting the clicks it is asked for.
class Sounds : public Sky::Stars::IAudio {
public:
    void PlayOneOfCategory(const std::string&) override {}
    void PlayClick() override { ++clicks; }
    int clicks = 0;
};

class SpeedControlTest : public Interface::Testing::UiTest {
protected:
    void TearDown() override {
        ServiceInitializer::UnregisterInstance<Sky::Stars::IAudio>(&sounds);
        UiTest::TearDown();
    }

    void SetUp() override {
        UiTest::SetUp();
        auto& node = Engine::GameObject::Create("speed", &root->gameObject());
        node.SetActive(false);
        auto child = [&node](const char* name, Engine::Vector2 size) -> Control& {
            auto& c = Engine::GameObject::Create(name, &node).AddComponent<Colored>();
            c.forcedScale = 1;
            c.DesignSize = size;
            return c;
        };
        thumb = &static_cast<Colored&>(child("normal", {40, 10}));
        upper = &child("upperTrack", {40, 30});
        lower = &child("lowerTrack", {40, 25});
        auto button = [&node](const char* name) -> Button& {
            auto& b = Engine::GameObject::Create(name, &node).AddComponent<Button>();
            b.forcedScale = 1;
            return b;
        };
        up = &button("up");
        down = &button("down");
        pause = &button("pause");
        // The step buttons at the ends, 10 high; the pause button 30 high (its radius is 0.15).
        up->DesignSize = {40, 10};
        up->Anchor = {Control::CENTER, Control::MAX_SIDE};
        down->DesignSize = {40, 10};
        down->Anchor = {Control::CENTER, Control::MIN_SIDE};
        pause->DesignSize = {40, 30};
        s = &node.AddComponent<SpeedControl>();
        s->forcedScale = 1;
        s->horizontal = false;
        s->upperTrack = upper;
        s->lowerTrack = lower;
        s->upperButton = up;
        s->lowerButton = down;
        s->pauseButton = pause;
        s->upperButtonIcon = &static_cast<Colored&>(child("upIcon", {10, 10}));
        s->lowerButtonIcon = &static_cast<Colored&>(child("downIcon", {10, 10}));
        s->pauseButtonIcon = &static_cast<Colored&>(child("pauseIcon", {10, 10}));
        play = &static_cast<Colored&>(child("playIcon", {10, 10}));
        play->color.a = 0;
        s->playIcon = play;
        ServiceInitializer::RegisterInstance<Sky::Stars::IAudio>(&sounds);
        s->OnChanged.push_back([this](Interface::Slider*, double p, bool moving) {
            if (moving)
                ++moves;
            else
                reports.push_back(p);
        });
        node.SetActive(true);
        Place(*s, {0, 0}, {40, 100});
        Frame();
        ASSERT_FLOAT_EQ(s->size().y, 100);
    }

    SpeedControl* s = nullptr;
    Colored* thumb = nullptr;
    Colored* play = nullptr;
    Control *upper = nullptr, *lower = nullptr;
    Button *up = nullptr, *down = nullptr, *pause = nullptr;
    Sounds sounds;
    int moves = 0;  // reports of a slide in progress
    std::vector<double> reports;
};

TEST_F(SpeedControlTest, PositionsAndSpeedsMapBothWays) {
    EXPECT_NEAR(s->ButtonRadius(), 0.15, 1e-6);
    struct Case {
        double position, speed;
    };
    const Case cases[] = {{1, 1}, {0.85, 1}, {0.7, 0.5}, {0.55, 0}, {0.4, 0}, {0.25, 0}, {0.125, -0.5}, {0, -1}};
    for (const Case& c : cases) EXPECT_NEAR(s->progressByPosition(c.position), c.speed, 1e-6) << c.position;
    const Case back[] = {{1, 1}, {0.7, 0.5}, {0.4, 0}, {0.125, -0.5}, {0, -1}, {1, 3}, {0, -3}};
    for (const Case& c : back) EXPECT_NEAR(s->positionByProgress(c.speed), c.position, 1e-6) << c.speed;
    s->SetProgressWithSign(-0.5);
    EXPECT_NEAR(s->Progress, 0.125, 1e-6);
    EXPECT_NEAR(s->ProgressWithSign(), -0.5, 1e-6);
}

TEST_F(SpeedControlTest, StepsSkipAStepCloserThanATenth) {
    struct Case {
        double progress, next, prev;
    };
    const Case cases[] = {{0.4, 0.5, 0.3}, {0.45, 0.5, 0.4}, {0.495, 0.6, 0.4}, {0.305, 0.4, 0.2}, {0.35, 0.4, 0.3}, {0, 0.1, -0.1}};
    for (const Case& c : cases) {
        s->Progress = c.progress;
        EXPECT_NEAR(s->nextProgress(), c.next, 1e-6) << c.progress;
        EXPECT_NEAR(s->prevProgress(), c.prev, 1e-6) << c.progress;
    }
}

TEST_F(SpeedControlTest, ButtonsStepStopAndReturnToTheOptimalSpeed) {
    int optimal = 0;
    s->OnOptimalSpeedSelected = [&optimal] { ++optimal; };
    s->Progress = 0.4;
    up->OnClick({});
    EXPECT_NEAR(s->Progress, 0.5, 1e-6);
    EXPECT_TRUE(s->IsSliderVisible());
    s->Progress = 0.95;
    up->OnClick({});
    EXPECT_DOUBLE_EQ(s->Progress, 1);  // clamped, and the thumb hides at the top
    EXPECT_FALSE(s->IsSliderVisible());
    s->Progress = 0.05;
    down->OnClick({});
    EXPECT_DOUBLE_EQ(s->Progress, 0);
    EXPECT_FALSE(s->IsSliderVisible());
    pause->OnClick({});
    EXPECT_NEAR(s->Progress, 0.4, 1e-6);
    EXPECT_FALSE(s->IsSliderVisible());
    // While the pause icon is hidden (the thumb covers it) the pause button brings the thumb
    // back at the optimal speed: speed 0.4 by default, position 0.55 + 0.3 × 0.4.
    s->pauseButtonIcon->color.a = 0;
    pause->OnClick({});
    EXPECT_NEAR(s->Progress, 0.67, 1e-6);
    EXPECT_TRUE(s->IsSliderVisible());
    s->GetOptimalProgress = [] { return -1.0f; };
    s->upperButtonIcon->color.a = 0.2f;
    up->OnClick({});
    EXPECT_DOUBLE_EQ(s->Progress, 0);
    EXPECT_EQ(sounds.clicks, 6);
    EXPECT_EQ(optimal, 6);
    ASSERT_EQ(reports.size(), 6u);
    EXPECT_DOUBLE_EQ(reports.back(), 0);
    EXPECT_EQ(moves, 0);
}

TEST_F(SpeedControlTest, ReleasedInThePauseZoneItGlidesToZeroAndReportsOnTheWay) {
    s->Progress = 0.5;  // inside the dead zone 0.25 … 0.55
    s->OnEnd();
    reports.clear();
    for (int i = 0; i < 10; ++i) Frame();  // sqrt(0.1) × 0.25 ≈ 0.08 s
    ASSERT_GE(reports.size(), 2u);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i], reports[i - 1] + 1e-9);
    EXPECT_NEAR(s->Progress, 0.4, 1e-6);
    EXPECT_NEAR(reports.back(), 0.4, 1e-6);
    s->Progress = 0.7;  // on the upper track: it stays
    s->OnEnd();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(s->Progress, 0.7, 1e-9);
    s->Stop();
    EXPECT_NEAR(s->Progress, 0.4, 1e-6);
    EXPECT_FALSE(s->IsSliderVisible());
}

// The pause button centred at 0.4 of the height (40 of 100 from the bottom, y −10 about the
// control's centre), the upper track from there up and the lower track from there down.
TEST_F(SpeedControlTest, ThePauseButtonAndTheTracksMeetAtSliderZero) {
    Frame();
    EXPECT_FLOAT_EQ(pause->position().y, -10);
    EXPECT_FLOAT_EQ(upper->position().y, -10 + 15);
    EXPECT_FLOAT_EQ(lower->position().y, -10 - 12.5f);
    s->SliderZero = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(pause->position().y, 0);
    EXPECT_FLOAT_EQ(upper->position().y, 15);
}

// A button's icon fades out at 4 a second while the thumb stands on that button and back in
// once it has left; the play icon shows while the thumb is on a button.
TEST_F(SpeedControlTest, TheIconUnderTheThumbFadesOutAndThePlayIconIn) {
    s->pauseButtonIcon->color.a = 1;
    play->color.a = 0;
    s->Progress = 0.4;  // on the pause button
    Frame(0.125);
    EXPECT_NEAR(s->pauseButtonIcon->color.a, 0.5, 1e-5);
    EXPECT_FLOAT_EQ(s->upperButtonIcon->color.a, 1);
    EXPECT_NEAR(play->color.a, 0.5, 1e-5);
    Frame(0.125);
    Frame(0.125);
    EXPECT_FLOAT_EQ(s->pauseButtonIcon->color.a, 0);
    EXPECT_FLOAT_EQ(play->color.a, 1);

    s->Progress = 0.7;  // on the upper track, clear of every button
    Frame(0.125);
    EXPECT_NEAR(s->pauseButtonIcon->color.a, 0.5, 1e-5);
    EXPECT_NEAR(play->color.a, 0.5, 1e-5);
    s->Progress = 0.97;  // on the upper button at the top
    for (int i = 0; i < 3; ++i) Frame(0.125);
    EXPECT_FLOAT_EQ(s->upperButtonIcon->color.a, 0);
    EXPECT_FLOAT_EQ(s->pauseButtonIcon->color.a, 1);
    // Its icon hidden, the upper button brings the thumb back at the optimal speed.
    s->SetSliderVisible(false);
    up->OnClick({});
    EXPECT_TRUE(s->IsSliderVisible());
    EXPECT_NEAR(s->Progress, 0.67, 1e-6);
}

// A touch on a button away from the thumb is no slide; on the thumb, or on a track, it slides.
TEST_F(SpeedControlTest, ATouchOnAButtonAwayFromTheThumbDoesNotSlide) {
    Frame();
    s->Progress = 0.7;
    s->OnBegin(Screen({0, 45}));  // the upper button
    EXPECT_FALSE(s->canMove);
    s->OnMove(Screen({0, 20}), {0, -25});
    EXPECT_DOUBLE_EQ(s->Progress, 0.7);
    EXPECT_EQ(moves, 0);
    s->OnEnd();
    EXPECT_FALSE(s->canMove);

    s->Progress = 0.4;
    s->OnBegin(Screen({0, -10}));  // the pause button, where the thumb is
    EXPECT_TRUE(s->canMove);
    EXPECT_NEAR(s->Progress, 0.4, 1e-6);
    s->OnMove(Screen({0, 20}), {0, 30});
    EXPECT_NEAR(s->Progress, 0.7, 1e-6);
    EXPECT_EQ(moves, 1);
    s->OnEnd();

    s->OnBegin(Screen({0, 10}));  // the track
    EXPECT_NEAR(s->Progress, 0.6, 1e-6);
}

}  // namespace
}  // namespace Tarq::Mirosa
