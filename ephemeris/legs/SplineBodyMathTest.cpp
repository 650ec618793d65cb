#include "ephemeris/legs/SplineBodyMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ephemeris/testdata/LegScene.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;
using Testing::LegScene;

// A binary table: the doubles written little-endian, as the files hold them.
std::vector<uint8_t> Bytes(const std::vector<double>& doubles) {
    std::vector<uint8_t> out;
    for (double d : doubles) {
        const uint64_t bits = std::bit_cast<uint64_t>(d);
        for (int k = 0; k < 8; ++k) out.push_back(static_cast<uint8_t>(bits >> (8 * k)));
    }
    return out;
}

// Two records (a straight line from (1, 2, 3) at 1 unit/day along x, then a parabola) and the
// trailing angle and size; vectors in right-handed ecliptic axes.
std::vector<double> Table() {
    return {
        2451545, 0.5, 0, 0, 0, 0, 0,   0, 1, 0, 0, 1, 2, 3,  // record 0: X (1, 2, 3), S (1, 0, 0)
        2451547, 0.7, 0, 0, 0, 0, 0.5, 0, 1, 0, 0, 3, 2, 3,  // record 1: X (3, 2, 3), B (0, 0.5, 0)
        0.25,    9.0,                                        // angle, size
    };
}

TEST(SplineBodyMathTest, TableRecordsInWorldAxes) {
    SplineBodyMath leg(Bytes(Table()));
    // (x, y, z) of the file is (-x, z, -y) of the world.
    EXPECT_EQ(leg.GetPosition(2451545), Vector3D(-1, 3, -2));
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(2451546), Vector3D(-2, 3, -2)), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(2451548), Vector3D(-4, 3, -2.5)), 1e-12);
    // Extrapolated before the first and after the last record.
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(2451544), Vector3D(0, 3, -2)), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(2451549), Vector3D(-5, 3, -4)), 1e-12);
    EXPECT_EQ(leg.FirstJD(), 2451545);
    EXPECT_EQ(leg.LastJD(), 2451547);
    EXPECT_EQ(leg.MinValidDate(), 2451545);
    EXPECT_FALSE(std::isfinite(leg.MaxValidDate()));
    EXPECT_EQ(leg.OrbitSize(0), 9.0);
    EXPECT_DOUBLE_EQ(leg.OrbitPeriod(-1e9), 0.5);
    EXPECT_DOUBLE_EQ(leg.OrbitPeriod(2451546), 0.6);  // interpolated between the records
    EXPECT_DOUBLE_EQ(leg.OrbitPeriod(2451600), 0.7);
    EXPECT_EQ(leg.Curvature(), 10000);
}

TEST(SplineBodyMathTest, ShortTablesAreRefused) {
    const std::vector<double> table = Table();
    for (size_t doubles : {0u, 13u, 14u, 15u, 29u}) {
        const std::vector<double> cut(table.begin(), table.begin() + std::min(doubles, table.size()));
        EXPECT_THROW(SplineBodyMath leg(Bytes(cut)), std::invalid_argument) << doubles;
    }
    // A cut inside a double is no table either.
    std::vector<uint8_t> bytes = Bytes(table);
    bytes.pop_back();
    try {
        SplineBodyMath leg(bytes);
        ADD_FAILURE() << "a truncated double was read";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("not a whole number of doubles"), std::string::npos);
    }
    // One record and its two trailing values are enough; extra doubles are not read.
    std::vector<double> one(table.begin(), table.begin() + 14);
    one.push_back(0.1);
    one.push_back(3.0);
    EXPECT_NO_THROW(SplineBodyMath leg(Bytes(one)));
    std::vector<double> longer = table;
    longer.push_back(42);
    EXPECT_NO_THROW(SplineBodyMath leg(Bytes(longer)));
}

