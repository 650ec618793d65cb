/*
 * Parses two-line element sets strictly by column and converts their epoch to other time scales.
 * Text is split into non-blank lines, each line is checked as a whole, and a reader then takes the
 * fields from fixed columns. Problems with the input travel as TleError, which names the line and
 * field; the Parse functions let it through, while the TryParse functions turn it into an error
 * result. The reader and the split lines are views into the caller's text, so that text must live
 * until parsing ends; the finished element set holds its own copies.
 */
#include "sgp4/Tle.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "sgp4/Error.h"

namespace Sgp4 {

namespace {

constexpr std::size_t LineLength = 69;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removing '\r' here lets lines with Windows endings pass the length check.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimRight(s);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string Columns(int first, int last) {
    return first == last ? "column " + std::to_string(first)
                         : "columns " + std::to_string(first) + "-" + std::to_string(last);
}

// Reads the fields of one line whose length has been checked, so no column lies beyond the text.
class LineReader {
public:
    LineReader(int number, std::string_view text) : number_(number), text_(text) {}

    // Quotes the offending columns in the message, so first and last must lie within the line.
    [[noreturn]] void Fail(const std::string& field, int first, int last, const std::string& what) const {
        throw TleError(number_, field,
                       "TLE line " + std::to_string(number_) + ", " + field + " (" + Columns(first, last) +
                           "): " + what + ": \"" + std::string(Field(first, last)) + "\"");
    }

    // Columns count from 1 and both ends are included: Field(3, 7) is substr(2, 5).
    std::string_view Field(int first, int last) const {
        return text_.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    }
    char At(int column) const { return text_[static_cast<std::size_t>(column - 1)]; }

    void ExpectBlank(int column) const {
        if (At(column) != ' ') Fail("separator", column, column, "expected a blank");
    }

    // Digits, right-justified; leading blanks allowed; all blank gives blankValue when allowed.
    int Integer(const std::string& field, int first, int last, std::optional<int> blankValue = std::nullopt) const {
        std::string_view s = Field(first, last);
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        // Blanks were stripped at the front only, so a blank after a digit fails below as not a
        // whole number. The widest field read this way has seven digits, which keeps the value
        // within a 32-bit int.
        if (s.empty()) {
            if (blankValue) return *blankValue;
            Fail(field, first, last, "blank");
        }
        int value = 0;
        for (char c : s) {
            if (!IsDigit(c)) Fail(field, first, last, "not a whole number");
            value = value * 10 + (c - '0');
        }
        return value;
    }

    // [blanks][sign]digits[.digits][blanks], or [sign].digits; at least one digit.
    double Decimal(const std::string& field, int first, int last, bool allowSign) const {
        std::string_view s = Trim(Field(first, last));
        double sign = 1.0;
        // The sign is taken off by hand because from_chars does not accept a leading '+'.
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            if (!allowSign) Fail(field, first, last, "a sign is not allowed here");
            if (s.front() == '-') sign = -1.0;
            s.remove_prefix(1);
        }
        int digits = 0, points = 0;
        // from_chars alone would also take forms such as "1e5" or "inf"; this pass limits the text
        // to digits and points, and also rejects a second sign or an inner blank.
        for (char c : s) {
            if (IsDigit(c)) ++digits;
            else if (c == '.') ++points;
            else Fail(field, first, last, "not a number");
        }
        if (digits == 0 || points > 1) Fail(field, first, last, "not a number");
        double value = 0.0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || end != s.data() + s.size()) Fail(field, first, last, "not a number");
        return sign * value;
    }

