/*
 * Exercises the numeric helpers against values worked out by hand, round trips and geometric
 * properties. Exact comparison is used where the floating-point result is expected to be exact,
 * and a tolerance where rounding enters. The fixture fixes the screen size before each test,
 * because the projection expectations are written in pixels of that size.
 */
#include "math/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/math/Random.h"
#include "engine/platform/Screen.h"

namespace Tarq::MathLib {
namespace {

constexpr double kPi = std::numbers::pi;

class MathExTest : public ::testing::Test {
protected:
    // Half sizes are 400 and 300, the numbers behind the pixel expectations below.
    void SetUp() override { Engine::Screen::SetSize(800, 600); }
    // The screen size belongs to the engine, not the fixture, so without this it would carry over
    // into whatever runs next in the same process.
    void TearDown() override { Engine::Screen::SetSize(1920, 1080); }
};

TEST_F(MathExTest, PositiveRemainders) {
    EXPECT_EQ(MathEx::Remainder(-7.5, 5.0), 2.5);
    EXPECT_EQ(MathEx::Remainder(-10.0, 5.0), 0);
    EXPECT_EQ(MathEx::Remainder(7.5, 5.0), 2.5);
    EXPECT_EQ(MathEx::Remainder(-7, 3), 2);
    EXPECT_EQ(MathEx::Remainder(-9, 3), 0);
    EXPECT_EQ(MathEx::Remainder(8, 3), 2);
    // 2147483648 % 7 is 2, so 5 is expected. The LL suffix keeps the test's own arithmetic wide
    // enough for a magnitude that int cannot hold.
    EXPECT_EQ(MathEx::Remainder(std::numeric_limits<int>::min(), 7), 7 - 2147483648LL % 7);
    EXPECT_EQ(MathEx::Remainder(5, 0), 0);
    // b - r rounds to b for a tiny negative a.
    EXPECT_EQ(MathEx::Remainder(-1e-17, 6.283185307179586), 6.283185307179586);
    EXPECT_NEAR(MathEx::CircleRemainder(-0.5), 2 * kPi - 0.5, 1e-15);
    EXPECT_NEAR(MathEx::CircleRemainder(-0.5f), 6.2831855f - 0.5f, 1e-6f);
    // An explicit period makes the helper work in degrees as well: 370 - 360 = 10.
    EXPECT_EQ(MathEx::CircleRemainder(370.0, 360.0), 10);
    EXPECT_EQ(MathEx::CircleRemainder(-30.0f, 360.0f), 330.0f);
}

// Both ends of the half-open range are pinned: PI stays, and -PI moves to PI. 3 * PI / 2 lies
// above PI and drops by a full turn to -PI / 2.
TEST_F(MathExTest, WrapToPi) {
    EXPECT_NEAR(MathEx::toPI(3 * kPi / 2), -kPi / 2, 1e-15);
    EXPECT_EQ(MathEx::toPI(kPi), kPi);
    EXPECT_EQ(MathEx::toPI(-kPi), kPi);
    EXPECT_NEAR(MathEx::toPI(-3 * kPi / 2), kPi / 2, 1e-15);
}

TEST_F(MathExTest, ClampLetsMaxWinAndKeepsNaN) {
    EXPECT_EQ(MathEx::clamp(5.0, 0.0, 1.0), 1);
    EXPECT_EQ(MathEx::clamp(-5.0, 0.0, 1.0), 0);
    // The bounds are reversed on purpose: 0.5 is first raised to 2, then cut to 1.
    EXPECT_EQ(MathEx::clamp(0.5, 2.0, 1.0), 1);
    EXPECT_TRUE(std::isnan(MathEx::clamp(std::nan(""), 0.0, 1.0)));
    EXPECT_EQ(MathEx::clamp01(1.5f), 1.0f);
}

TEST_F(MathExTest, ClampRubberCompressesTheOvershoot) {
    // The overshoot is half the bound, compressed to 0.5 / 1.5 = 1/3 of it, about 13.33.
    EXPECT_DOUBLE_EQ(MathEx::ClampRubber(15, 0, 10, 0, 100), 10 * (1 + 0.5 / 1.5));
    EXPECT_EQ(MathEx::ClampRubber(5, 0, 10, 0, 100), 5);
    // An undershoot below 2: r = 1/2 - 1 = -0.5, toward 0.
    EXPECT_DOUBLE_EQ(MathEx::ClampRubber(1, 2, 10, 0, 100), 2 * (1 - 0.5 / 1.5));
    // A huge overshoot approaches twice the bound; the outer clamp then applies.
    EXPECT_NEAR(MathEx::ClampRubber(1e12, 0, 10, 0, 100), 20, 1e-9);
    // The same 13.33 as in the first case, now cut by max2.
    EXPECT_EQ(MathEx::ClampRubber(15, 0, 10, 0, 12), 12);
    // The violated bound is 0, so the relative overshoot cannot be formed and the bound itself is
    // returned.
    EXPECT_EQ(MathEx::ClampRubber(-3, 0, 10, -100, 100), 0);
}

TEST_F(MathExTest, RemapsAndCurves) {
    EXPECT_EQ(MathEx::RemapToRange(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // An input beyond the old range ends at the new bound instead of extrapolating to 300.
    EXPECT_EQ(MathEx::RemapToRange(20.0f, 0.0f, 10.0f, 100.0f, 200.0f), 200.0f);
    EXPECT_EQ(MathEx::RemapToRange(-2.0, 0.0, 10.0, 100.0, 200.0), 100.0);
    // A descending target range: 1 + (-2) * 0.25 = 0.5.
    EXPECT_DOUBLE_EQ(MathEx::RemapToRange(2.5, 0.0, 10.0, 1.0, -1.0), 0.5);
    // Hermite: end values and end slopes.
    double x0 = 1, x1 = 4, s0 = 0.5, s1 = -2, T = 3, h = 1e-6;
    EXPECT_DOUBLE_EQ(MathEx::Spline(x0, x1, s0, s1, T, 0), x0);
    EXPECT_NEAR(MathEx::Spline(x0, x1, s0, s1, T, T), x1, 1e-12);
    // One-sided difference quotients stand in for the slopes. Their error is about h times half
    // the second derivative, a few 1e-6 here, hence the wider tolerance of 1e-5.
    EXPECT_NEAR((MathEx::Spline(x0, x1, s0, s1, T, h) - x0) / h, s0, 1e-5);
    EXPECT_NEAR((x1 - MathEx::Spline(x0, x1, s0, s1, T, T - h)) / h, s1, 1e-5);
    // Bezier: ends at a and c (or d), midpoint of the quadratic (a + 2b + c) / 4.
    EXPECT_EQ(MathEx::RemapQuadratic01(0, 1, 5, 3), 1);
    EXPECT_EQ(MathEx::RemapQuadratic01(1, 1, 5, 3), 3);
    EXPECT_FLOAT_EQ(MathEx::RemapQuadratic01(0.5f, 1, 5, 3), 3.5f);
    // t is clamped to 1, so the curve ends on c.
    EXPECT_EQ(MathEx::RemapQuadratic01(7, 1, 5, 3), 3);
    // Both inner quadratics give 0.75 at the midpoint, so blending them leaves 0.75.
    EXPECT_FLOAT_EQ(MathEx::RemapCubic01(0.5f, 0, 1, 1, 0), 0.75f);
    EXPECT_FLOAT_EQ(MathEx::RemapCubic01(1, 0, 1, 1, 2), 2);
}

// The first table checks the middle and both ends, where the end values are held. The second has
// uneven spacing and a falling segment: 2 lies halfway between 1 and 3, so 20 falls to 10.
TEST_F(MathExTest, InterpolateTable) {
    std::vector<float> xs{0, 10}, ys{0, 100};
    EXPECT_EQ(MathEx::Interpolate(5, xs, ys), 50);
    EXPECT_EQ(MathEx::Interpolate(20, xs, ys), 100);
    EXPECT_EQ(MathEx::Interpolate(-1, xs, ys), 0);
    std::vector<float> xs3{0, 1, 3}, ys3{10, 20, 0};
    EXPECT_FLOAT_EQ(MathEx::Interpolate(2, xs3, ys3), 10);
    // A value exactly on an inner knot returns that knot's y.
    EXPECT_FLOAT_EQ(MathEx::Interpolate(1, xs3, ys3), 20);
}

// The raw positions would be 0.4, 0.8 and 1.2; the third is cut to 1.0 but still reports false.
// Only the fourth call finds value equal to target on entry.
TEST_F(MathExTest, GoToReportsArrivalOneCallLate) {
    double v = 0;
    std::vector<std::pair<double, bool>> steps;
    for (int i = 0; i < 4; ++i) {
        bool arrived = MathEx::go_to(v, 1.0, 0.4);
        steps.emplace_back(v, arrived);
    }
    EXPECT_NEAR(steps[0].first, 0.4, 1e-15);
    EXPECT_NEAR(steps[1].first, 0.8, 1e-15);
    EXPECT_EQ(steps[2].first, 1.0);
    EXPECT_EQ(steps[3].first, 1.0);
    EXPECT_FALSE(steps[0].second);
    EXPECT_FALSE(steps[1].second);
    EXPECT_FALSE(steps[2].second);
    EXPECT_TRUE(steps[3].second);

    // The downward direction: 1 - 0.75 = 0.25, then -0.5 is cut to 0. These values are exact in
    // binary, so plain equality works.
    float down = 1;
    EXPECT_FALSE(MathEx::go_to(down, 0.0f, 0.75f));
    EXPECT_EQ(down, 0.25f);
    EXPECT_FALSE(MathEx::go_to(down, 0.0f, 0.75f));
    EXPECT_EQ(down, 0.0f);

    // NaN is neither equal to, below nor above the target, so no branch moves it and arrival is
    // never reported.
    float n = std::nanf("");
    EXPECT_FALSE(MathEx::go_to(n, 1.0f, 0.5f));
    EXPECT_TRUE(std::isnan(n));
}

// The first step is the gap times speed, 10 * 0.5 = 5. From 9.9 the gap of about 0.1 is below
// minval, so the step is 1 * 0.5 and is cut at the target.
TEST_F(MathExTest, GoToAdvancedStepsByAFractionOfTheGap) {
    float v = 0;
    MathEx::go_to_advanced(v, 10, 0.5f, 1);
    EXPECT_EQ(v, 5);
    v = 9.9f;
    MathEx::go_to_advanced(v, 10, 0.5f, 1);
    EXPECT_EQ(v, 10);
}

TEST_F(MathExTest, GoToForVectorsAndColours) {
    Engine::Vector3 v(0, 0, 0);
    // The gap of 3 is longer than the speed of 2, so no arrival, even though the speed points
    // sideways.
    EXPECT_FALSE(MathEx::go_to(v, Engine::Vector3(3, 0, 0), Engine::Vector3(0, 2, 0)));
    EXPECT_EQ(v, Engine::Vector3(0, 2, 0));  // the speed vector itself is added
    Engine::Vector3 near(2.5f, 0, 0);
    // The gap of 0.5 is within the speed's length of 1, so value snaps to target instead of
    // overshooting to 3.5.
    EXPECT_TRUE(MathEx::go_to(near, Engine::Vector3(3, 0, 0), Engine::Vector3(1, 0, 0)));
    EXPECT_EQ(near, Engine::Vector3(3, 0, 0));

    Engine::Color c(0, 0, 0, 0);
    // The RGBA gap is sqrt(4) = 2, so a step of 1 covers half of it in each channel. The remaining
    // gap is then 1, which the second call covers exactly.
    EXPECT_FALSE(MathEx::go_to(c, Engine::Color(1, 1, 1, 1), 1.0f));
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_TRUE(MathEx::go_to(c, Engine::Color(1, 1, 1, 1), 1.0f));
    EXPECT_EQ(c, Engine::Color(1, 1, 1, 1));
}

// Pins the axes of both conventions: +z is longitude 90 in the current one and 0 in the older one,
// where -x is 90.
TEST_F(MathExTest, LongitudeLatitude) {
    Vector3D v = MathEx::LonLatDegToDecart(90, 0);
    EXPECT_NEAR(v.x, 0, 1e-15);
    EXPECT_NEAR(v.z, 1, 1e-15);
    double lon, lat;
    MathEx::DecartToLonLatDeg({0, 0, 1}, lon, lat);
    EXPECT_DOUBLE_EQ(lon, 90);
    EXPECT_EQ(lat, 0);
    // Straight up, with length 5: latitude is a quarter turn whatever the length.
    MathEx::DecartToLonLatRad({0, 5, 0}, lon, lat);
    EXPECT_DOUBLE_EQ(lat, kPi / 2);
    // Round trip of a non-unit vector.
    MathEx::DecartToLonLatRad(MathEx::LonLatRadToDecart(-2.5, -0.3) * 7, lon, lat);
    EXPECT_NEAR(lon, -2.5, 1e-14);
    EXPECT_NEAR(lat, -0.3, 1e-14);
    EXPECT_EQ(MathEx::OldDecartToLonLatDeg(Engine::Vector3(0, 0, 1)).x, 0);
    EXPECT_FLOAT_EQ(MathEx::OldDecartToLonLatDeg(Engine::Vector3(-1, 0, 0)).x, 90);
    // Equal y and z with no x give longitude 90 and latitude 45.
    Engine::Vector2 f = MathEx::DecartToLonLatDeg(Engine::Vector3(0, 1, 1));
    EXPECT_FLOAT_EQ(f.x, 90);
    EXPECT_FLOAT_EQ(f.y, 45);
}

TEST_F(MathExTest, ProjectionToTheScreen) {
    // tan stands for a half field of view of 0.5 radians, so the direction (0, tan, 1) grazes the
    // top edge.
    double tan = std::tan(0.5);
    Vector3D centre = MathEx::WorldToScreenPoint({0, 0, 1}, QuaternionD::identity, tan);
    EXPECT_EQ(centre.x, 400);
    EXPECT_EQ(centre.y, 300);
    EXPECT_EQ(centre.z, 1);
    // A direction behind the camera keeps the marker (0, 0, -1) instead of being turned into
    // pixels.
    Vector3D behind = MathEx::WorldToScreenPoint({0, 0, -1}, QuaternionD::identity, tan);
    EXPECT_EQ(behind.x, 0);
    EXPECT_EQ(behind.y, 0);
    EXPECT_EQ(behind.z, -1);
    EXPECT_DOUBLE_EQ(MathEx::WorldToScreenPoint({0, tan, 1}, QuaternionD::identity, tan).y, 600);
    // The screen's x scale is the height's: the right edge lies at width / height.
    EXPECT_DOUBLE_EQ(MathEx::WorldToScreenPoint({tan * 800 / 600, 0, 1}, QuaternionD::identity, tan).x, 800);
    // A rotated camera looking along +x sees +x in the centre.
    QuaternionD q = QuaternionD::YRotation(kPi / 2);
    Vector3D c2 = MathEx::WorldToScreenPoint({5, 0, 0}, q, tan);
    EXPECT_NEAR(c2.x, 400, 1e-9);
    EXPECT_NEAR(c2.y, 300, 1e-9);
}

// Projecting loses the length of the direction, so each round trip is compared with world divided
// by its camera-space depth.
TEST_F(MathExTest, InverseProjectionsReturnDepthOneDirections) {
    double tan = 0.7;
    QuaternionD q = QuaternionD::EulerDeg(20, -35, 10);
    // A rotation about all three axes, so that a swapped axis or a missing conjugate would show.
    Vector3D world(0.2, 0.1, 0.9);
    // The vector was chosen in camera space with depth 0.9; rotating it puts it in front of the
    // rotated camera.
    world = q * world;
    double depth = (QuaternionD::Conjugate(q) * world).z;
    auto expectBack = [&](const Vector3D& got) {
        Vector3D want = world * (1 / depth);
        EXPECT_NEAR(got.x, want.x, 1e-12);
        EXPECT_NEAR(got.y, want.y, 1e-12);
        EXPECT_NEAR(got.z, want.z, 1e-12);
    };
    expectBack(MathEx::ScreenToWorldPoint(MathEx::WorldToScreenPoint(world, q, tan), q, tan));
    expectBack(MathEx::ScreenCenteredToWorldPoint(MathEx::WorldToScreenCenteredPoint(world, q, tan), q, tan));
    expectBack(MathEx::ViewportToWorldPoint(MathEx::WorldToViewportPoint(world, q, tan), q, tan));
    expectBack(MathEx::SquareToWorldPoint(MathEx::WorldToSquarePoint(world, q, tan), q, tan));
    Vector3D vp = MathEx::WorldToViewportPoint({0, 0, 1}, QuaternionD::identity, tan);
    EXPECT_EQ(vp.x, 0.5);
    EXPECT_EQ(vp.y, 0.5);
    EXPECT_EQ(vp.z, 1);
    // The explicit height replaces the engine's: the top edge lies at 1000 / 2 = 500 rather than
    // 300.
    Vector3D sc = MathEx::WorldToScreenCenteredPoint({0, tan, 1}, QuaternionD::identity, tan, 1000);
    EXPECT_DOUBLE_EQ(sc.y, 500);
    EXPECT_EQ(MathEx::WorldToScreenCenteredPoint({0, 0, -2}, QuaternionD::identity, tan).z, -1);
}

// Distances are in half heights of 300 pixels: the centre is at -1, the right border at 0, and y =
// 600 lies 300 beyond the top, giving 1.
TEST_F(MathExTest, DistanceFromScreenBordersAndOnScreen) {
    EXPECT_DOUBLE_EQ(MathEx::DistanceFromScreenBorders({0, 0, 1}), -1);
    EXPECT_DOUBLE_EQ(MathEx::DistanceFromScreenBorders({400, 0, 1}), 0);
    EXPECT_DOUBLE_EQ(MathEx::DistanceFromScreenBorders({0, 600, 1}), 1);
    EXPECT_DOUBLE_EQ(MathEx::DistanceFromScreenBorders({350, 0, 1}), -50.0 / 300);
    EXPECT_EQ(MathEx::DistanceFromScreenBorders({0, 0, 0}), 3.4028234663852886e38);
    // Just inside both borders; the negative z has no influence. The next two points lie exactly
    // on a border and count as outside.
    EXPECT_TRUE(MathEx::CheckIsOnScreen({399, -299, -5}));
    EXPECT_FALSE(MathEx::CheckIsOnScreen({400, 0, 1}));
    EXPECT_FALSE(MathEx::CheckIsOnScreen({0, -300, 1}));
}

// A different scale on each axis makes the order of scaling and rotating matter, so the round trip
// fails if the inverse undoes them in the wrong order.
TEST_F(MathExTest, TransformPointAndItsInverse) {
    QuaternionD q = QuaternionD::EulerDeg(30, 60, 90);
    Vector3D pos(1, -2, 3), scale(2, 0.5, 4), p(0.3, 0.7, -1.1);
    Vector3D t = MathEx::TransformPoint(p, pos, q, scale);
    Vector3D back = MathEx::InverseTransformPoint(t, pos, q, scale);
    EXPECT_NEAR(back.x, p.x, 1e-12);
    EXPECT_NEAR(back.y, p.y, 1e-12);
    EXPECT_NEAR(back.z, p.z, 1e-12);
    // Without rotation the steps can be read off: x is scaled from 1 to 3, and the position adds 5
    // to z.
    Vector3D moved = MathEx::TransformPoint({1, 0, 0}, {0, 0, 5}, QuaternionD::identity, {3, 1, 1});
    EXPECT_EQ(moved.x, 3);
    EXPECT_EQ(moved.z, 5);
}

// The navigator is turned by 0.8 and the view pitched relative to it, so the heading must drop out
// and leave only the pitch of 0.3.
TEST_F(MathExTest, LiftOverTheHorizon) {
    QuaternionD nav = QuaternionD::YRotation(0.8);
    // Looking up by 0.3 (pitch about x is negative for up in this frame).
    QuaternionD rot = nav * QuaternionD::XRotation(-0.3);
    EXPECT_NEAR(MathEx::RotationLiftOverHorizont(rot, nav), 0.3, 1e-12);
    EXPECT_NEAR(MathEx::RotationLiftOverHorizont(nav, nav), 0, 1e-15);
}

// With d = 5 and R = 3 the vectors are (-1.8, 2.4, 0) and (-1.8, -2.4, 0). For the first, P =
// (1.8, -2.4, 0) and A - P = (3.2, 2.4, 0), whose dot product with it is -5.76 + 5.76 = 0.
TEST_F(MathExTest, CircleTangentsTouchTheCircle) {
    Engine::Vector3 A(5, 0, 0), C(0, 0, 0), S(5, 1, 0);
    float R = 3;
    auto pair = MathEx::CircleTangents(A, C, S, R);
    for (const auto& t : pair) {
        EXPECT_NEAR(t.magnitude(), R, 1e-5);
        // The point of tangency P = C - t; the tangent from A is perpendicular to the radius.
        Engine::Vector3 P = C - t;
        EXPECT_NEAR(Engine::Vector3::Dot(A - P, t), 0, 1e-4);
        EXPECT_NEAR(t.z, 0, 1e-6);  // in the plane of A, C and S
    }
    EXPECT_EQ(MathEx::CircleTangent(A, C, S, R), pair[0]);
    // Same circle and outer point, but the plane now comes from the z axis, and the squared radius
    // is passed separately.
    auto byCentre = MathEx::CircleTangent(C, A, R, R * R);
    for (const auto& t : byCentre) {
        EXPECT_NEAR(t.magnitude(), R, 1e-5);
        EXPECT_NEAR(t.y, 0, 1e-6);  // in the plane of S - C and z
    }
    EXPECT_GT(byCentre[0].z, 0);  // the first on the +z side for a positive R
    // A is 1 from the centre of a circle of radius 3, so no tangent exists and the square root of
    // 1 - 9 yields NaN.
    auto inside = MathEx::CircleTangents({1, 0, 0}, C, S, R);
    EXPECT_TRUE(std::isnan(inside[0].x));
}

TEST_F(MathExTest, SmallSinglePrecisionHelpers) {
    Engine::Vector2 v(3, 4);
    MathEx::normalize(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    // A default-constructed vector is expected to come through normalising as zero, not NaN.
    Engine::Vector2 z;
    MathEx::normalize(z);
    EXPECT_EQ(z.x, 0);
    // The difference is (0, -3, -4), a 3-4-5 triangle.
    EXPECT_EQ(MathEx::SqrDistance(Engine::Vector3(1, 1, 1), Engine::Vector3(1, 4, 5)), 25);
    EXPECT_EQ(MathEx::Distance(Engine::Vector3(1, 1, 1), Engine::Vector3(1, 4, 5)), 5);
    // Seeding makes the 2000 draws repeatable, so the spread checks at the end cannot fail by
    // chance from run to run.
    Engine::Random::InitState(7);
    // Each extreme starts at the opposite end of the range, so the first draw replaces both unless
    // it equals a limit.
    float lo = 1, hi = -1;
    for (int i = 0; i < 2000; ++i) {
        float r = MathEx::SRandomValue();
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        ASSERT_GE(r, -1);
        ASSERT_LE(r, 1);
    }
    EXPECT_LT(lo, -0.95f);
    EXPECT_GT(hi, 0.95f);
}

}  // namespace
}  // namespace Tarq::MathLib
