/*
 * Checks segment choice, the parent chain, attitude blending and model replacement with synthetic
 * bodies whose positions are simple functions of the date, so the expected vectors can be worked
 * out by hand. Segment builds dated pieces, and ErrorLog captures what OrbitIndexByJD reports.
 * Segments refer to their parents by raw pointer, so parents are declared before the bodies that
 * orbit them. Lookups leave a trace in currentOrbit and in the position memo, which makes the
 * order of calls inside a test part of what it checks.
 */
#include "sky/BaseSolarObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ephemeris/testdata/TestBodies.h"
#include "ephemeris/theories/UniformRotationModel.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::Planets::Orrery::Rotation::UniformRotationModel;
using Tarq::Astronomy::Testing::FunctionBody;
using Tarq::Astronomy::Testing::PointBody;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;

namespace {
constexpr double Inf = std::numeric_limits<double>::infinity();

// The x coordinate is the date plus an offset, so one number reveals both the date that was
// evaluated and the segment that answered. The 10 is the orbit period.
std::shared_ptr<FunctionBody> Moving(double offset) {
    return std::make_shared<FunctionBody>([offset](double jd) { return Vector3D(jd + offset, 0, 0); }, 10);
}

std::shared_ptr<SolarOrbit> Segment(const std::string& name, BaseSolarObject* parent,
                                    std::shared_ptr<Tarq::Astronomy::IBodyMath> body, double start, double finish) {
    // This constructor takes no dates, so the bounds are filled in afterwards.
    auto seg = std::make_shared<SolarOrbit>(name, parent, std::move(body), false, 0);
    seg->startJD = start;
    seg->finishJD = finish;
    return seg;
}

// Collects the engine's error lines while alive.
struct ErrorLog {
    ErrorLog() {
        Engine::Log::SetEcho(false);
        // The callback captures this, so an ErrorLog must stay where it was built while it is
        // subscribed.
        connection = Engine::Log::MessageReceived().Subscribe([this](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Error) lines.push_back(text);
        });
    }
    // Declared before connection and therefore destroyed after it, because the callback writes
    // into this vector.
    std::vector<std::string> lines;
    Engine::Connection connection;
};

void ExpectVector(const Vector3D& a, const Vector3D& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product. That value is the cosine of half the angle between the two, so a tolerance of 1e-9 lets
// through about 9e-5 radians.
void ExpectSameRotation(const QuaternionD& a, const QuaternionD& b, double tol = 1e-9) {
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(a.normalized(), b.normalized())), 1, tol)
        << a.ToString("G10") << " vs " << b.ToString("G10");
}
}  // namespace

TEST(BaseSolarObject, SegmentSelectionAndTheEndOfTheLastSegment) {
    // B adds 1000 to the date, so 1250 can only mean date 250 read from B.
    BaseSolarObject body("probe", BaseSolarObject::OrbitList{Segment("A", nullptr, Moving(0), 100, 200),
                                                             Segment("B", nullptr, Moving(1000), 200, 300)},
                         1);
    EXPECT_EQ(body.OrbitByJD(50)->name, "A");  // before the first start: the first
    EXPECT_EQ(body.OrbitByJD(150)->name, "A");
    // 200 is not below A's finish, and it reaches B's start.
    EXPECT_EQ(body.OrbitByJD(200)->name, "B");  // the end is exclusive
    EXPECT_EQ(body.OrbitByJD(250)->name, "B");
    EXPECT_EQ(body.OrbitByJD(1000)->name, "B");  // after the last end: the last
    EXPECT_EQ(body.OrbitIndexByJD(50), 0);
    EXPECT_EQ(body.OrbitIndexByJD(1000), 1);
    // Past the end of the last segment the body stays where that segment ends.
    ExpectVector(body.GetHeliocentricEclipticPosition(1000, false), Vector3D(1300, 0, 0));
    // Exactly at the end the clamp changes nothing: 300 + 1000 = 1300. The call above was clamped
    // to the same date, so this one is answered from the memo.
    ExpectVector(body.GetHeliocentricEclipticPosition(300, false), Vector3D(1300, 0, 0));
    // With both multipliers at 1 and no parent, the scaled position equals the plain one.
    ExpectVector(body.GetHeliocentricEclipticPosition(250, true), Vector3D(1250, 0, 0));
    // Before the first start there is no clamp.
    ExpectVector(body.GetHeliocentricEclipticPosition(50, false), Vector3D(50, 0, 0));
    // The ecliptic position is the segment's own, without the clamp.
    ExpectVector(body.GetEclipticPosition(1000), Vector3D(2000, 0, 0));
}