    // The packed form "+12345-6" meaning +0.12345e-6: mantissa sign, five digits with an implied
    // leading decimal point, exponent sign and one exponent digit.
    double Exponent(const std::string& field, int first) const {
        const int last = first + 7;
        const char sign = At(first);
        if (sign != ' ' && sign != '+' && sign != '-') Fail(field, first, last, "bad mantissa sign");
        // A short mantissa is right-justified, so blanks in front count as zeros: "  123" stands
        // for 0.00123.
        std::string_view mantissa = Field(first + 1, first + 5);
        while (!mantissa.empty() && mantissa.front() == ' ') mantissa.remove_prefix(1);
        if (mantissa.empty()) Fail(field, first, last, "blank mantissa");
        double m = 0.0;
        for (char c : mantissa) {
            if (!IsDigit(c)) Fail(field, first, last, "mantissa is not a number");
            m = m * 10.0 + (c - '0');
        }
        const char expSign = At(first + 6);
        const char expDigit = At(first + 7);
        if (expSign != '+' && expSign != '-' && expSign != ' ') Fail(field, first, last, "bad exponent sign");
        if (!IsDigit(expDigit)) Fail(field, first, last, "exponent is not a digit");
        const int exponent = (expSign == '-' ? -1 : 1) * (expDigit - '0');
        // For " 12345-6" this is 12345 / 100000 * 1e-6 = 1.2345e-7. A blank exponent sign counts
        // as plus.
        const double value = m / 100000.0 * std::pow(10.0, exponent);
        return sign == '-' ? -value : value;
    }

    int SatelliteNumber() const {
        const char c = At(3);
        if (c >= 'A' && c <= 'Z' && c != 'I' && c != 'O') {
            // Alpha-5: a letter for the ten-thousands above 99999 (A = 10, I and O skipped).
            int lead = c - 'A' + 10;
            if (c > 'I') --lead;
            if (c > 'O') --lead;
            // Integer would accept leading blanks, but after a letter all four columns must be
            // digits.
            for (int col = 4; col <= 7; ++col) {
                if (!IsDigit(At(col))) Fail("satellite number", 3, 7, "not a catalogue number");
            }
            return lead * 10000 + Integer("satellite number", 4, 7);
        }
        return Integer("satellite number", 3, 7);
    }

    // With verify off, column 69 is not judged here. With it on, digits add their value, a minus
    // adds 1 and other characters add nothing; the last digit of the sum must equal column 69.
    void Checksum(bool verify) const {
        const char c = At(69);
        if (!IsDigit(c)) {
            if (verify) Fail("checksum", 69, 69, "not a digit");
            return;
        }
        if (!verify) return;
        int sum = 0;
        for (int col = 1; col <= 68; ++col) {
            const char x = At(col);
            if (IsDigit(x)) sum += x - '0';
            else if (x == '-') sum += 1;
        }
        if (sum % 10 != c - '0') {
            Fail("checksum", 69, 69, "expected " + std::to_string(sum % 10));
        }
    }

private:
    int number_;
    std::string_view text_;
};

std::string_view CheckedLine(int number, std::string_view raw) {
    // Trimming comes before the length check, so trailing blanks beyond column 69 do no harm, but
    // a line whose column 69 is itself blank comes out too short.
    const std::string_view line = TrimRight(raw);
    const std::string n = std::to_string(number);
    if (line.empty()) throw TleError(number, "line", "TLE line " + n + " is missing");
    for (char c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) {
            throw TleError(number, "line", "TLE line " + n + " contains a character that is not printable ASCII");
        }
    }
    // The exact length is what lets the reader index columns up to 69 without bounds checks of its
    // own.
    if (line.size() != LineLength) {
        throw TleError(number, "line",
                       "TLE line " + n + " has " + std::to_string(line.size()) + " characters, 69 expected");
    }
    if (line[0] != static_cast<char>('0' + number)) {
        throw TleError(number, "line number",
                       "TLE line " + n + ", line number (column 1): expected " + n + ": \"" +
                           std::string(1, line[0]) + "\"");
    }
    return line;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

