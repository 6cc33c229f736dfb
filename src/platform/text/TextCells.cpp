/*
 * Cuts text into cells and reads single cells as numbers. The views it hands back point into the
 * caller's text, which must outlive them. Both parsers strip the cell through NumberText, then
 * accept a number only if std::from_chars used up all that remains.
 */
#include "platform/text/TextCells.h"

#include <charconv>

namespace korvath {
namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The number's own characters: trimmed, one leading '+' dropped.
std::string_view NumberText(std::string_view cell) {
    std::string_view text = Trim(cell);
    // std::from_chars reads a minus sign but no plus, so one is dropped here; "++5" keeps its
    // second and fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

} // namespace

std::vector<std::string_view> SplitCells(std::string_view text, char separator) {
    std::vector<std::string_view> cells;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            cells.push_back(text.substr(start));
            return cells;
        }
        cells.push_back(text.substr(start, end - start));
        // After a trailing separator start equals text.size(), which find and substr both accept,
        // so "a," ends with an empty cell.
        start = end + 1;
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::optional<int32_t> ParseInt(std::string_view cell) {
    const std::string_view text = NumberText(cell);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseDecimal(std::string_view cell) {
    const std::string_view text = NumberText(cell);
    float value = 0;
    // In fixed format the scan of "1e5" stops at the 'e', so the end check below refuses it.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

} // namespace korvath
