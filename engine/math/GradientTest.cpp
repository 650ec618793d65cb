/*
 * Pins down gradient blending, end clamping and Fixed mode, then the animation curve's Hermite
 * interpolation, using values simple enough to work out by hand.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

using Engine::Color;

TEST(Gradient, BlendsBetweenKeysAndHoldsAtTheEnds) {
    Engine::Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::white());  // a new gradient is white
    // The colour keys are passed latest first, so the checks below also need SetKeys to sort them.
    g.SetKeys({{Color(1, 0, 0, 1), 0.75f}, {Color(0, 0, 1, 1), 0.25f}}, {{0, 0}, {1, 1}});
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6);
    EXPECT_NEAR(mid.b, 0.5f, 1e-6);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6);
    // 0.1 is before the first colour key, so blue holds, while alpha is already blending from 0 at
    // time 0.
    EXPECT_EQ(g.Evaluate(0.1f), Color(0, 0, 1, 0.1f));
    EXPECT_EQ(g.Evaluate(2), Color(1, 0, 0, 1));
    g.mode = Engine::GradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.5f).r, 1);  // the next key's colour
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    auto line = Engine::AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-6);
    EXPECT_NEAR(line.Evaluate(1.5f), 3, 1e-6);
    EXPECT_EQ(line.Evaluate(-1), 0);
    EXPECT_EQ(line.Evaluate(5), 4);
    // Flat slopes ease in and out: symmetric about the middle.
    Engine::AnimationCurve ease({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(ease.Evaluate(0.25f), 1 - ease.Evaluate(0.75f), 1e-6);
    // With flat slopes the curve is 3s^2 - 2s^3, which is 0.028 at 0.1.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_EQ(Engine::AnimationCurve().Evaluate(3), 0);
}
