#include "sky/SkyObjectCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/TimeZone.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "sky/testdata/SolarSystemFixture.h"
#include "sky/testdata/TestSky.h"

namespace Tarq::Sky {
namespace {

constexpr double DT = SkyObjectCalculator::DT;
constexpr double kT0 = 2460000.5;
const Testing::FixedNavigator kNavigator;

// A body that rises at kT0 + phase and sets half a period later, culminating in between.
VisualAltitudeDelegate Wave(double period, double phase, double amplitude = 30, double offset = 0) {
    return [=](double jd, const INavigator&) {
        return offset + amplitude * std::sin(2 * std::numbers::pi * (jd - kT0 - phase) / period);
    };
}

TEST(SkyObjectCalculatorTest, CrossingWithinTheFirstSecondAnswersHalfASecond) {
    auto f = [](double jd, const INavigator&) { return jd - (kT0 + DT / 3); };
    EXPECT_DOUBLE_EQ(SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0, kT0 + 1), kT0 + DT / 2);
}

TEST(SkyObjectCalculatorTest, EmptyIntervalFindsNothing) {
    auto f = Wave(1, 0.3);
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0, kT0), 0);
    const Appearance p = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0);
    EXPECT_EQ(p.rise, 0);
    EXPECT_EQ(p.set, 0);
    EXPECT_EQ(p.max, 0);
}

TEST(SkyObjectCalculatorTest, CircumpolarAndNeverRisingObjectsHaveNoAppearance) {
    for (double offset : {40.0, -40.0}) {
        const Appearance p = SkyObjectCalculator::GetNextAppearance(kNavigator, Wave(1, 0, 30, offset), kT0, kT0 + 2);
        EXPECT_EQ(p.rise, 0);
        EXPECT_EQ(p.set, 0);
        EXPECT_EQ(p.max, 0);
    }
}

TEST(SkyObjectCalculatorTest, CrossingsAreFoundToASecondForwardAndBackward) {
    // Period 1 day: rises at phase, sets at phase + 0.5.
    for (double phase : {0.137, 0.52, 0.9001}) {
        auto f = Wave(1, phase);
        const double rise = kT0 + phase, set = kT0 + phase + 0.5;
        const double forward = SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0, kT0 + 1.5);
        const double first = phase < 0.5 ? rise : set - 1;  // the earlier of the two events
        EXPECT_NEAR(forward, first < kT0 ? rise : first, DT) << phase;
        const double backward = SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0 + 2, kT0 + 0.5);
        const double lastSet = set + 1 <= kT0 + 2 ? set + 1 : set;
        const double lastRise = rise + 1 <= kT0 + 2 ? rise + 1 : rise;
        EXPECT_NEAR(backward, std::max(lastSet, lastRise), DT) << phase;
    }
}

TEST(SkyObjectCalculatorTest, ObjectUpAtTheStartGetsTheRiseBeforeAndTheSetAfter) {
    auto f = Wave(1, -0.2);  // rose 0.2 day before kT0, sets 0.3 day after
    const Appearance p = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0 + 1);
    EXPECT_NEAR(p.rise, kT0 - 0.2, DT);
    EXPECT_NEAR(p.set, kT0 + 0.3, DT);
    EXPECT_NEAR(p.max, kT0 + 0.05, DT);
}

TEST(SkyObjectCalculatorTest, ObjectDownAtTheStartGetsTheNextPass) {
    auto f = Wave(1, 0.4);
    const Appearance p = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0 + 1);
    EXPECT_NEAR(p.rise, kT0 + 0.4, DT);
    EXPECT_NEAR(p.set, kT0 + 0.9, DT);
    EXPECT_NEAR(p.max, kT0 + 0.65, DT);
}

TEST(SkyObjectCalculatorTest, OutOfRangeCrossingsAreDroppedUnlessAllowed) {
    // The one crossing lies just past the end of [kT0, kT0 + 0.49], within the scan's last step.
    auto f = [](double jd, const INavigator&) { return jd - (kT0 + 0.495); };
    const double loose = SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0, kT0 + 0.49, true);
    EXPECT_NEAR(loose, kT0 + 0.495, DT);
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0, kT0 + 0.49, false), 0);
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0, kT0 + 0.6, false), kT0 + 0.495, DT);
}

