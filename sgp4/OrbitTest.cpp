#include "sgp4/Orbit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <array>
#include <cmath>
#include <numbers>
#include <thread>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sgp4/testdata/VerificationSet.h"

// Counts the heap allocations of this thread, to show that propagation makes none. The
// replacement pair is malloc/free throughout, which GCC cannot see through its inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local long allocations = 0;
long AllocationCount() { return allocations; }
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Sgp4 {
namespace {

using Testing::LoadCases;
using Testing::TimeGrid;
using Testing::VerificationCase;

// The expected output of one case: rows of (minutes, x, y, z, vx, vy, vz).
struct ExpectedCase {
    int satelliteNumber = 0;
    std::vector<std::array<double, 7>> rows;
};

std::vector<ExpectedCase> LoadExpected() {
    std::ifstream in("testdata/tcppver.out");
    std::vector<ExpectedCase> expected;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("xx") != std::string::npos) {
            expected.push_back({std::stoi(line), {}});
            continue;
        }
        std::istringstream row(line);
        std::array<double, 7> values{};
        for (double& v : values) row >> v;
        if (row) expected.back().rows.push_back(values);
    }
    return expected;
}

// The reference output was made with the WGS-72 constants (from mu, not the older xke) in the
// improved operation mode ('i'): with them every row agrees to better than 1e-8 km, while WGS-72
// old constants differ by metres, WGS-84 by kilometres, and the historical mode ('a') moves the
// low-inclination deep-space cases by up to a kilometre (see HistoricalModeIsNotTheReferenceMode).
const EarthModel& ReferenceModel() { return EarthModel::Wgs72(); }
constexpr OperationMode ReferenceMode = OperationMode::Improved;

// How a case that stops before its stop time ends: the error at the first time the file leaves
// out. The satellite number and start time identify the case (20413 appears twice).
struct Ending {
    int satelliteNumber;
    double start;
    Error error;
};
constexpr Ending Endings[] = {
    {22312, 54.2028672, Error::MeanEccentricityOutOfRange},   // drag drives the eccentricity negative
    {28350, 0.0, Error::MeanEccentricityOutOfRange},
    {28872, 0.0, Error::Decayed},                             // sub-orbital, below the surface at 55 min
    {29141, 0.0, Error::Decayed},
    {33333, 0.0, Error::SemiLatusRectumNegative},
    {33334, 0.0, Error::PerturbedEccentricityOutOfRange},     // fails at the epoch itself
    {20413, 1844000.0, Error::Decayed},
};

const Ending* FindEnding(const VerificationCase& c) {
    for (const Ending& e : Endings) {
        if (e.satelliteNumber == c.tle.satelliteNumber && std::fabs(e.start - c.start) < 1e-6) return &e;
    }
    return nullptr;
}

TEST(OrbitVerification, EveryCaseAtEveryTimeMatchesTheReference) {
    const auto cases = LoadCases();
    const auto expected = LoadExpected();
    ASSERT_EQ(cases.size(), 33u);
    ASSERT_EQ(cases.size(), expected.size());
    std::size_t compared = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const VerificationCase& c = cases[i];
        const auto& rows = expected[i].rows;
        SCOPED_TRACE("satellite " + std::to_string(c.tle.satelliteNumber));
        ASSERT_EQ(c.tle.satelliteNumber, expected[i].satelliteNumber);
        const Orbit orbit(c.tle, ReferenceModel(), ReferenceMode);
        const auto grid = TimeGrid(c);
        ASSERT_LE(rows.size(), grid.size());
        ASSERT_FALSE(rows.empty());
        const Ending* ending = FindEnding(c);

        const PropagationResult atEpoch = orbit.Propagate(0.0);
        if (!atEpoch.ok()) {
            // The generator prints the epoch row even when propagation fails there, with the
            // previous case's last values still in its buffers.
            ASSERT_NE(ending, nullptr);
            EXPECT_EQ(atEpoch.error, ending->error);
            EXPECT_EQ(rows.size(), 1u);
            for (int j = 1; j < 7; ++j) EXPECT_EQ(rows[0][j], expected[i - 1].rows.back()[j]);
            continue;
        }
        for (std::size_t k = 0; k < rows.size(); ++k) {
            ASSERT_NEAR(rows[k][0], grid[k], 1e-6);
            const PropagationResult r = orbit.Propagate(grid[k]);
            ASSERT_TRUE(r.ok()) << "at " << grid[k] << " min: " << ErrorMessage(r.error);
            EXPECT_LT(r.position.Distance({rows[k][1], rows[k][2], rows[k][3]}), 1e-6) << "at " << grid[k] << " min";
            EXPECT_LT(r.velocity.Distance({rows[k][4], rows[k][5], rows[k][6]}), 1e-9) << "at " << grid[k] << " min";
            ++compared;
        }
        if (rows.size() < grid.size()) {
            ASSERT_NE(ending, nullptr) << "ends early at " << rows.back()[0];
            EXPECT_EQ(orbit.Propagate(grid[rows.size()]).error, ending->error) << "at " << grid[rows.size()];
        } else {
            EXPECT_EQ(ending, nullptr);
        }
    }
    EXPECT_EQ(compared, 666u);  // every row of the file but the stale one
}