Tle ParseLines(std::string_view name, std::string_view rawLine1, std::string_view rawLine2,
               const TleOptions& options) {
    Tle tle;
    tle.name = std::string(Trim(name));
    const std::string_view l1 = CheckedLine(1, rawLine1);
    const LineReader r1(1, l1);
    // Separators are checked before the fields, so a shifted line is reported at the separator
    // rather than as an odd value. The checksum comes last, so a malformed field is reported ahead
    // of a mismatch.
    for (int col : {2, 9, 18, 33, 44, 53, 62, 64}) r1.ExpectBlank(col);
    tle.satelliteNumber = r1.SatelliteNumber();
    tle.classification = r1.At(8);
    if (tle.classification != 'U' && tle.classification != 'C' && tle.classification != 'S' &&
        tle.classification != ' ') {
        r1.Fail("classification", 8, 8, "expected U, C or S");
    }

    const std::string_view designator = r1.Field(10, 17);
    // A blank designator is allowed and marked by -1 in both numbers; a partly filled one must be
    // complete.
    if (Trim(designator).empty()) {
        tle.designatorYear = -1;
        tle.launchNumber = -1;
    } else {
        tle.designatorYear = r1.Integer("international designator", 10, 11);
        tle.launchNumber = r1.Integer("international designator", 12, 14);
        const std::string_view piece = TrimRight(r1.Field(15, 17));
        if (piece.empty()) r1.Fail("international designator", 10, 17, "launch piece is missing");
        for (char c : piece) {
            if (c < 'A' || c > 'Z') r1.Fail("international designator", 10, 17, "launch piece must be letters");
        }
        tle.launchPiece = std::string(piece);
        tle.internationalDesignator = std::string(TrimRight(designator));
    }

    // Integer would read " 5" as 5, so both columns are required to be digits first.
    if (!IsDigit(r1.At(19)) || !IsDigit(r1.At(20))) r1.Fail("epoch year", 19, 20, "expected two digits");
    const int twoDigitYear = r1.Integer("epoch year", 19, 20);
    // The two-digit year turns at 57: 56 gives 2056 and 57 gives 1957.
    tle.epochYear = twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
    tle.epochDay = r1.Decimal("epoch day", 21, 32, false);
    const double daysInYear = IsLeapYear(tle.epochYear) ? 366.0 : 365.0;
    // Day 1.0 is the start of 1 January, so the upper bound is one past the day count: 366.5 is
    // valid in a leap year and rejected in any other.
    if (!(tle.epochDay >= 1.0 && tle.epochDay < daysInYear + 1.0)) {
        r1.Fail("epoch day", 21, 32, "day of the year out of range");
    }
    tle.meanMotionDot = r1.Decimal("first derivative of mean motion", 34, 43, true);
    tle.meanMotionDdot = r1.Exponent("second derivative of mean motion", 45);
    tle.bstar = r1.Exponent("BSTAR", 54);
    tle.ephemerisType = r1.At(63) == ' ' ? 0 : r1.Integer("ephemeris type", 63, 63);
    tle.elementSetNumber = r1.Integer("element set number", 65, 68, 0);
    r1.Checksum(options.verifyChecksums);

    const std::string_view l2 = CheckedLine(2, rawLine2);
    const LineReader r2(2, l2);
    for (int col : {2, 8, 17, 26, 34, 43, 52}) r2.ExpectBlank(col);
    // Numbers are compared by value, so "    5" on one line matches "00005" on the other.
    if (r2.SatelliteNumber() != tle.satelliteNumber) {
        r2.Fail("satellite number", 3, 7, "does not match line 1 (" + std::string(r1.Field(3, 7)) + ")");
    }
    // Both ends are allowed, so an angle of exactly 360 is kept as it stands and not wrapped to 0.
    auto angle = [&](const char* field, int first, int last, double max) {
        const double v = r2.Decimal(field, first, last, false);
        if (!(v >= 0.0 && v <= max)) r2.Fail(field, first, last, "out of range");
        return v;
    };
    tle.inclination = angle("inclination", 9, 16, 180.0);
    tle.rightAscension = angle("right ascension of the ascending node", 18, 25, 360.0);
    // Leading blanks would pass Integer, so the full seven digits are demanded here.
    for (int col = 27; col <= 33; ++col) {
        if (!IsDigit(r2.At(col))) r2.Fail("eccentricity", 27, 33, "expected seven digits");
    }
    // The decimal point is implied: 0006703 becomes 0.0006703. Seven digits also keep the value
    // below 1.
    tle.eccentricity = r2.Integer("eccentricity", 27, 33) / 1.0e7;
    tle.argumentOfPerigee = angle("argument of perigee", 35, 42, 360.0);
    tle.meanAnomaly = angle("mean anomaly", 44, 51, 360.0);
    tle.meanMotion = r2.Decimal("mean motion", 53, 63, false);
    tle.revolutionNumber = r2.Integer("revolution number", 64, 68, 0);
    r2.Checksum(options.verifyChecksums);

    // The trimmed lines are stored, each exactly 69 characters, so columns can still be cut from
    // them later.
    tle.line1 = std::string(l1);
    tle.line2 = std::string(l2);
    return tle;
}

