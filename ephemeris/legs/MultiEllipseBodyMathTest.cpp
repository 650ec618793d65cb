/*
 * Tests the ellipse series against the same ellipses evaluated directly. Line writes elements as a
 * table row, Ellipse builds the orbit without the parser, and World repeats the change of units
 * and axes, so the expected positions do not depend on the class under test. The first test pins
 * the column layout that the other table tests build on; the rest cover blending, refusals, line
 * splitting and the constructor that shares a list.
 */
#include "ephemeris/legs/MultiEllipseBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "ephemeris/PrimaryPlanets.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;
using Planets::Orrery::EllipticalOrbit;

// Angles are in degrees, A in AU, PR in days and epoch a Julian date, as in the table.
struct Elements {
    double epoch, EC, IN, OM, W, MA, A, PR;
};

// One line of the Horizons comma-separated layout, every column filled, the unread ones too.
std::string Line(const Elements& e) {
    char buffer[512];
    auto f = [](double v) {
        char s[32];
        // A positive value fills 21 characters, so the width of 22 also has room for a minus sign.
        std::snprintf(s, sizeof s, "%22.15E", v);
        return std::string(s);
    };
    // 17 + 2 + 30 + 2 = 51 characters, which is where EC starts.
    std::snprintf(buffer, sizeof buffer, "%17.9f, %-30s, ", e.epoch, "A.D. 2020-Jan-01 00:00:00.0000");
    std::string line = buffer;
    // Each number takes 24 characters with its separator, so PR, eleven places after EC, starts at
    // 51 + 11 * 24 = 315. The literal values fill columns that are not read and need not agree
    // with the orbit.
    for (double v : {e.EC, 1.0, e.IN, e.OM, e.W, 2459000.5, 0.5, e.MA, 10.0, e.A, 3.0, e.PR}) line += f(v) + ", ";
    return line;
}

const Elements kFirst{2459000.5, 0.2, 10, 80, 30, 5, 1.5, 670.3};
// In 20 days the first ellipse gains 360 * 20 / 670.3 = 10.7 degrees of mean anomaly and reaches
// 15.7, near the 15 here: the two almost meet, but leave something to blend.
const Elements kSecond{2459020.5, 0.21, 10.2, 80.5, 31, 15, 1.52, 684.4};

EllipticalOrbit Ellipse(const Elements& e) {
    return EllipticalOrbit((1 - e.EC) * e.A * 149597870.7, e.EC, e.IN, e.OM, e.W, e.MA, e.PR, e.epoch);
}

// Applies no frame rotation, so the comparison also requires that the table's ecliptic frame turns
// nothing.
Vector3D World(EllipticalOrbit e, double jd) {
    const Vector3D p = e.positionAtTime(jd) * BaseBodyMath::KilometersToEarthRadii;
    return {-p.x, p.y, p.z};
}

TEST(MultiEllipseBodyMathTest, TableLayoutHasTheColumnsWhereTheyAreRead) {
    const std::string line = Line(kFirst);
    EXPECT_EQ(line.substr(0, 17), "2459000.500000000");
    EXPECT_EQ(line.substr(51, 22), " 2.000000000000000E-01");
    EXPECT_EQ(line.substr(315, 22), " 6.703000000000000E+02");
}

TEST(MultiEllipseBodyMathTest, OneLineIsAPlainEllipse) {
    MultiEllipseBodyMath leg({Line(kFirst)});
    // Before, at and after the only epoch: with no successor there is no blending at any of them.
    for (double jd : {2458990.5, 2459000.5, 2459100.25})
        EXPECT_LT(Vector3D::Distance(leg.GetPosition(jd), World(Ellipse(kFirst), jd)), 1e-9) << jd;
    EXPECT_DOUBLE_EQ(leg.FirstJD(), 2459000.5);
    EXPECT_DOUBLE_EQ(leg.LastJD(), 2459000.5);
    EXPECT_DOUBLE_EQ(leg.MaxEccentricity(), 0.2);
    EXPECT_DOUBLE_EQ(leg.OrbitPeriod(2459000.5), 670.3);
    EXPECT_DOUBLE_EQ(leg.OrbitSize(2459000.5),
                     Ellipse(kFirst).getBoundingRadius() * BaseBodyMath::KilometersToEarthRadii);
    // A of the first line in Earth radii.
    const Elements half{2459000.5, 0.5, 0, 0, 0, 0, 2, 1000};
    // (1 - 0.5) * 2 AU is one AU, so the pericenter distance must come out as the kilometre
    // constant itself.
    MultiEllipseBodyMath two({Line(half)});
    EXPECT_DOUBLE_EQ(two.FirstOrbit().pericenterDistance, 149597870.7);
}