TEST(OrbitVerification, HistoricalModeIsNotTheReferenceMode) {
    // The modes differ only for deep-space orbits: near-Earth cases agree to the last digit, the
    // low-inclination ones (Lyddane's periodics) do not.
    const auto cases = LoadCases();
    double nearEarth = 0.0, lowInclinationDeep = 0.0;
    for (const VerificationCase& c : cases) {
        const Orbit improved(c.tle, ReferenceModel(), OperationMode::Improved);
        const Orbit historical(c.tle, ReferenceModel(), OperationMode::Historical);
        const PropagationResult a = improved.Propagate(c.stop);
        const PropagationResult b = historical.Propagate(c.stop);
        if (!a.ok() || !b.ok()) continue;
        const double d = a.position.Distance(b.position);
        if (!improved.IsDeepSpace()) nearEarth = std::fmax(nearEarth, d);
        else if (improved.Inclination() < 0.2) lowInclinationDeep = std::fmax(lowInclinationDeep, d);
    }
    EXPECT_EQ(nearEarth, 0.0);
    EXPECT_GT(lowInclinationDeep, 0.01);
}

// The largest position deviation from the file over all rows that propagate.
double LargestDeviation(const EarthModel& model, OperationMode mode) {
    const auto cases = LoadCases();
    const auto expected = LoadExpected();
    double largest = 0.0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Orbit orbit(cases[i].tle, model, mode);
        for (const auto& row : expected[i].rows) {
            const PropagationResult r = orbit.Propagate(row[0]);
            if (r.ok()) largest = std::fmax(largest, r.position.Distance({row[1], row[2], row[3]}));
        }
    }
    return largest;
}

TEST(OrbitVerification, OtherModelsAndModeDoNotReproduceTheReference) {
    EXPECT_LT(LargestDeviation(ReferenceModel(), ReferenceMode), 1e-6);
    EXPECT_GT(LargestDeviation(EarthModel::Wgs72Old(), ReferenceMode), 1e-3);
    EXPECT_GT(LargestDeviation(EarthModel::Wgs84(), ReferenceMode), 1.0);
    EXPECT_GT(LargestDeviation(ReferenceModel(), OperationMode::Historical), 0.1);
}

Tle Iss() {
    return Tle::Parse("ISS (ZARYA)",
                      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927",
                      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
}

TEST(Orbit, MeanElementsAndEpoch) {
    const Orbit orbit(Iss());
    EXPECT_EQ(orbit.NoradNumber(), 25544);
    EXPECT_EQ(orbit.RevolutionNumber(), 56353);
    EXPECT_DOUBLE_EQ(orbit.Eccentricity(), 0.0006703);
    EXPECT_NEAR(orbit.Inclination(), 51.6416 * std::numbers::pi / 180.0, 1e-15);
    EXPECT_FALSE(orbit.IsDeepSpace());
    // 2008 day 264.51782528 = 20 September 12:25:40.104 UTC.
    EXPECT_NEAR(orbit.Epoch(), 2454729.5 + 0.51782528, 1e-9);
    const CalendarDate d = orbit.EpochDateTime().ToCalendar();
    EXPECT_EQ(d.year, 2008);
    EXPECT_EQ(d.month, 9);
    EXPECT_EQ(d.day, 20);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.minute, 25);
    EXPECT_NEAR(d.second, 40.104192, 1e-6);
    // The period and the axis come from the recovered mean motion: slightly longer than the
    // 1440 / 15.72125391 = 91.5955 min of the Kozai value, and tied by Kepler's third law.
    EXPECT_NEAR(orbit.PeriodMinutes(), 91.60, 0.01);
    EXPECT_GT(orbit.PeriodMinutes(), 1440.0 / 15.72125391);
    const double n = 2.0 * std::numbers::pi / (orbit.PeriodMinutes() * 60.0);
    EXPECT_NEAR(orbit.SemiMajorAxisKm(), std::cbrt(EarthModel::Wgs84().muKm3PerS2 / (n * n)), 1e-6);
    EXPECT_NEAR(orbit.SemiMajorAxisEarthRadii(), orbit.SemiMajorAxisKm() / 6378.137, 1e-12);
    // A circular orbit's radius stays within a few km of the mean axis.
    for (double t = 0.0; t < 100.0; t += 10.0) {
        EXPECT_NEAR(orbit.Position(t).Magnitude(), orbit.SemiMajorAxisKm(), 15.0) << t;
    }
}

