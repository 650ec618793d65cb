/*
 * Checks both sliders by touching them at known places and comparing the reports, kept in the log
 * as rounded percentages with "moving" for moves. Press, MoveTo and Lift go through the touch
 * handling, while direct calls of OnBegin, OnMove and OnEnd reach a slider that takes no touches.
 * Progress changes at once, but the positions of thumbs and track are only right after a frame has
 * laid them out.
 */
#include "ui/widgets/Slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "ui/core/UiTestSupport.h"
#include "ui/widgets/RangeSlider.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;
using Lines = std::vector<std::string>;

class SliderTest : public Testing::UiTest {
protected:
    // A horizontal slider of `size` centred at the screen centre, with a 20-point thumb and a
    // track inset by `inset` points at each end.
    Slider& MakeSlider(Vector2 size, float inset = 0) {
        auto& node = Engine::GameObject::Create("slider", &root->gameObject());
        // Inactive until the children exist, because the slider looks them up by name when it
        // starts.
        node.SetActive(false);
        for (const char* name : {"normal", "pressed"}) {
            Control& look = Make<Control>(name, nullptr);
            look.gameObject().SetParent(&node);
            look.DesignSize = {20, 20};
        }
        Control& track = Make<Control>("track");
        track.gameObject().SetParent(&node);
        // Fixed to the start along the slider and stretched across it, so the slider alone sets
        // the track's length.
        track.Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
        track.BorderMin = {inset, 0};
        track.BorderMax = {inset, 0};
        Slider& s = node.AddComponent<Slider>();
        s.forcedScale = 1;
        node.SetActive(true);
        Place(s, {0, 0}, size);
        s.OnChanged.push_back([this](Slider*, double p, bool moving) {
            // Rounded to whole percent, so small floating-point errors cannot break the text
            // comparison.
            log.push_back(std::to_string(std::lround(p * 100)) + (moving ? " moving" : ""));
        });
        s.OnSlideEnd.push_back([this](Slider*) { log.push_back("end"); });
        Frame();
        return s;
    }
    // Range slider of 400 x 40 at the centre; without the named thumb when `without` is given.
    RangeSlider& MakeRange(const std::string& without = "") {
        auto& node = Engine::GameObject::Create("range", &root->gameObject());
        node.SetActive(false);
        for (const char* name : {"normalLow", "pressedLow", "normalHigh", "pressedHigh", "track"}) {
            // Skipping the child altogether is what makes the slider's start-up fail to find it.
            if (name == without) continue;
            Control& c = Make<Control>(name);
            c.gameObject().SetParent(&node);
            c.DesignSize = {20, 20};
        }
        RangeSlider& r = node.AddComponent<RangeSlider>();
        r.forcedScale = 1;
        node.SetActive(true);
        Place(r, {0, 0}, {400, 40});
        r.OnChanged.push_back([this](RangeSlider*, FloatRange p, bool moving) {
            log.push_back(std::to_string(std::lround(p.Low() * 100)) + "-" + std::to_string(std::lround(p.High() * 100)) +
                          (moving ? " moving" : ""));
        });
        Frame();
        return r;
    }
};

TEST_F(SliderTest, DownTwoMovesAndUpReportInOrder) {
    Slider& s = MakeSlider({400, 40});
    // The slider runs from -200 to 200, so this is (-100 + 200) / 400 = 0.25.
    Press(Screen({-100, 0}));
    EXPECT_FALSE(s.normal->gameObject().activeSelf());
    EXPECT_TRUE(s.pressed->gameObject().activeSelf());
    MoveTo(Screen({0, 0}));
    MoveTo(Screen({300, 0}));  // beyond the end: 1
    Lift(Screen({300, 0}));
    // The release repeats the last value without "moving" before the end is reported.
    EXPECT_EQ(log, (Lines{"25", "50 moving", "100 moving", "100", "end"}));
    EXPECT_TRUE(s.normal->gameObject().activeSelf());
    EXPECT_FALSE(s.pressed->gameObject().activeSelf());
}

TEST_F(SliderTest, TheThumbStandsAtTheValueInsideTheInsets) {
    Slider& s = MakeSlider({400, 40}, 50);
    // 400 less 50 at each end.
    EXPECT_FLOAT_EQ(s.UsableLength(), 300);
    s.Progress = 0.25;
    Frame();
    // 0.25 of 300 = 75 from the inset start; the thumb's centre sits there.
    EXPECT_FLOAT_EQ(s.normal->BorderMin.x, 75 + 50 - 10);
    EXPECT_FLOAT_EQ(s.track->DesignSize.x, 75);
    // The left edge at -200, plus the inset of 50 and the 75 along the usable length.
    EXPECT_FLOAT_EQ(s.normal->position().x, -200 + 125);
    Press(Screen({-150 + 0.5f * 300, 0}));  // the middle of the usable length
    EXPECT_DOUBLE_EQ(s.Progress, 0.5);
    Lift(Screen({0, 0}));
    // The end is at 200 and half the thumb is 10, so the limit lies at 210.
    EXPECT_TRUE(s.HitTest(Screen({209, 0})));   // the thumb's half width beyond the end
    EXPECT_FALSE(s.HitTest(Screen({211, 0})));
}

