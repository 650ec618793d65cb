/*
 * Checks the series at three levels: the table contents, the sums built from them, and the orbits
 * the factory returns. A shared list of bodies ties each theory to its tables, its name in the
 * published check file and its accepted errors. The file comparison calls SumPolynomial directly,
 * so it tests the coordinates before any change of axes or units; the tests at J2000 and at the
 * ends of the series range go through the factory and its MixedOrbit wrapper. The check file has
 * to be reachable on disk, while the other tests need no external data.
 */
#include "ephemeris/theories/VSOP87Orbits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/theories/MixedOrbit.h"
#include "ephemeris/theories/VSOP87Orbit.h"
#include "ephemeris/theories/VSOP87OrbitRect.h"
#include "ephemeris/theories/VSOP87OrbitsTables.h"

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;

// Written out again instead of using KilometersPerAU, so a change to that constant makes the
// position tests fail.
constexpr double kAU = 149597870.7;
constexpr double kJ2000 = 2451545.0;

struct Body {
    const char* checkName;  // as in vsop87.chk
    const char* theory;
    std::span<const VSOPSeries> a, b, c;
    // Largest difference of the truncated series from the full ones over the ten published check
    // dates (1100-2000), measured, with some margin: L and B in radians, R in AU (X, Y, Z for the Sun).
    double boundA, boundB, boundC;
    // The total over all powers of t in the three lists, one cosine for each term. It must be
    // updated whenever a table gains or loses a term.
    int cosines;  // terms evaluated for one position
};

// The list is built on first use and then shared by the tests that loop over the bodies.
const std::vector<Body>& Bodies() {
    static const std::vector<Body> bodies = {
        {"MERCURY", "vsop87-mercury", VSOP87OrbitsMercury::mercury_L(), VSOP87OrbitsMercury::mercury_B(),
         VSOP87OrbitsMercury::mercury_R(), 3.0e-6, 2.5e-6, 4.5e-7, 275},  // measured 2.31e-6 2.11e-6 3.71e-7
        {"VENUS", "vsop87-venus", VSOP87OrbitsVenus::venus_L(), VSOP87OrbitsVenus::venus_B(),
         VSOP87OrbitsVenus::venus_R(), 2.5e-6, 1.6e-6, 4.5e-7, 143},  // 1.85e-6 1.30e-6 3.58e-7
        {"EARTH", "vsop87-earth", VSOP87OrbitsEarth::earth_L(), VSOP87OrbitsEarth::earth_B(),
         VSOP87OrbitsEarth::earth_R(), 1.6e-6, 3.0e-6, 4.0e-7, 237},  // 1.23e-6 2.44e-6 3.15e-7
        {"MARS", "vsop87-mars", VSOP87OrbitsMars::mars_L(), VSOP87OrbitsMars::mars_B(), VSOP87OrbitsMars::mars_R(),
         2.2e-6, 2.7e-6, 6.0e-7, 908},  // 1.70e-6 2.16e-6 4.62e-7
        {"JUPITER", "vsop87-jupiter", VSOP87OrbitsJupiter::jupiter_L(), VSOP87OrbitsJupiter::jupiter_B(),
         VSOP87OrbitsJupiter::jupiter_R(), 2.8e-6, 1.4e-6, 5.5e-7, 1408},  // 2.24e-6 1.10e-6 4.18e-7
        {"SATURN", "vsop87-saturn", VSOP87OrbitsSaturn::saturn_L(), VSOP87OrbitsSaturn::saturn_B(),
         VSOP87OrbitsSaturn::saturn_R(), 2.2e-6, 2.6e-6, 4.5e-7, 2902},  // 1.76e-6 2.09e-6 3.51e-7
        {"URANUS", "vsop87-uranus", VSOP87OrbitsUranus::uranus_L(), VSOP87OrbitsUranus::uranus_B(),
         VSOP87OrbitsUranus::uranus_R(), 3.2e-6, 2.7e-6, 1e-10, 2875},  // 2.53e-6 2.13e-6 3.5e-11
        {"NEPTUNE", "vsop87-neptune", VSOP87OrbitsNeptune::neptune_L(), VSOP87OrbitsNeptune::neptune_B(),
         VSOP87OrbitsNeptune::neptune_R(), 1.3e-6, 2.1e-6, 1e-10, 1095},  // 9.73e-7 1.66e-6 5.0e-11
        {"SUN", "vsop87-sun", VSOP87OrbitsSun::sun_X(), VSOP87OrbitsSun::sun_Y(), VSOP87OrbitsSun::sun_Z(), 3.5e-7,
         3.5e-7, 3.6e-7, 366},  // 2.73e-7 2.73e-7 2.89e-7 AU
    };
    return bodies;
}

