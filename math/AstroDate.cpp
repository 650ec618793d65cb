/*
 * Converts between calendar fields, Julian dates and the time scales by plain arithmetic. The
 * calendar side works on whole day numbers and treats the time of day as a fraction. UTC and TAI
 * are linked by a lookup in one leap-second table, and the way back from TDB ends in the
 * constructor that splits a Julian date into fields. JD2Timestamp joins that way back with the
 * device's zone.
 */
#include "math/AstroDate.h"

#include <cmath>

#include "engine/text/TimeZone.h"

namespace Tarq::Astronomy {

using Engine::DateTime;
using Engine::DateTimeKind;

// Must stay in ascending order: the lookups walk from the newest record down and take the first
// that fits.
const std::array<AstroDate::LeapSecondRecord, 28> AstroDate::LeapSeconds = {{
    {10, 2441317.5},  // 1972-01-01
    {11, 2441499.5},  // 1972-07-01
    {12, 2441683.5},  // 1973-01-01
    {13, 2442048.5},  // 1974-01-01
    {14, 2442413.5},  // 1975-01-01
    {15, 2442778.5},  // 1976-01-01
    {16, 2443144.5},  // 1977-01-01
    {17, 2443509.5},  // 1978-01-01
    {18, 2443874.5},  // 1979-01-01
    {19, 2444239.5},  // 1980-01-01
    {20, 2444786.5},  // 1981-07-01
    {21, 2445151.5},  // 1982-07-01
    {22, 2445516.5},  // 1983-07-01
    {23, 2446247.5},  // 1985-07-01
    {24, 2447161.5},  // 1988-01-01
    {25, 2447892.5},  // 1990-01-01
    {26, 2448257.5},  // 1991-01-01
    {27, 2448804.5},  // 1992-07-01
    {28, 2449169.5},  // 1993-07-01
    {29, 2449534.5},  // 1994-07-01
    {30, 2450083.5},  // 1996-01-01
    {31, 2450630.5},  // 1997-07-01
    {32, 2451179.5},  // 1999-01-01
    {33, 2453736.5},  // 2006-01-01
    {34, 2454832.5},  // 2009-01-01
    {35, 2456109.5},  // 2012-07-01
    {36, 2457204.5},  // 2015-07-01
    {37, 2457754.5},  // 2017-01-01
}};

const DateTime AstroDate::unixDate(1970, 1, 1, 0, 0, 0);

AstroDate::AstroDate(int32_t year_, int32_t month_, int32_t day_) : year(year_), month(month_), day(day_) {}

AstroDate::AstroDate(int32_t year_, int32_t month_, int32_t day_, int32_t hour_, int32_t minute_, double seconds_)
    : year(year_), month(month_), day(day_), hour(hour_), minute(minute_), seconds(seconds_) {}

AstroDate::AstroDate(const DateTime& t)
    : year(t.Year()),
      month(t.Month()),
      day(t.Day()),
      hour(t.Hour()),
      minute(t.Minute()),
      seconds(t.Second() + t.Millisecond() / 1000.0) {}

void AstroDate::CalendarOfDay(int64_t Z, int32_t& year, int32_t& month, int32_t& day) {
    double A = static_cast<double>(Z);
    if (Z >= 2299161) {
        // Counts the Gregorian centuries, so that the dropped leap days, three in four centuries,
        // can be put back. For day 2451545 alpha is 15 and A becomes 2451545 + 1 + 15 - 3 =
        // 2451558.
        const double alpha = std::floor((Z - 1867216.25) / 36524.25);
        A = Z + 1 + alpha - std::floor(alpha / 4);
    }
    const double B = A + 1524;
    const double C = std::floor((B - 122.1) / 365.25);
    const double D = std::floor(365.25 * C);
    // E runs from 4 for March to 15 for February, so the leap day falls at the end of the counted
    // year. Day 2451545 gives C = 6715 and E = 14, which is January 2000.
    const double E = std::floor((B - D) / 30.6001);
    month = static_cast<int32_t>(E < 14 ? E - 1 : E - 13);
    year = static_cast<int32_t>(C) - 4715 - (month + 7) / 10;
    // A whole number: B, D and the floor are all whole.
    day = static_cast<int32_t>(B - D - std::floor(30.6001 * E));
}

AstroDate::AstroDate(double jd, float localZone) {
    const double s = localZone / 24.0;
    const auto Z = static_cast<int64_t>(std::floor(jd + 0.5 + s));
    wday = static_cast<int32_t>((Z + 1) % 7);
    int32_t dayOfMonth = 0;
    CalendarOfDay(Z, year, month, dayOfMonth);
    // Z already holds the zone shift but F does not, so F can fall below the local day. Noon with
    // zone +13 on 1 January gives day 2, F = 1.5 and (1.5 - 2) * 24 + 13 = 1 hour.
    const double F = static_cast<double>(dayOfMonth) + (jd + 0.5 - static_cast<double>(Z));
    day = static_cast<int32_t>(std::trunc(s + F));
    const double h = (F - day) * 24 + localZone;
    hour = static_cast<int32_t>(std::trunc(h));
    const double m = (h - hour) * 60;
    minute = static_cast<int32_t>(std::trunc(m));
    seconds = (m - minute) * 60;
}

AstroDate::operator double() const {
    int y = year;
    int m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // last.
    if (month == 1 || month == 2) {
        y = year - 1;
        m = month + 12;
    }
    const bool julian = year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day <= 14)));
    const int B = julian ? -2 : y / 400 - y / 100;
    // Floor, not a cast, keeps years below zero right, since a cast would round them up.
    return std::floor(365.25 * y) + std::floor(30.6001 * (m + 1)) + B + 1720996.5 + day + hour / 24.0 +
           minute / 1440.0 + seconds / 86400.0;
}

