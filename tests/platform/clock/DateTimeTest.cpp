/*
 * Checks DateTime against a calendar counted independently, then against tables of chosen dates. A
 * DateTime is compared both as civil fields and as whole seconds since 0001-01-01 00:00:00, and
 * the two views have to agree in both directions. Construction from bad fields, counts or text
 * gives an empty optional, while arithmetic on a valid time stops at Min or Max instead of
 * failing.
 */
#include "platform/clock/DateTime.h"

#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

namespace korvath {
namespace {

// A refused date is recorded as a failure, and the default time is returned so that the calling
// test can go on without reading an empty optional.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    auto t = DateTime::FromCivil(y, mo, d, h, mi, s);
    EXPECT_TRUE(t) << y << "-" << mo << "-" << d << " " << h << ":" << mi << ":" << s << " is not accepted";
    return t.value_or(DateTime());
}

// Walks every day of the range and compares with a plain day-by-day count, so
// every month end and leap rule (4, 100, 400) is crossed once.
TEST(DateTimeTest, EveryDayFollowsTheCalendarAndTheWeek) {
    // Leap years are worked out here and not asked of DateTime, or the walk would compare the
    // class with itself. 1900 gives 28 days in February, 2000 gives 29.
    auto daysIn = [](int y, int m) {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
        return m == 2 && leap ? 29 : kDays[m - 1];
    };
    DateTime t = DateTime::Min();
    int y = 1, m = 1, d = 1, weekday = 1;  // 0001-01-01 was a Monday
    int64_t days = 0;
    while (true) {
        ASSERT_EQ(t.year(), y);
        ASSERT_EQ(t.month(), m);
        ASSERT_EQ(t.day(), d);
        ASSERT_EQ(t.dayOfWeek(), weekday) << t;
        ASSERT_EQ(t.totalSeconds(), days * DateTime::kSecondsPerDay);
        // FromCivil is tried on a sample only. 997 is no multiple of 7, so the sampled days move
        // through all weekdays.
        if (days % 997 == 0) {
            ASSERT_EQ(DateTime::FromCivil(y, m, d), t) << t;
        }
        // Leaves before the step: past the last day AddDays would stop at Max while the plain
        // count went on to year 10000.
        if (y == 9999 && m == 12 && d == 31) break;
        // The carry runs from day to month to year. After 31 December d becomes 1 and m 13, and
        // the next line turns that into month 1 of the following year.
        if (++d > daysIn(y, m)) d = 1, m++;
        if (m > 12) m = 1, y++;
        weekday = (weekday + 1) % 7;
        ++days;
        t = t.AddDays(1);
    }
    // days is zero-based, hence the + 1. 9999 years of 365 days give 3649635, and 2499 - 99 + 24 =
    // 2424 leap days bring that to 3652059.
    EXPECT_EQ(days + 1, 3652059);
}

TEST(DateTimeTest, FieldsRoundTripAcrossBoundaries) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t add;
        int ey, emo, ed, eh, emi, es;
    };
    // Each row is a start, the seconds to add and the expected fields. With -1, 2026-03-01
    // 00:00:00 has to borrow through every field and end at 2026-02-28 23:59:59.
    const Case cases[] = {
        {2024, 2, 28, 23, 59, 59, 1, 2024, 2, 29, 0, 0, 0},      // leap year
        {2023, 2, 28, 23, 59, 59, 1, 2023, 3, 1, 0, 0, 0},       // common year
        {1900, 2, 28, 12, 0, 0, 86400, 1900, 3, 1, 12, 0, 0},    // century, not leap
        {2000, 2, 28, 12, 0, 0, 86400, 2000, 2, 29, 12, 0, 0},   // fourth century, leap
        {2026, 12, 31, 23, 59, 59, 1, 2027, 1, 1, 0, 0, 0},      // year end
        {2026, 4, 30, 10, 20, 30, 86400, 2026, 5, 1, 10, 20, 30},
        {2026, 3, 1, 0, 0, 0, -1, 2026, 2, 28, 23, 59, 59},      // backwards
        {2026, 12, 18, 1, 10, 40, 0, 2026, 12, 18, 1, 10, 40},
    };
    for (const Case& c : cases) {
        DateTime t = At(c.y, c.mo, c.d, c.h, c.mi, c.s).AddSeconds(c.add);
        SCOPED_TRACE(testing::Message() << t);
        EXPECT_EQ(t, At(c.ey, c.emo, c.ed, c.eh, c.emi, c.es));
        EXPECT_EQ(t.year(), c.ey);
        EXPECT_EQ(t.month(), c.emo);
        EXPECT_EQ(t.day(), c.ed);
        EXPECT_EQ(t.hour(), c.eh);
        EXPECT_EQ(t.minute(), c.emi);
        EXPECT_EQ(t.second(), c.es);
        EXPECT_EQ(DateTime::FromTotalSeconds(t.totalSeconds()), t);
    }
}

