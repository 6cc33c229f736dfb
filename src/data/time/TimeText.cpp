/*
 * Converts between a DateTime and its one text form. Parsing moves a cursor: each Take helper cuts
 * what it matched off the front of the same view, so the calls must run in the order of the
 * pattern, and the || chains stop at the first mismatch. Weekday and month names come from
 * DateTime in both directions, so the two methods share one spelling.
 */
#include "data/time/TimeText.h"

#include <charconv>

#include <fmt/format.h>

namespace korvath {

namespace {

// Reads a run of 1 to maxDigits decimal digits from the front of `text`.
bool TakeNumber(std::string_view& text, int minDigits, int maxDigits, int& value) {
    // Digits past maxDigits stay in the text and fail the next separator: a day of "123" gives 12,
    // then Parse meets "3" where it needs a space.
    size_t n = 0;
    while (n < text.size() && n < size_t(maxDigits) && text[n] >= '0' && text[n] <= '9') ++n;
    if (n < size_t(minDigits)) return false;
    std::from_chars(text.data(), text.data() + n, value);
    text.remove_prefix(n);
    return true;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

std::string_view TakeWord(std::string_view& text) {
    size_t n = 0;
    while (n < text.size() && ((text[n] >= 'A' && text[n] <= 'Z') || (text[n] >= 'a' && text[n] <= 'z'))) ++n;
    std::string_view word = text.substr(0, n);
    text.remove_prefix(n);
    return word;
}

int MonthNumber(std::string_view name) {
    for (int m = 1; m <= 12; ++m)
        if (DateTime::FromCivil(2000, m, 1)->monthName() == name) return m;
    return 0;
}

} // namespace

std::string TimeText::Format(DateTime time) {
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02}", time.weekdayName(), time.day(), time.monthName(),
                       time.year(), time.hour(), time.minute(), time.second());
}

std::optional<DateTime> TimeText::Parse(std::string_view text) {
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    const std::string_view weekday = TakeWord(text);
    if (!TakeChar(text, ',') || !TakeChar(text, ' ') || !TakeNumber(text, 1, 2, day) || !TakeChar(text, ' '))
        return std::nullopt;
    const int month = MonthNumber(TakeWord(text));
    if (month == 0 || !TakeChar(text, ' ') || !TakeNumber(text, 4, 4, year) || !TakeChar(text, ' ') ||
        !TakeNumber(text, 2, 2, hour) || !TakeChar(text, ':') || !TakeNumber(text, 2, 2, minute) ||
        !TakeChar(text, ':') || !TakeNumber(text, 2, 2, second) || !text.empty())
        return std::nullopt;
    // The weekday can only be compared once the date is known: 18 December 2026 passes with
    // "Friday" and is refused with any other word.
    const auto time = DateTime::FromCivil(year, month, day, hour, minute, second);
    if (!time || time->weekdayName() != weekday) return std::nullopt;
    return time;
}

} // namespace korvath