// Blank lines are dropped and do not count towards the two or three expected. A '\r' stays on the
// line and is trimmed later.
std::vector<std::string_view> NonBlankLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!Trim(line).empty()) lines.push_back(line);
        // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop
        // would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

Tle ParseText(std::string_view text, const TleOptions& options) {
    const std::vector<std::string_view> lines = NonBlankLines(text);
    if (lines.empty()) throw TleError(0, "input", "TLE input is empty");
    if (lines.size() == 1) return ParseLines("", lines[0], "", options);
    if (lines.size() == 2) return ParseLines("", lines[0], lines[1], options);
    if (lines.size() == 3) {
        std::string_view name = Trim(lines[0]);
        // Drops the line number that some sources put before the name: "0 VANGUARD 1" becomes
        // "VANGUARD 1".
        if (name.size() >= 2 && name[0] == '0' && name[1] == ' ') name.remove_prefix(2);
        return ParseLines(name, lines[1], lines[2], options);
    }
    throw TleError(0, "input", "TLE input has " + std::to_string(lines.size()) + " lines, 2 or 3 expected");
}

}  // namespace

TleResult Tle::TryParse(std::string_view name, std::string_view line1, std::string_view line2,
                        const TleOptions& options) {
    // Only TleError becomes a result; other exceptions, such as a failed allocation, still reach
    // the caller.
    try {
        return ParseLines(name, line1, line2, options);
    } catch (const TleError& e) {
        return TleParseError{e.line(), e.field(), e.what()};
    }
}

TleResult Tle::TryParse(std::string_view text, const TleOptions& options) {
    try {
        return ParseText(text, options);
    } catch (const TleError& e) {
        return TleParseError{e.line(), e.field(), e.what()};
    }
}

Tle Tle::Parse(std::string_view name, std::string_view line1, std::string_view line2, const TleOptions& options) {
    return ParseLines(name, line1, line2, options);
}

Tle Tle::Parse(std::string_view text, const TleOptions& options) { return ParseText(text, options); }

double Tle::EpochDaysSince1950() const {
    // Whole days from 1949-12-31 00:00 to 0 January of the epoch year, then the day of the year.
    const std::int64_t jan0 = DateTime::DaysFromCivil(epochYear, 1, 1) - 1 - DateTime::DaysFromCivil(1949, 12, 31);
    return static_cast<double>(jan0) + epochDay;
}

// The constant is the Julian date of 1949-12-31 00:00, so day 1.0 of 1950 gives 2433282.5,
// midnight on 1 January.
double Tle::EpochJulian() const { return 2433281.5 + EpochDaysSince1950(); }

DateTime Tle::EpochDateTime() const {
    const std::int64_t jan1 = DateTime::DaysFromCivil(epochYear, 1, 1);
    // The day of the year starts at 1, hence the subtraction: 32.25 is 31.25 days after 1 January,
    // 06:00 on 1 February. The fraction is rounded to the nearest tick.
    return DateTime{jan1 * DateTime::TicksPerDay + std::llround((epochDay - 1.0) * DateTime::TicksPerDay)};
}

// Returns columns 3 to 7 as written, with any letter or blanks. The size check keeps substr from
// throwing when no line has been stored.
std::string Tle::NoradIdText() const { return line1.size() >= 7 ? line1.substr(2, 5) : std::string(); }

}  // namespace Sgp4
