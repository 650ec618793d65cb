/*
 * Checks OrbitCache against bodies whose positions are known in closed form and which count their
 * evaluations. The count shows whether an answer was remembered or computed; Step, HashLimit and
 * CachedNodes show how accuracy and period were turned into spline settings. Each test builds its
 * own bodies and caches, so the order of the tests does not matter.
 */
#include "ephemeris/OrbitCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/testdata/TestBodies.h"
#include "ephemeris/theories/UniformRotationModel.h"

using namespace Tarq::Astronomy;
using Tarq::Astronomy::Testing::FunctionBody;
using Tarq::Astronomy::Testing::PointBody;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;

namespace {
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Pi = std::numbers::pi;

// The y term runs three times as fast as the circle at a tenth of its size, so the path leaves the
// plane and is harder to interpolate than a plain circle of the same period.
std::shared_ptr<FunctionBody> Circle(double period, double radius = 100) {
    return std::make_shared<FunctionBody>(
        [=](double jd) {
            double a = 2 * Pi * jd / period;
            return Vector3D(radius * std::cos(a), 0.1 * radius * std::sin(3 * a), radius * std::sin(a));
        },
        period);
}
}  // namespace

TEST(OrbitCache, AccuracyZeroReadsTheBodyDirectly) {
    auto body = Circle(10);
    OrbitCache cache("c", body, nullptr, false, 0);
    for (double jd : {1.0, 2.5, 7.25}) {
        int before = body->calls;
        Vector3D p = cache.GetPositionFromCache(jd);
        // Checked before GetOriginalPosition, which calls the body too and would raise the count.
        EXPECT_EQ(body->calls, before + 1);
        Vector3D exact = cache.GetOriginalPosition(jd);
        EXPECT_EQ(p.x, exact.x);
        EXPECT_EQ(p.z, exact.z);
    }
    EXPECT_EQ(cache.spline().CachedNodes(), 0u);
}

TEST(OrbitCache, SameDateTwiceEvaluatesOnce) {
    auto body = Circle(10);
    OrbitCache direct("d", body, nullptr, false, 0);
    direct.GetPositionFromCache(3);
    int calls = body->calls;
    direct.GetPositionFromCache(3);
    EXPECT_EQ(body->calls, calls);

    auto other = Circle(10);
    OrbitCache splined("s", other, nullptr, false, 1);
    splined.GetPositionFromCache(3);
    // The first spline read may evaluate several nodes, so the count is taken after it and the
    // repeat must add none.
    calls = other->calls;
    splined.GetPositionFromCache(3);
    EXPECT_EQ(other->calls, calls);
    // ResetCache forgets the memo: the next request is computed again.
    direct.ResetCache();
    calls = body->calls;
    direct.GetPositionFromCache(3);
    EXPECT_EQ(body->calls, calls + 1);
}

TEST(OrbitCache, DateZeroBeforeAnyRequestAnswersTheMemosZero) {
    auto body = PointBody(Vector3D(5, 6, 7));
    OrbitCache cache("p", body, nullptr, false, 0);
    Vector3D p = cache.GetPositionFromCache(0);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(body->calls, 0);
}

TEST(OrbitCache, StepsOfIrregularBodies) {
    struct Case {
        double period, accuracy, step;
        int hashLimit;
    };
    const Case cases[] = {
        {Inf, 1, 365250, 1000},         // longer than the longest period: the full span
        {365250, 1, 22828.125, 1000},   // exactly the longest period: a sixteenth of it
        {365251, 1, 365250, 1000},      // the two branches do not meet
        {100, 1, 6.25, 1000},
        {100, 0.5, 3.125, 1000},
        {100, 0, 0, 1},
    };
    // Exact comparison holds because dividing by 16 and scaling by 1, 0.5 or 0 loses no bits here:
    // 100 / 16 * 0.5 is 3.125. Accuracy 0 gives a zero step and a limit of one node.
    for (const Case& c : cases) {
        OrbitCache cache("i", PointBody(Vector3D(1, 2, 3), c.period), nullptr, false, c.accuracy);
        EXPECT_EQ(cache.spline().Step(), c.step) << c.period << " " << c.accuracy;
        EXPECT_EQ(cache.HashLimit(), c.hashLimit) << c.period << " " << c.accuracy;
        EXPECT_FALSE(cache.spline().Regular());
    }
}

TEST(OrbitCache, StepsOfRegularBodies) {
    OrbitCache orbit("r", Circle(0.0625), nullptr, true, 1);
    // A regular step is the period over SEGMENTS; both numbers are powers of two, so the quotient
    // is exact.
    EXPECT_EQ(orbit.spline().Step(), 0.0625 / 256);
    EXPECT_EQ(orbit.HashLimit(), 768);
    EXPECT_TRUE(orbit.spline().Regular());
    // The accuracy does not change a regular step.
    orbit.SetAccuracy(0.25);
    EXPECT_EQ(orbit.spline().Step(), 0.0625 / 256);

    auto ground = PointBody(Vector3D(1, 0, 0), 1);
    // The period is 1, so the limit of one comes from this flag alone. It has to be set before the
    // cache is built, because the constructor chooses the limit.
    ground->stationary = true;
    OrbitCache fixed("g", ground, nullptr, true, 1);
    EXPECT_EQ(fixed.HashLimit(), 1);
    for (double jd : {0.1, 0.3, 0.55, 0.9}) fixed.GetPositionFromCache(jd);
    EXPECT_LE(fixed.spline().CachedNodes(), 2u);  // emptied whenever a new node meets more than one

    // The other road to a limit of one: a period of zero.
    OrbitCache still("z", PointBody(Vector3D(1, 0, 0), 0), nullptr, true, 1);
    EXPECT_EQ(still.HashLimit(), 1);
}

