#pragma once
// TimeText: the one text form of a stored time in the save records and the
// game's clock, "Friday, 18 December 2026 01:10:40" (weekday, two-digit day,
// month name, four-digit year, 24-hour time); "" means never.

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/DateTime.h"

namespace korvath {

class TimeText {
public:
    static std::string Format(DateTime time);
    // Empty for "" and for any text that is not exactly this pattern, a real
    // date of the calendar, and the weekday that date falls on.
    static std::optional<DateTime> Parse(std::string_view text);
};

} // namespace korvath