TEST(SplineBodyMathTest, FromSamplesInWorldAxes) {
    SplineBodyMath leg({Vector3D(1, 0, 0), Vector3D(0, 0, 1), Vector3D(-1, 0, 0)},
                       {Vector3D(0, 0, 1.5), Vector3D(-1.5, 0, 0), Vector3D(0, 0, -1.5)}, {10, 11, 12});
    EXPECT_EQ(leg.GetPosition(10), Vector3D(1, 0, 0));
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(11), Vector3D(0, 0, 1)), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(12), Vector3D(-1, 0, 0)), 1e-12);
    // After the last sample it goes on along the last velocity.
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(13), Vector3D(-1, 0, -1.5)), 1e-12);
    EXPECT_DOUBLE_EQ(leg.OrbitSize(0), 1);
    EXPECT_NEAR(leg.OrbitPeriod(12), 4, 1e-12);  // two days for a half turn
    EXPECT_EQ(leg.FindJDInList(9), 0);
    EXPECT_EQ(leg.FindJDInList(10.5), 0);
    EXPECT_EQ(leg.FindJDInList(11), 1);
    EXPECT_EQ(leg.FindJDInList(30), 2);
    EXPECT_THROW(SplineBodyMath({Vector3D::zero}, {}, {10}), std::invalid_argument);
    SplineBodyMath single({Vector3D(1, 0, 0)}, {Vector3D::zero}, {10});
    EXPECT_FALSE(std::isnan(single.OrbitPeriod(10)));
}

TEST(SplineBodyMathTest, StartAndFinishCorrectionsFadeIn) {
    LegScene scene(2451545);
    auto leg = scene.Wrap(std::make_shared<SplineBodyMath>(Bytes(Table())), scene.planet.get());
    const Vector3D plain = leg->GetPosition(2451545.5);
    // Real position = the parent's + the table's + (1, 0, 0) at the correction date.
    const double t = 2451545.5;
    const Vector3D parent = scene.planet->GetPosition(t);
    leg->StartCorrection(parent + leg->GetPosition(t) + Vector3D(1, 0, 0), t, 2);
    EXPECT_LT(Vector3D::Distance(leg->GetPosition(t), plain + Vector3D(1, 0, 0)), 1e-12);
    const double half = (leg->GetPosition(t + 1) - SplineBodyMath(Bytes(Table())).GetPosition(t + 1)).x;
    EXPECT_NEAR(half, 0.5, 1e-12);
    EXPECT_LT(Vector3D::Distance(leg->GetPosition(t + 2), SplineBodyMath(Bytes(Table())).GetPosition(t + 2)), 1e-12);
    // The finish correction mirrors it.
    const double f = 2451547.5;
    SplineBodyMath bare(Bytes(Table()));
    auto ending = scene.Wrap(std::make_shared<SplineBodyMath>(Bytes(Table())), scene.planet.get());
    ending->FinishCorrection(scene.planet->GetPosition(f) + bare.GetPosition(f) + Vector3D(0, -2, 0), f, 1);
    EXPECT_LT(Vector3D::Distance(ending->GetPosition(f), bare.GetPosition(f) + Vector3D(0, -2, 0)), 1e-12);
    EXPECT_NEAR((ending->GetPosition(f - 0.5) - bare.GetPosition(f - 0.5)).y, -1, 1e-12);
    EXPECT_LT(Vector3D::Distance(ending->GetPosition(f - 1), bare.GetPosition(f - 1)), 1e-12);
    EXPECT_LT(Vector3D::Distance(ending->GetPosition(f + 3), bare.GetPosition(f + 3) + Vector3D(0, -2, 0)), 1e-12);
    // A correction from another leg's absolute position; none is possible before the cache exists.
    auto from = scene.Circle(3, 5);
    auto joined = scene.Wrap(std::make_shared<SplineBodyMath>(Bytes(Table())), scene.planet.get());
    joined->StartCorrection(*from, t, 2);
    EXPECT_LT(Vector3D::Distance(joined->GetPosition(t) + parent, from->Cache()->GetRealPositionFromCache(t)), 1e-9);
    SplineBodyMath loose(Bytes(Table()));
    EXPECT_THROW(loose.StartCorrection(Vector3D::zero, t, 1), std::logic_error);
}

}  // namespace
}  // namespace Tarq::Astronomy
