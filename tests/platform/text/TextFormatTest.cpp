/*
 * Pins down the exact text TextFormat gives for numbers and times, as tables of values and
 * expected strings. The cases sit at the edges: group borders, halves, results that round to zero,
 * and negative input.
 */
#include <gtest/gtest.h>

#include "platform/text/TextFormat.h"

namespace korvath {
namespace {

TEST(TextFormat, ThousandsSeparatesEveryThreeDigits) {
    struct Case { int64_t value; const char* text; };
    // 100000 has exactly two full groups and must not start with a comma; the minus sign does not
    // count as a digit.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                          Case{-1234567, "-1,234,567"}, Case{100000, "100,000"}})
        EXPECT_EQ(TextFormat::Thousands(c.value), c.text) << c.value;
}

TEST(TextFormat, ThousandsOfFractionsRoundsFirst) {
    EXPECT_EQ(TextFormat::Thousands(1234567.5), "1,234,568");
    // Grouping must follow rounding: 999.6 has three digits before it and four after.
    EXPECT_EQ(TextFormat::Thousands(999.6), "1,000");
    EXPECT_EQ(TextFormat::Thousands(1234.567, 2), "1,234.57");
    EXPECT_EQ(TextFormat::Thousands(-0.4), "0");
}

TEST(TextFormat, FixedRoundsHalvesAwayFromZeroAndNeverShowsMinusZero) {
    struct Case { double value; int decimals; const char* text; };
    // 0.25 and 2.5 are exact halves in binary, where printf would usually round to even and give
    // "0.2" and "2". A negative value that rounds to zero loses its sign.
    for (const Case& c : {Case{4.46, 1, "4.5"}, Case{0.25, 1, "0.3"}, Case{-0.25, 1, "-0.3"}, Case{2.5, 0, "3"},
                          Case{-0.04, 1, "0.0"}, Case{-0.0, 1, "0.0"}, Case{-1e-9, 0, "0"}, Case{12.0, 2, "12.00"},
                          Case{0.05, 1, "0.1"}})
        EXPECT_EQ(TextFormat::Fixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

TEST(TextFormat, RemainingTimeIsWholeMinutesAndTwoDigitSeconds) {
    struct Case { double seconds; const char* text; };
    // 725 is 12 * 60 + 5. Fractions are cut off, so 9.9 gives 9, and there is no hour part. For
    // -65 both parts carry the sign and the seconds still have two digits, where printf's %02d
    // would give "-5".
    for (const Case& c : {Case{725, "12m05s"}, Case{0, "0m00s"}, Case{9.9, "0m09s"}, Case{429, "7m09s"},
                          Case{3600, "60m00s"}, Case{-65, "-1m-05s"}})
        EXPECT_EQ(TextFormat::RemainingTime(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace korvath
