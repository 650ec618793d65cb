// The orbit camera: scripted touches through the touch dispatch onto the view's control (a
// drag, a drag that starts off the body, a flick, a pinch past the limits) and the viewer's
// numbers (elastic limits, the turntable's elevation limit, the inertia's decay).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/core/ObjectViewer.h"
#include "app/core/ObjectViewerControl.h"
#include "app/core/SkyCore.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Zandrel {
namespace {

using Engine::Vector2;
using MathLib::QuaternionD;
using MathLib::Vector3D;

constexpr double Pi = std::numbers::pi;

TEST(ObjectViewerTest, TheElasticClampCompressesAnOvershootWithinHalfTheMinimumAndTwiceTheMaximum) {
    struct Case {
        double tan, expected;
    } cases[] = {{1, 1}, {0.25, 0.25}, {5, 5}, {10, 5 * (1 + 1.0 / 2)}, {7.5, 5 * (1 + 0.5 / 1.5)}, {0.125, 0.25 * (1 - 0.5 / 1.5)}};
    for (const auto& c : cases) EXPECT_NEAR(ObjectViewer::ClampedTan(c.tan, 0.25, 5), c.expected, 1e-12) << c.tan;
    double previous = 0;
    for (double tan = 0.001; tan < 1e6; tan *= 1.5) {
        const double clamped = ObjectViewer::ClampedTan(tan, 0.25, 5);
        EXPECT_GE(clamped, 0.125);
        EXPECT_LE(clamped, 10);
        EXPECT_GE(clamped, previous) << "monotonic at " << tan;
        previous = clamped;
    }
}

// The view's control over a controller that is not running (its object inactive): the control
// takes the touches, the controller only holds the viewer and its design values.
class ObjectViewerControlTest : public Interface::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::GameObject& coreNode = Engine::GameObject::Create("SkyCore");
        coreNode.SetActive(false);
        core = &coreNode.AddComponent<SkyCore>();
        control = &Make<ObjectViewerControl>("viewer");
        control->skyCore = core;
        control->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        control->SetMouseControl(true);
        viewer().ColliderRadius = 1;
        // The body's disc 400 pixels across.
        core->earchPixelSize = 400;
        ObjectViewerControl::SkyCoreToViewer(*core, viewer());
        Frames(2);
    }
    ObjectViewer& viewer() { return core->viewer; }
    static Vector2 Centre() { return {ScreenWidth / 2.0f, ScreenHeight / 2.0f}; }
    // One frame with two fingers.
    void Fingers(Vector2 a, Vector2 b, Engine::TouchPhase phase) {
        Engine::InputFrame f;
        for (int id = 0; id < 2; ++id) {
            Engine::Touch t;
            t.fingerId = id;
            t.position = id == 0 ? a : b;
            t.deltaTime = static_cast<float>(FrameTime);
            t.phase = phase;
            auto previous = _two.find(id);
            if (previous != _two.end() && phase != Engine::TouchPhase::Began) t.deltaPosition = t.position - previous->second;
            _two[id] = t.position;
            f.touches.push_back(t);
        }
        if (phase == Engine::TouchPhase::Ended) _two.clear();
        Engine::Input::Apply(f);
        Frame();
    }
    // The body's point (world axes) under a screen point, or none.
    std::optional<Vector3D> Under(Vector2 at) {
        Vector3D p;
        if (!viewer().ScreenToVertex(at, p)) return std::nullopt;
        return p;
    }

    SkyCore* core = nullptr;
    ObjectViewerControl* control = nullptr;
    std::map<int, Vector2> _two;
};