TEST_F(SliderTest, AZeroOrAllInsetLengthIgnoresTouchesButStillReports) {
    // The insets exceed the first size by 100 and equal the second; both must come out as a usable
    // length of 0.
    for (Vector2 size : {Vector2{0, 40}, Vector2{100, 40}}) {
        SCOPED_TRACE(size.x);
        log.clear();
        Slider& s = MakeSlider(size, 50);  // 100 points of insets on 100 or 0 points
        s.SetMouseControl(false);
        // Called directly, since a control without width could not be hit by a real touch.
        s.OnBegin(Screen({10, 0}));
        s.OnMove(Screen({20, 0}), {10, 0});
        s.OnEnd();
        // Still the starting value: the touches were reported but moved nothing.
        EXPECT_DOUBLE_EQ(s.Progress, 0.5);
        EXPECT_FALSE(std::isnan(s.Progress));
        EXPECT_EQ(log, (Lines{"50", "50 moving", "50", "end"}));
        Frame();
        EXPECT_FALSE(std::isnan(s.normal->BorderMin.x));
        Engine::GameObject::DestroyImmediate(&s.gameObject());
    }
}

TEST_F(SliderTest, AVerticalSliderGrowsUpward) {
    Slider& s = MakeSlider({40, 400});
    // The axis is worked out at each call, so switching after start-up is enough for the touch.
    s.horizontal = false;
    EXPECT_TRUE(s.HasVerticalRespond());
    EXPECT_FALSE(s.HasHorizontalRespond());
    s.OnBegin(Screen({0, 100}));
    // Heights count upwards from the centre: (100 + 200) / 400.
    EXPECT_DOUBLE_EQ(s.Progress, 0.75);
}

TEST_F(SliderTest, ARangeTouchedMidwayMovesTheLowThumb) {
    RangeSlider& r = MakeRange();
    Press(Screen({0, 0}));  // 0.5: midway between 0.25 and 0.75
    EXPECT_TRUE(r.pressedLow->gameObject().activeSelf());
    EXPECT_FALSE(r.normalLow->gameObject().activeSelf());
    EXPECT_TRUE(r.normalHigh->gameObject().activeSelf());
    Lift(Screen({0, 0}));
    // One report for the press and one for the release; neither is a move.
    EXPECT_EQ(log, (Lines{"50-75", "50-75"}));
    Frame();
    // The low end is 0.5 of 400 = 200 and the high end 300, so the track between them is 100 long.
    EXPECT_FLOAT_EQ(r.track->BorderMin.x, 200);
    EXPECT_FLOAT_EQ(r.track->DesignSize.x, 100);
    EXPECT_FLOAT_EQ(r.normalHigh->BorderMin.x, 300 - 10);
}

TEST_F(SliderTest, CrossingThumbsCollapseTheRangeAndSwapRoles) {
    RangeSlider& r = MakeRange();
    Press(Screen({-100, 0}));   // low end to 0.25
    MoveTo(Screen({0, 0}));     // 0.5
    // The range is 50-75 with its middle at 0.625, so 0.8 falls to the high end. The range first
    // shrinks to 0.75 and then reaches up to 0.8, which is why the low end reads 75 from here on.
    MoveTo(Screen({120, 0}));   // 0.8: past the high thumb at 0.75
    MoveTo(Screen({160, 0}));   // 0.9
    Lift(Screen({160, 0}));
    EXPECT_EQ(log, (Lines{"25-75", "50-75 moving", "75-80 moving", "75-90 moving", "75-90"}));
    EXPECT_LE(r.Progress.Low(), r.Progress.High());
    EXPECT_FALSE(r.HasVerticalRespond());
    // Turning the slider upright changes its axis but not the drags it answers.
    r.horizontal = false;
    EXPECT_TRUE(r.HasHorizontalRespond());
    EXPECT_FALSE(r.HasVerticalRespond());
}

TEST_F(SliderTest, ARangeWithoutAThumbLogsAndStaysInert) {
    std::vector<std::string> errors;
    auto c = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel level, const std::string& line) {
        if (level == Engine::LogLevel::Error) errors.push_back(line);
    });
    // Start-up happens inside this call, so the error listener has to be in place before it.
    RangeSlider& r = MakeRange("normalHigh");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RangeSlider.Awake"), std::string::npos);
    EXPECT_NE(errors[0].find("\"normalHigh\""), std::string::npos);
    EXPECT_FALSE(r.MouseControl());
    // Direct calls get past the disabled touch control and show that the methods themselves do
    // nothing.
    r.OnBegin(Screen({0, 0}));
    r.OnMove(Screen({100, 0}), {100, 0});
    r.OnEnd();
    Frame();
    EXPECT_TRUE(log.empty());
    // The default range, given as start and length: 0.25 to 0.75.
    EXPECT_EQ(r.Progress, FloatRange(0.25f, 0.5f));
}

}  // namespace
}  // namespace Tarq::Interface