// Without ZANDREL_SOURCE_DIR the path starts at the parent of the working directory, so the test
// then depends on where it is run.
std::string ChkPath() {
    const char* root = std::getenv("ZANDREL_SOURCE_DIR");
    return std::string(root ? root : "..") + "/data/vsop87/vsop87.chk";
}

// The published values of the full series: variant B for the planets, E for the Sun.
TEST(VSOP87OrbitsTest, TruncatedSeriesAgreeWithThePublishedFullSeries) {
    std::ifstream in(ChkPath());
    // Stops the test when the file cannot be opened and prints the path that was tried.
    ASSERT_TRUE(in) << ChkPath();
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        std::istringstream header(line);
        std::string version, name, jdText;
        header >> version >> name >> jdText;
        // Everything but the header lines of the two wanted variants is skipped, including the
        // data lines of other variants.
        if (version != "VSOP87B" && version != "VSOP87E") continue;
        // The coordinates stand on the line after the header. Reading it here also makes the outer
        // loop go on behind it.
        std::getline(in, line);
        for (const Body& body : Bodies()) {
            // The two comparisons must agree: the Sun is taken from VSOP87E and planets from
            // VSOP87B. A VSOP87E block for EARTH gives true against false and is skipped, which
            // keeps barycentric values away from the heliocentric series.
            if (name != body.checkName || (version == "VSOP87E") != (name == "SUN")) continue;
            std::istringstream values(line);
            std::string w[9];
            for (auto& s : w) values >> s;
            // The three coordinates are every third word, starting with the second; the words
            // between them are read just to get past them.
            double reference[3] = {std::stod(w[1]), std::stod(w[4]), std::stod(w[7])};
            // The date word has two characters in front of its number, which std::stod could not
            // parse. The result is in Julian millennia, about -0.9 for the year 1100.
            double t = (std::stod(jdText.substr(2)) - kJ2000) / 365250.0;
            double got[3] = {VSOP87Orbits::SumPolynomial(body.a, t), VSOP87Orbits::SumPolynomial(body.b, t),
                             VSOP87Orbits::SumPolynomial(body.c, t)};
            double bound[3] = {body.boundA, body.boundB, body.boundC};
            for (int k = 0; k < 3; ++k) {
                double d = got[k] - reference[k];
                // The summed longitude can differ from the published one by whole turns, so the
                // difference is brought into -pi ... pi. The other coordinates, and the Sun's X,
                // are compared as they are.
                if (k == 0 && version == "VSOP87B") d = std::remainder(d, 2 * std::numbers::pi);
                EXPECT_LE(std::fabs(d), bound[k]) << name << " " << jdText << " coordinate " << k;
            }
            ++checked;
        }
    }
    // Without this count a file with no matching headers would pass, since no comparison would
    // have run.
    EXPECT_EQ(checked, 90);  // ten dates for each of the nine bodies were found
}

// At t = 0 the higher powers vanish, so the first three checks see just the t^0 series. The second
// half repeats the position through the factory, which adds the conversion to kilometres and the
// axis layout.
TEST(VSOP87OrbitsTest, EarthAtJ2000) {
    double L = VSOP87Orbits::SumPolynomial(VSOP87OrbitsEarth::earth_L(), 0);
    double B = VSOP87Orbits::SumPolynomial(VSOP87OrbitsEarth::earth_B(), 0);
    double R = VSOP87Orbits::SumPolynomial(VSOP87OrbitsEarth::earth_R(), 0);
    EXPECT_NEAR(L, 1.7519229584, 5e-11);
    EXPECT_NEAR(B, -2.7916e-06, 5e-11);
    EXPECT_NEAR(R, 0.9833278112, 5e-11);

    auto earth = VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    ASSERT_TRUE(earth);
    Vector3D p = earth->positionAtTime(kJ2000);
    // The references are rounded to ten decimals. Half a unit there, 5e-11 AU or 5e-11 rad at this
    // distance, is about 0.0075 km, well within the 0.05 km allowed below.
    double r = 0.9833278112 * kAU;
    double lon = 1.7519229584, lat = -2.7916e-06;
    // x to the equinox, y to the ecliptic pole, z the negated ecliptic Y.
    EXPECT_NEAR(p.x, r * std::cos(lat) * std::cos(lon), 0.05);
    EXPECT_NEAR(p.y, r * std::sin(lat), 0.05);
    EXPECT_NEAR(p.z, -r * std::cos(lat) * std::sin(lon), 0.05);
}