TEST(BaseSolarObject, GapAnswersTheSegmentFoundLastAndLogsItsIndex) {
    BaseSolarObject body("lander", BaseSolarObject::OrbitList{Segment("A", nullptr, Moving(0), 100, 200),
                                                              Segment("B", nullptr, Moving(0), 250, 300),
                                                              Segment("C", nullptr, Moving(0), 350, 400)},
                         1);
    // Called for its side effect only: it makes B the segment found last.
    body.OrbitByJD(260);
    EXPECT_EQ(body.OrbitByJD(220)->name, "B");  // the one found last, not the one before the gap
    body.OrbitByJD(150);
    EXPECT_EQ(body.OrbitByJD(220)->name, "A");
    // The gap lookup itself left currentOrbit alone.
    EXPECT_EQ(body.currentOrbit->name, "A");

    ErrorLog log;
    // The index lookup does not use the remembered segment, so the date that OrbitByJD answered
    // with A gives -1 here.
    EXPECT_EQ(body.OrbitIndexByJD(220), -1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "BaseSolarObject.OrbitIndexByJD error for lander, jd = 220");
    // A fractional date must reach the log with its digits intact.
    EXPECT_EQ(body.OrbitIndexByJD(220.125), -1);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], "BaseSolarObject.OrbitIndexByJD error for lander, jd = 220.125");
}

TEST(BaseSolarObject, GapBeforeAnySegmentWasFoundAnswersTheSegmentEndingBeforeIt) {
    // Each call builds an object with no remembered segment, so gap lookups must take the search
    // path.
    auto make = [] {
        return std::make_unique<BaseSolarObject>(
            "lander",
            BaseSolarObject::OrbitList{Segment("A", nullptr, Moving(0), 100, 200), Segment("B", nullptr, Moving(0), 250, 300),
                                       Segment("C", nullptr, Moving(0), 350, 400)},
            1);
    };
    auto fresh = make();
    SolarOrbit* seg = fresh->OrbitByJD(220);
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->name, "A");
    auto other = make();
    // 320 lies between 300 and 350. Both A and B end before it, and the later one must win.
    ASSERT_NE(other->OrbitByJD(320), nullptr);
    // The fallback was not remembered, so this second lookup repeats the search and must agree
    // with the first.
    EXPECT_EQ(other->OrbitByJD(320)->name, "B");
    // Every query built on the segment answers instead of failing.
    auto third = make();
    // B answers for the gap and its end clamps the date: min(330, 300) = 300.
    ExpectVector(third->GetHeliocentricEclipticPosition(330, false), Vector3D(300, 0, 0));
    // A new object each time, so that no earlier query can have set currentOrbit.
    EXPECT_EQ(make()->Period(330), 10);
    EXPECT_EQ(make()->Parent(330), nullptr);
}

TEST(BaseSolarObject, UnboundedSegmentAnswersEveryDateUnfrozen) {
    // 6371 km is one Earth radius, the unit Radius answers in.
    BaseSolarObject body("planet", Moving(0), nullptr, 6371, false, 0);
    EXPECT_DOUBLE_EQ(body.Radius(), 1);
    EXPECT_EQ(body.orbits.size(), 1u);
    EXPECT_EQ(body.orbits[0]->startJD, -Inf);
    EXPECT_EQ(body.orbits[0]->finishJD, Inf);
    // Clamping against an infinite finish leaves the date as it is, so x must follow it in both
    // directions.
    for (double jd : {-1e7, 0.5, 1e7}) {
        EXPECT_EQ(body.OrbitByJD(jd), body.orbits[0].get());
        ExpectVector(body.GetHeliocentricEclipticPosition(jd, false), Vector3D(jd, 0, 0));
    }
}

