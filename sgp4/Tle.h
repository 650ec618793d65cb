#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sgp4/DateTime.h"

namespace Sgp4 {

// How strictly the reader treats an element set.
struct TleOptions {
    // Some published test sets carry edited lines whose checksums were never updated.
    bool verifyChecksums = true;
};

// Why an element set was rejected: the line (0 = the input as a whole or the name line, 1 or 2),
// the field's name ("epoch day", "eccentricity", "checksum", ...) and a full message naming both.
struct TleParseError {
    int line = 0;
    std::string field;
    std::string message;
};

// One two-line element set with every field of both lines, in the units of the format:
// angles in degrees, mean motion in revolutions per day, its derivatives per day^2 and day^3,
// BSTAR in 1 / Earth radii.
class TleResult;

class Tle {
public:
    // Reads a name (may be empty) and the two lines. Trailing blanks and a carriage return are
    // ignored; otherwise each line must be exactly 69 characters.
    static TleResult TryParse(std::string_view name, std::string_view line1, std::string_view line2,
                              const TleOptions& options = {});
    // Reads text of two lines, or three with a name line first ("0 " before the name is dropped).
    static TleResult TryParse(std::string_view text, const TleOptions& options = {});
    // As TryParse, but throws TleError (what() = the message) when the element set is rejected.
    static Tle Parse(std::string_view name, std::string_view line1, std::string_view line2,
                     const TleOptions& options = {});
    static Tle Parse(std::string_view text, const TleOptions& options = {});

    std::string name;
    std::string line1;
    std::string line2;

    // Line 1.
    int satelliteNumber = 0;            // NORAD catalogue number (Alpha-5 letters read as 10..33)
    char classification = 'U';          // 'U', 'C', 'S' or ' '
    std::string internationalDesignator;  // columns 10-17 without trailing blanks, e.g. "98067A"
    int designatorYear = -1;            // two digits as written, -1 when the designator is blank
    int launchNumber = -1;              // launch of the year, -1 when blank
    std::string launchPiece;            // e.g. "A", empty when blank
    int epochYear = 0;                  // four digits: 57..99 -> 19xx, 00..56 -> 20xx
    double epochDay = 0.0;              // day of the year with fraction, 1.0 = 1 January 00:00
    double meanMotionDot = 0.0;         // first derivative of mean motion / 2, rev/day^2
    double meanMotionDdot = 0.0;        // second derivative of mean motion / 6, rev/day^3
    double bstar = 0.0;                 // drag term, 1 / Earth radii
    int ephemerisType = 0;              // 0 when blank
    int elementSetNumber = 0;           // 0 when blank

    // Line 2.
    double inclination = 0.0;           // degrees
    double rightAscension = 0.0;        // of the ascending node, degrees
    double eccentricity = 0.0;
    double argumentOfPerigee = 0.0;     // degrees
    double meanAnomaly = 0.0;           // degrees
    double meanMotion = 0.0;            // revolutions per day (Kozai mean motion)
    int revolutionNumber = 0;           // at the epoch, 0 when blank

    // The epoch as days since 1949-12-31 00:00 UTC (the propagator's own epoch count), exact to
    // the field's precision.
    double EpochDaysSince1950() const;
    // The epoch as a Julian date (UTC).
    double EpochJulian() const;
    DateTime EpochDateTime() const;
    // The NORAD number as the five characters of columns 3-7 of line 1 (e.g. "25544", "00005").
    std::string NoradIdText() const;
};

// Either an element set or the reason it was rejected.
class TleResult {
public:
    TleResult(Tle tle) : tle_(std::move(tle)) {}                  // NOLINT: implicit on purpose
    TleResult(TleParseError error) : error_(std::move(error)) {}  // NOLINT

    bool ok() const { return tle_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const Tle& value() const { return *tle_; }
    // Only when !ok().
    const TleParseError& error() const { return error_; }

private:
    std::optional<Tle> tle_;
    TleParseError error_;
};

}  // namespace Sgp4