AstroDate::operator DateTime() const {
    const DateTime wall(year, month, day, hour, minute, static_cast<int>(std::trunc(seconds)));
    return Engine::TimeZone::Local()->ConvertTimeToUtc(wall);
}

double AstroDate::UTCtoTAI(const DateTime& utc) {
    const double J0 = static_cast<double>(AstroDate(utc.Year(), utc.Month(), utc.Day()));
    int32_t dAT = LeapSeconds[0].seconds;
    // Stops at index 1, since record 0 is the fallback and an unsigned index must not pass below
    // zero.
    for (size_t i = LeapSeconds.size() - 1; i >= 1; --i)
        if (J0 >= LeapSeconds[i].t) {
            dAT = LeapSeconds[i].seconds;
            break;
        }
    return J0 + (utc.Hour() * 3600 + utc.Minute() * 60 + utc.Second() + utc.Millisecond() / 1000.0 + dAT) / 86400;
}

double AstroDate::JDtoTAI(double jd) {
    int32_t dAT = LeapSeconds[0].seconds;
    for (size_t i = LeapSeconds.size() - 1; i >= 1; --i)
        if (jd >= LeapSeconds[i].t) {
            dAT = LeapSeconds[i].seconds;
            break;
        }
    return jd + dAT / 86400.0;
}

double AstroDate::TDBcorrection(double jd) {
    const double M = M0 + M1 * (jd - 2451545) * 86400;
    return K * std::sin(M + EB * std::sin(M));
}

AstroDate AstroDate::TAItoUTC(double tai) {
    int32_t dAT = LeapSeconds[0].seconds;
    int32_t extra = 0;
    for (size_t i = LeapSeconds.size() - 1; i >= 1; --i) {
        // For 33.5 s of TAI after 2009-01-01, taking off 34 s falls short of the date but taking
        // off 33 s does not, so the instant is in the inserted second. With 34 the fields read
        // 23:59:59.5, and the extra second makes 60.5.
        if (tai - LeapSeconds[i].seconds / 86400.0 >= LeapSeconds[i].t) {
            dAT = LeapSeconds[i].seconds;
            break;
        }
        if (tai - LeapSeconds[i - 1].seconds / 86400.0 >= LeapSeconds[i].t) {
            // Inside the second inserted before t_i: read on past 23:59:59 of the day before.
            dAT = LeapSeconds[i].seconds;
            extra = LeapSeconds[i].seconds - LeapSeconds[i - 1].seconds;
            break;
        }
    }
    AstroDate date(tai - dAT / 86400.0, 0.0f);
    date.seconds += extra;
    return date;
}

double AstroDate::JDShiftFromUTCToLocal() {
    const DateTime utc = DateTime::UtcNow();
    // The local fields are read as if they were UTC, so the difference is the zone offset.
    return UTCtoTDB(utc.ToLocalTime()) - UTCtoTDB(utc);
}

int64_t AstroDate::JD2Timestamp(double jd) {
    const DateTime utc = static_cast<DateTime>(TDBtoUTC(jd + JDShiftFromUTCToLocal()));
    return static_cast<int64_t>(std::trunc((utc - unixDate).TotalSeconds()));
}

}  // namespace Tarq::Astronomy