TEST(BaseSolarObject, HeliocentricChainThroughParents) {
    // A root at the origin adds nothing to the sums below.
    BaseSolarObject sun("Sun", PointBody(Vector3D::zero, 0), nullptr, 696000, false, 1);
    BaseSolarObject planet("Planet", std::make_shared<FunctionBody>([](double jd) { return Vector3D(100, jd, 0); }, 365),
                           &sun, 6000, false, 0);
    BaseSolarObject moon("Moon", std::make_shared<FunctionBody>([](double jd) { return Vector3D(1, 0, -jd); }, 27),
                         &planet, 1700, false, 0);
    // Planet (100, 5, 0) plus the moon's own (1, 0, -5).
    ExpectVector(moon.GetHeliocentricEclipticPosition(5, false), Vector3D(101, 5, -5));
    // The segment's parent function gives the same absolute parent position.
    ExpectVector(moon.orbits[0]->GetRealParentPosition(5), Vector3D(100, 5, 0));
    ExpectVector(moon.orbits[0]->orbit->GetRealPositionFromCache(6), Vector3D(101, 6, -6));
    // The zero point is subtracted after the whole chain has been summed.
    ExpectVector(moon.GetPosition(5, Vector3D(100, 0, 0)), Vector3D(1, 5, -5));

    // Each level scales only its own offset.
    moon.OrbitLocalMultiplier = 10;
    // The moon's offset (1, 0, -7) times 10 is (10, 0, -70); the planet's (100, 7, 0) is added
    // unscaled.
    ExpectVector(moon.GetHeliocentricEclipticPosition(7, true), Vector3D(110, 7, -70));
    ExpectVector(moon.GetHeliocentricEclipticPosition(7, false), Vector3D(101, 7, -7));
    planet.OrbitGlobalMultiplier = 2;
    // Now the planet's offset doubles to (200, 14, 0) while the moon's part stays (10, 0, -70).
    // The date is still 7, so this also shows that a changed multiplier is not hidden by the memo.
    ExpectVector(moon.GetHeliocentricEclipticPosition(7, true), Vector3D(210, 14, -70));

    EXPECT_EQ(moon.Parent(0), &planet);
    EXPECT_EQ(moon.ParentName(0), "Planet");
    EXPECT_FALSE(sun.ParentName(0).has_value());
    std::vector<BaseSolarObject*> parents = moon.AllParents();
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], &planet);
}

TEST(BaseSolarObject, SpinPeriodFallsBackToTheOrbitPeriod) {
    auto plain = PointBody(Vector3D(1, 0, 0), 27.3);
    BaseSolarObject noSpin("rock", plain, nullptr, 1, false, 0);
    // Without a rotation model the 27.3-day orbit period is the answer.
    EXPECT_EQ(noSpin.SpinPeriod(0), 27.3);

    auto spinning = PointBody(Vector3D(1, 0, 0), 365);
    spinning->SetRotation(std::make_unique<UniformRotationModel>(0.99, 0, 2451545, 0, 0));
    BaseSolarObject earth("earth", spinning, nullptr, 1, false, 0);
    EXPECT_EQ(earth.SpinPeriod(0), 0.99);

    // This body has a rotation model, but its infinite period must be passed over in favour of the
    // 88-day orbit.
    auto endless = PointBody(Vector3D(1, 0, 0), 88);
    endless->SetRotation(std::make_unique<UniformRotationModel>(Inf, 0, 2451545, 0, 0));
    BaseSolarObject locked("locked", endless, nullptr, 1, false, 0);
    EXPECT_EQ(locked.SpinPeriod(0), 88);
    EXPECT_EQ(locked.Period(0), 88);
    EXPECT_TRUE(std::isinf(locked.OrbitSize(0)));
}

TEST(BaseSolarObject, RotatingBodyAnswersItsSelfRotation) {
    auto spinning = PointBody(Vector3D(1, 0, 0), 365);
    spinning->SetRotation(std::make_unique<UniformRotationModel>(1, 0, 2451545, 23, 0));
    BaseSolarObject earth("earth", spinning, nullptr, 1, false, 0);
    double jd = 2451545.3;
    // Rebuilt from the model's spin and equator orientation, so the test does not compare the
    // segment's rotation function with itself.
    QuaternionD expected = QuaternionD::Rh2Lh2(QuaternionD::Conjugate(spinning->GetSpin(jd) * spinning->GetEquatorOrientation(jd)));
    // The body has no parent, which is allowed here because a segment with its own rotation
    // returns before the parent is read.
    ExpectSameRotation(earth.GetLocalRotation(jd), expected, 1e-15);
    // With no parent to compose with, this equals the local rotation.
    ExpectSameRotation(earth.GetRotationEquatorialToVsop(jd), expected, 1e-15);
}

