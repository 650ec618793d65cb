#pragma once
// A calendar date and time of day in the historical calendar (Julian before 1582-10-15, Gregorian
// from then) with astronomical year numbering (0 is 1 BC), its exact conversions to and from Julian
// dates, and the time scales UTC, TAI, TT and TDB with the leap-second table.
//
// Fields are public and unchecked; a day or month beyond its range runs on into the next ones.
#include <array>
#include <cstdint>
#include <string>

#include "engine/text/DateTime.h"

namespace Tarq::Astronomy {

struct AstroDate {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    double seconds = 0;  // 60 or more only inside an inserted leap second
    int32_t wday = 0;    // 0 Sunday .. 6 Saturday; set only by the constructor from a Julian date
    int32_t utc_offset = 0;
    std::string tzname = "UTC";

    AstroDate(int32_t year, int32_t month, int32_t day);
    AstroDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double seconds);
    // The fields of the value (seconds with the milliseconds); its kind is not looked at.
    explicit AstroDate(const Engine::DateTime& dateTime);
    // The calendar fields of the instant jd shifted by localZone hours (east positive). Nothing is
    // rounded: an instant a hair before a full minute reads 59.999... seconds.
    AstroDate(double jd, float localZone);

    // The calendar date of day number dayNumber, the day that begins at Julian date dayNumber - 0.5
    // (Julian calendar before day 2299161, Gregorian from then).
    static void CalendarOfDay(int64_t dayNumber, int32_t& year, int32_t& month, int32_t& day);

    // The Julian date of the fields.
    explicit operator double() const;
    // The fields (whole seconds) read as the device's local wall-clock time and converted to UTC
    // with the zone rules of that date. Throws std::out_of_range when they are not a valid date-time.
    explicit operator Engine::DateTime() const;

    // --- Time scales.
    struct LeapSecondRecord {
        int32_t seconds;  // TAI - UTC
        double t;         // UTC Julian date of 00:00 of the first day it holds
    };
    // Every leap second to date; the first record also serves every date before the second.
    static const std::array<LeapSecondRecord, 28> LeapSeconds;

    static constexpr double dTA = 32.184;  // TT - TAI, seconds
    static constexpr double K = 0.001657;
    static constexpr double EB = 0.01671;
    static constexpr double M0 = 6.239996;
    static constexpr double M1 = 1.99096871e-7;
    static constexpr double secsToDays(double s) { return s * 1.1574074074074073e-05; }
    static constexpr double daysToSecs(double d) { return d * 86400; }
    // 1970-01-01 00:00:00, unspecified kind.
    static const Engine::DateTime unixDate;

    static double UTCtoTAI(const Engine::DateTime& utc);
    static double JDtoTAI(double jd);
    static double TAItoTT(double tai) { return tai + secsToDays(dTA); }
    static double TTtoTAI(double tt) { return tt - secsToDays(dTA); }
    // TDB - TT in seconds at the given Julian date.
    static double TDBcorrection(double jd);
    static double TTtoTDB(double tt) { return tt + TDBcorrection(tt) / 86400; }
    static double TDBtoTT(double tdb) { return tdb - TDBcorrection(tdb) / 86400; }
    static double UTCtoTDB(const Engine::DateTime& utc) { return TTtoTDB(TAItoTT(UTCtoTAI(utc))); }
    static double JDtoTBD(double jd) { return TTtoTDB(TAItoTT(JDtoTAI(jd))); }
    // UTC fields of a TAI Julian date; inside an inserted leap second they read 23:59:60.x.
    static AstroDate TAItoUTC(double tai);
    static AstroDate TDBtoUTC(double tdb) { return TAItoUTC(TTtoTAI(TDBtoTT(tdb))); }
    // The device's present offset of local time from UTC, in days.
    static double JDShiftFromUTCToLocal();
    // Unix seconds of a TDB Julian date read in local time (the present zone offset shifts it, the
    // zone rules of the date convert it back).
    static int64_t JD2Timestamp(double jd);
};

}  // namespace Tarq::Astronomy
