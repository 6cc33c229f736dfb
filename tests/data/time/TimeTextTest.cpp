#include "data/time/TimeText.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromCivil(y, mo, d, h, mi, s); }

TEST(TimeTextTest, WritesThePatternAndReadsItBack) {
    const struct {
        DateTime time;
        const char* text;
    } cases[] = {
        {At(2026, 12, 18, 1, 10, 40), "Friday, 18 December 2026 01:10:40"},
        {At(2026, 3, 1), "Sunday, 01 March 2026 00:00:00"},                // single-digit day, midnight
        {At(2024, 2, 29, 23, 59, 59), "Thursday, 29 February 2024 23:59:59"},  // leap day, last second
        {At(2025, 1, 6, 12, 0, 5), "Monday, 06 January 2025 12:00:05"},
        {At(1999, 9, 9, 9, 9, 9), "Thursday, 09 September 1999 09:09:09"},
        {At(12, 5, 3, 7, 0, 0), "Thursday, 03 May 0012 07:00:00"},          // four-digit year, padded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeText::Format(c.time), c.text);
        EXPECT_EQ(TimeText::Parse(c.text), c.time);
    }
}

TEST(TimeTextTest, RefusesTextsThatAreNotAStoredTime) {
    for (const char* text : {
             "",
             "Friday 18 December 2026 01:10:40",     // no comma
             "Friday, 18 Dec 2026 01:10:40",         // short month
             "Saturday, 18 December 2026 01:10:40",  // that day was a Friday
             "Friday, 31 November 2026 01:10:40",    // no such day
             "Friday, 18 December 2026 24:00:00",    // hour out of range
             "Friday, 18 December 2026 1:10:40",     // hours are two digits
             "Friday, 18 December 26 01:10:40",      // year is four digits
             "Friday, 18 December 2026 01:10:40 ",   // trailing text
             "2026-12-18 01:10:40",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TimeText::Parse(text));
    }
}

TEST(TimeTextTest, ReadsASingleDigitDay) {
    EXPECT_EQ(TimeText::Parse("Sunday, 1 March 2026 00:00:00"), At(2026, 3, 1));
}

} // namespace
} // namespace korvath