TEST(BaseSolarObject, LocalRotationSamplesInsideTheSegmentAtItsEnd) {
    BaseSolarObject centre("centre", PointBody(Vector3D::zero, 0), nullptr, 1, false, 0);
    std::vector<double> dates;
    auto body = std::make_shared<FunctionBody>(
        [&dates](double jd) {
            // Recording each evaluated date shows where the samples were taken, which the
            // resulting rotation alone would not.
            dates.push_back(jd);
            return Vector3D(5, 0, jd);
        },
        10);
    BaseSolarObject craft("craft", BaseSolarObject::OrbitList{Segment("only", &centre, body, 0, 100)}, 1);
    // The step is min(0.001, 10 / 1000) = 0.001, and 99.9995 + 0.001 passes the end at 100, so
    // both samples move back.
    craft.GetLocalRotation(99.9995);
    // The first two evaluations are the two samples of the motion; later ones do not matter here.
    ASSERT_GE(dates.size(), 2u);
    EXPECT_DOUBLE_EQ(dates[0], 100 - 0.001);
    EXPECT_DOUBLE_EQ(dates[1], 100);
}

TEST(BaseSolarObject, AttitudeBlendsTowardAFixedRotationNeighbour) {
    BaseSolarObject earth("Earth", PointBody(Vector3D(1000, 0, 0), 365), nullptr, 6371, false, 0);
    BaseSolarObject moon("Moon", PointBody(Vector3D(0, 0, 0), 27), nullptr, 1737, false, 0);
    // First a point fixed on the Earth (it has its own rotation), then 30 days of straight flight
    // past the Moon, whose attitude is the same all along.
    auto pad = PointBody(Vector3D(1, 0, 0), 1);
    // Marks the pad as a fixed-rotation segment, which lets the blend reach full weight at the
    // boundary.
    pad->fixedRotation = true;
    pad->SetRotation(std::make_unique<UniformRotationModel>(1, 0, 2451545, 30, 40));
    // The path stays in one plane with a constant heading along z, so the unblended up direction
    // is constant as well.
    auto cruise = std::make_shared<FunctionBody>([](double jd) { return Vector3D(5, 0, jd - 1000); }, 100);
    BaseSolarObject craft("craft", BaseSolarObject::OrbitList{Segment("pad", &earth, pad, -Inf, 1000),
                                                              Segment("cruise", &moon, cruise, 1000, 1030)},
                          1);
    // 15 days from either end is far outside the blend width, so this is the plain attitude.
    QuaternionD steady = craft.GetLocalRotation(1015);
    // Taken at the boundary, because the blend holds a fixed neighbour's attitude at that date.
    QuaternionD padAttitude = craft.orbits[0]->GetSelfRotation(1000);
    QuaternionD blended = craft.GetLocalRotation(1000.25);
    // The width is min(1, 0.1 * 30) = 1 day. A quarter day in leaves 1 - 0.25 = 0.75, at full
    // weight for a fixed neighbour.
    ExpectSameRotation(blended, QuaternionD::SlerpAbs(steady.normalized(), padAttitude.normalized(), 0.75));
    // A day after the start the blend is over.
    ExpectSameRotation(craft.GetLocalRotation(1001.5), steady);
}

TEST(BaseSolarObject, NoBlendWithANeighbourAroundTheSameParent) {
    BaseSolarObject moon("Moon", PointBody(Vector3D(0, 0, 0), 27), nullptr, 1737, false, 0);
    auto before = std::make_shared<FunctionBody>([](double jd) { return Vector3D(0, 3, jd); }, 100);
    auto cruise = std::make_shared<FunctionBody>([](double jd) { return Vector3D(5, 0, jd - 1000); }, 100);
    BaseSolarObject craft("craft", BaseSolarObject::OrbitList{Segment("before", &moon, before, -Inf, 1000),
                                                              Segment("cruise", &moon, cruise, 1000, 1030)},
                          1);
    // At 1000.25 the date is inside the blend width. Blending would use weight 0.75 * 0.5 = 0.375
    // toward an up direction tilted by about 2.9 degrees, a turn of roughly one degree, far more
    // than the tolerance.
    ExpectSameRotation(craft.GetLocalRotation(1000.25), craft.GetLocalRotation(1015));
}