TEST(SkyObjectCalculatorTest, FilterSkipsPassesThatStayTooLow) {
    // Culminations alternate between about 10 and 30 degrees, the low one first.
    auto f = [](double jd, const INavigator&) {
        const double x = 2 * std::numbers::pi * (jd - kT0 - 0.1);
        return 25 * std::sin(x) - 15 * std::sin(x / 2) - 5;
    };
    const Appearance any = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0 + 3);
    const Appearance high = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0 + 3, 25, 0);
    ASSERT_NE(high.max, 0);
    EXPECT_GE(f(high.max, kNavigator), 25);
    EXPECT_LT(f(any.max, kNavigator), 25);
    EXPECT_GT(high.rise, any.set);
    // Raising the horizon moves the rise later and the set earlier.
    const Appearance raised = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0 + 3, 25, 10);
    EXPECT_GT(raised.rise, high.rise);
    EXPECT_LT(raised.set, high.set);
    EXPECT_NEAR(f(raised.rise, kNavigator), 10, 1e-3);
}

TEST(SkyObjectCalculatorTest, AppearancesListThePassInProgressAndTheFollowingOnes) {
    auto f = Wave(1, -0.1);  // up at the start
    const auto list = SkyObjectCalculator::GetAppearances(kNavigator, f, 2, kT0, kT0 + 10, -90);
    // The pass in progress counts as the first; the loop runs while the count is at most 2, so
    // count + 1 passes come back.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NEAR(list[0].rise, kT0 - 0.1, DT);
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_NEAR(list[i].rise, kT0 - 0.1 + i, DT) << i;
        EXPECT_NEAR(list[i].set, kT0 + 0.4 + i, DT) << i;
    }
    EXPECT_TRUE(SkyObjectCalculator::GetAppearances(kNavigator, f, 0, kT0, kT0 + 10, -90).empty());
}

TEST(SkyObjectCalculatorTest, AppearanceEqualityAllowsAboutASecond) {
    const Appearance a(kT0, kT0 + 0.3, kT0 + 0.15);
    EXPECT_TRUE(a.Equals(Appearance(kT0 + DT, kT0 + 0.3 - DT, kT0 + 0.15 + DT)));
    EXPECT_FALSE(a.Equals(Appearance(kT0, kT0 + 0.3 + 2 * DT, kT0 + 0.15)));
}

TEST(SkyObjectCalculatorTest, CulminationStaysInsideTheInterval) {
    auto rising = [](double jd, const INavigator&) { return jd - kT0; };
    EXPECT_DOUBLE_EQ(SkyObjectCalculator::GetCulminationTime(kNavigator, rising, kT0, kT0 + 0.7, 1), kT0 + 0.7);
    EXPECT_DOUBLE_EQ(SkyObjectCalculator::GetCulminationTime(kNavigator, rising, kT0, kT0 + 0.7, -1), kT0);
    // One second or less: one of the ends.
    EXPECT_DOUBLE_EQ(SkyObjectCalculator::GetCulminationTime(kNavigator, rising, kT0, kT0 + DT / 2, 1), kT0 + DT / 2);
    EXPECT_DOUBLE_EQ(SkyObjectCalculator::GetCulminationTime(kNavigator, rising, kT0, kT0 + DT / 2, -1), kT0);
    EXPECT_NEAR(SkyObjectCalculator::GetCulminationTime(kNavigator, Wave(1, 0.1), kT0, kT0 + 1, 1), kT0 + 0.35, DT);
    EXPECT_NEAR(SkyObjectCalculator::GetCulminationTime(kNavigator, Wave(1, 0.1), kT0, kT0 + 1, -1), kT0 + 0.85, DT);
}

TEST(SkyObjectCalculatorTest, StartExactlyOnTheHorizonGivesNoPass) {
    // Without a side of the horizon at the start there is no pass, and no interval in which to
    // look for a culmination (it would otherwise be searched around Julian date 0).
    auto f = [](double jd, const INavigator&) { return jd - kT0; };
    const Appearance p = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0 + 1);
    EXPECT_EQ(p.rise, 0);
    EXPECT_EQ(p.set, 0);
    EXPECT_EQ(p.max, 0);
}

