/*
 * Checks how patterns are cleaned, derived and adapted to the phone's clock, and then the finished
 * texts. The pattern tests build a DefaultDateTimeFormatterPattern on a culture of their own; the
 * text tests go through DateTimeFormatter with the device's locale set to en-US. Language, locale,
 * clock and pattern source are shared state, which the fixture sets up before each test and resets
 * after it.
 */
#include "framework/DateTimeFormatter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/DeviceInfo.h"
#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"

using Style = Tarq::DateTimeFormatterStyle;
using Tarq::DateTimeFormatter;
using Tarq::DefaultDateTimeFormatterPattern;
using Tarq::Helper;

namespace {

class DateTimeFormatterTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests need ZANDREL_SOURCE_DIR in the environment, naming the directory that contains
        // data, where the string tables are read.
        Tarq::Paths::StreamingAssetsPath = std::string(std::getenv("ZANDREL_SOURCE_DIR")) + "/data";
        Tarq::Localization::SetSupportedLanguagesHolder(
            [] { return std::optional<std::vector<std::string>>({"en", "de", "ja"}); });
        Tarq::Localization::ResetForTesting();
        Engine::DeviceInfo::SetLocale(Engine::LocaleName{"en", "US"});
        Tarq::Device::ResetForTesting();
    }
    void TearDown() override {
        // Passing no source makes the next use create the default one again.
        DateTimeFormatter::SetFormatter(nullptr);
        Tarq::Localization::ResetForTesting();
        Tarq::Paths::StreamingAssetsPath.clear();
        Engine::DeviceInfo::Reset();
        Tarq::Device::ResetForTesting();  // releases the clock plugin's proxy
        EngineTest::TearDown();
    }
    // Builds a pattern source for a named culture. The source keeps a pointer into the static map
    // through its callback; std::map does not move its entries, so the pointer stays good when
    // later calls add more cultures.
    static DefaultDateTimeFormatterPattern For(const char* culture) {
        static std::map<std::string, Engine::CultureInfo> cultures;
        if (!cultures.count(culture)) cultures.emplace(culture, *Engine::CultureInfo::CreateSpecificCulture(culture));
        const Engine::CultureInfo* c = &cultures.at(culture);
        return DefaultDateTimeFormatterPattern([c]() -> const Engine::CultureInfo& { return *c; });
    }
    // An invariant culture in which only the short date differs, so the derived patterns can be
    // traced to that one text.
    static Engine::CultureInfo Custom(std::string shortDate) {
        Engine::CultureInfo c = Engine::CultureInfo::InvariantCulture();
        c.ShortDatePattern = std::move(shortDate);
        return c;
    }
};

}  // namespace

// The year-month form drops the day and the month-day form drops the year, together with the
// separator left over: "dd.MM.yyyy" gives "MM.yyyy" and "dd.MM". A dot that belongs to the number
// stays, as in "d. M.".
TEST_F(DateTimeFormatterTest, ShortYearMonthAndMonthDayAreDerivedFromTheShortDate) {
    struct Case {
        const char* shortDate;
        const char* yearMonth;
        const char* monthDay;
    };
    const Case cases[] = {{"M/d/yyyy", "M/yyyy", "M/d"},
                          {"dd.MM.yyyy", "MM.yyyy", "dd.MM"},
                          {"M/d/yy", "M/yyyy", "M/d/yyyy"},
                          {"yyyy-MM-dd", "yyyy-MM", "MM-dd"},
                          {"d. M. yyyy", "M. yyyy", "d. M."},
                          {"yyyy/M/d", "yyyy/M", "M/d"}};
    for (const auto& c : cases) {
        Engine::CultureInfo culture = Custom(c.shortDate);
        // The callback refers to the local culture, which is declared first and so outlives p in
        // each round.
        DefaultDateTimeFormatterPattern p([&]() -> const Engine::CultureInfo& { return culture; });
        EXPECT_EQ(p.YearMonthPattern(Style::Short), c.yearMonth) << c.shortDate;
        EXPECT_EQ(p.MonthDayPattern(Style::Short), c.monthDay) << c.shortDate;
    }
}

TEST_F(DateTimeFormatterTest, CleanUpConvertsLettersOutsideQuotesOnly) {
    // L, the stand-alone month letter, becomes M, and a single y becomes the four-digit year.
    EXPECT_EQ(Helper::ClearPattern("LLLL y"), "MMMM yyyy");
    EXPECT_EQ(Helper::ClearPattern("K:mm a"), "h:mm tt");
    // k becomes H and Y becomes yyyy, while the quoted 'a' is literal text and stays as it is.
    EXPECT_EQ(Helper::ClearPattern("k:mm 'a' Y"), "H:mm 'a' yyyy");
    EXPECT_EQ(Helper::ClearPattern("..M...d//"), "M..d");
    EXPECT_EQ(Helper::SafeReplace("a 'a' a", 'a', "tt"), "tt 'a' tt");
    EXPECT_EQ(Helper::SafeReplace("a 'a", 'a', "tt"), "a 'tt");  // an odd quote count protects what precedes it
    // Each pair of quotes closes at once, so the letter between the pairs is outside quotes and is
    // replaced.
    EXPECT_EQ(Helper::SafeReplace("''a''", 'a', "tt"), "''tt''");
    EXPECT_EQ(Helper::ClearPattern("/d-"), "d");
    // A long pattern is read in one pass, not by a regular expression engine's recursion.
    EXPECT_EQ(Helper::SafeReplace(std::string(100000, 'a'), 'a', "b"), std::string(100000, 'b'));
}