TEST(Orbit, ThrowingFormsSeparateDecayFromOtherErrors) {
    const auto cases = LoadCases();
    for (const VerificationCase& c : cases) {
        if (c.tle.satelliteNumber == 28872) {
            const Orbit orbit(c.tle, ReferenceModel());
            EXPECT_NO_THROW(orbit.PositionEci(50.0));
            EXPECT_NEAR(orbit.PositionEci(50.0).julianDate, orbit.Epoch() + 50.0 / 1440.0, 1e-9);
            EXPECT_THROW(orbit.Position(55.0), DecayError);
        }
        if (c.tle.satelliteNumber == 33333) {
            const Orbit orbit(c.tle, ReferenceModel());
            try {
                orbit.Position(25.0);
                ADD_FAILURE() << "no error";
            } catch (const DecayError&) {
                ADD_FAILURE() << "not a decay";
            } catch (const PropagationError& e) {
                EXPECT_EQ(e.code(), Error::SemiLatusRectumNegative);
                EXPECT_NE(std::string(e.what()).find("semi-latus rectum"), std::string::npos);
            }
        }
    }
}

TEST(Orbit, ElementSetTheModelCannotTakeFailsEveryPropagation) {
    Tle tle = Iss();
    tle.meanMotion = 0.0;
    const Orbit still(tle);
    EXPECT_EQ(still.InitError(), Error::MeanMotionNotPositive);
    EXPECT_EQ(still.Propagate(0.0).error, Error::MeanMotionNotPositive);
    EXPECT_THROW(still.Position(10.0), PropagationError);
    tle = Iss();
    tle.eccentricity = 1.0;
    EXPECT_EQ(Orbit(tle).Propagate(0.0).error, Error::MeanEccentricityOutOfRange);
}

TEST(Orbit, TimeThatIsNotANumberIsAnErrorNotAHang) {
    const auto cases = LoadCases();
    for (const VerificationCase& c : cases) {
        const Orbit orbit(c.tle, ReferenceModel());
        for (double t : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
            const PropagationResult r = orbit.Propagate(t);
            if (orbit.InitError() == Error::None) {
                EXPECT_EQ(r.error, Error::TimeNotFinite) << c.tle.satelliteNumber;
            }
        }
    }
}

TEST(Orbit, PropagationDoesNotAllocate) {
    const auto cases = LoadCases();
    std::vector<Orbit> orbits;
    for (const VerificationCase& c : cases) orbits.emplace_back(c.tle, ReferenceModel());
    const long before = AllocationCount();
    double sum = 0.0;
    for (const Orbit& orbit : orbits) {
        for (double t = -1440.0; t <= 4320.0; t += 97.0) {
            const PropagationResult r = orbit.Propagate(t);
            sum += r.position.x;
        }
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_FALSE(sum == 0.0);
}

TEST(Orbit, ConcurrentPropagationOfOneOrbitMatchesSerial) {
    // A resonant deep-space orbit exercises the integrator, the only part that once kept state.
    const auto cases = LoadCases();
    const auto it = std::find_if(cases.begin(), cases.end(), [](const auto& c) { return c.tle.satelliteNumber == 8195; });
    ASSERT_NE(it, cases.end());
    const Orbit orbit(it->tle, ReferenceModel());
    std::vector<double> times;
    for (int k = 0; k < 400; ++k) times.push_back((k * 7919) % 5000 - 2000.0);
    std::vector<Vector> serial;
    for (double t : times) serial.push_back(orbit.Propagate(t).position);
    std::vector<std::vector<Vector>> parallel(4);
    std::vector<std::thread> threads;
    for (int w = 0; w < 4; ++w) {
        threads.emplace_back([&, w] {
            for (std::size_t k = 0; k < times.size(); ++k) {
                parallel[w].push_back(orbit.Propagate(times[(k + 97 * w) % times.size()]).position);
            }
        });
    }
    for (auto& t : threads) t.join();
    for (int w = 0; w < 4; ++w) {
        for (std::size_t k = 0; k < times.size(); ++k) EXPECT_EQ(parallel[w][k], serial[(k + 97 * w) % times.size()]);
    }
}

}  // namespace
}  // namespace Sgp4
