#include "ephemeris/BodyMath.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ephemeris/BodyMeanEquatorFrame.h"
#include "ephemeris/testdata/TestBodies.h"
#include "ephemeris/theories/PrecessingRotationModel.h"
#include "ephemeris/theories/VSOP87Orbits.h"
#include "ephemeris/theories/UniformRotationModel.h"

using namespace Tarq::Astronomy;
using Tarq::Astronomy::Planets::Orrery::Rotation::UniformRotationModel;
using Tarq::Astronomy::Testing::FunctionBody;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;

namespace {
constexpr double Inf = std::numeric_limits<double>::infinity();

// A theory answering a fixed vector in km.
class FixedOrbit : public Planets::Orrery::Orbit {
public:
    explicit FixedOrbit(Vector3D p, double period = 365.25, double radius = 1.5e8) : _p(p), _period(period), _radius(radius) {}
    Vector3D positionAtTime(double) override { return _p; }
    Vector3D velocityAtTime(double) override { return Vector3D::zero; }
    double getPeriod() override { return _period; }
    double getBoundingRadius() override { return _radius; }

private:
    Vector3D _p;
    double _period, _radius;
};

void ExpectVector(const Vector3D& a, const Vector3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(BaseBodyMath, WithoutRotationAnswersIdentityAndInfinity) {
    FunctionBody body([](double) { return Vector3D::zero; });
    EXPECT_FALSE(body.HasRotation());
    EXPECT_EQ(body.GetSpin(2451545).w, 1);
    EXPECT_EQ(body.GetEquatorOrientation(2451545).w, 1);
    EXPECT_TRUE(std::isinf(body.RotationPeriod()));
    EXPECT_TRUE(std::isinf(body.OrbitSize(0)));
    EXPECT_EQ(body.Curvature(), 100);
    EXPECT_EQ(body.MinValidDate(), -Inf);
    EXPECT_EQ(body.MaxValidDate(), Inf);
}

TEST(BaseBodyMath, ValidityIncludesBothEnds) {
    FunctionBody body([](double) { return Vector3D::zero; });
    body.SetMinValidDate(100);
    body.SetMaxValidDate(200);
    EXPECT_TRUE(body.Validate(100));
    EXPECT_TRUE(body.Validate(200));
    EXPECT_FALSE(body.Validate(99.999));
    EXPECT_FALSE(body.Validate(200.001));
}

TEST(BaseBodyMath, EquatorIsTheModelsEquatorInTheBodyFrame) {
    FunctionBody body([](double) { return Vector3D::zero; });
    body.SetRotation(std::make_unique<UniformRotationModel>(2, 0, 2451545, 10, 20), BodyMath::EquatorFrame());
    EXPECT_TRUE(body.HasRotation());
    EXPECT_EQ(body.RotationPeriod(), 2);
    UniformRotationModel same(2, 0, 2451545, 10, 20);
    // Ecliptic coordinates are turned into the frame's first, then into the body's equator.
    QuaternionD expected = same.ComputeEquatorOrientation(0) * J2000EquatorFrame::J2000EquatorFrameRotation();
    QuaternionD q = body.GetEquatorOrientation(2451545);
    EXPECT_NEAR(q.x, expected.x, 1e-15);
    EXPECT_NEAR(q.y, expected.y, 1e-15);
    EXPECT_NEAR(q.z, expected.z, 1e-15);
    EXPECT_NEAR(q.w, expected.w, 1e-15);
}

TEST(ReferenceFrames, J2000FramesDoNotDependOnTheDate) {
    auto equator = BodyMath::EquatorFrame();
    QuaternionD a = equator->getOrientation(0), b = equator->getOrientation(3e6);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.w, b.w);
    EXPECT_NEAR(a.x, std::sin(0.4090928022894658 / 2), 1e-16);
    EXPECT_EQ(BodyMath::EclipticFrame()->getOrientation(12345).w, 1);
    // The shared instances stay the same objects.
    EXPECT_EQ(BodyMath::EquatorFrame().get(), equator.get());
}

TEST(BodyMeanEquatorFrame, FollowsItsBodyOrStaysFrozen) {
    auto body = std::make_shared<FunctionBody>([](double) { return Vector3D::zero; });
    // Node regressing a full turn in 1000 days.
    body->SetRotation(std::make_unique<Planets::Orrery::Rotation::PrecessingRotationModel>(1, 0, 2451545, 20, 0, 1000));
    BodyMeanEquatorFrame live(body);
    BodyMeanEquatorFrame frozen(body, 2451545 + 250);
    for (double t : {2451545.0, 2451545.0 + 100, 2451545.0 + 600}) {
        QuaternionD expected = body->GetEquatorOrientation(t);
        QuaternionD got = live.getOrientation(t);
        EXPECT_EQ(got.y, expected.y);
        EXPECT_EQ(got.w, expected.w);
        QuaternionD fixed = frozen.getOrientation(t);
        QuaternionD atEpoch = body->GetEquatorOrientation(2451545 + 250);
        EXPECT_EQ(fixed.y, atEpoch.y);
        EXPECT_EQ(fixed.w, atEpoch.w);
    }
}

TEST(BodyMeanEquatorFrame, WithoutABodyLogsAndIsTheEcliptic) {
    std::vector<std::string> errors;
    Engine::Log::SetEcho(false);
    auto connection = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Error) errors.push_back(text);
    });
    BodyMeanEquatorFrame frame(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "BodyMeanEquatorFrame.ctor.Null equatorObject");
    EXPECT_EQ(frame.getOrientation(2451545).w, 1);
}