TEST_F(DateTimeFormatterTest, DatePatternsDropTheDayOfTheWeek) {
    auto us = For("en-US");
    EXPECT_EQ(us.DatePattern(Style::Short), "M/d/yyyy");
    EXPECT_EQ(us.DatePattern(Style::Medium), "MMM d, yyyy");
    EXPECT_EQ(us.DatePattern(Style::Long), "MMMM d, yyyy");
    EXPECT_EQ(us.DatePattern(Style::None), "");
    auto de = For("de-DE");
    EXPECT_EQ(de.DatePattern(Style::Long), "d. MMMM yyyy");
    EXPECT_EQ(de.YearMonthPattern(Style::Medium), "MMM yyyy");
    EXPECT_EQ(de.MonthDayPattern(Style::Long), "d. MMMM");
    // The separator next to the day's name goes with it, whether the name stands first, as here,
    // or last, as below.
    EXPECT_EQ(Helper::RemoveDayOfWeek("ddd d MMM"), "d MMM");
    EXPECT_EQ(Helper::RemoveDayOfWeek("d MMM, dddd"), "d MMM");
}

TEST_F(DateTimeFormatterTest, TheClockFollowsThePhone) {
    auto de = For("de-DE");  // H:mm patterns
    auto us = For("en-US");  // h:mm tt patterns
    Engine::DeviceInfo::SetIs24HourFormat(false);
    // A culture with a 24-hour pattern still gets a 12-hour clock with the AM/PM mark when the
    // phone asks for one.
    EXPECT_EQ(de.TimePattern(Style::Short), "hh:mm tt");
    EXPECT_EQ(us.TimePattern(Style::Short), "h:mm tt");
    EXPECT_EQ(us.HourPattern(), "%h tt");
    Engine::DeviceInfo::SetIs24HourFormat(true);
    EXPECT_EQ(de.TimePattern(Style::Short), "HH:mm");
    EXPECT_EQ(us.TimePattern(Style::Short), "H:mm");
    EXPECT_EQ(us.TimePattern(Style::Long), "H:mm:ss");
    // In .NET-style patterns a letter standing alone is read as a standard format; the percent
    // sign marks it as a custom one.
    EXPECT_EQ(us.HourPattern(), "%H");
    EXPECT_EQ(us.Pattern(Style::Medium, Style::Short), "MMM d, yyyy H:mm");
    // With one style None the other pattern stands alone, without the space that joins the two.
    EXPECT_EQ(us.Pattern(Style::None, Style::Short), "H:mm");
    EXPECT_EQ(us.Pattern(Style::Short, Style::None), "M/d/yyyy");
    EXPECT_EQ(us.TimePattern(Style::None), "");
}

TEST_F(DateTimeFormatterTest, FormatsInTheRegionCulture) {
    Engine::DateTime t(2024, 3, 5, 14, 7, 9);
    Engine::DeviceInfo::SetIs24HourFormat(false);
    // 14:07 on the 12-hour clock is 14 - 12 = 2, with PM.
    EXPECT_EQ(DateTimeFormatter::FormatTime(t, Style::Short), "2:07 PM");
    EXPECT_EQ(DateTimeFormatter::FormatDate(t, Style::Medium), "Mar 5, 2024");
    EXPECT_EQ(DateTimeFormatter::FormatHour(t), "2 PM");
    EXPECT_EQ(DateTimeFormatter::FormatYearMonth(t, Style::Short), "3/2024");
    EXPECT_EQ(DateTimeFormatter::FormatMonthDay(t, Style::Short), "3/5");
    // The pattern is asked for anew at each call, so the switch takes effect at once.
    Engine::DeviceInfo::SetIs24HourFormat(true);
    EXPECT_EQ(DateTimeFormatter::Format(t, Style::Short, Style::Short), "3/5/2024 14:07");
}

TEST_F(DateTimeFormatterTest, YearsMonthsAndDaysFromTheCommonTable) {
    EXPECT_EQ(DateTimeFormatter::FormatYear(1969), "1969");
    EXPECT_EQ(DateTimeFormatter::FormatYear(-43), "44 BC");
    // There is no year 0 in the text: 1 - 0 = 1, shown as BC.
    EXPECT_EQ(DateTimeFormatter::FormatYear(0), "1 BC");
    EXPECT_EQ(DateTimeFormatter::FormatYear(33), "33 AD");
    EXPECT_EQ(DateTimeFormatter::FormatYearInDate(2024), "2024");
    EXPECT_EQ(DateTimeFormatter::FormatYearInDate(-43), "44 BC");
    // The template puts the mark first, unlike "33 AD" from FormatYear above.
    EXPECT_EQ(DateTimeFormatter::FormatYearInDate(50), "AD 50");
    // Month 0 wraps back to December and month 13 on to January.
    EXPECT_EQ(DateTimeFormatter::FormatMonthInDate(0), "December");
    EXPECT_EQ(DateTimeFormatter::FormatMonthInDate(13), "January");
    EXPECT_EQ(DateTimeFormatter::FormatMonthName(2, true), "February");
    EXPECT_EQ(DateTimeFormatter::FormatDayInDate(7), "07");
    // Switched last, because the expectations above are English; TearDown resets the language.
    Tarq::Localization::SetActiveLanguage("ja");
    EXPECT_EQ(DateTimeFormatter::FormatMonthName(2, true), "2");
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}
