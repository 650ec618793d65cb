#include "sgp4/OrbitBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "sgp4/testdata/VerificationSet.h"

namespace Sgp4 {
namespace {

// Agreement with the scalar path: far below the model's own precision, above the last bits that
// a different sine and cosine leave.
constexpr double ToleranceKm = 1e-9;

// The packaged catalogue of visible satellites (three-line element sets).
std::vector<Orbit> CatalogueOrbits(const EarthModel& model) {
    std::ifstream in(std::string(ZANDREL_SOURCE_DIR_DEFAULT) + "/data/tle/visual-2026-11-28.txt");
    std::vector<Orbit> orbits;
    std::string name, line1, line2;
    while (std::getline(in, name) && std::getline(in, line1) && std::getline(in, line2)) {
        const TleResult r = Tle::TryParse(name, line1, line2);
        if (r) orbits.emplace_back(r.value(), model);
    }
    return orbits;
}

// Every entry of the batch against Orbit::Propagate at the same instant.
void ExpectSameAsScalar(const OrbitBatch& batch, double julianDate, const std::string& where) {
    const BatchPositions got = batch.Propagate(julianDate);
    ASSERT_EQ(got.size(), batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const Orbit& o = batch[i];
        const PropagationResult want = o.Propagate(o.MinutesPastEpoch(julianDate));
        ASSERT_EQ(got.error[i], want.error) << where << " #" << o.NoradNumber();
        if (want.error != Error::None && want.error != Error::Decayed) continue;
        ASSERT_LE(got.Position(i).Distance(want.position), ToleranceKm) << where << " #" << o.NoradNumber();
        ASSERT_LE(got.Velocity(i).Distance(want.velocity), ToleranceKm) << where << " #" << o.NoradNumber();
    }
}

TEST(OrbitBatch, CatalogueAgreesWithTheScalarPathFromDaysBeforeToMonthsAfter) {
    const std::vector<Orbit> orbits = CatalogueOrbits(EarthModel::Wgs84());
    ASSERT_GT(orbits.size(), 140u);
    const OrbitBatch batch(orbits);
    ASSERT_EQ(batch.size(), orbits.size());
    // The near-Earth orbits, most of the catalogue, take the vector path.
    EXPECT_GT(batch.VectorLanes(), orbits.size() * 3 / 4);
    const double epoch = orbits.front().Epoch();
    for (double days : {-3.0, -0.25, 0.0, 0.013, 0.5, 1.0, 7.3, 30.0, 200.0}) {
        ExpectSameAsScalar(batch, epoch + days, "day " + std::to_string(days));
    }
}

TEST(OrbitBatch, VerificationSetAgreesWithTheScalarPathAtEveryCheckedTime) {
    const std::vector<Testing::VerificationCase> cases = Testing::LoadCases();
    ASSERT_EQ(cases.size(), 33u);
    std::vector<Orbit> orbits;
    for (const Testing::VerificationCase& c : cases) orbits.emplace_back(c.tle, EarthModel::Wgs72());
    const OrbitBatch batch(orbits);
    EXPECT_GT(batch.VectorLanes(), 5u);
    // Each case's own times, at which its errors and decays appear, with the whole set; the
    // times of years past the epoch (a deep-space case, on the scalar path) are left out, where
    // the resonant orbits of the set would integrate for thousands of steps.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        for (double t : Testing::TimeGrid(cases[k])) {
            if (std::fabs(t) > 1e5) continue;
            ExpectSameAsScalar(batch, orbits[k].JulianDate(t), std::to_string(cases[k].tle.satelliteNumber) + " at " +
                                                                   std::to_string(t) + " min");
        }
    }
}

TEST(OrbitBatch, MixedModelsBadElementsAndTimesThatAreNotNumbers) {
    std::vector<Orbit> orbits = CatalogueOrbits(EarthModel::Wgs84());
    ASSERT_GT(orbits.size(), 10u);
    const std::vector<Orbit> wgs72 = CatalogueOrbits(EarthModel::Wgs72());
    orbits.insert(orbits.begin() + 3, wgs72.begin(), wgs72.begin() + 5);
    Tle still = orbits[0].Elements();
    still.meanMotion = 0.0;
    orbits.insert(orbits.begin() + 1, Orbit(still));
    Tle open = orbits[0].Elements();
    open.eccentricity = 1.0;
    orbits.push_back(Orbit(open));
    std::vector<const Orbit*> pointers;
    for (const Orbit& o : orbits) pointers.push_back(&o);
    const OrbitBatch batch{std::span<const Orbit* const>(pointers)};
    ASSERT_EQ(batch.size(), orbits.size());
    EXPECT_EQ(batch[1].NoradNumber(), orbits[1].NoradNumber());
    ExpectSameAsScalar(batch, orbits[0].Epoch() + 2.0, "mixed");

    BatchPositions out;
    for (double jd : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        batch.Propagate(jd, out);
        ASSERT_EQ(out.size(), batch.size());
        EXPECT_EQ(out.error[1], Error::MeanMotionNotPositive);
        EXPECT_EQ(out.error.back(), Error::MeanEccentricityOutOfRange);
        EXPECT_EQ(out.error[0], Error::TimeNotFinite);
        EXPECT_EQ(out.error[5], Error::TimeNotFinite);
    }
    // Decades away the angles leave the vector path's range: the scalar path answers, alike.
    ExpectSameAsScalar(batch, orbits[0].Epoch() + 36500.0, "a century on");
    const OrbitBatch empty;
    EXPECT_EQ(empty.Propagate(2460000.5).size(), 0u);
}

}  // namespace
}  // namespace Sgp4
