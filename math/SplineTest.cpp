/*
 * Checks the single-precision spline through its public calls: node reuse on a linear function,
 * the range of refinement at a kink, and the constant result of a zero step.
 */
#include "math/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tarq::MathLib {
namespace {

TEST(SplineTest, LinearFunctionStaysAtTheFirstLevel) {
    int calls = 0;
    Spline s;
    s.CalcVal = [&](double t) {
        ++calls;
        return Engine::Vector3(static_cast<float>(t), 2, 0);
    };
    s.SetStep(1);
    Engine::Vector3 v = s.GetValue(4.25);
    EXPECT_FLOAT_EQ(v.x, 4.25f);
    EXPECT_EQ(s.StepLevel(), 1);
    int after = calls;
    // 4.75 lies in the same interval, 4 to 5, so the remembered nodes answer it.
    s.GetValue(4.75);
    EXPECT_EQ(calls, after);
}

TEST(SplineTest, RefinesUntilTheSpacingDropsBelowAHundredth) {
    Spline s;
    std::vector<double> args;
    // Tangents of the per-interval form cannot follow a sharp kink at 0.3.
    s.CalcVal = [&](double t) {
        args.push_back(t);
        return Engine::Vector3(static_cast<float>(1 + std::abs(t - 0.3)), 1, 1);
    };
    s.SetStep(1);
    s.GetValue(0.3);
    EXPECT_GE(s.StepLevel(), 2);
    EXPECT_LE(s.StepLevel(), 7);
    // 1/64 is the step of 1 halved six times, the spacing of level 7.
    EXPECT_GE(s.LastStep(), 1.0 / 64);
}

TEST(SplineTest, ZeroStepIsConstant) {
    Spline s;
    s.CalcVal = [](double t) { return Engine::Vector3(static_cast<float>(t) + 1, 0, 0); };
    s.SetStep(0);
    EXPECT_EQ(s.GetValue(123).x, 1);
}

}  // namespace
}  // namespace Tarq::MathLib