TEST(SkyObjectCalculatorTest, TodaysRiseAndSetOfTheLocalDay) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::CreateCustomTimeZone("GMT+03:00", Engine::TimeSpan::FromMinutes(180)));
    AstronomyTimeZoneInfo::ClearCachedData();
    const double dayStart = kT0 - 0.125;  // local midnight at UTC+3
    // Down at the start of the day: rises at 0.3 and sets at 0.8 of the day.
    auto down = Wave(1, 0.3 - 0.125);
    EXPECT_NEAR(SkyObjectCalculator::GetTodayRiseTime(kT0 + 0.4, kNavigator, down), dayStart + 0.3, DT);
    EXPECT_NEAR(SkyObjectCalculator::GetTodaySetTime(kT0 + 0.4, kNavigator, down, 0), dayStart + 0.8, DT);
    // Up at the start: sets at 0.2, then rises again at 0.7.
    auto up = Wave(1, -0.3 - 0.125);
    EXPECT_NEAR(SkyObjectCalculator::GetTodayRiseTime(kT0 + 0.4, kNavigator, up), dayStart + 0.7, DT);
    EXPECT_NEAR(SkyObjectCalculator::GetTodaySetTime(kT0 + 0.4, kNavigator, up, 0), dayStart + 0.2, DT);
    // A set before the given rise time is not today's set.
    EXPECT_EQ(SkyObjectCalculator::GetTodaySetTime(kT0 + 0.4, kNavigator, up, dayStart + 0.5), 0);
    Engine::TimeZone::SetLocal(nullptr);
    AstronomyTimeZoneInfo::ClearCachedData();
}

TEST(SkyObjectCalculatorTest, NaNDuringTheSearchIsLoggedAndKeepsWhatWasFound) {
    Engine::Log::SetEcho(false);
    std::string logged;
    auto connection = Engine::Log::MessageReceived().Subscribe(
        [&](Engine::LogLevel, const std::string& text) { logged = text; });
    // Rises at 0.2, then turns to NaN before it sets.
    auto f = [](double jd, const INavigator&) {
        if (jd > kT0 + 0.5) return std::numeric_limits<double>::quiet_NaN();
        return std::sin(2 * std::numbers::pi * (jd - kT0 - 0.2));
    };
    const Appearance p = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0 + 1);
    EXPECT_NEAR(p.rise, kT0 + 0.2, DT);
    EXPECT_EQ(p.set, 0);
    EXPECT_EQ(p.max, 0);
    EXPECT_EQ(logged.rfind("GetNextAppearance.Exception: ", 0), 0u) << logged;
}


// A body whose corrected altitude is a given function: the object forms search it.
class FunctionBody : public Testing::TestObject {
public:
    explicit FunctionBody(VisualAltitudeDelegate f) : TestObject(1, SkyObjectType::Star), f_(std::move(f)) {}
    double GetCorrectedAltitude(double JD, const INavigator& navigator) override { return f_(JD, navigator); }

private:
    VisualAltitudeDelegate f_;
};

// A day-long wave of 30 degrees around offset, highest (sign 1) or lowest (sign -1) at kT0 + top,
// and where it meets the horizon: top -/+ half.
struct Swing {
    const char* name;
    double offset, top;
    int sign;
};

VisualAltitudeDelegate Altitude(const Swing& w) {
    return [w](double jd, const INavigator&) {
        return w.offset + w.sign * 30 * std::cos(2 * std::numbers::pi * (jd - kT0 - w.top));
    };
}

// The swing that meets the horizon at kT0 + first and kT0 + second, with its top (sign 1) or its
// bottom (sign -1) midway.
Swing Meeting(const char* name, double first, double second, int sign) {
    return {name, -sign * 30 * std::cos(std::numbers::pi * (second - first)), (first + second) / 2, sign};
}