TEST(OrbitCache, IrregularSplineStaysWithinItsTolerance) {
    auto body = Circle(30);
    OrbitCache cache("c", body, nullptr, false, 1);
    EXPECT_EQ(cache.spline().Step(), 30.0 / 16);
    double worst = 0;
    // Two periods are covered, and no sample is a multiple of the 1.875-day base step, so the
    // spline has to interpolate.
    for (double jd = 0.013; jd < 60; jd += 0.37) {
        Vector3D p = cache.GetPositionFromCache(jd), exact = body->GetPosition(jd) ;
        worst = std::max(worst, Vector3D::Distance(p, exact) / exact.magnitude());
    }
    // The error is relative to the distance; the bound is twice the tolerance of 1 * 0.001 that
    // Configure sets.
    EXPECT_LT(worst, 2e-3);
    // Refinement went below the base step somewhere along the path.
    EXPECT_LT(cache.spline().LastStep(), 30.0 / 16);
}

// The body's x equals the date, so getting x = 0 at 2451545 shows that a zero step reads the
// position at date 0 whichever of these dates is asked.
TEST(OrbitCache, PeriodZeroAnswersThePositionAtDateZero) {
    auto body = std::make_shared<FunctionBody>([](double jd) { return Vector3D(jd, 1, 2); }, 0);
    OrbitCache cache("sun", body, nullptr, false, 1);
    EXPECT_EQ(cache.spline().Step(), 0);
    for (double jd : {10.0, 2451545.0, -3.0}) {
        Vector3D p = cache.GetPositionFromCache(jd);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 1);
    }
}

// MidJD reads the body's range afresh at each call, so no Recalculate is needed between the
// changes; the spline's step, by contrast, stays as the last SetAccuracy left it.
TEST(OrbitCache, MidJDFromTheValidityRange) {
    auto body = PointBody(Vector3D(1, 0, 0), 100);
    OrbitCache cache("m", body, nullptr, false, 1);
    EXPECT_EQ(cache.MidJD(), 0);
    body->SetMinValidDate(100);
    EXPECT_EQ(cache.MidJD(), 100);
    body->SetMaxValidDate(300);
    EXPECT_EQ(cache.MidJD(), 200);
    body->SetMinValidDate(-Inf);
    EXPECT_EQ(cache.MidJD(), 300);
}

// The period equals the date it is asked for, so the step reveals which date was used: (1600 +
// 1600) / 2 = 1600, and 1600 / 16 = 100. The range is set before the cache is built, since the
// constructor derives the step.
TEST(OrbitCache, PeriodIsReadAtTheMiddleOfTheValidity) {
    class Growing : public FunctionBody {
    public:
        Growing() : FunctionBody([](double) { return Vector3D(1, 0, 0); }) {}
        double OrbitPeriod(double jd) override { return jd; }
    };
    auto body = std::make_shared<Growing>();
    body->SetMinValidDate(1600);
    body->SetMaxValidDate(1600);
    OrbitCache cache("g", body, nullptr, false, 1);
    EXPECT_EQ(cache.spline().Step(), 100);
}

// A null parent function leaves the relative position as the whole answer.
TEST(OrbitCache, RealPositionAddsTheParent) {
    auto body = PointBody(Vector3D(1, 2, 3));
    OrbitCache alone("a", body, nullptr, false, 0);
    Vector3D p = alone.GetRealPositionFromCache(5);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.z, 3);
    // At date 5 the parent stands at x = 5, so x becomes 1 + 5 = 6 while y stays 2.
    OrbitCache child("c", body, [](double jd) { return Vector3D(jd, 0, 0); }, false, 0);
    p = child.GetRealPositionFromCache(5);
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(child.ParentPosition(7).x, 7);
}

TEST(OrbitCache, SetBodyMathStartsAgainWithTheNewModel) {
    OrbitCache cache("b", PointBody(Vector3D(1, 0, 0), 50), nullptr, false, 1);
    cache.GetPositionFromCache(4);
    // The new period gives 80 / 16 = 5, where the old one gave 50 / 16 = 3.125. Nodes are computed
    // by reads, so none exist straight after the change.
    cache.SetBodyMath(PointBody(Vector3D(2, 0, 0), 80));
    EXPECT_EQ(cache.spline().Step(), 5);
    EXPECT_EQ(cache.spline().CachedNodes(), 0u);
    EXPECT_EQ(cache.GetPositionFromCache(6).x, 2);
    // The date asked before the change reads the new model too, not the old memo.
    cache.SetBodyMath(PointBody(Vector3D(3, 0, 0), 80));
    EXPECT_EQ(cache.GetPositionFromCache(6).x, 3);
}

TEST(OrbitCache, LocalRotationOfTheBody) {
    auto body = PointBody(Vector3D(1, 0, 0));
    OrbitCache cache("r", body, nullptr, false, 0);
    EXPECT_EQ(cache.GetLocalRotation(2451545).w, 1);
    // The cache keeps no copy of the rotation, so one attached after it was built counts at once.
    body->SetRotation(std::make_unique<Planets::Orrery::Rotation::UniformRotationModel>(1, 0, 2451545, 0, 0));
    EXPECT_EQ(cache.RotationPeriod(), 1);
    // Spin YRotation(-1.5 pi) a quarter day after the epoch; conjugated, then mirrored in x, which
    // turns a rotation about y back the other way: YRotation(-1.5 pi) again.
    QuaternionD q = cache.GetLocalRotation(2451545.25);
    QuaternionD expected = QuaternionD::YRotation(-1.5 * Pi);
    // A quaternion and its negative are the same rotation, hence the absolute value; the tolerance
    // leaves room for the single-precision angles on the way.
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(q, expected)), 1, 1e-6);
}
