#include "ephemeris/theories/LunarElp82Orbit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>

#include "ephemeris/testdata/LibnovaMoon.h"

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;
using Testing::LibnovaMoon;

// libnova's ELP 2000-82B gives the geocentric position in the J2000 ecliptic, km.
Vector3D Libnova(double jd) { return LibnovaMoon(jd); }

TEST(LunarElp82OrbitTest, AgreesWithLibnovaFrom1900To2100) {
    // Measured: below 1 m at every date.
    const double dates[] = {2415020.5,  2418000.25, 2422500.8,  2429000.1, 2433282.5, 2440000.0,
                            2444238.75, 2451545.0,  2455197.6,  2460000.7, 2466000.3, 2473000.9,
                            2480000.45, 2484000.0,  2488069.5};
    for (double jd : dates) {
        LunarElp82Orbit moon;
        Vector3D p = moon.positionAtTime(jd);
        Vector3D expected = Libnova(jd);
        EXPECT_LT(Vector3D::Distance(p, expected), 1.0) << "JD " << jd;
        EXPECT_GT(p.magnitude(), 356000);
        EXPECT_LT(p.magnitude(), 407000);
    }
}

TEST(LunarElp82OrbitTest, SteadyClockStaysNearTheSeries) {
    // Between grid hours the position is interpolated: a few km off the series at most.
    LunarElp82Orbit moon;
    for (double jd = 2458849.5; jd < 2458849.5 + 0.5; jd += 1.0 / 144)
        EXPECT_LT(Vector3D::Distance(moon.positionAtTime(jd), Libnova(jd)), 10.0) << "JD " << jd;
}

TEST(LunarElp82OrbitTest, AtJ2000TheEclipticOfDateIsTheJ2000Ecliptic) {
    double elem[3];
    LunarElp82Orbit::GetElp82bSphericalCoor(0, elem);
    double r = elem[2] * 149597870.7;
    LunarElp82Orbit moon;
    Vector3D p = moon.positionAtTime(2451545.0);
    EXPECT_NEAR(p.x, r * std::cos(elem[1]) * std::cos(elem[0]), 1e-6);
    EXPECT_NEAR(p.y, r * std::sin(elem[1]), 1e-6);
    EXPECT_NEAR(p.z, -r * std::cos(elem[1]) * std::sin(elem[0]), 1e-6);
    // A century later precession has turned the frame: the two differ by tens of km.
    LunarElp82Orbit later;
    LunarElp82Orbit::GetElp82bSphericalCoor(1, elem);
    r = elem[2] * 149597870.7;
    Vector3D q = later.positionAtTime(2451545.0 + 36525);
    Vector3D ofDate(r * std::cos(elem[1]) * std::cos(elem[0]), r * std::sin(elem[1]),
                    -r * std::cos(elem[1]) * std::sin(elem[0]));
    EXPECT_GT(Vector3D::Distance(q, ofDate), 10.0);
    EXPECT_NEAR(q.magnitude(), r, 1e-6);
}

TEST(LunarElp82OrbitTest, PeriodAndBoundingRadius) {
    LunarElp82Orbit moon;
    EXPECT_EQ(moon.getPeriod(), 27.321661);
    EXPECT_EQ(moon.getBoundingRadius(), 486604.8);
}

// The interpolating cache over a function that counts its calls.
struct Grid {
    int calls = 0;
    double t0 = -1e100, t1 = -1e100, t2 = -1e100;
    double e0[2] = {0, 0}, e1[2] = {0, 0}, e2[2] = {0, 0};
    static std::array<double, 2> F(double t) { return {t * t * 1e10, 3 * t + 1}; }
    std::array<double, 2> At(double t) {
        std::array<double, 2> out;
        LunarElp82Orbit::CalcInterpolatedElements(
            t, out.data(), 2,
            [this](double x, double* e) {
                ++calls;
                auto v = F(x);
                e[0] = v[0];
                e[1] = v[1];
            },
            t0, e0, t1, e1, t2, e2);
        return out;
    }
};

constexpr double h = LunarElp82Orbit::delta_t;

TEST(LunarElp82OrbitTest, FirstCallIsTheExactValue) {
    Grid g;
    auto v = g.At(0.123);
    EXPECT_EQ(g.calls, 1);
    EXPECT_EQ(v[0], Grid::F(0.123)[0]);
    EXPECT_EQ(g.t1, 0.123);
}

TEST(LunarElp82OrbitTest, GridPointsOneHourApartAreTheSeriesValues) {
    Grid g;
    double t = 0.2;
    g.At(t);
    auto v = g.At(t + h);
    EXPECT_EQ(g.calls, 2);
    EXPECT_NEAR(v[0], Grid::F(t + h)[0], 1e-9 * Grid::F(t + h)[0]);
    auto w = g.At(t + 2 * h);  // shifts the grid forward one step
    EXPECT_EQ(g.calls, 3);
    EXPECT_NEAR(w[0], Grid::F(t + 2 * h)[0], 1e-9 * Grid::F(t + 2 * h)[0]);
}