TEST(VSOP87OrbitsTest, SunBarycentricPositionAtJ2000) {
    auto sun = VSOP87Orbits::CreateVSOP87Orbit("vsop87-sun");
    ASSERT_TRUE(sun);
    Vector3D p = sun->positionAtTime(kJ2000);
    EXPECT_NEAR(p.x, -0.0071415077 * kAU, 0.05);
    EXPECT_NEAR(p.y, 0.0002063146 * kAU, 0.05);
    EXPECT_NEAR(p.z, 0.0027884428 * kAU, 0.05);
}

// Counts whole triples just as SumSeries does, so a term lost from or added to a table shows up
// even if its amplitude is too small to break the accuracy bounds.
TEST(VSOP87OrbitsTest, EachBodyEvaluatesItsNumberOfTerms) {
    for (const Body& body : Bodies()) {
        size_t n = 0;
        for (auto list : {body.a, body.b, body.c})
            for (const VSOPSeries& s : list) n += s.terms.size() / 3;
        EXPECT_EQ(n, static_cast<size_t>(body.cosines)) << body.theory;
    }
}

TEST(VSOP87OrbitsTest, TablesHoldTheLeadingPublishedTerms) {
    struct Row {
        const char* what;
        // Refers to the table entry itself, so the values checked are the ones the orbits use.
        const VSOPSeries& series;
        size_t index;  // SIZE_MAX: the smallest amplitude kept
        double a, b, c;
    };
    // Cannot be a real index, so it serves as the mark for a search by amplitude.
    const auto last = SIZE_MAX;
    Row rows[] = {
        {"earth L0", VSOP87OrbitsEarth::earth_L()[0], 0, 1.75347045673, 0, 0},
        {"earth L1", VSOP87OrbitsEarth::earth_L()[1], 0, 6283.07584999, 0, 0},
        {"earth B0", VSOP87OrbitsEarth::earth_B()[0], 0, 2.7962e-06, 3.19870156017, 84334.6615813},
        {"earth R0", VSOP87OrbitsEarth::earth_R()[0], 0, 1.00013988784, 0, 0},
        {"uranus R0", VSOP87OrbitsUranus::uranus_R()[0], 0, 19.2126484721, 0, 0},
        {"neptune R0", VSOP87OrbitsNeptune::neptune_R()[0], 0, 30.0701320583, 0, 0},
        {"sun X0", VSOP87OrbitsSun::sun_X()[0], 0, 0.00495672739, 3.74107356792, 529.690965095},
        {"sun Z0", VSOP87OrbitsSun::sun_Z()[0], 0, 0.00011810648, 0.46078690233, 213.299095438},
        {"earth L0 smallest", VSOP87OrbitsEarth::earth_L()[0], last, 3.3296e-07, NAN, NAN},
        {"earth R0 smallest", VSOP87OrbitsEarth::earth_R()[0], last, 6.118e-08, NAN, NAN},
        {"uranus R0 smallest", VSOP87OrbitsUranus::uranus_R()[0], last, 1.369e-08, NAN, NAN},
        {"saturn R0 smallest", VSOP87OrbitsSaturn::saturn_R()[0], last, 1.825e-08, NAN, NAN},
    };
    for (const Row& row : rows) {
        size_t i = row.index;
        if (i == last) {
            // Searches the whole series instead of taking its last term, so the check does not
            // rely on the terms being sorted. Amplitudes are compared without sign, and the first
            // of equal ones wins.
            i = 0;
            for (size_t k = 0; k < row.series.terms.size() / 3; ++k)
                if (std::fabs(row.series.terms[3 * k]) < std::fabs(row.series.terms[3 * i])) i = k;
        }
        const double* t = row.series.terms.data() + 3 * i;
        // The reference values are rounded to ten or eleven significant digits.
        EXPECT_NEAR(t[0], row.a, 1e-10 * std::max(1.0, std::fabs(row.a))) << row.what;
        // NAN in a row means that the phase is not checked; comparing with it would fail, because
        // no difference from NAN is within a tolerance.
        if (!std::isnan(row.b)) {
            EXPECT_NEAR(t[1], row.b, 1e-10) << row.what;
        }
        if (!std::isnan(row.c)) {
            EXPECT_NEAR(t[2], row.c, 1e-6) << row.what;
        }
    }
    // Placeholders keep their place: Mercury's L5 adds nothing, Earth's B list ends at B2.
    ASSERT_EQ(VSOP87OrbitsMercury::mercury_L().size(), 6u);
    // One term of three numbers is kept here, so the list still reaches t^5 although the sum is
    // zero.
    EXPECT_EQ(VSOP87OrbitsMercury::mercury_L()[5].terms.size(), 3u);
    EXPECT_EQ(VSOP87Orbits::SumSeries(VSOP87OrbitsMercury::mercury_L()[5], 0.3), 0);
    // Powers missing at the end of a list need no entry, as the loop in SumPolynomial simply ends
    // earlier.
    EXPECT_EQ(VSOP87OrbitsEarth::earth_B().size(), 3u);
}

