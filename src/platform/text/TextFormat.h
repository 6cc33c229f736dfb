#pragma once
// TextFormat: the number and time texts the screens share: currency amounts
// with thousands separators ("1,234,567"), fixed decimals ("4.5", never
// "-0.0") and remaining times ("12m05s").

#include <cstdint>
#include <string>

namespace korvath {

class TextFormat {
public:
    // Commas every three digits; doubles are rounded to `decimals` places first.
    static std::string Thousands(int64_t value);
    static std::string Thousands(double value, int decimals = 0);
    // `decimals` places (0 to 15), halves away from zero as the game's texts
    // round; a value that rounds to zero has no minus sign.
    static std::string Fixed(double value, int decimals);
    // Whole minutes (fraction dropped), "m", the seconds part with two digits,
    // "s": 725 seconds give "12m05s", 9.9 give "0m09s". Negative spans keep
    // the sign on both parts, as the time-span arithmetic gives them.
    static std::string RemainingTime(double seconds);
};

} // namespace korvath
