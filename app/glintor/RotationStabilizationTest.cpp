// The jitter filter's gains by field of view and screen shape, and what it does with a trembling
// and a moving attitude.
#include "app/glintor/RotationStabilization.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Screen.h"

namespace Tarq::Glintor::Sensors {
namespace {

using MathLib::QuaternionD;

TEST(RotationStabilizationTest, GainsFollowTheFieldAcrossTheNarrowerSide) {
    struct Case {
        const char* what;
        float fov;
        int w, h;
        double k, b;
    };
    const Case cases[] = {
        {"60 degrees, portrait 1:2", 60, 1080, 2160, 1, 0.2},
        {"10 degrees, landscape", 10, 2340, 1080, 0.304, 0.096},
        {"10 degrees, portrait 1:2", 10, 1080, 2160, 0.135, 0.0703},
        {"under a degree", 0.5f, 1080, 1080, 0, 0.05},
    };
    for (const auto& c : cases) {
        const auto g = RotationStabilization::GainsFor(c.fov, c.w, c.h);
        EXPECT_NEAR(g.k, c.k, 5e-4) << c.what;
        EXPECT_NEAR(g.b, c.b, 5e-4) << c.what;
    }
}

TEST(RotationStabilizationTest, StandsStillWhileTremblingAndFollowsARealMove) {
    Engine::Screen::SetSize(1080, 2160);
    RotationStabilization s;
    const QuaternionD start = QuaternionD::EulerDeg(0, 40, 0);
    s.Update(start, false, 60);  // the average starts at the first rotation
    for (int i = 0; i < 200; ++i) s.Update(start, false, 60);
    EXPECT_LT(QuaternionD::Angle(s.Rotation(), start) * 180 / M_PI, 0.3);
    // ±0.05° of tremble, 0.1° a frame: the output moves a small fraction of that.
    double largestStep = 0;
    for (int i = 0; i < 100; ++i) {
        const QuaternionD before = s.Rotation();
        s.Update(QuaternionD::EulerDeg(0, 40 + (i % 2 ? 0.05 : -0.05), 0), false, 60);
        largestStep = std::max(largestStep, QuaternionD::Angle(before, s.Rotation()) * 180 / M_PI);
    }
    EXPECT_LT(largestStep, 0.01);
    // A turn of 20°: at full speed (b = 0.2 a frame) once the deviation passes 1°.
    const QuaternionD turned = QuaternionD::EulerDeg(0, 60, 0);
    for (int i = 0; i < 60; ++i) s.Update(turned, false, 60);
    EXPECT_LT(QuaternionD::Angle(s.Rotation(), turned) * 180 / M_PI, 1.0);
    // With the camera picture behind the sky the attitude passes unchanged.
    const QuaternionD other = QuaternionD::EulerDeg(10, 100, 0);
    EXPECT_LT(QuaternionD::Angle(s.Update(other, true, 60), other), 1e-12);
    // Reset forgets the average, not the output.
    s.Reset();
    EXPECT_FALSE(s.avgRotation);
    EXPECT_LT(QuaternionD::Angle(s.Rotation(), other), 1e-12);
    Engine::Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace Tarq::Glintor::Sensors