TEST(VSOP87OrbitsTest, SumSeriesIgnoresAnIncompleteTerm) {
    // Two whole terms, (2, 0, 1) and (3, pi, 0), followed by two numbers of an unfinished third.
    const double terms[] = {2, 0, 1, 3, std::numbers::pi, 0, 5, 1};
    // At t = 0 the sum is 2 cos 0 + 3 cos pi = -1. Taking all 8 numbers must give the same, and 2
    // numbers hold no term at all.
    EXPECT_DOUBLE_EQ(VSOP87Orbits::SumSeries({std::span(terms, 6)}, 0), -1.0);
    EXPECT_DOUBLE_EQ(VSOP87Orbits::SumSeries({std::span(terms, 8)}, 0), -1.0);
    EXPECT_EQ(VSOP87Orbits::SumSeries({std::span(terms, 2)}, 0), 0);
    // The same single term serves as the t^0 and the t^1 series, so at t = 0.5 the sum is 1 + 0.5
    // times the term.
    const VSOPSeries list[] = {{std::span(terms, 3)}, {std::span(terms, 3)}};
    // 2 cos(t) + 2 cos(t) t
    EXPECT_DOUBLE_EQ(VSOP87Orbits::SumPolynomial(list, 0.5), 2 * std::cos(0.5) * 1.5);
}

TEST(VSOP87OrbitsTest, FactoryKnowsExactlyItsNames) {
    struct Case {
        const char* name;
        double period, boundingRadius;
    } cases[] = {{"vsop87-mercury", 87.9522, 6e7},     {"vsop87-venus", 224.7018, 1e8},
                 {"vsop87-earth", 365.25, 1.6e8},       {"vsop87-mars", 686.998725, 2.4e8},
                 {"vsop87-jupiter", 4331.865, 8e8},     {"vsop87-saturn", 10759.424925, 1.5e9},
                 {"vsop87-uranus", 30686.076975, 3e9},  {"vsop87-neptune", 60190.64325, 4.7e9},
                 {"vsop87-sun", 0, 2e6}};
    for (const Case& c : cases) {
        auto orbit = VSOP87Orbits::CreateVSOP87Orbit(c.name);
        ASSERT_TRUE(orbit) << c.name;
        EXPECT_NEAR(orbit->getPeriod(), c.period, 1e-9) << c.name;
        // The factory returns a plain Orbit, so the cast both proves the wrapping and gives access
        // to the series inside.
        auto* mixed = dynamic_cast<MixedOrbit*>(orbit.get());
        ASSERT_TRUE(mixed) << c.name;
        EXPECT_EQ(mixed->primary->getBoundingRadius(), c.boundingRadius) << c.name;
        // The wrapper may need more room than the series it holds, hence no test for equality.
        EXPECT_GE(orbit->getBoundingRadius(), c.boundingRadius) << c.name;
        EXPECT_TRUE(orbit->isPeriodic()) << c.name;  // the wrapper keeps the default
    }
    // Near misses in case, a trailing blank, a bare prefix and the empty name must all give null,
    // not the closest theory.
    for (const char* name : {"VSOP87-earth", "vsop87-Earth", "vsop87-pluto", "", "vsop87-earth ", "vsop87"})
        EXPECT_FALSE(VSOP87Orbits::CreateVSOP87Orbit(name)) << '"' << name << '"';
}

