/*
 * Checks three things against fixed strings: conversion of ICU patterns, lookup of cultures by
 * name, and rendering of a date and time. The lookup and rendering cases read the platform's
 * locale data, so they need en-US, de-DE, ru-RU, zh-TW and a default region for "pt" to be
 * present. Each culture that is read is first asserted to exist, because dereferencing an empty
 * optional is undefined.
 */
#include "engine/text/CultureInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>


using Engine::CultureInfo;
using Engine::DateTimeFields;

TEST(CultureInfo, IcuPatternsBecomeCustomPatterns) {
    struct Case {
        const char* icu;
        const char* custom;
    };
    // A lone "y" widens to "yyyy" while "yy" stays. In the o'clock case the doubled quote closes
    // the literal, becomes an escaped quote and opens the literal again.
    const Case cases[] = {
        {"EEEE, MMMM d, y", "dddd, MMMM d, yyyy"},
        {"M/d/yy", "M/d/yy"},
        {"h:mm\xE2\x80\xAF" "a", "h:mm tt"},
        {"Bh:mm", "tth:mm"},
        {"d 'de' MMMM 'de' y", "d 'de' MMMM 'de' yyyy"},
        {"LLLL y", "MMMM yyyy"},
        {"HH 'Uhr'", "HH 'Uhr'"},
        {"h 'o''clock' a", "h 'o'\\''clock' tt"},
        {"EEE, d. MMM", "ddd, d. MMM"},
        {"kk:mm:ss SSS zzzz", "HH:mm:ss fff zzz"},
    };
    for (const auto& c : cases) EXPECT_EQ(CultureInfo::FromIcuPattern(c.icu), c.custom) << c.icu;
}

TEST(CultureInfo, SpecificCulturesCarryRegionPatterns) {
    auto us = CultureInfo::CreateSpecificCulture("en-US");
    ASSERT_TRUE(us);
    EXPECT_EQ(us->Name(), "en-US");
    EXPECT_EQ(us->ShortDatePattern, "M/d/yyyy");
    EXPECT_EQ(us->LongDatePattern, "dddd, MMMM d, yyyy");
    EXPECT_EQ(us->ShortTimePattern, "h:mm tt");
    EXPECT_EQ(us->LongTimePattern, "h:mm:ss tt");
    EXPECT_EQ(us->YearMonthPattern, "MMMM yyyy");
    EXPECT_EQ(us->MonthDayPattern, "MMMM d");
    EXPECT_FALSE(us->Uses24HourClock);

    auto de = CultureInfo::CreateSpecificCulture("de_DE");
    ASSERT_TRUE(de);
    EXPECT_EQ(de->Name(), "de-DE");
    EXPECT_EQ(de->ShortDatePattern, "dd.MM.yyyy");
    EXPECT_EQ(de->ShortTimePattern, "HH:mm");
    EXPECT_EQ(de->DateSeparator, ".");
    EXPECT_EQ(de->NumberDecimalSeparator, ",");
    EXPECT_TRUE(de->Uses24HourClock);

    // A bare language takes the platform's default region.
    auto pt = CultureInfo::CreateSpecificCulture("pt");
    ASSERT_TRUE(pt);
    EXPECT_EQ(pt->Name(), "pt-BR");
    auto tw = CultureInfo::CreateSpecificCulture("zh-TW");
    ASSERT_TRUE(tw);
    EXPECT_EQ(tw->Name(), "zh-TW");

    // An unknown language, an empty name and a region without a language all give an empty
    // optional, not the invariant culture.
    EXPECT_FALSE(CultureInfo::CreateSpecificCulture("xx"));
    EXPECT_FALSE(CultureInfo::CreateSpecificCulture(""));
    EXPECT_FALSE(CultureInfo::CreateSpecificCulture("-TW"));
}

TEST(CultureInfo, FormatsCustomPatterns) {
    auto us = CultureInfo::CreateSpecificCulture("en-US");
    ASSERT_TRUE(us);
    // The last field counts 100 ns units, so 1234567 is 0.1234567 s and "fff" shows 123.
    DateTimeFields t{2024, 3, 5, 14, 7, 9, 1234567};
    EXPECT_EQ(t.DayOfWeek(), 2);  // a Tuesday
    EXPECT_EQ(us->Format(t, "dddd, MMMM d, yyyy"), "Tuesday, March 5, 2024");
    EXPECT_EQ(us->Format(t, "MMM dd yy"), "Mar 05 24");
    EXPECT_EQ(us->Format(t, "h:mm tt"), "2:07 PM");
    EXPECT_EQ(us->Format(t, "HH:mm:ss.fff"), "14:07:09.123");
    // A single letter would be read as a standard pattern; the percent sign makes "h" a custom
    // one.
    EXPECT_EQ(us->Format(t, "%h"), "2");
    EXPECT_EQ(us->Format(t, "%H 'h' \\d"), "14 h d");
    EXPECT_EQ(us->Format(t, "M/d/yyyy"), "3/5/2024");
    // Hour 0 shows as 12 on the 12-hour clock, and a single "t" keeps just the first letter of the
    // designator.
    EXPECT_EQ(us->Format(DateTimeFields{2024, 1, 1, 0, 5}, "hh:mm t"), "12:05 A");
    auto de = CultureInfo::CreateSpecificCulture("de-DE");
    ASSERT_TRUE(de);
    EXPECT_EQ(de->Format(t, "d"), "05.03.2024");
    // The slash stands for the culture's date separator, hence the dot.
    EXPECT_EQ(de->Format(t, "M/d"), "3.5");
    EXPECT_EQ(de->Format(t, "dddd, d. MMMM yyyy"), "Dienstag, 5. M\xC3\xA4rz 2024");
    // Russian months take their genitive form beside a day number.
    auto ru = CultureInfo::CreateSpecificCulture("ru-RU");
    ASSERT_TRUE(ru);
    EXPECT_EQ(ru->Format(t, "d MMMM"), "5 \xD0\xBC\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0");
    EXPECT_EQ(ru->Format(t, "MMMM"), "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x82");

    EXPECT_THROW(us->Format(t, "'open"), std::invalid_argument);
    EXPECT_THROW(us->Format(t, "h\\"), std::invalid_argument);
    EXPECT_THROW(us->Format(t, "Q"), std::invalid_argument);
    EXPECT_EQ(CultureInfo::InvariantCulture().Format(DateTimeFields{2100, 1, 1}, "G"), "01/01/2100 00:00:00");
}