TEST(SkyObjectCalculatorTest, ObjectFormsFindGrazingPassesBetweenTheScansSamples) {
    // Tops midway between the scan's samples at 0.36 and 0.38 day; the grazing ones cross the
    // horizon within 13 minutes of them, so both samples lie on the same side (0.009 degree off).
    const Swing swings[] = {
        {"grazing_rise", -29.95, 0.37, 1}, {"grazing_dip", 29.95, 0.37, -1}, {"plain", 10, 0.5, 1},
        {"plain_low", -10, 0.6, -1},        {"just_under", -30.05, 0.37, 1}, {"just_over", 30.05, 0.37, -1},
    };
    for (const Swing& w : swings) {
        SCOPED_TRACE(w.name);
        const VisualAltitudeDelegate f = Altitude(w);
        FunctionBody body(f);
        const double c = -w.offset / (w.sign * 30);
        const bool crosses = std::fabs(c) < 1;
        const double half = crosses ? std::acos(c) / (2 * std::numbers::pi) : 0;
        // A top is risen before and set after; a bottom is set before and risen after.
        const double first = kT0 + w.top - half, second = kT0 + w.top + half;
        const double rise = w.sign == 1 ? first : second, set = w.sign == 1 ? second : first;
        const double found = SkyObjectCalculator::NextCrossZeroTime(body, kNavigator, kT0, kT0 + 1, true);
        const double scan = SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0, kT0 + 1);
        if (!crosses) {
            EXPECT_EQ(found, 0);
            EXPECT_EQ(scan, 0);
            EXPECT_EQ(SkyObjectCalculator::GetNextAppearance(body, kNavigator, kT0, kT0 + 1).rise, 0);
            EXPECT_EQ(SkyObjectCalculator::GetTodayRiseTime(body, kT0 + 0.5, kNavigator), 0);
            continue;
        }
        EXPECT_NEAR(found, first, DT);
        EXPECT_NEAR(found, scan, DT);
        // The pass (or the gap) in full, forward from the start and backward from the end.
        const Appearance p = SkyObjectCalculator::GetNextAppearance(body, kNavigator, kT0, kT0 + 1);
        if (w.sign == 1) {
            EXPECT_NEAR(p.rise, rise, DT);
            EXPECT_NEAR(p.set, set, DT);
            EXPECT_NEAR(p.max, kT0 + w.top, DT);
        }
        EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(body, kNavigator, kT0 + 1, kT0, true), second, DT);
    }
}

TEST(SkyObjectCalculatorTest, ProbesThatStraddleALaterCrossingDoNotHideAnEarlierOne) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    AstronomyTimeZoneInfo::ClearCachedData();
    // The scan samples every 0.02 day and probes each sample's slope one second on; where the
    // slope turns between the samples at 0.36 and 0.38 its bisection probes 0.37 first. A probe
    // pair straddling a crossing gives the first crossing only when none came between the last
    // turn and the probe: a short pass can rise before and set under the probe.
    const Swing swings[] = {
        // The set under the turn's first probe, the rise between it and the sample before (both
        // samples below the horizon); and the dip that mirrors it.
        Meeting("set_under_the_turns_probe", 0.366, 0.37 + DT / 2, 1),
        Meeting("dip_rises_under_the_turns_probe", 0.366, 0.37 + DT / 2, -1),
        // Risen a step earlier, the sample at 0.36 above the horizon.
        Meeting("set_under_the_turns_probe_a_step_after_the_rise", 0.352, 0.37 + DT / 2, 1),
        // The set under the slope probe of the sample at 0.38, past the turn and the rise.
        Meeting("set_under_a_samples_probe", 0.372, 0.38 + DT / 2, 1),
        // The probes straddle the first crossing: that is the answer.
        Meeting("first_crossing_under_the_turns_probe", 0.37 + DT / 2, 0.375, 1),
        Meeting("first_crossing_under_a_samples_probe", 0.38 + DT / 2, 0.39, 1),
    };
    for (const Swing& w : swings) {
        SCOPED_TRACE(w.name);
        const VisualAltitudeDelegate f = Altitude(w);
        FunctionBody body(f);
        const double half = std::acos(-w.offset / (w.sign * 30)) / (2 * std::numbers::pi);
        const double first = kT0 + w.top - half, second = kT0 + w.top + half;
        const double rise = w.sign == 1 ? first : second, set = w.sign == 1 ? second : first;
        EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0, kT0 + 1), first, DT);
        EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(body, kNavigator, kT0, kT0 + 1, true), first, DT);
        EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, kT0 + 1, kT0), second, DT);
        // The crossing after it, and the day's events (a top rises and sets, a dip sets and rises).
        EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(kNavigator, f, first + DT, kT0 + 1), second, DT);
        EXPECT_NEAR(SkyObjectCalculator::GetTodayRiseTime(kT0 + 0.5, kNavigator, f), rise, DT);
        EXPECT_NEAR(SkyObjectCalculator::GetTodaySetTime(kT0 + 0.5, kNavigator, f, 0), set, DT);
        const Appearance p = SkyObjectCalculator::GetNextAppearance(kNavigator, f, kT0, kT0 + 1);
        EXPECT_NEAR(w.sign == 1 ? p.rise : p.set, first, DT);
        EXPECT_NEAR(w.sign == 1 ? p.set : p.rise + 1, second, DT);
    }
    Engine::TimeZone::SetLocal(nullptr);
    AstronomyTimeZoneInfo::ClearCachedData();
}