// The wrapper reports every theory as periodic, so the difference shows in its primary alone.
// There the Sun's period of 0 makes isPeriodic false.
TEST(VSOP87OrbitsTest, BareSunIsNotPeriodicBarePlanetsAre) {
    auto sun = VSOP87Orbits::CreateVSOP87Orbit("vsop87-sun");
    auto earth = VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    // The cast to a reference throws std::bad_cast if the orbit is no MixedOrbit, while the outer
    // cast to a pointer gives null, which the assertions below catch.
    auto* sunSeries = dynamic_cast<VSOP87OrbitRect*>(dynamic_cast<MixedOrbit&>(*sun).primary.get());
    auto* earthSeries = dynamic_cast<VSOP87Orbit*>(dynamic_cast<MixedOrbit&>(*earth).primary.get());
    ASSERT_TRUE(sunSeries);
    ASSERT_TRUE(earthSeries);
    EXPECT_FALSE(sunSeries->isPeriodic());
    EXPECT_TRUE(earthSeries->isPeriodic());
}

// The series covers a half-open range: begin still belongs to it, and end is the first date of the
// later ellipse.
TEST(VSOP87OrbitsTest, SeriesRangeEndsAtTheFirstOfJanuaryOfItsYears) {
    struct Case {
        const char* name;
        double begin, end;  // 1 January -4000 (Julian calendar), 1 January 4000 / 6000 (Gregorian)
    } cases[] = {{"vsop87-earth", 260057.5, 3182029.5}, {"vsop87-jupiter", 260057.5, 3182029.5},
                 {"vsop87-sun", 260057.5, 3912514.5}};
    for (const Case& c : cases) {
        auto orbit = VSOP87Orbits::CreateVSOP87Orbit(c.name);
        auto& mixed = dynamic_cast<MixedOrbit&>(*orbit);
        // Exact comparison works because dates ending in .5 have an exact representation as double
        // at this size.
        EXPECT_EQ(mixed.begin, c.begin) << c.name;
        EXPECT_EQ(mixed.end, c.end) << c.name;
        Orbit& series = *mixed.primary;
        // Bitwise-close is not enough here: the wrapper has to pass on the chosen orbit's result
        // unchanged, so the coordinates are compared without tolerance.
        auto same = [](Vector3D a, Vector3D b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        EXPECT_TRUE(same(orbit->positionAtTime(c.begin), series.positionAtTime(c.begin))) << c.name;
        EXPECT_TRUE(same(orbit->positionAtTime(c.end - 0.5), series.positionAtTime(c.end - 0.5))) << c.name;
        // At end itself the ellipse answers, half a day earlier still the series.
        EXPECT_TRUE(same(orbit->positionAtTime(c.end), mixed.afterApprox->positionAtTime(c.end))) << c.name;
        EXPECT_TRUE(same(orbit->positionAtTime(c.begin - 1), mixed.beforeApprox->positionAtTime(c.begin - 1)))
            << c.name;
        // The osculating ellipses pass through the series' positions at the ends.
        double r = series.positionAtTime(c.end).magnitude();
        // Limits the jump at the changeover to a millionth of the distance, about 150 km at 1 AU.
        EXPECT_LT(Vector3D::Distance(mixed.afterApprox->positionAtTime(c.end), series.positionAtTime(c.end)), 1e-6 * r)
            << c.name;
        EXPECT_LT(Vector3D::Distance(mixed.beforeApprox->positionAtTime(c.begin), series.positionAtTime(c.begin)),
                  1e-6 * r)
            << c.name;
    }
    // A planet's ellipse stays close to the series for a while.
    auto earth = VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    auto& mixed = dynamic_cast<MixedOrbit&>(*earth);
    // Ten days past the end the wrapper answers with the ellipse, while primary still evaluates
    // the series there, so the difference is the ellipse's drift. The limit of 1e-4 AU is about
    // 15000 km.
    Vector3D d = earth->positionAtTime(3182029.5 + 10) - mixed.primary->positionAtTime(3182029.5 + 10);
    EXPECT_LT(d.magnitude(), 1e-4 * kAU);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
