#pragma once
// TextCells: how the game reads cells of plain text (stage layout texts, table
// names, tool inputs): split at a separator keeping empty cells, white space
// trimmed, decimal numbers that fill the cell, and ASCII lower case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// The parts between separators, empty ones kept: "a,,b" gives {"a", "", "b"}
// and "" gives {""}. The parts view `text`.
std::vector<std::string_view> SplitCells(std::string_view text, char separator = ',');

// White space (space, tab, carriage return, line feed, ...) removed at both ends.
std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);

// A decimal whole number filling the cell; white space around it and one
// leading '+' are allowed. Out of the int32 range does not parse.
std::optional<int32_t> ParseInt(std::string_view cell);
// A decimal number with an optional point and no exponent ("1.25", "-3",
// ".5"), under the same rules as ParseInt.
std::optional<float> ParseDecimal(std::string_view cell);

// ASCII lower case; other bytes unchanged.
std::string LowerCase(std::string_view text);

} // namespace korvath