TEST(BaseSolarObject, ChangeBodyReplacesTheSegmentsOnce) {
    BaseSolarObject sun("Sun", PointBody(Vector3D::zero, 0), nullptr, 696000, false, 1);
    BaseSolarObject comet("Comet", BaseSolarObject::OrbitList{Segment("old", &sun, Moving(0), 100, 200)}, 5);
    // Segment builds with false, so true in the new segment proves the flag was carried over.
    comet.orbits[0]->regularOrbit = true;
    // Makes the old segment the remembered one, which the lookup after ChangeBody must replace.
    comet.OrbitByJD(150);
    int raised = 0;
    Engine::Connection c = comet.OrbitsNeedToUpdate.Subscribe([&] { ++raised; });
    comet.ChangeBody(PointBody(Vector3D(7, 0, 0), 1000));
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(comet.orbits.size(), 1u);
    const SolarOrbit& seg = *comet.orbits[0];
    EXPECT_EQ(seg.name, "old");
    EXPECT_EQ(seg.parent, &sun);
    EXPECT_TRUE(seg.regularOrbit);
    EXPECT_EQ(seg.orbit->Accuracy(), 0);
    EXPECT_EQ(seg.startJD, -Inf);
    EXPECT_EQ(seg.finishJD, Inf);
    EXPECT_EQ(seg.orbitType, SolarOrbit::OrbitType::Orbiting);
    // 5000 is far past the old end at 200; the new segment has no end, so it must answer.
    EXPECT_EQ(comet.OrbitByJD(5000), &seg);
    ExpectVector(comet.GetHeliocentricEclipticPosition(5000, false), Vector3D(7, 0, 0));
}

TEST(BaseSolarObject, ChangeBodyForgetsThePositionOfTheOldModel) {
    BaseSolarObject sun("Sun", PointBody(Vector3D::zero, 0), nullptr, 696000, false, 1);
    BaseSolarObject comet("Comet", BaseSolarObject::OrbitList{Segment("old", &sun, Moving(0), 100, 200)}, 5);
    // Fills the memo for date 150 with the old model's position.
    ExpectVector(comet.GetHeliocentricEclipticPosition(150, false), Vector3D(150, 0, 0));
    comet.ChangeBody(PointBody(Vector3D(7, 0, 0), 1000));
    // The same date (a paused clock) must read the new model.
    ExpectVector(comet.GetHeliocentricEclipticPosition(150, false), Vector3D(7, 0, 0));
    // The scaled path builds on the remembered local offset, so it would go stale in the same way.
    ExpectVector(comet.GetHeliocentricEclipticPosition(150, true), Vector3D(7, 0, 0));
}

TEST(SolarOrbit, ConstructionHandsTheCacheToTheModelAndCopiesShareIt) {
    BaseSolarObject sun("Sun", PointBody(Vector3D::zero, 0), nullptr, 696000, false, 1);
    auto body = PointBody(Vector3D(2, 0, 0), 50);
    SolarOrbit seg("leg", &sun, SolarOrbit::OrbitType::Passing, body, false, 1);
    // The model must point at the very cache the segment owns.
    EXPECT_EQ(body->Cache(), seg.orbit.get());
    EXPECT_FALSE(seg.GetSelfRotation);
    // Set before copying, so that the copy's unbounded start shows that dates are not carried
    // over.
    seg.startJD = 10;
    SolarOrbit copy("copy", seg);
    // The same cache object, not an equal one.
    EXPECT_EQ(copy.orbit, seg.orbit);
    EXPECT_EQ(copy.parent, &sun);
    EXPECT_EQ(copy.orbitType, SolarOrbit::OrbitType::Passing);
    EXPECT_EQ(copy.startJD, -Inf);
    EXPECT_TRUE(seg.IsInside(10));
    // The finish is exclusive even when it is infinite.
    EXPECT_FALSE(seg.IsInside(Inf));
    // The name in brackets is the parent's; the segment's own name, leg, does not appear.
    EXPECT_EQ(seg.LogString(), "Tarq::Astronomy::Testing::FunctionBody(Sun), type = Passing");
}
