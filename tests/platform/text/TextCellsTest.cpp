// Text cells: splitting keeps empty cells, numbers must fill the cell (white
// space and one '+' aside), lower case touches ASCII letters only.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/TextCells.h"

namespace korvath {
namespace {

// Each test hands literal strings straight to the cell helpers, so no world or fixture is needed.
// Number texts go through both the integer and the decimal parser, which must agree or differ as
// the table says.
TEST(TextCellsTest, SplitKeepsEveryEmptyCell) {
    using Cells = std::vector<std::string_view>;
    EXPECT_EQ(SplitCells(""), (Cells{""}));
    // Three separators make four cells; the last is empty because the text ends in a comma.
    EXPECT_EQ(SplitCells("a,,b,"), (Cells{"a", "", "b", ""}));
    EXPECT_EQ(SplitCells("x\r\n\ny", '\n'), (Cells{"x\r", "", "y"}));
}

TEST(TextCellsTest, NumbersFillTheCell) {
    struct Case {
        const char* cell;
        std::optional<int32_t> whole;
        std::optional<float> decimal;
    };
    // "1.5" is no whole number but a valid decimal. 99999999999 passes the int32 limit of
    // 2147483647, so only the decimal parser takes it.
    const Case cases[] = {
        {"12", 12, 12.0f},           {" 12 \r", 12, 12.0f},     {"+7", 7, 7.0f},
        {"-4", -4, -4.0f},           {"1.5", std::nullopt, 1.5f}, {".5", std::nullopt, 0.5f},
        {"12a", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
        {"\r", std::nullopt, std::nullopt},  {"++1", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt}, {"1e2", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, 99999999999.0f}, {"0x10", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(ParseInt(c.cell), c.whole);
        // Compared without tolerance: the large value must round to the same float as the literal.
        EXPECT_EQ(ParseDecimal(c.cell), c.decimal);
    }
}

TEST(TextCellsTest, TrimBlankAndLowerCase) {
    EXPECT_EQ(Trim(" \tRider\r"), "Rider");
    EXPECT_TRUE(IsBlank(" \r"));
    EXPECT_FALSE(IsBlank(" x "));
    EXPECT_EQ(LowerCase("Siege_1\xC3\x84"), "siege_1\xC3\x84");
}

} // namespace
} // namespace korvath
