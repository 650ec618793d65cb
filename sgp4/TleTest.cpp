/*
 * Feeds the element set reader a known pair of ISS lines and edited copies of them, then compares
 * the fields, or the reported line and field, with values written out by hand. Edits normally pass
 * through Put, which overwrites fixed columns, and then WithChecksum, which repairs the check
 * digit; without the repair a stale checksum could hide the fault under test. Checks of the
 * checksum itself leave the repair out. TryParse serves where a rejection is examined and Parse
 * where the set must be read, and one test holds the two to the same verdict.
 */
#include "sgp4/Tle.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <string>

#include "sgp4/Error.h"

namespace Sgp4 {
namespace {

const std::string IssLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string IssLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// Recomputes column 69: digits count their value, a minus sign 1.
std::string WithChecksum(std::string line) {
    // The sum covers columns 1 to 68, because column 69 is the digit being computed. Letters,
    // blanks, points and plus signs add nothing, so ".00-1" adds 2: one for the minus sign and one
    // for the digit.
    int sum = 0;
    for (std::size_t i = 0; i < 68 && i < line.size(); ++i) {
        if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
        if (line[i] == '-') sum += 1;
    }
    // Index 68 is column 69. A shorter line has no place for the digit and comes back unchanged.
    if (line.size() >= 69) line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

// Writes text over a line from a 1-based column.
std::string Put(std::string line, int column, const std::string& text) {
    // Replaces as many characters as it inserts, so the later columns stay in place: eight
    // characters at column 45 cover indices 44 to 51. Text that runs past the end makes the line
    // longer.
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return line;
}

TEST(Tle, ReadsEveryFieldOfBothLines) {
    // The packed forms matter most here: year 08 reads as 2008, eccentricity 0006703 has an
    // implied "0." in front and becomes 0.0006703, and -11606-4 means -0.11606e-4.
    const Tle tle = Tle::Parse("ISS (ZARYA)", IssLine1, IssLine2);
    EXPECT_EQ(tle.name, "ISS (ZARYA)");
    EXPECT_EQ(tle.satelliteNumber, 25544);
    EXPECT_EQ(tle.NoradIdText(), "25544");
    EXPECT_EQ(tle.classification, 'U');
    EXPECT_EQ(tle.internationalDesignator, "98067A");
    EXPECT_EQ(tle.designatorYear, 98);
    EXPECT_EQ(tle.launchNumber, 67);
    EXPECT_EQ(tle.launchPiece, "A");
    EXPECT_EQ(tle.epochYear, 2008);
    EXPECT_DOUBLE_EQ(tle.epochDay, 264.51782528);
    EXPECT_DOUBLE_EQ(tle.meanMotionDot, -0.00002182);
    EXPECT_DOUBLE_EQ(tle.meanMotionDdot, 0.0);
    EXPECT_DOUBLE_EQ(tle.bstar, -0.11606e-4);
    EXPECT_EQ(tle.ephemerisType, 0);
    EXPECT_EQ(tle.elementSetNumber, 292);
    EXPECT_DOUBLE_EQ(tle.inclination, 51.6416);
    EXPECT_DOUBLE_EQ(tle.rightAscension, 247.4627);
    EXPECT_DOUBLE_EQ(tle.eccentricity, 0.0006703);
    EXPECT_DOUBLE_EQ(tle.argumentOfPerigee, 130.5360);
    EXPECT_DOUBLE_EQ(tle.meanAnomaly, 325.0288);
    EXPECT_DOUBLE_EQ(tle.meanMotion, 15.72125391);
    // The mean motion 15.72125391 and this number touch in the line, so only the column boundary
    // between 63 and 64 separates them.
    EXPECT_EQ(tle.revolutionNumber, 56353);
    EXPECT_EQ(tle.line1, IssLine1);
    EXPECT_EQ(tle.line2, IssLine2);
}

TEST(Tle, ReadsPackedExponentFields) {
    struct Case {
        const char* field;
        double value;
    };
    // The decimal point is implied before the five mantissa places, and the signed digit at the
    // end is a power of ten: 12345+1 is 0.12345 x 10 = 1.2345. An extra blank in front of the
    // digits holds its place as a zero, so the last case is 0.01234e-5 and not 0.1234e-5.
    for (const Case& c : {Case{" 12345+1", 1.2345}, Case{"-50000-2", -0.005}, Case{"+10000-9", 1e-10},
                          Case{" 00000+0", 0.0}, Case{"  1234-5", 0.01234e-5}}) {
        // The same eight characters go into columns 45-52 and 54-61, so one line tests both fields
        // of this form. The checksum is repaired last, after both edits.
        const Tle tle = Tle::Parse("", WithChecksum(Put(Put(IssLine1, 45, c.field), 54, c.field)), IssLine2);
        // The tolerance is relative, so in the zero case it is 0 and the value must match exactly.
        EXPECT_NEAR(tle.meanMotionDdot, c.value, std::fabs(c.value) * 1e-15) << c.field;
        EXPECT_NEAR(tle.bstar, c.value, std::fabs(c.value) * 1e-15) << c.field;
    }
}

TEST(Tle, TwoDigitEpochYearAndEpochDates) {
    struct Case {
        const char* year;
        int expected;
    };
    // The years on both sides of the two breaks: 57 is the first read as 19xx and 56 the last read
    // as 20xx.
    for (const Case& c : {Case{"57", 1957}, Case{"99", 1999}, Case{"00", 2000}, Case{"56", 2056}}) {
        // Two year digits and twelve characters of day fill columns 19-32. Day 1.5 is noon on 1
        // January, since day 1.0 is its midnight.
        const Tle tle = Tle::Parse("", WithChecksum(Put(IssLine1, 19, std::string(c.year) + "001.50000000")), IssLine2);
        EXPECT_EQ(tle.epochYear, c.expected);
        double djm0 = 0, djm = 0;
        // ERFA supplies an independent reference: the Julian date of the year's first midnight, in
        // two parts, to which 0.5 is added for noon. The 1e-9 day allowed is about two steps of a
        // double of this size.
        ASSERT_EQ(eraCal2jd(c.expected, 1, 1, &djm0, &djm), 0);
        EXPECT_NEAR(tle.EpochJulian(), djm0 + djm + 0.5, 1e-9) << c.year;
        const CalendarDate d = tle.EpochDateTime().ToCalendar();
        EXPECT_EQ(d.year, c.expected);
        EXPECT_EQ(d.month, 1);
        EXPECT_EQ(d.day, 1);
        EXPECT_EQ(d.hour, 12);
    }
    // Day 366 exists in leap years only.
    EXPECT_TRUE(Tle::TryParse("", WithChecksum(Put(IssLine1, 19, "08366.50000000")), IssLine2));
    EXPECT_FALSE(Tle::TryParse("", WithChecksum(Put(IssLine1, 19, "07366.50000000")), IssLine2));
}

TEST(Tle, ThreeLineFormAndLineEndings) {
    const TleResult withZero = Tle::TryParse("0 ISS (ZARYA)\r\n" + IssLine1 + "\r\n" + IssLine2 + "\r\n");
    ASSERT_TRUE(withZero) << withZero.error().message;
    EXPECT_EQ(withZero.value().name, "ISS (ZARYA)");
    EXPECT_EQ(withZero.value().line2, IssLine2);
    // The empty line in front is skipped, and the name loses its trailing blanks.
    const TleResult plain = Tle::TryParse("\nISS (ZARYA)   \n" + IssLine1 + "\n" + IssLine2);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.value().name, "ISS (ZARYA)");
    const TleResult twoLines = Tle::TryParse(IssLine1 + "\n" + IssLine2 + "\n");
    ASSERT_TRUE(twoLines);
    EXPECT_EQ(twoLines.value().name, "");
}

TEST(Tle, CatalogueNumbersAndBlankFields) {
    // Alpha-5 numbers above 99999: A = 10, I and O are not used.
    const auto number = [](const std::string& field) {
        // Both lines get the field, because differing numbers are an error in themselves. The
        // result is returned unopened so that a rejected number can be examined too.
        return Tle::TryParse("", WithChecksum(Put(IssLine1, 3, field)), WithChecksum(Put(IssLine2, 3, field)));
    };
    EXPECT_EQ(number("A0001").value().satelliteNumber, 100001);
    EXPECT_EQ(number("J1234").value().satelliteNumber, 181234);
    EXPECT_EQ(number("Z9999").value().satelliteNumber, 339999);
    EXPECT_EQ(number("00005").value().satelliteNumber, 5);
    EXPECT_FALSE(number("I0001"));
    // An analyst object: no designator, no ephemeris type, element set number 1.
    const Tle tle = Tle::Parse("", "1 11801U          80230.29629788  .01431103  00000-0  14311-1      13",
                               "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848    13");
    EXPECT_EQ(tle.internationalDesignator, "");
    EXPECT_EQ(tle.designatorYear, -1);
    EXPECT_EQ(tle.ephemerisType, 0);
    // Both lines end in "13", which is the number 1 in the last field followed by the checksum
    // digit 3, not the number 13.
    EXPECT_EQ(tle.elementSetNumber, 1);
    EXPECT_EQ(tle.revolutionNumber, 1);
    EXPECT_DOUBLE_EQ(tle.bstar, 0.014311);
}

TEST(Tle, ChecksumCountsMinusSignsAndCanBeSkipped) {
    // '+' counts nothing, '-' counts one: the same line with '+' fails.
    const std::string plus = Put(IssLine1, 34, "+");
    // The line still carries checksum 7, which counted the minus sign that is now a plus, so the
    // recomputed digit is 6.
    const TleResult r = Tle::TryParse("", plus, IssLine2);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().field, "checksum");
    EXPECT_NE(r.error().message.find("expected 6"), std::string::npos) << r.error().message;
    TleOptions lenient;
    lenient.verifyChecksums = false;
    EXPECT_TRUE(Tle::TryParse("", plus, IssLine2, lenient));
}

// One faulty element set: a label for the failure trace, the two lines handed to the reader, and
// the line number and field name that its error must carry.
struct Malformed {
    const char* what;
    std::string line1;
    std::string line2;
    int line;
    const char* field;
};

TEST(Tle, MalformedElementSetsNameTheLineAndField) {
    const std::string& a = IssLine1;
    const std::string& b = IssLine2;
    const auto fix = WithChecksum;
    const Malformed cases[] = {
        {"line number 1", fix(Put(a, 1, "3")), b, 1, "line number"},
        {"separator", fix(Put(a, 9, "x")), b, 1, "separator"},
        {"satellite number", fix(Put(a, 3, "25a44")), b, 1, "satellite number"},
        {"classification", fix(Put(a, 8, "X")), b, 1, "classification"},
        {"designator year", fix(Put(a, 10, "9x")), b, 1, "international designator"},
        {"designator piece", fix(Put(a, 15, "a  ")), b, 1, "international designator"},
        {"epoch year", fix(Put(a, 19, "0x")), b, 1, "epoch year"},
        {"epoch day", fix(Put(a, 21, "264.5178.528")), b, 1, "epoch day"},
        {"epoch day zero", fix(Put(a, 21, "000.51782528")), b, 1, "epoch day"},
        {"mean motion dot", fix(Put(a, 34, "-.0000218x")), b, 1, "first derivative of mean motion"},
        {"mean motion ddot", fix(Put(a, 45, " 00000*0")), b, 1, "second derivative of mean motion"},
        {"mean motion ddot digit", fix(Put(a, 45, " 0x000-0")), b, 1, "second derivative of mean motion"},
        {"bstar exponent", fix(Put(a, 54, "-11606-x")), b, 1, "BSTAR"},
        {"bstar sign", fix(Put(a, 54, "*11606-4")), b, 1, "BSTAR"},
        {"ephemeris type", fix(Put(a, 63, "x")), b, 1, "ephemeris type"},
        {"element set number", fix(Put(a, 65, " 2x2")), b, 1, "element set number"},
        {"checksum line 1", Put(a, 69, "8"), b, 1, "checksum"},
        {"checksum not a digit", Put(a, 69, "x"), b, 1, "checksum"},
        {"line number 2", a, fix(Put(b, 1, "1")), 2, "line number"},
        {"satellite numbers differ", a, fix(Put(b, 3, "25545")), 2, "satellite number"},
        {"inclination", a, fix(Put(b, 9, " 51.64x6")), 2, "inclination"},
        {"inclination range", a, fix(Put(b, 9, "181.0000")), 2, "inclination"},
        {"node", a, fix(Put(b, 18, "247.46.7")), 2, "right ascension of the ascending node"},
        {"node range", a, fix(Put(b, 18, "360.0001")), 2, "right ascension of the ascending node"},
        {"eccentricity", a, fix(Put(b, 27, "00 6703")), 2, "eccentricity"},
        {"eccentricity sign", a, fix(Put(b, 27, "-006703")), 2, "eccentricity"},
        {"perigee", a, fix(Put(b, 35, "130.53-0")), 2, "argument of perigee"},
        {"mean anomaly", a, fix(Put(b, 44, "3x5.0288")), 2, "mean anomaly"},
        {"mean motion", a, fix(Put(b, 53, "15.7212539x")), 2, "mean motion"},
        {"mean motion sign", a, fix(Put(b, 53, "-5.72125391")), 2, "mean motion"},
        {"revolution number", a, fix(Put(b, 64, "5635x")), 2, "revolution number"},
        {"checksum line 2", a, Put(b, 69, "0"), 2, "checksum"},
        {"short line 1", a.substr(0, 68), b, 1, "line"},
        {"short line 2", a, b.substr(0, 40), 2, "line"},
        {"long line 1", a + "0", b, 1, "line"},
        {"missing line 2", a, "", 2, "line"},
        {"control character", Put(a, 20, "\t"), b, 1, "line"},
        {"not ASCII", a, Put(b, 30, "\xc3\xa9"), 2, "line"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        const TleResult r = Tle::TryParse("", c.line1, c.line2);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().line, c.line);
        EXPECT_EQ(r.error().field, c.field);
        EXPECT_NE(r.error().message.find("TLE line " + std::to_string(c.line)), std::string::npos) << r.error().message;
        // Faults of a whole line use the field name "line", which the text "TLE line" already
        // contains, so searching for it would prove nothing.
        if (std::string(c.field) != "line") {
            EXPECT_NE(r.error().message.find(c.field), std::string::npos) << r.error().message;
        }
        // Parse must turn the same rejection into an exception with the same line, field and text.
        // The failure below is reached only if it returns.
        try {
            Tle::Parse("", c.line1, c.line2);
            ADD_FAILURE() << "no exception";
        } catch (const TleError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(std::string(e.what()), r.error().message);
        }
    }
}

TEST(Tle, MalformedTexts) {
    struct Case {
        std::string text;
        int line;
        const char* field;
    };
    const Case cases[] = {
        {"", 0, "input"},
        {" \n\r\n\t\n", 0, "input"},
        {IssLine1, 2, "line"},
        {"NAME\n" + IssLine1 + "\n" + IssLine2 + "\n" + IssLine2, 0, "input"},
        {"NAME\n" + IssLine2 + "\n" + IssLine1, 1, "line number"},
    };
    for (const Case& c : cases) {
        const TleResult r = Tle::TryParse(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error().line, c.line) << r.error().message;
        EXPECT_EQ(r.error().field, c.field) << r.error().message;
        EXPECT_FALSE(r.error().message.empty());
    }
}

TEST(Tle, AnyCharacterAtAnyColumnOrAnyTruncationIsReadOrRejected) {
    // Run under the address sanitizer: nothing may read outside the text.
    int rejected = 0;
    for (int which = 1; which <= 2; ++which) {
        const std::string& base = which == 1 ? IssLine1 : IssLine2;
        // Two lines, 69 columns and 7 characters make 966 edits. Some leave a readable line, as a
        // 9 in a digit column can, so acceptance is no failure here. Edits of column 69 are undone
        // by the checksum repair.
        for (int column = 1; column <= 69; ++column) {
            for (char c : std::string("x-+. 9\x7f")) {
                const std::string broken = WithChecksum(Put(base, column, std::string(1, c)));
                const TleResult r = which == 1 ? Tle::TryParse("", broken, IssLine2) : Tle::TryParse("", IssLine1, broken);
                if (!r) {
                    ++rejected;
                    // A changed catalogue number on line 1 shows as a mismatch on line 2.
                    const bool mismatch = r.error().message.find("does not match line 1") != std::string::npos;
                    EXPECT_EQ(r.error().line, mismatch ? 2 : which) << r.error().message;
                    EXPECT_FALSE(r.error().field.empty());
                }
            }
        }
        // Lengths 0 to 68 are each too short, so here a rejection is required and must name the
        // line that was cut.
        for (std::size_t length = 0; length < base.size(); ++length) {
            const std::string cut = base.substr(0, length);
            const TleResult r = which == 1 ? Tle::TryParse("", cut, IssLine2) : Tle::TryParse("", IssLine1, cut);
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().line, which);
        }
    }
    // The edit loop checks only what was rejected, so without this count a reader that accepted
    // nearly everything would pass it.
    EXPECT_GT(rejected, 500);
}

}  // namespace
}  // namespace Sgp4
