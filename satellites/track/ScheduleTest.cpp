// Merging periods into a schedule, second by second.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "satellites/track/Schedule.h"

namespace {

using namespace Corvath::Trellow::Track;
using ::testing::ElementsAre;
using Period = PeriodInfo<std::string>;

// Ticks are 100 ns units, so a millisecond is 10,000 of them: ms = 500 adds 5,000,000. Widening to
// 64 bits before the multiplication keeps the product from overflowing an int.
Sgp4::DateTime At(int h, int m, int s, int ms = 0) {
    Sgp4::DateTime t = Sgp4::DateTime::FromCalendar(2025, 7, 20, h, m, s);
    t.ticks += static_cast<std::int64_t>(ms) * 10'000;
    return t;
}

// "start stop : count [contents]" of every period.
std::vector<std::string> Texts(const std::vector<Period>& periods) {
    // Contents are joined without a separator, so "[ab]" checks both which entries a period holds
    // and their order. One string per period lets a failed match show the whole schedule.
    std::vector<std::string> out;
    for (const auto& p : periods) {
        std::string s = p.ToString() + " [";
        for (const auto& c : p.Content()) s += c;
        out.push_back(s + "]");
    }
    return out;
}

TEST(ScheduleTest, OverlappingPeriodsSplitIntoThree) {
    Schedule<std::string> s;
    s.AddPeriod(At(10, 0, 0), At(10, 10, 0), "a");
    s.AddPeriod(At(10, 5, 0), At(10, 20, 0), "b");
    // Both ends of a period belong to it. The overlap therefore starts at 10:05:00 and pushes a's
    // own stretch back to 10:04:59, while b's rest begins a second after a's stop, at 10:10:01.
    EXPECT_THAT(Texts(s.Periods()), ElementsAre("2025-07-20 10:00:00 2025-07-20 10:04:59 : 1 [a]",
                                                "2025-07-20 10:05:00 2025-07-20 10:10:00 : 2 [ab]",
                                                "2025-07-20 10:10:01 2025-07-20 10:20:00 : 1 [b]"));
    EXPECT_THAT(Texts(s.OverlapMax()), ElementsAre("2025-07-20 10:05:00 2025-07-20 10:10:00 : 2 [ab]"));
    // The stretches of a alone and b alone tie at count 1, and a tie returns both of them.
    EXPECT_EQ(s.OverlapMin().size(), 2u);
    EXPECT_EQ(s.ToString(),
              "2025-07-20 10:00:00 2025-07-20 10:04:59 : 1\n2025-07-20 10:05:00 2025-07-20 10:10:00 : 2\n"
              "2025-07-20 10:10:01 2025-07-20 10:20:00 : 1\n");
    // Just the front is compared, because the other two periods tie at count 1 and their order is
    // left open. The ascending sort below is checked at its back for the same reason.
    EXPECT_THAT(Texts(s.AllSortOverlapCountDesc()).front(), "2025-07-20 10:05:00 2025-07-20 10:10:00 : 2 [ab]");
    EXPECT_THAT(Texts(s.AllSortOverlapCount()).back(), "2025-07-20 10:05:00 2025-07-20 10:10:00 : 2 [ab]");
}

TEST(ScheduleTest, EdgeCasesOfTheMerge) {
    // The same period twice: one period of count 2.
    Schedule<std::string> twice;
    twice.AddPeriod(At(10, 0, 0), At(10, 10, 0), "a");
    twice.AddPeriod(At(10, 0, 0), At(10, 10, 0), "b");
    // Equal bounds leave nothing before or after the overlap, so no empty or reversed remnant may
    // appear beside the merged period.
    EXPECT_THAT(Texts(twice.Periods()), ElementsAre("2025-07-20 10:00:00 2025-07-20 10:10:00 : 2 [ab]"));
    // Touching at one second: that second overlaps.
    Schedule<std::string> touching;
    touching.AddPeriod(At(10, 0, 0), At(10, 5, 0), "a");
    touching.AddPeriod(At(10, 5, 0), At(10, 10, 0), "b");
    // The shared second becomes a period whose start equals its stop, which is valid and one
    // second long.
    EXPECT_THAT(Texts(touching.Periods()), ElementsAre("2025-07-20 10:00:00 2025-07-20 10:04:59 : 1 [a]",
                                                       "2025-07-20 10:05:00 2025-07-20 10:05:00 : 2 [ab]",
                                                       "2025-07-20 10:05:01 2025-07-20 10:10:00 : 1 [b]"));
    // Before the first (outside the span) and in a gap: separate, and sorted.
    Schedule<std::string> gaps;
    // The periods are added out of time order on purpose: c precedes all that is there, and d
    // falls between a and b. The result must come out by start time, not by insertion.
    gaps.AddPeriod(At(10, 0, 0), At(10, 5, 0), "a");
    gaps.AddPeriod(At(11, 0, 0), At(11, 5, 0), "b");
    gaps.AddPeriod(At(9, 0, 0), At(9, 5, 0), "c");
    gaps.AddPeriod(At(10, 30, 0), At(10, 35, 0), "d");
    EXPECT_THAT(Texts(gaps.Periods()), ElementsAre("2025-07-20 09:00:00 2025-07-20 09:05:00 : 1 [c]",
                                                   "2025-07-20 10:00:00 2025-07-20 10:05:00 : 1 [a]",
                                                   "2025-07-20 10:30:00 2025-07-20 10:35:00 : 1 [d]",
                                                   "2025-07-20 11:00:00 2025-07-20 11:05:00 : 1 [b]"));
    // A long period across several: each stretch carries the sum of what covers it.
    gaps.AddPeriod(At(10, 2, 0), At(11, 2, 0), "e");
    // The new period cuts a at 10:02:00 and b at 11:02:00, covers d whole and fills both gaps,
    // while c lies outside it and stays as it was. Four periods become eight, with e listed after
    // the entry it joins.
    EXPECT_THAT(Texts(gaps.Periods()), ElementsAre("2025-07-20 09:00:00 2025-07-20 09:05:00 : 1 [c]",
                                                   "2025-07-20 10:00:00 2025-07-20 10:01:59 : 1 [a]",
                                                   "2025-07-20 10:02:00 2025-07-20 10:05:00 : 2 [ae]",
                                                   "2025-07-20 10:05:01 2025-07-20 10:29:59 : 1 [e]",
                                                   "2025-07-20 10:30:00 2025-07-20 10:35:00 : 2 [de]",
                                                   "2025-07-20 10:35:01 2025-07-20 10:59:59 : 1 [e]",
                                                   "2025-07-20 11:00:00 2025-07-20 11:02:00 : 2 [be]",
                                                   "2025-07-20 11:02:01 2025-07-20 11:05:00 : 1 [b]"));
}

TEST(ScheduleTest, RebuiltScheduleKeepsItsCountsTrue) {
    Schedule<std::string> s;
    s.AddPeriod(At(10, 0, 0), At(10, 10, 0), "a");
    s.AddPeriod(At(10, 5, 0), At(10, 20, 0), "b");
    // The third period lies inside the overlap of the first two, so 10:06:00 to 10:08:00 reaches
    // count 3 and the schedule has five stretches: a, ab, abc, ab, b.
    s.AddPeriod(At(10, 6, 0), At(10, 8, 0), "c");
    // A schedule made of the busiest periods: its busiest and its quietest are those periods.
    Schedule<std::string> busiest(s.OverlapMax());
    // One period goes in, yet the maximum is 3: the count it brings along must be kept rather than
    // restarted at 1.
    EXPECT_EQ(busiest.MaxOverlapCount(), 3);
    EXPECT_THAT(Texts(busiest.OverlapMax()), ElementsAre("2025-07-20 10:06:00 2025-07-20 10:08:00 : 3 [abc]"));
    EXPECT_THAT(Texts(busiest.OverlapMin()), ElementsAre("2025-07-20 10:06:00 2025-07-20 10:08:00 : 3 [abc]"));
    // Made of every period: the counts stay, and so do the busiest and the quietest.
    Schedule<std::string> copy(s.Periods());
    // Comparing texts covers start, stop, count and contents at once, so a rebuilt period that
    // lost any of them would show.
    EXPECT_EQ(Texts(copy.Periods()), Texts(s.Periods()));
    EXPECT_EQ(Texts(copy.OverlapMax()), Texts(s.OverlapMax()));
    EXPECT_EQ(Texts(copy.OverlapMin()), Texts(s.OverlapMin()));
}

TEST(ScheduleTest, PeriodsRoundToTheNearestSecond) {
    // Exactly half a second goes up, and one millisecond less goes down.
    EXPECT_EQ(Period::ToNearestSecond(At(12, 0, 0, 500)), At(12, 0, 1));
    EXPECT_EQ(Period::ToNearestSecond(At(12, 0, 0, 499)), At(12, 0, 0));
    // Ticks below a millisecond are left.
    Sgp4::DateTime t = At(12, 0, 0, 499);
    t.ticks += 3;
    // The 499 ms are taken off but the 3 extra ticks stay, so a rounded time need not be a whole
    // second. Hence the comparison on raw ticks.
    EXPECT_EQ(Period::ToNearestSecond(t).ticks, At(12, 0, 0).ticks + 3);
    // The constructor rounds each end by itself: 0.6 s goes up to 1 and 9.4 s goes down to 9.
    const Period p(At(12, 0, 0, 600), At(12, 0, 9, 400), std::string("x"));
    EXPECT_EQ(p.Start, At(12, 0, 1));
    EXPECT_EQ(p.Stop, At(12, 0, 9));
    // Sharing the single second 12:00:09 counts as overlap; starting at the next second does not.
    EXPECT_TRUE(p.Overlaps(Period(At(12, 0, 9), At(12, 0, 20))));
    EXPECT_FALSE(p.Overlaps(Period(At(12, 0, 10), At(12, 0, 20))));
    try {
        Period(At(12, 0, 1), At(12, 0, 0));
        // Reached only if the constructor accepted the reversed bounds, so a constructor that does
        // not throw fails the test.
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Start time must not exceed stop time");
    }
    Schedule<std::string> s;
    try {
        // The cast gives the null a pointer type, which selects the overload taking a period by
        // pointer. The exception's text is just the argument's name.
        s.AddPeriod(static_cast<const Period*>(nullptr));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "period");
    }
}

}  // namespace
