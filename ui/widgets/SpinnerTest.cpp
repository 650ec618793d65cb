#include "ui/widgets/Spinner.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "ui/core/UiTestSupport.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {
namespace {

// A vertical spinner 40 x 100 points at pixel scale 1 on a 144 x 640 strip texture.
class SpinnerTest : public Testing::UiTest {
protected:
    Spinner& MakeSpinner(Spinner::PhysicsType physics) {
        Spinner& s = MakeAt<Spinner>("spinner", {0, 0}, {40, 100});
        s.physicsType = physics;
        s.uv_left = 96;
        s.uv_width = 48;
        s.uv_height = 160;
        s.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Sprite@1"), true);
        s.SetTexture(std::make_shared<Engine::Texture2D>(144, 640), true);
        Frame();
        return s;
    }
    // One drag step of dy pixels in this frame.
    static void Drag(Spinner& s, float dy) { s.OnSlide({}, {0, dy}, static_cast<float>(FrameTime)); }
};

TEST_F(SpinnerTest, SnapTargetsAndStop) {
    Spinner& s = MakeSpinner(Spinner::SLOWDOWN);
    s.discretization = 10;
    struct Case {
        double pos, speed, target;
    };
    const Case cases[] = {{34.95, 0, 30}, {39.05, 0, 40}, {30.5, 0, 30}, {35, 0.001, 40}, {35, -0.001, 30},
                          // moving up: the stopping distance (speed × |speed| / 1200) counts, and a
                          // target between steps goes the way of the speed
                          {30, 60, 40}, {30, -60, 20}};
    for (const Case& c : cases) {
        s.sliderPos = c.pos;
        s.sliderSpeed = c.speed;
        EXPECT_DOUBLE_EQ(s.InertionTarget(), c.target) << c.pos << " " << c.speed;
    }
    std::vector<double> stopped;
    s.OnStoped.push_back([&stopped](Spinner*, double pos, double) { stopped.push_back(pos); });
    s.sliderPos = 34.95;
    s.sliderSpeed = 300;
    s.StopButton->OnButtonDown[0](s.StopButton);
    EXPECT_EQ(s.sliderSpeed, 0);
    EXPECT_DOUBLE_EQ(s.sliderPos, 30);
    EXPECT_EQ(stopped, std::vector<double>{30});
    s.Continue();
    EXPECT_EQ(s.sliderSpeed, 300);
    EXPECT_DOUBLE_EQ(s.sliderPos, 34.95);
}

TEST_F(SpinnerTest, SlowdownLoses600ASecondDownTo100ThenStopsOrSnaps) {
    Spinner& s = MakeSpinner(Spinner::SLOWDOWN);
    s.sliderSpeed = 500;
    double speed = 500;
    int frames = 0;
    while (s.sliderSpeed > 0 && frames < 100) {
        double pos = s.sliderPos;
        Frame();
        ++frames;
        if (speed > Spinner::MinSpeed) {
            EXPECT_NEAR(s.sliderSpeed, std::max(speed - 600 * FrameTime, 0.0), 1e-4);
            EXPECT_NEAR(s.sliderPos - pos, (speed + s.sliderSpeed) / 2 * FrameTime, 1e-4);
        } else {
            EXPECT_EQ(s.sliderSpeed, 0);  // no snap step: it stops at once
            EXPECT_EQ(s.sliderPos, pos);
        }
        speed = s.sliderSpeed;
    }
    EXPECT_EQ(frames, 35);  // 34 frames from 500 to 92, then the stop
    // With a step, it glides onto the snap target and rests there.
    s.discretization = 25;
    s.sliderPos = 60;
    s.sliderSpeed = 150;
    for (int i = 0; i < 200 && (s.sliderSpeed != 0 || i == 0); ++i) Frame();
    EXPECT_EQ(s.sliderSpeed, 0);
    EXPECT_DOUBLE_EQ(std::fmod(s.sliderPos, 25), 0);
    EXPECT_GT(s.sliderPos, 60);
}

TEST_F(SpinnerTest, InfiniteAndNoInertia) {
    Spinner& s = MakeSpinner(Spinner::INFINITE_INNERTION);
    s.maximalPos = 10;
    s.sliderSpeed = 200;
    Frame();
    EXPECT_NEAR(s.sliderPos, 4, 1e-4);
    EXPECT_EQ(s.sliderSpeed, 200);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(s.sliderPos, 10);
    EXPECT_EQ(s.sliderSpeed, 0);
    s.physicsType = Spinner::NO_INNERTION;
    s.sliderSpeed = 200;
    Frame();
    EXPECT_EQ(s.sliderSpeed, 0);
    EXPECT_EQ(s.sliderPos, 10);
}

TEST_F(SpinnerTest, DragSpeedsFromScriptedDrags) {
    Spinner& s = MakeSpinner(Spinner::NO_INNERTION);
    s.physicsType = Spinner::INFINITE_INNERTION;
    const float limit = s.ClickLimit();
    ASSERT_GT(limit, 2);
    std::vector<double> steps;
    s.OnSlided.push_back([&steps](Spinner*, double, double step) { steps.push_back(step); });
    // The first step of a drag has no speed yet; later steps move at step / frame time.
    Drag(s, limit);
    EXPECT_EQ(s.sliderSpeed, 0);
    Frame();
    Drag(s, limit);
    EXPECT_NEAR(s.sliderSpeed, limit / FrameTime, 1e-3);
    EXPECT_NEAR(s.sliderPos, 2 * limit, 1e-4);
    // A huge step is held at the largest speed.
    Frame();
    Drag(s, 100);
    EXPECT_EQ(s.sliderSpeed, Spinner::MaxSpeed);
    EXPECT_EQ(steps.size(), 3u);
    // A click-sized wobble leaves the speed at 0.
    Spinner& w = MakeSpinner(Spinner::NO_INNERTION);
    for (int i = 0; i < 10; ++i) {
        Drag(w, i % 2 ? -limit / 4 : limit / 4);
        EXPECT_EQ(w.sliderSpeed, 0) << i;
        Frame();
    }
    // A tap on the stop button makes the next drag start without speed.
    s.StopButton->OnButtonClick[0](s.StopButton);
    EXPECT_TRUE(s.IgnoreSlide());
    double pos = s.sliderPos;
    Drag(s, 50);
    EXPECT_EQ(s.sliderPos, pos);  // the first move after the tap is ignored
    EXPECT_EQ(s.sliderSpeed, 0);
}

TEST_F(SpinnerTest, BeyondABorderItIsStifferAndEasesBackInABorderReturnTime) {
    Spinner& s = MakeSpinner(Spinner::BORDER_SLOWDOWN);
    s.minimalPos = 0;
    s.maximalPos = 1000;
    s.sliderPos = -40;  // 40 points beyond the low border of a 100-point spinner
    s.lastSlideTime = 0;
    Drag(s, 10);
    EXPECT_NEAR(s.sliderPos, -39, 1e-9);  // 0.5 − 40 / 100 = 0.1 of the finger's travel
    s.sliderPos = -40;
    Frame();  // released here, at rest
    EXPECT_GT(s.sliderPos, -40);
    EXPECT_LT(s.sliderPos, 0);
    const double t0 = Engine::Time::timeAsDouble() - FrameTime;  // the glide starts a frame back
    while (s.sliderPos < 0 && Engine::Time::timeAsDouble() - t0 < 1) Frame();
    EXPECT_NEAR(Engine::Time::timeAsDouble() - t0, 0.2, FrameTime + 1e-6);
    EXPECT_DOUBLE_EQ(s.sliderPos, 0);
    EXPECT_EQ(s.sliderSpeed, 0);
    // A fling toward a border within the catch range is caught and eased onto it.
    s.sliderPos = 950;
    s.sliderSpeed = 400;
    for (int i = 0; i < 100 && s.sliderSpeed != 0; ++i) {
        Frame();
        EXPECT_LE(s.sliderPos, 1000 + 1e-9);
    }
    EXPECT_DOUBLE_EQ(s.sliderPos, 1000);
    // Far from both borders it just moves.
    s.sliderPos = 500;
    s.sliderSpeed = 100;
    Frame();
    EXPECT_NEAR(s.sliderPos, 502, 1e-4);
}

TEST_F(SpinnerTest, TheStripScrollsWrapsAndBlursBySpeed) {
    Spinner& s = MakeSpinner(Spinner::NO_INNERTION);
    s.uv_blur_levels = 2;
    struct Case {
        double pos, speed;
        float left, top;
    };
    const Case cases[] = {
        {0, 0, 96, 0},       {20, 0, 96, 20},     {100, 0, 96, 20},   {-10, 0, 96, 70},
        {5, 99, 96, 5},      {5, 100, 48, 5},     {5, 399, 48, 5},    {5, 400, 0, 5},
        {5, -100, 96, 5},    {5, -101, 0, 5},     {5, -1000, 0, 5},   {80, 0, 96, 0},
    };
    for (const Case& c : cases) {
        s.sliderPos = c.pos;
        s.sliderSpeed = c.speed;
        auto r = s.StripRect();
        EXPECT_FLOAT_EQ(r[0], c.left) << c.pos << " " << c.speed;
        EXPECT_FLOAT_EQ(r[1], c.top) << c.pos << " " << c.speed;
    }
    s.uv_blur_levels = 4;
    const std::pair<double, int> bands[] = {{-401, 4}, {-400, 3}, {-101, 3}, {-100, 0}, {99, 0}, {100, 1}, {400, 2}};
    for (auto [speed, copy] : bands) {
        s.sliderSpeed = speed;
        EXPECT_EQ(s.BlurCopy(), copy) << speed;
    }
    // The mesh's first coordinates follow the strip: pos 20 at rest shows rows 20 to 180 of 640.
    s.uv_blur_levels = 0;
    s.sliderPos = 20;
    s.sliderSpeed = 0;
    s.SetUV();
    const auto& uv = s.meshFilter->mesh().uv.get();
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_FLOAT_EQ(uv[0].x, 96.0f / 144);
    EXPECT_FLOAT_EQ(uv[0].y, 1 - 180.0f / 640);
    EXPECT_FLOAT_EQ(uv[3].x, 1);
    EXPECT_FLOAT_EQ(uv[3].y, 1 - 20.0f / 640);
    EXPECT_EQ(s.meshFilter->mesh().uv2.get().size(), 4u);
    EXPECT_EQ(s.meshFilter->mesh().vertices.get()[3], Engine::Vector3(20, 50, 0));
}

}  // namespace
}  // namespace Tarq::Interface