TEST(DateTimeTest, OutOfRangeFieldsAreRefused) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // Each row has one field just outside its range, or a day its month lacks. The years 0 and
    // 10000 lie one step beyond either end.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2023, 4, 31, 0, 0, 0}, {2023, 13, 1, 0, 0, 0},
        {2023, 0, 1, 0, 0, 0},  {2023, 1, 0, 0, 0, 0},  {2023, 1, 1, 24, 0, 0}, {2023, 1, 1, 0, 60, 0},
        {2023, 1, 1, 0, 0, 60}, {2023, 1, 1, -1, 0, 0}, {0, 12, 31, 0, 0, 0},   {10000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s))
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    // The same two ends as a count: 0 is the first valid second and Max the last.
    EXPECT_FALSE(DateTime::FromTotalSeconds(-1));
    EXPECT_FALSE(DateTime::FromTotalSeconds(DateTime::Max().totalSeconds() + 1));
}

TEST(DateTimeTest, KnownDatesHaveTheirWeekdayAndNames) {
    // Weekdays count from Sunday as 0 to Saturday as 6.
    struct Case {
        int y, mo, d;
        int weekday;
        std::string_view weekdayName, monthName;
    };
    const Case cases[] = {
        {2026, 12, 18, 5, "Friday", "December"}, {2000, 1, 1, 6, "Saturday", "January"},
        {1970, 1, 1, 4, "Thursday", "January"},  {2024, 2, 29, 4, "Thursday", "February"},
        {1582, 10, 15, 5, "Friday", "October"},  {2023, 7, 2, 0, "Sunday", "July"},
        {1, 1, 1, 1, "Monday", "January"},       {9999, 12, 31, 5, "Friday", "December"},
    };
    for (const Case& c : cases) {
        // An afternoon time shows that the weekday comes from whole days and isn't shifted by the
        // hours.
        DateTime t = At(c.y, c.mo, c.d, 13, 14, 15);
        SCOPED_TRACE(testing::Message() << t);
        EXPECT_EQ(t.dayOfWeek(), c.weekday);
        EXPECT_EQ(t.weekdayName(), c.weekdayName);
        EXPECT_EQ(t.monthName(), c.monthName);
    }
}

TEST(DateTimeTest, DateDifferencesAndOrder) {
    const DateTime t = At(2026, 12, 18, 1, 10, 40);
    EXPECT_EQ(t.Date(), At(2026, 12, 18));
    EXPECT_EQ(t.ToIsoText(), "2026-12-18 01:10:40");
    // 2000 is a leap year, so the span is 366 days. SecondsUntil counts from the object to its
    // argument, and the minus operator below takes the later time first for the same positive
    // result.
    EXPECT_EQ(At(2000, 1, 1).SecondsUntil(At(2001, 1, 1)), 366 * DateTime::kSecondsPerDay);
    EXPECT_EQ(At(2001, 1, 1) - At(2000, 1, 1), 366 * DateTime::kSecondsPerDay);
    EXPECT_EQ(At(2001, 1, 1).SecondsUntil(At(2000, 12, 31, 23, 59, 0)), -60);
    // No 29 February lies between these dates, so 365 days lead back to the same day of the year.
    EXPECT_EQ(t.AddDays(-365), At(2025, 12, 18, 1, 10, 40));
    EXPECT_LT(At(2026, 12, 18, 1, 10, 39), t);
    EXPECT_GT(At(2026, 12, 19), t);
    EXPECT_EQ(DateTime(), DateTime::Min());
}

TEST(DateTimeTest, ArithmeticSaturatesAtTheEndsOfTheRange) {
    EXPECT_EQ(DateTime::Max().AddSeconds(1), DateTime::Max());
    EXPECT_EQ(DateTime::Min().AddSeconds(-1), DateTime::Min());
    // The sum doesn't fit in an int64_t, so the limit has to be applied without first doing an
    // overflowing addition. For AddDays below, even turning the days into seconds would overflow.
    EXPECT_EQ(At(2026, 1, 1).AddSeconds(INT64_MAX), DateTime::Max());
    EXPECT_EQ(At(2026, 1, 1).AddSeconds(INT64_MIN), DateTime::Min());
    EXPECT_EQ(At(2026, 1, 1).AddDays(INT64_MAX), DateTime::Max());
    EXPECT_EQ(At(2026, 1, 1).AddDays(INT64_MIN), DateTime::Min());
    EXPECT_EQ(DateTime::Max().ToIsoText(), "9999-12-31 23:59:59");
}

// The text a command line gives: both separators, every field checked by the
// calendar, and nothing else taken (no short fields, signs or trailing text).
TEST(DateTimeTest, IsoTextIsReadBackOrRefused) {
    EXPECT_EQ(DateTime::FromIsoText("2026-01-01T00:00:00"), At(2026, 1, 1));
    EXPECT_EQ(DateTime::FromIsoText("2024-02-29 23:59:59"), At(2024, 2, 29, 23, 59, 59));
    // ToIsoText writes a space between date and time, so this covers the second separator as well
    // as the upper end.
    EXPECT_EQ(DateTime::FromIsoText(DateTime::Max().ToIsoText()), DateTime::Max());
    for (const char* bad : {"", "2026-01-01", "2026-01-01T00:00", "2026-01-01T00:00:00Z", "2026-1-01T00:00:00",
                            "2026/01/01T00:00:00", "2026-01-01x00:00:00", "+026-01-01T00:00:00", "2026-01-01T0a:00:00",
                            "2025-02-29T00:00:00", "2026-13-01T00:00:00", "2026-01-01T24:00:00",
                            "2026-01-01T00:60:00", "0000-01-01T00:00:00"})
        EXPECT_EQ(DateTime::FromIsoText(bad), std::nullopt) << '"' << bad << '"';
}

} // namespace
} // namespace korvath