TEST_F(ObjectViewerControlTest, ADragTurnsTheBodyWithTheFinger) {
    bool touchedEvent = false;
    control->OnTouch = [&] { touchedEvent = true; };
    const Vector2 from = Centre() + Vector2(-60, 20), to = Centre() + Vector2(80, 20);
    const auto before = Under(from);
    ASSERT_TRUE(before);
    Press(from);
    for (int i = 1; i <= 20; ++i) MoveTo(from + (to - from) * (i / 20.0f));
    // Held still until the pending turn has run out.
    for (int i = 0; i < 60; ++i) Hold(to);
    EXPECT_TRUE(touchedEvent);
    const auto after = Under(to);
    ASSERT_TRUE(after);
    // The point first touched is under the finger again (the trackball turns about the axis
    // across the drag: the drag runs near the centre, so it stays close).
    EXPECT_LT(Vector3D::Distance(*before, *after), 0.03) << "moved by " << Vector3D::Distance(*before, *after);
    EXPECT_GT(QuaternionD::Angle(viewer().Rotation(), QuaternionD::identity), 0.5);
    Lift(to);
}

TEST_F(ObjectViewerControlTest, ADragThatStartsOffTheBodyStillTurnsIt) {
    // The body's outline is about a quarter of the height from the centre: start near a corner.
    const Vector2 from = Vector2(40, 40), to = Vector2(140, 40);
    ASSERT_FALSE(Under(from));
    Press(from);
    EXPECT_LT(viewer().mouseCoef, 1);
    for (int i = 1; i <= 10; ++i) MoveTo(from + (to - from) * (i / 10.0f));
    for (int i = 0; i < 30; ++i) Hold(to);
    EXPECT_GT(QuaternionD::Angle(viewer().Rotation(), QuaternionD::identity), 0.05);
    Lift(to);
}

TEST_F(ObjectViewerControlTest, AFlickKeepsTurningAndDecaysByAFixedFactorEachFrame) {
    const Vector2 from = Centre() + Vector2(-40, 0);
    Press(from);
    for (int i = 1; i <= 4; ++i) MoveTo(from + Vector2(20.0f * i, 0));
    Lift(from + Vector2(80, 0));
    Frames(2);
    // Each frame turns by 0.8 x 1.18 of the frame before.
    QuaternionD last = viewer().Rotation();
    Frame();
    double step = QuaternionD::Angle(last, viewer().Rotation());
    ASSERT_GT(step, 1e-3);
    for (int i = 0; i < 10; ++i) {
        last = viewer().Rotation();
        Frame();
        const double next = QuaternionD::Angle(last, viewer().Rotation());
        EXPECT_NEAR(next / step, 0.944, 0.003) << "frame " << i;
        step = next;
    }
    // Until the step falls below the threshold and the turn stops.
    Frames(200);
    last = viewer().Rotation();
    Frame();
    EXPECT_LT(QuaternionD::Angle(last, viewer().Rotation()), 1e-9);
}

TEST_F(ObjectViewerControlTest, InMapModeAPinchOrTheWheelSpringsBackToZoomOne) {
    ASSERT_EQ(core->ViewerMode(), SkyCore::Mode::Map);
    ASSERT_EQ(viewer().MinUserTan, 1);
    ASSERT_EQ(viewer().MaxUserTan, 1);
    // Fingers spread: the gesture aims closer, the view gives a little while held.
    Fingers(Centre() + Vector2(-20, 0), Centre() + Vector2(20, 0), Engine::TouchPhase::Began);
    for (int i = 1; i <= 10; ++i)
        Fingers(Centre() + Vector2(-20.0f - 15 * i, 0), Centre() + Vector2(20.0f + 15 * i, 0), Engine::TouchPhase::Moved);
    EXPECT_LT(viewer().targetTan, 0.5);
    EXPECT_LT(viewer().userTan, 1);
    EXPECT_GE(viewer().userTan, 0.5);
    Fingers(Centre() + Vector2(-170, 0), Centre() + Vector2(170, 0), Engine::TouchPhase::Ended);
    Frames(100);
    EXPECT_NEAR(viewer().userTan, 1, 1e-3);
    control->OnWheel(3);
    Frames(100);
    EXPECT_NEAR(viewer().userTan, 1, 1e-3);
}

// The viewer alone, at 50 frames a second, framing a body of radius 1 from 5 with Big's limits.
class ObjectViewerFrames : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1000, 800);
        v.CameraDistance = 5;
        v.ColliderRadius = 1;
        v.MinUserTan = 0.25;
        v.MaxUserTan = 5;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) v.Update(0.02f);
    }
    ObjectViewer v;
};