TEST(BodyMath, KilometresInTheEclipticBecomeMirroredEarthRadii) {
    BodyMath body(std::make_shared<FixedOrbit>(Vector3D(1, 0, 0)), nullptr, nullptr, BodyMath::EclipticFrame());
    Vector3D p = body.GetPosition(2451545);
    EXPECT_DOUBLE_EQ(p.x, -0.0001569612305760477);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(body.OrbitPeriod(0), 365.25);
    EXPECT_DOUBLE_EQ(body.OrbitSize(0), 1.5e8 * 0.0001569612305760477);
    EXPECT_FALSE(body.HasRotation());
}

TEST(BodyMath, EquatorialTheoryTurnsIntoTheEcliptic) {
    // The equator's pole, +y in the (X, Z, -Y) layout of the equatorial frame, lies in the ecliptic
    // at latitude 90 - obliquity toward ecliptic +Y, which the world frame stores as -z.
    BodyMath body(std::make_shared<FixedOrbit>(Vector3D(0, 6371, 0)), nullptr, nullptr, BodyMath::EquatorFrame());
    Vector3D p = body.GetPosition(2451545);
    double eps = 0.4090928022894658;
    ExpectVector(p, Vector3D(0, std::cos(eps), -std::sin(eps)), 1e-15);
}

TEST(BodyMath, ParentConstructorsReferTheOrbitToTheParentsEquator) {
    auto parent = std::make_shared<FunctionBody>([](double) { return Vector3D::zero; });
    parent->SetRotation(std::make_unique<UniformRotationModel>(1, 0, 2451545, 90, 0));
    BodyMath moon(std::make_shared<FixedOrbit>(Vector3D(0, 6371, 0)), nullptr, parent);
    // The parent's equator is tilted 90 degrees about x: its pole (y of the frame) is world z.
    ExpectVector(moon.GetPosition(2451545), Vector3D(0, 0, 1), 1e-15);
    EXPECT_FALSE(moon.HasRotation());
}

TEST(BodyMath, EarthFromItsSeriesLiesWhereErfaPutsIt) {
    // The heliocentric Earth of the VSOP87 series through the natural body model at a UTC date,
    // against ERFA's heliocentric Earth at that date's TT (ERFA's own UTC to TT), turned from the
    // equator into the J2000 ecliptic and the world's axes. Evaluated at the UTC date itself the
    // series would be 42-69 s late: 1300-2000 km.
    std::shared_ptr<Planets::Orrery::Orbit> orbit = Planets::Orrery::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    ASSERT_NE(orbit, nullptr);
    BodyMath earth(orbit, nullptr, nullptr, BodyMath::EclipticFrame());
    double eps = 0.4090928022894658;
    for (double jd : {2415020.5, 2441317.5, 2451545.0, 2460676.5, 2488069.5}) {
        double tai1, tai2, tt1, tt2;
        eraUtctai(jd, 0, &tai1, &tai2);
        eraTaitt(tai1, tai2, &tt1, &tt2);
        if (jd < 2441317.5) tt2 += 10.0 / 86400;  // before 1972 the system keeps TAI-UTC at 10 s
        double pvh[2][3], pvb[2][3];
        eraEpv00(tt1, tt2, pvh, pvb);
        double X = pvh[0][0], Y = std::cos(eps) * pvh[0][1] + std::sin(eps) * pvh[0][2];
        double Z = -std::sin(eps) * pvh[0][1] + std::cos(eps) * pvh[0][2];
        Vector3D expected = Vector3D(-X, Z, -Y) * BaseBodyMath::AUToEarthRadii;
        Vector3D p = earth.GetPosition(jd);
        // The truncated series is within 1.5e-6 AU; a mistaken axis or sign would be off by about 1 AU.
        EXPECT_LT(Vector3D::Distance(p, expected) / BaseBodyMath::AUToEarthRadii, 5e-6) << jd;
    }
}