TEST(LunarElp82OrbitTest, HalfHourIsTheMeanOfTheNeighbours) {
    Grid g;
    double t = -0.4;
    g.At(t);
    auto v = g.At(t + h / 2);
    double mean = (Grid::F(t)[0] + Grid::F(t + h)[0]) / 2;
    EXPECT_NEAR(v[0], mean, 1e-9 * std::fabs(mean));
    EXPECT_NE(v[0], Grid::F(t + h / 2)[0]);
    // Backwards: the step before the anchor is filled.
    auto b = g.At(t - h / 2);
    double meanBack = (Grid::F(t - h)[0] + Grid::F(t)[0]) / 2;
    EXPECT_NEAR(b[0], meanBack, 1e-9 * std::fabs(meanBack));
    EXPECT_EQ(g.calls, 3);
    // Within the filled steps nothing more is evaluated.
    g.At(t + h / 4);
    g.At(t - h / 4);
    EXPECT_EQ(g.calls, 3);
}

TEST(LunarElp82OrbitTest, SteppingBackShiftsTheGrid) {
    Grid g;
    double t = 0.5;
    g.At(t);
    auto v = g.At(t - 1.5 * h);
    EXPECT_EQ(g.calls, 3);  // t - h, then the new t - 2h
    EXPECT_NEAR(g.t1, t - h, 1e-15);
    double mean = (Grid::F(t - 2 * h)[0] + Grid::F(t - h)[0]) / 2;
    EXPECT_NEAR(v[0], mean, 1e-9 * mean);
}

TEST(LunarElp82OrbitTest, JumpOfMoreThanTwoHoursRestartsTheGrid) {
    for (double jump : {2.5 * h, -2.5 * h, 100 * h}) {
        Grid g;
        g.At(0.3);
        g.At(0.3 + h / 2);
        int before = g.calls;
        auto v = g.At(0.3 + jump);
        EXPECT_EQ(g.calls, before + 1);
        EXPECT_EQ(v[0], Grid::F(0.3 + jump)[0]);
        EXPECT_EQ(g.t1, 0.3 + jump);
        EXPECT_LT(g.t0, -1e99);
        EXPECT_LT(g.t2, -1e99);
    }
}

// The walk of the stored stream: the shape of the series' tree.
TEST(LunarElp82OrbitTest, StreamHasTheSeriesShape) {
    const unsigned char* s = LunarElp82Orbit::elp82b_instructions;
    const size_t size = sizeof(LunarElp82Orbit::elp82b_instructions);
    int pushes = 0, pops = 0, depth = 0, maxDepth = 0;
    std::array<int, 9> perAccumulator{};
    size_t i = 0;
    int maxIndex = 0;
    while (i < size && s[i] != 0xFF) {
        if (s[i] == 0xFE) {
            ++pops;
            --depth;
            ++i;
            continue;
        }
        int index = ((s[i] & 0x0F) << 8) | s[i + 1];
        maxIndex = std::max(maxIndex, index);
        int terms = s[i] >> 4;
        i += 2;
        ++pushes;
        maxDepth = std::max(maxDepth, ++depth);
        for (int k = 0; k < terms; ++k) ++perAccumulator.at(s[i++]);
    }
    EXPECT_EQ(i, size - 1);  // the end byte is the last byte
    EXPECT_EQ(pushes, 29143);
    EXPECT_EQ(pops, 29143);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(maxDepth, 7);
    EXPECT_LT(maxIndex, LunarElp82Orbit::CosSinCount / 2);
    EXPECT_EQ(perAccumulator, (std::array<int, 9>{15772, 6548, 7618, 4607, 1025, 1881, 28, 13, 19}));
    EXPECT_EQ(sizeof(LunarElp82Orbit::elp82b_coefficients) / sizeof(double), 2u * 37511u);
}

TEST(LunarElp82OrbitTest, MultiplesOfTheArgumentsAreTheirAngles) {
    const int maxFactors[2] = {10, 3};
    const double lambda[2] = {0.7, -2.1};
    double cosSin[4 * 13];
    LunarElp82Orbit::PrepareElp82bLambdaArray(2, maxFactors, lambda, cosSin);
    for (int m = 1; m <= 10; ++m) {
        EXPECT_NEAR(cosSin[4 * (m - 1)], std::cos(m * 0.7), 1e-14);
        EXPECT_NEAR(cosSin[4 * (m - 1) + 1], std::sin(m * 0.7), 1e-14);
        EXPECT_NEAR(cosSin[4 * (m - 1) + 3], -std::sin(m * 0.7), 1e-14);
    }
    EXPECT_NEAR(cosSin[4 * 12 + 1], std::sin(3 * -2.1), 1e-14);
}