TEST_F(ObjectViewerFrames, APinchPastTheLimitsShowsAtMostTwiceOrHalfAndSpringsBack) {
    struct Case {
        float fingerStep;  // pixels each finger moves outward per frame (negative: together)
        double limit;
    } cases[] = {{-8, 5}, {30, 0.25}};
    for (const auto& c : cases) {
        v.SetUserTan(1);
        v.OnBegin({500, 400});
        float half = c.fingerStep < 0 ? 400 : 20;
        for (int i = 0; i < 60; ++i) {
            const float next = std::max(2.0f, half + c.fingerStep);
            v.OnMove2({Vector2(500 - next, 400), Vector2(500 + next, 400)},
                      {Vector2(half - next, 0), Vector2(next - half, 0)});
            half = next;
            Run(1);
            EXPECT_LE(v.userTan, 2 * v.MaxUserTan + 1e-9);
            EXPECT_GE(v.userTan, v.MinUserTan / 2 - 1e-9);
        }
        // Held past the limit it stays out of it.
        if (c.limit > 1)
            EXPECT_GT(v.userTan, c.limit * 1.05);
        else
            EXPECT_LT(v.userTan, c.limit * 0.95);
        v.OnEnd();
        Run(200);
        EXPECT_NEAR(v.userTan, c.limit, 1e-3 * c.limit) << "springs back to " << c.limit;
    }
}

TEST_F(ObjectViewerFrames, TheTurntableNeverPassesTheElevationLimit) {
    v.Axis = Vector3D(0, 1, 0);
    for (const float dy : {-12.0f, 12.0f}) {
        v.OnBegin({500, 400});
        double highest = 0;
        for (int i = 0; i < 150; ++i) {
            v.OnMove({500, 400 + dy}, {0, dy});
            Run(1);
            EXPECT_LE(std::abs(v.Lift()), ObjectViewer::MaxLift + 1e-9) << "frame " << i;
            highest = std::max(highest, std::abs(v.Lift()));
        }
        v.OnEnd();
        Run(100);
        EXPECT_LE(std::abs(v.Lift()), ObjectViewer::MaxLift + 1e-9);
        EXPECT_GT(highest, ObjectViewer::MaxLift - 0.01) << "a long drag reaches the limit";
    }
}

TEST_F(ObjectViewerFrames, ATurntableFlickDecaysByAFixedFactorEachFrame) {
    v.Axis = Vector3D(0, 1, 0);
    v.OnBegin({400, 400});
    for (int i = 0; i < 3; ++i) {
        v.OnMove({400.0f + 15 * (i + 1), 400}, {15, 0});
        Run(1);
    }
    v.OnEnd();
    Run(2);
    QuaternionD last = v.Rotation();
    Run(1);
    double step = QuaternionD::Angle(last, v.Rotation());
    ASSERT_GT(step, 1e-3);
    for (int i = 0; i < 10; ++i) {
        last = v.Rotation();
        Run(1);
        const double next = QuaternionD::Angle(last, v.Rotation());
        EXPECT_NEAR(next / step, 0.944, 0.003);
        step = next;
    }
}

TEST_F(ObjectViewerFrames, AnimatedZoomWidensTheLimitsAndEndsThere) {
    bool finished = false;
    v.AnimatedZoom(8, 0.5f, [&] { finished = true; });
    EXPECT_EQ(v.MaxUserTan, 8);
    Run(30);
    EXPECT_TRUE(finished);
    EXPECT_NEAR(v.userTan, 8, 1e-5);
    Run(30);
    EXPECT_NEAR(v.userTan, 8, 1e-5) << "no spring back inside the widened limits";
    // An animated rotation ends where asked, whatever the base.
    v.baseRotation = QuaternionD::AngleAxis(0.3, Vector3D(1, 0, 0));
    const QuaternionD aim = QuaternionD::AngleAxis(1.2, Vector3D(0, 1, 0));
    v.AnimatedRotation(aim, 0.5f);
    Run(40);
    EXPECT_LT(QuaternionD::Angle(v.Rotation(), aim), 1e-6);
}

}  // namespace
}  // namespace Tarq::Zandrel
