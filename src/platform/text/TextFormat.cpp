#include "platform/text/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <string_view>

#include <fmt/format.h>

namespace korvath {

namespace {

// Only the C locales exist on the build machines, so the grouping comes from our own facet.
struct CommaGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

const std::locale& GroupingLocale() {
    static const std::locale locale(std::locale::classic(), new CommaGrouping);
    return locale;
}

// True when the decimal expansion of |value| is exactly a half at `decimals` places.
bool IsExactHalf(double value, int decimals) {
    std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals + 25);
    std::string_view tail = std::string_view(digits).substr(digits.size() - 25);
    return tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos;
}

bool AllZeroDigits(std::string_view text) {
    return text.find_first_of("123456789") == std::string_view::npos;
}

} // namespace

std::string TextFormat::Fixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // fmt rounds exact halves to even; the game's texts round them away from zero.
    if (IsExactHalf(value, decimals)) value = std::nextafter(value, value < 0 ? -INFINITY : INFINITY);
    std::string text = fmt::format("{:.{}f}", value, decimals);
    if (text.front() == '-' && AllZeroDigits(text)) text.erase(0, 1);
    return text;
}

std::string TextFormat::Thousands(int64_t value) { return fmt::format(GroupingLocale(), "{:L}", value); }

std::string TextFormat::Thousands(double value, int decimals) {
    std::string fixed = Fixed(value, decimals);
    if (!std::isfinite(value)) return fixed;
    bool negative = fixed.front() == '-';
    std::string_view digits = std::string_view(fixed).substr(negative ? 1 : 0);
    size_t point = digits.find('.');
    std::string_view whole = digits.substr(0, point);
    std::string out = negative ? "-" : "";
    // Past 19 digits the whole part no longer fits an integer; it is printed ungrouped.
    if (whole.size() <= 18)
        out += fmt::format(GroupingLocale(), "{:L}", std::strtoull(std::string(whole).c_str(), nullptr, 10));
    else
        out += whole;
    if (point != std::string_view::npos) out += digits.substr(point);
    return out;
}

std::string TextFormat::RemainingTime(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    auto minutes = int64_t(std::trunc(seconds / 60.0));
    auto secondsPart = int64_t(std::trunc(seconds)) % 60;
    std::string sec = secondsPart < 0 ? fmt::format("-{:02}", -secondsPart) : fmt::format("{:02}", secondsPart);
    return fmt::format("{}m{}s", minutes, sec);
}

} // namespace korvath
