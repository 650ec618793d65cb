#pragma once
// One period of a schedule: its first and last second (inclusive, rounded to the nearest
// second), the items active in it and how many overlap there.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "sgp4/DateTime.h"

namespace Corvath::Trellow::Track {

template <class N>
class PeriodInfo {
public:
    // Throw std::invalid_argument "Start time must not exceed stop time".
    PeriodInfo(Sgp4::DateTime start, Sgp4::DateTime stop) : PeriodInfo(start, stop, 1) {}
    PeriodInfo(Sgp4::DateTime start, Sgp4::DateTime stop, const N& content) : PeriodInfo(start, stop, 1) {
        AddContent(content);
    }
    PeriodInfo(Sgp4::DateTime start, Sgp4::DateTime stop, const std::vector<N>& contents) : PeriodInfo(start, stop, 1) {
        AddContent(&contents);
    }
    PeriodInfo(Sgp4::DateTime start, Sgp4::DateTime stop, int overlapCount) : OverlapCount(overlapCount) {
        if (stop < start) throw std::invalid_argument("Start time must not exceed stop time");
        Start = ToNearestSecond(start);
        Stop = ToNearestSecond(stop);
    }

    Sgp4::DateTime Start;
    Sgp4::DateTime Stop;
    int OverlapCount = 1;

    const std::vector<N>& Content() const { return mContent; }
    void AddContent(const N& item) { mContent.push_back(item); }
    // A missing collection is ignored.
    void AddContent(const std::vector<N>* items) {
        if (items) mContent.insert(mContent.end(), items->begin(), items->end());
    }

    // Periods that touch overlap.
    bool Overlaps(const PeriodInfo& p) const { return Stop >= p.Start && Start <= p.Stop; }

    // Adds half a second, then takes off the milliseconds of the result; ticks below one
    // millisecond stay.
    static Sgp4::DateTime ToNearestSecond(Sgp4::DateTime dt) {
        constexpr std::int64_t TicksPerMs = 10'000;
        dt.ticks += 500 * TicksPerMs;
        const std::int64_t ms = (dt.ticks / TicksPerMs) % 1000;
        dt.ticks -= ms * TicksPerMs;
        return dt;
    }
    static bool Compare(const PeriodInfo& x, const PeriodInfo& y) { return x.Start < y.Start; }

    // "yyyy-MM-dd HH:mm:ss yyyy-MM-dd HH:mm:ss : count"
    std::string ToString() const { return Text(Start) + " " + Text(Stop) + " : " + std::to_string(OverlapCount); }

private:
    static std::string Text(const Sgp4::DateTime& t) {
        const Sgp4::CalendarDate c = t.ToCalendar();
        char s[32];
        std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                      static_cast<int>(c.second));
        return s;
    }

    std::vector<N> mContent;
};

}  // namespace Corvath::Trellow::Track