TEST(SkyObjectCalculatorTest, ObjectFormsFindTheLocalDaysRiseAndSet) {
    Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
    AstronomyTimeZoneInfo::ClearCachedData();
    // Down at the start of the day: rises at 0.3 and sets at 0.8; up at the start: sets at 0.2 and
    // rises again at 0.7.
    const double day = kT0, noon = kT0 + 0.5;  // 0 h and 12 h UTC
    FunctionBody down(Wave(1, 0.3)), up(Wave(1, -0.3));
    EXPECT_NEAR(SkyObjectCalculator::GetTodayRiseTime(down, noon, kNavigator), day + 0.3, DT);
    EXPECT_NEAR(SkyObjectCalculator::GetTodaySetTime(down, noon, kNavigator, 0), day + 0.8, DT);
    EXPECT_NEAR(SkyObjectCalculator::GetTodayRiseTime(up, noon, kNavigator), day + 0.7, DT);
    EXPECT_NEAR(SkyObjectCalculator::GetTodaySetTime(up, noon, kNavigator, 0), day + 0.2, DT);
    EXPECT_EQ(SkyObjectCalculator::GetTodaySetTime(up, noon, kNavigator, day + 0.5), 0);
    // Passes listed as the scan lists them.
    const auto list = SkyObjectCalculator::GetAppearances(down, kNavigator, 3, kT0, kT0 + 5, 10);
    const auto scan = SkyObjectCalculator::GetAppearances(kNavigator, Wave(1, 0.3), 3, kT0, kT0 + 5, 10);
    ASSERT_EQ(list.size(), scan.size());
    ASSERT_GE(list.size(), 3u);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(list[i].Equals(scan[i])) << i;
    Engine::TimeZone::SetLocal(nullptr);
    AstronomyTimeZoneInfo::ClearCachedData();
}

TEST(SkyObjectCalculatorTest, ObjectFormsDropOutOfRangeCrossingsAsTheScanDoes) {
    // The one crossing lies just past the end of [kT0, kT0 + 0.49], within the scan's last step.
    FunctionBody body([](double jd, const INavigator&) { return jd - (kT0 + 0.495); });
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(body, kNavigator, kT0, kT0 + 0.49, true), kT0 + 0.495, DT);
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(body, kNavigator, kT0, kT0 + 0.49, false), 0);
    // Beyond the last step the scan does not look.
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(body, kNavigator, kT0, kT0 + 0.47, true), 0);
    // Within the first second: half a second.
    FunctionBody early([](double jd, const INavigator&) { return jd - (kT0 + DT / 3); });
    EXPECT_DOUBLE_EQ(SkyObjectCalculator::NextCrossZeroTime(early, kNavigator, kT0, kT0 + 1, true), kT0 + DT / 2);
}

TEST(SkyObjectCalculatorTest, ObjectFormsLogANaNAndKeepWhatWasFound) {
    Engine::Log::SetEcho(false);
    std::string logged;
    auto connection = Engine::Log::MessageReceived().Subscribe(
        [&](Engine::LogLevel, const std::string& text) { logged = text; });
    FunctionBody body([](double jd, const INavigator&) {
        if (jd > kT0 + 0.5) return std::numeric_limits<double>::quiet_NaN();
        return std::sin(2 * std::numbers::pi * (jd - kT0 - 0.2));
    });
    const Appearance p = SkyObjectCalculator::GetNextAppearance(body, kNavigator, kT0, kT0 + 1);
    EXPECT_NEAR(p.rise, kT0 + 0.2, DT);
    EXPECT_EQ(p.set, 0);
    EXPECT_EQ(logged.rfind("GetNextAppearance.Exception: ", 0), 0u) << logged;
}

}  // namespace
}  // namespace Tarq::Sky
