#pragma once
// A growing set of disjoint periods, each labelled with how many items overlap in it and which.
// A new period is merged against the sorted periods from the earliest on: where it overlaps one,
// the stretch is cut into the part before the overlap, the overlap (counts added, contents joined)
// and the part after it, which goes on to meet the next periods; periods outside the span so far
// are simply added. Times are whole seconds; a period's stop is its last second.
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "satellites/track/PeriodInfo.h"

namespace Corvath::Trellow::Track {

template <class T>
class Schedule {
public:
    using Period = PeriodInfo<T>;

    Schedule() = default;
    explicit Schedule(const std::vector<Period>& periods) { AddPeriod(periods); }

    void AddPeriod(Sgp4::DateTime start, Sgp4::DateTime stop, const T& content) {
        AddPeriod(Period(start, stop, content));
    }
    void AddPeriod(const std::vector<Period>& periods) {
        for (const auto& p : periods) AddPeriod(p);
    }
    // Throws std::invalid_argument "period" for a missing period.
    void AddPeriod(const Period* period) {
        if (!period) throw std::invalid_argument("period");
        AddPeriod(*period);
    }
    void AddPeriod(const Period& period) {
        const bool inSpan = period.Stop >= mMinTime && period.Start <= mMaxTime;
        mMinTime = std::min(mMinTime, period.Start);
        mMaxTime = std::max(mMaxTime, period.Stop);
        if (inSpan) {
            mStack.push_back(period);
            while (!mSortedPeriods.empty() && !mStack.empty()) {
                Period a = mSortedPeriods.front();
                mSortedPeriods.erase(mSortedPeriods.begin());
                Period b = mStack.back();
                mStack.pop_back();
                if (a.Overlaps(b)) ProcessOverlap(a, b);
                else ProcessDisjoint(a, b);
            }
        } else {
            ProcessSingle(period);
        }
        mProcessed.insert(mProcessed.end(), mSortedPeriods.begin(), mSortedPeriods.end());
        mProcessed.insert(mProcessed.end(), mStack.rbegin(), mStack.rend());
        mSortedPeriods.clear();
        mStack.clear();
        std::swap(mSortedPeriods, mProcessed);
        std::stable_sort(mSortedPeriods.begin(), mSortedPeriods.end(), Period::Compare);
        // The largest count of any period, also of periods taken over with their counts from
        // another schedule (which meet no overlap here).
        for (const auto& p : mSortedPeriods) mMaxOverlapCount = std::max(mMaxOverlapCount, p.OverlapCount);
    }

    const std::vector<Period>& Periods() const { return mSortedPeriods; }
    std::vector<Period> Periods(int minOverlap, int maxOverlap) const {
        std::vector<Period> out;
        for (const auto& p : mSortedPeriods)
            if (p.OverlapCount >= minOverlap && p.OverlapCount <= maxOverlap) out.push_back(p);
        return out;
    }
    std::vector<Period> AllSortOverlapCount() const {
        std::vector<Period> out = mSortedPeriods;
        std::stable_sort(out.begin(), out.end(), [](const Period& x, const Period& y) {
            return x.OverlapCount != y.OverlapCount ? x.OverlapCount < y.OverlapCount : x.Start < y.Start;
        });
        return out;
    }
    std::vector<Period> AllSortOverlapCountDesc() const {
        std::vector<Period> out = mSortedPeriods;
        std::stable_sort(out.begin(), out.end(), [](const Period& x, const Period& y) {
            return x.OverlapCount != y.OverlapCount ? x.OverlapCount > y.OverlapCount : x.Start < y.Start;
        });
        return out;
    }
    std::vector<Period> OverlapMax() const { return Periods(mMaxOverlapCount, mMaxOverlapCount); }
    std::vector<Period> OverlapMin() const {
        int lowest = mMaxOverlapCount;
        for (const auto& p : mSortedPeriods) lowest = std::min(lowest, p.OverlapCount);
        return Periods(lowest, lowest);
    }
    int MaxOverlapCount() const { return mMaxOverlapCount; }

    // Each period's text followed by "\n".
    std::string ToString() const {
        std::string s;
        for (const auto& p : mSortedPeriods) s += p.ToString() + "\n";
        return s;
    }

    // One second, the resolution of the periods.
    static constexpr std::int64_t OneSecond = Sgp4::DateTime::TicksPerSecond;

private:
    static Sgp4::DateTime Plus(Sgp4::DateTime t, std::int64_t ticks) {
        t.ticks += ticks;
        return t;
    }

    static Period Part(Sgp4::DateTime start, Sgp4::DateTime stop, const Period& like) {
        Period p(start, stop, like.OverlapCount);
        p.AddContent(&like.Content());
        return p;
    }

    void ProcessOverlap(const Period& a, const Period& b) {
        const Period& earlierStart = a.Start < b.Start ? a : b;
        const Period& laterStart = a.Start < b.Start ? b : a;
        const Sgp4::DateTime leadStop = Plus(laterStart.Start, -OneSecond);
        if (earlierStart.Start <= leadStop) mProcessed.push_back(Part(earlierStart.Start, leadStop, earlierStart));

        const Sgp4::DateTime earlierStop = std::min(a.Stop, b.Stop);
        Period common(laterStart.Start, earlierStop, a.OverlapCount + b.OverlapCount);
        common.AddContent(&a.Content());
        common.AddContent(&b.Content());
        mProcessed.push_back(common);

        const Period& laterStop = a.Stop > b.Stop ? a : b;
        const Sgp4::DateTime trailStart = Plus(earlierStop, OneSecond);
        if (trailStart <= laterStop.Stop) {
            Period trail = Part(trailStart, laterStop.Stop, laterStop);
            // The rest of the new period may overlap the next sorted periods too.
            if (a.Stop < b.Stop) mStack.push_back(trail);
            else mProcessed.push_back(trail);
        }
    }

    void ProcessDisjoint(const Period& a, const Period& b) {
        mProcessed.push_back(a);
        mStack.push_back(b);
    }

    void ProcessSingle(const Period& p) { mProcessed.push_back(p); }

    std::vector<Period> mSortedPeriods;
    std::vector<Period> mProcessed;
    std::vector<Period> mStack;
    Sgp4::DateTime mMinTime{std::numeric_limits<std::int64_t>::max()};
    Sgp4::DateTime mMaxTime{std::numeric_limits<std::int64_t>::min()};
    int mMaxOverlapCount = 0;
};

}  // namespace Corvath::Trellow::Track
