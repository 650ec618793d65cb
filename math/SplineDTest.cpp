/*
 * Checks the spline by what it samples as much as by what it returns. A Recorder logs each
 * argument handed to the function, so a test can tell cached nodes from new ones and node
 * positions from midpoints. Make builds a spline with a given step, mode and cache limit around
 * such a recorder.
 */
#include "math/SplineD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace Tarq::MathLib {
namespace {

// The delegate captures this, so the recorder must stay in place and outlive the spline that holds
// it.
struct Recorder {
    std::vector<double> args;
    std::function<Vector3D(double)> f;
    SplineD::CalcValDelegate Delegate() {
        return [this](double t) {
            args.push_back(t);
            return f(t);
        };
    }
};

SplineD Make(Recorder& r, double step, bool regular = false, int32_t limit = 1000) {
    SplineD s;
    s.CalcVal = r.Delegate();
    s.SetStep(step);
    s.SetRegular(regular);
    s.SetEpsilon(0.001);
    s.SetHashLimit(limit);
    return s;
}

// A pure function that no cubic follows: a hash of the argument.
Vector3D Noise(double t) {
    uint64_t bits = std::bit_cast<uint64_t>(t * 1.0000001 + 0.5);
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdull;
    bits ^= bits >> 33;
    // u lies in [0, 1), which keeps the components at 1 or above and the relative error away from
    // a zero divisor.
    double u = static_cast<double>(bits % 1000000) / 1e6;
    return {1 + u, 2 - u, 1.5 + u * u};
}

TEST(SplineDTest, ZeroStepIsConstantAndSamplesOnce) {
    Recorder r{{}, [](double t) { return Vector3D(t + 3, 0, 1); }};
    SplineD s = Make(r, 0);
    // The node is sampled at 0, giving 0 + 3; the later dates find it in the cache.
    for (double jd : {-10.0, 0.0, 2451545.0}) EXPECT_EQ(s.GetValue(jd).x, 3);
    EXPECT_EQ(r.args.size(), 1u);
}

TEST(SplineDTest, LinearFunctionIsGoodAtTheFirstLevel) {
    Recorder r{{}, [](double t) { return Vector3D(2 * t + 1, -t, 5); }};
    SplineD s = Make(r, 1);
    Vector3D v = s.GetValue(10.3);
    EXPECT_NEAR(v.x, 21.6, 1e-12);
    EXPECT_NEAR(v.y, -10.3, 1e-12);
    EXPECT_EQ(s.StepLevel(), 1);
    EXPECT_EQ(s.LastStep(), 1);
    // Nodes 9, 10, 11, 12 and the midpoint 10.5.
    EXPECT_EQ(std::set<double>(r.args.begin(), r.args.end()), (std::set<double>{9, 10, 10.5, 11, 12}));
}

TEST(SplineDTest, RegularModeHitsNodesExactlyAndNeverTestsMidpoints) {
    Recorder r{{}, [](double t) { return Vector3D(std::sin(t), std::cos(t), t * t); }};
    SplineD s = Make(r, 0.5, true);
    for (int k = -3; k <= 6; ++k) {
        Vector3D v = s.GetValue(0.5 * k);
        EXPECT_EQ(v.x, std::sin(0.5 * k));
        EXPECT_EQ(v.z, 0.25 * k * k);
    }
    // Midpoints would be odd multiples of 0.25 and leave a remainder of that size here.
    for (double a : r.args) EXPECT_EQ(std::fmod(a, 0.5), 0) << a;
    EXPECT_EQ(s.StepLevel(), 1);
}

TEST(SplineDTest, CallsWithinOneIntervalReuseTheRememberedNodes) {
    Recorder r{{}, [](double t) { return Vector3D(std::sin(t), 1, 2); }};
    SplineD s = Make(r, 0.25);
    s.GetValue(3.01);
    size_t after = r.args.size();
    EXPECT_GT(after, 0u);
    // A point nine tenths into the interval that answered 3.01, at whatever spacing the refinement
    // chose.
    Vector3D a = s.GetValue(s.LastStep() * std::floor(3.01 / s.LastStep()) + s.LastStep() * 0.9);
    EXPECT_EQ(r.args.size(), after);
    EXPECT_NEAR(a.x, std::sin(s.LastStep() * std::floor(3.01 / s.LastStep()) + s.LastStep() * 0.9), 1e-3);
}

TEST(SplineDTest, NegativeArgumentsUseNegativeNodeIndices) {
    Recorder r{{}, [](double t) { return Vector3D(t * t, t, 1); }};
    SplineD s = Make(r, 1);
    // floor(-2.5) is -3, so the interval is -3 to -2 and its tangents also need nodes -4 and -1;
    // rounding toward zero would pick the wrong interval.
    Vector3D v = s.GetValue(-2.5);
    EXPECT_NEAR(v.x, 6.25, 0.01);
    EXPECT_NEAR(v.y, -2.5, 1e-12);
    EXPECT_LT(*std::min_element(r.args.begin(), r.args.end()), -3.5);
}

TEST(SplineDTest, RefinesToLevelSevenAndNoFurther) {
    Recorder r{{}, Noise};
    SplineD s = Make(r, 1, false, 100000);
    Vector3D v = s.GetValue(0.3);
    // The step of 1 is halved six times to reach 1/64; the next spacing, 1/128, is below the 0.01
    // limit.
    EXPECT_EQ(s.StepLevel(), 7);
    EXPECT_EQ(s.LastStep(), 1.0 / 64);
    // Level 7's midpoints are multiples of 1/128; nothing finer was sampled.
    for (double a : r.args) EXPECT_EQ(std::fmod(a * 128, 1.0), 0) << a;
    // The value is level 7's Hermite curve: at 0.3 = 19.2 / 64, between nodes 19 and 20.
    double h = 1.0 / 64, t = 0.3 / h - 19;
    Vector3D p0 = Noise(18 * h), n0 = Noise(19 * h), n1 = Noise(20 * h), p1 = Noise(21 * h);
    Vector3D d0 = (n1 - p0) * 0.5 * (1 / h), d1 = (p1 - n0) * 0.5 * (1 / h);
    double h01 = 3 * t * t - 2 * t * t * t;
    Vector3D want = n0 * (1 - h01) + n1 * h01 + d0 * ((t * t * t - 2 * t * t + t) * h) + d1 * ((t * t * t - t * t) * h);
    EXPECT_NEAR(v.x, want.x, 1e-12);
    EXPECT_NEAR(v.z, want.z, 1e-12);
    // A second pass over the same interval knows every verdict: no midpoint is evaluated again.
    s.GetValue(5.0);
    size_t before = r.args.size();
    s.GetValue(0.3);
    EXPECT_EQ(r.args.size(), before);
}

TEST(SplineDTest, NaNFromTheFunctionIsBadAndRefinesToTheLimit) {
    // Only x is NaN. The y and z errors are 0, so one NaN component is enough to fail the midpoint
    // test.
    Recorder r{{}, [](double t) { return Vector3D(std::nan(""), 0, 0); }};
    SplineD s = Make(r, 1, false, 100000);
    EXPECT_TRUE(std::isnan(s.GetValue(0.5).x));
    EXPECT_EQ(s.StepLevel(), 7);
}

TEST(SplineDTest, HashLimitEmptiesTheCacheWholesale) {
    Recorder r{{}, [](double t) { return Vector3D(t, 0, 0); }};
    SplineD s = Make(r, 1, true, 1);
    // With a limit of 1, nodes 5 and 6 fit; sampling 4 and later 7 each clears the cache, and the
    // tangent updates put 5 and then 6 back.
    s.GetValue(5.5);
    EXPECT_LE(s.CachedNodes(), 2u);
    size_t first = r.args.size();
    s.GetValue(6.5);
    s.GetValue(5.5);
    // Node 5 and its neighbours had been dropped: they are sampled again.
    EXPECT_EQ(std::count(r.args.begin(), r.args.end(), 5.0), 2);
    EXPECT_GT(r.args.size(), first);

    Recorder big{{}, [](double t) { return Vector3D(t, 0, 0); }};
    SplineD roomy = Make(big, 1, true, 1000);
    roomy.GetValue(5.5);
    roomy.GetValue(6.5);
    roomy.GetValue(5.5);
    EXPECT_EQ(std::count(big.args.begin(), big.args.end(), 5.0), 1);
}

TEST(SplineDTest, KeyHashFoldsTheIndex) {
    EXPECT_EQ((SplineKey{0, 1}).GetHashCode(), 8994);
    EXPECT_EQ((SplineKey{1, 2}).GetHashCode(), 23 + 2 + 8993);
    // The upper half is folded onto the lower: 2^32 hashes like index 1, and in -1 both halves are
    // all ones and cancel to 0.
    EXPECT_EQ((SplineKey{int64_t{1} << 32, 0}).GetHashCode(), 23 + 8993);
    EXPECT_EQ((SplineKey{-1, 0}).GetHashCode(), 8993);
}

}  // namespace
}  // namespace Tarq::MathLib