TEST(MultiEllipseBodyMathTest, SeriesBlendsIntoTheNextEllipse) {
    MultiEllipseBodyMath leg({Line(kFirst), "", Line(kSecond)});
    ASSERT_EQ(leg.Orbits().size(), 2u);
    EXPECT_EQ(leg.OrbitIndex(2459000.5), 0);
    EXPECT_EQ(leg.OrbitIndex(2459010.5), 0);
    EXPECT_EQ(leg.OrbitIndex(2459020.5), 1);
    EXPECT_EQ(leg.OrbitIndex(2459500.5), 1);
    EXPECT_DOUBLE_EQ(leg.Eccentricity(2459030), 0.21);
    EXPECT_DOUBLE_EQ(leg.MaxEccentricity(), 0.21);
    // At the second epoch the second ellipse, without blending; just before, almost it.
    const Vector3D second = World(Ellipse(kSecond), 2459020.5);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(2459020.5), second), 1e-9);
    // Here s is (20 - 0.0001) / 20 = 0.999995, so nearly the whole turn and change of length are
    // applied.
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(2459020.5 - 1e-4), second), 1e-3 * second.magnitude());
    // At the first epoch the first ellipse.
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(2459000.5), World(Ellipse(kFirst), 2459000.5)), 1e-9);
}

TEST(MultiEllipseBodyMathTest, MalformedTablesAreRefusedWithTheLineAndColumn) {
    const std::string good = Line(kFirst);
    // Each damaged line keeps the columns before the fault readable, so that the expected column
    // is the one named: 300 characters still hold A, which ends at 288, but not PR. Replacement
    // text is padded to the width it replaces.
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    } cases[] = {
        {{good, good.substr(0, 300)}, "line 2, PR (columns 315-336): the line is too short"},
        {{good.substr(0, 60)}, "line 1, EC (columns 51-72): the line is too short"},
        {{good.substr(0, 51) + "   not-a-number-at-all, " + good.substr(75)},
         "line 1, EC (columns 51-72): not a number"},
        {{"2459000.5xx" + good.substr(11)}, "line 1, epoch (columns 0-16): not a number"},
        {{good.substr(0, 219) + std::string(22, ' ') + good.substr(241)}, "MA (columns 219-240): not a number"},
        {{good.substr(0, 267) + "                   nan" + good.substr(289)}, "A (columns 267-288): not a number"},
        {{}, "no element lines"},
        {{"", ""}, "no element lines"},
    };
    for (const Case& c : cases) {
        try {
            MultiEllipseBodyMath leg(c.lines);
            // Reached only if the constructor did not throw. An exception of another type passes
            // the handler and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(MultiEllipseBodyMathTest, TextSplitsAtAnyLineEnd) {
    const auto lines = MultiEllipseBodyMath::SplitLines("a\r\nb\n\nc\rd\r\n\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(MultiEllipseBodyMath::SplitLines("").empty());
    MultiEllipseBodyMath leg(MultiEllipseBodyMath::SplitLines(Line(kFirst) + "\r\n" + Line(kSecond) + "\r\n"));
    EXPECT_EQ(leg.Orbits().size(), 2u);
}

TEST(MultiEllipseBodyMathTest, ListOfEllipsesIsSharedAndInTheParentsEquator) {
    auto list = std::make_shared<MultiEllipseBodyMath::Ellipses>(
        MultiEllipseBodyMath::Ellipses{Ellipse(kFirst), Ellipse(kSecond)});
    MultiEllipseBodyMath leg(list, nullptr, nullptr, PrimaryPlanets::sun());
    // Equal addresses show that the list is held and not copied.
    EXPECT_EQ(&leg.Orbits(), list.get());
    // The Sun's equator is the ecliptic: the same positions as the table.
    MultiEllipseBodyMath table({Line(kFirst), Line(kSecond)});
    // Halfway between the epochs, so the blend is compared as well as the frames.
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(2459010.5), table.GetPosition(2459010.5)), 1e-9);
    EXPECT_THROW(MultiEllipseBodyMath(std::make_shared<MultiEllipseBodyMath::Ellipses>(), nullptr, nullptr,
                                      PrimaryPlanets::sun()),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Tarq::Astronomy