// The truncated series against the full one: every coordinate within the truncation's bound at
// dates across the span, the bound within the precision asked, and the terms really fewer.
TEST(LunarElp82OrbitTest, TruncatedSeriesStaysWithinItsBoundOfTheFullSeries) {
    constexpr double kArcsec = 4.84813681109536e-6;
    struct Case {
        double precision;  // arcseconds
        int atMostTerms;   // measured counts, with room
    };
    const Case cases[] = {{0.01, 36000}, {0.5, 8500}, {5.0, 900}};
    int previousTerms = 37511;
    for (const Case& c : cases) {
        const auto& truncation = LunarElp82Orbit::Truncated(c.precision);
        SCOPED_TRACE(c.precision);
        EXPECT_LE(truncation.terms, c.atMostTerms);
        EXPECT_LT(truncation.terms, previousTerms);
        previousTerms = truncation.terms;
        EXPECT_LE(truncation.bound[0], c.precision);
        EXPECT_LE(truncation.bound[1], c.precision);
        EXPECT_LE(truncation.bound[2], c.precision * kArcsec * LunarElp82Orbit::MeanDistance);
        // The distance compared in the series' own km (before its scale to the astronomical unit).
        double worst[3] = {0, 0, 0};
        for (double t = -LunarElp82Orbit::Span; t <= LunarElp82Orbit::Span; t += 0.00731) {
            double full[3], cut[3];
            LunarElp82Orbit::GetElp82bSphericalCoor(t, full);
            LunarElp82Orbit::GetElp82bSphericalCoor(t, cut, truncation);
            const double error[3] = {std::fabs(cut[0] - full[0]) / kArcsec, std::fabs(cut[1] - full[1]) / kArcsec,
                                     std::fabs(cut[2] - full[2]) / LunarElp82Orbit::a0_div_ath_times_au};
            for (int i = 0; i < 3; ++i) {
                EXPECT_LE(error[i], truncation.bound[i] * (1 + 1e-9) + 1e-9) << "t " << t << " coordinate " << i;
                worst[i] = std::max(worst[i], error[i]);
            }
        }
        // The dropped terms do move the result: the truncation is not the full series.
        EXPECT_GT(worst[0], 0.02 * truncation.bound[0]);
    }
}

TEST(LunarElp82OrbitTest, TruncatedSeriesIsTheFullOneBeyondItsSpanAndRefusesNoPrecision) {
    const auto& truncation = LunarElp82Orbit::Truncated(1.0);
    for (double t : {-LunarElp82Orbit::Span - 0.01, LunarElp82Orbit::Span + 1.5}) {
        double full[3], cut[3];
        LunarElp82Orbit::GetElp82bSphericalCoor(t, full);
        LunarElp82Orbit::GetElp82bSphericalCoor(t, cut, truncation);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(cut[i], full[i]) << t;
    }
    EXPECT_THROW(LunarElp82Orbit::Truncate(0), std::invalid_argument);
    EXPECT_THROW(LunarElp82Orbit::Truncate(-1), std::invalid_argument);
    EXPECT_EQ(&LunarElp82Orbit::Truncated(1.0), &truncation);
}

// An orbit asked for a precision fills its grid from the truncated series; asked for the full
// series again it gives exactly what an orbit that never changed gives.
TEST(LunarElp82OrbitTest, OrbitAtAPrecisionStaysNearTheFullOrbitAndReturnsToIt) {
    const double precision = 0.5;
    const auto& truncation = LunarElp82Orbit::Truncated(precision);
    // Longitude and latitude errors as lengths at the farthest distance, plus the distance's own
    // (each at most its bound, so the position at most their sum; the interpolation between grid
    // nodes never exceeds the nodes' errors).
    const double km = (truncation.bound[0] + truncation.bound[1]) * 4.84813681109536e-6 * 407000 +
                      truncation.bound[2] * 1.000001;
    LunarElp82Orbit full, cut;
    cut.SetPrecision(precision);
    EXPECT_EQ(cut.Precision(), precision);
    for (double jd = 2460000.5; jd < 2460003.5; jd += 0.0137) {
        const double d = Vector3D::Distance(cut.positionAtTime(jd), full.positionAtTime(jd));
        EXPECT_LE(d, km + 1e-6) << "JD " << jd;
    }
    EXPECT_GT(Vector3D::Distance(cut.positionAtTime(2460004.0), full.positionAtTime(2460004.0)), 0);
    cut.SetPrecision(0);
    EXPECT_EQ(cut.Precision(), 0);
    LunarElp82Orbit fresh;
    for (double jd : {2460010.25, 2460010.27, 2460010.31}) {
        const Vector3D a = cut.positionAtTime(jd), b = fresh.positionAtTime(jd);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
