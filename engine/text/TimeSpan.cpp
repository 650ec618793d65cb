/*
 * Converts durations given as doubles in various units to whole milliseconds and then to ticks,
 * through one shared helper that does the rounding and range checks.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
// Adding half a unit away from zero before the truncating cast rounds to nearest: 1.5 ms becomes
// 2, and -1.5 ms becomes -2.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN has to be caught first, because its comparisons with the limits below are both false;
    // infinities are caught by those limits.
    if (std::isnan(value)) throw std::overflow_error("TimeSpan: the value is not a number");
    const double ms = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // The limit keeps the tick count inside int64.
    constexpr double maxMs = 922337203685477.0;
    if (ms > maxMs || ms < -maxMs) throw std::overflow_error("TimeSpan: the duration is too long");
    return TimeSpan(static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond);
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60000); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3600000); }
TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86400000); }

}  // namespace Engine
