// Calendar arithmetic after Howard Hinnant's days_from_civil and
// civil_from_days: eras of 400 years (146097 days), years starting in March
// so that the leap day falls at the end.

#include "platform/clock/DateTime.h"

#include <array>
#include <ostream>

#include <fmt/format.h>

namespace korvath {

namespace {

// Days from 0001-01-01 to 1970-01-01, where the eras' arithmetic is anchored.
constexpr int64_t kDaysTo1970 = 719162;
// 3652059 is the number of days before 10000-01-01, which a static_assert below checks; the -1
// steps back to the last second of 9999.
constexpr int64_t kMaxSeconds = 3652059 * DateTime::kSecondsPerDay - 1;  // 9999-12-31 23:59:59

// Gives days relative to 1970-01-01, negative before it. January and February count as months 10
// and 11 of the year before: 1970-01-01 becomes y 1969, era 4, yoe 369, doy 306, doe 135080, and 4
// * 146097 + 135080 - 719468 = 0.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first to round down and keep
    // yoe from going negative.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);                            // [0, 399]
    // From March the month lengths repeat 31, 30, 31, 30, 31, which is 153 days per five months;
    // the +2 places the rounding so that April starts at day 31 and May at day 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;   // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;             // [0, 146096]
    return era * 146097 + int64_t(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month, day;
};

// The inverse of DaysFromCivil, taking days relative to 1970-01-01.
constexpr Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);                               // [0, 146096]
    // Takes out the leap days before dividing by 365. The last term matters only on the era's
    // final day: doe 146096 gives 145999 / 365 = 399, where without it the result would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;    // [0, 399]
    const int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                  // [0, 365]
    const unsigned mp = (5 * doy + 2) / 153;                                       // [0, 11]
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;                               // [1, 31]
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;                                  // [1, 12]
    // January and February close the March-based year, so they belong to the next calendar year.
    return {int(y + (m <= 2)), m, d};
}

static_assert(DaysFromCivil(1, 1, 1) == -kDaysTo1970);
static_assert(DaysFromCivil(10000, 1, 1) + kDaysTo1970 == 3652059);

constexpr bool IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

constexpr int DaysInMonth(int y, int m) {
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the table.
    return m == 2 && IsLeapYear(y) ? 29 : days[size_t(m - 1)];
}

constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};

// Counts are never negative here, so the truncating division yields the whole days passed.
Civil CivilOf(int64_t seconds) { return CivilFromDays(seconds / DateTime::kSecondsPerDay - kDaysTo1970); }

} // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before the day because DaysInMonth relies on it.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    const int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) + kDaysTo1970;
    return FromCount(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::optional<DateTime> DateTime::FromTotalSeconds(int64_t seconds) {
    if (seconds < 0 || seconds > kMaxSeconds) return {};
    return FromCount(seconds);
}

DateTime DateTime::Min() { return FromCount(0); }

DateTime DateTime::Max() { return FromCount(kMaxSeconds); }

int DateTime::year() const { return CivilOf(seconds_).year; }

int DateTime::month() const { return int(CivilOf(seconds_).month); }

int DateTime::day() const { return int(CivilOf(seconds_).day); }

// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const { return int((seconds_ / kSecondsPerDay + 1) % 7); }

std::string_view DateTime::weekdayName() const { return kWeekdays[size_t(dayOfWeek())]; }

std::string_view DateTime::monthName() const { return kMonths[size_t(month() - 1)]; }

DateTime DateTime::AddSeconds(int64_t seconds) const {
    int64_t sum = 0;
    // An overflowed sum has wrapped round, so it is replaced by the end that `seconds` points to
    // before the clamp below.
    if (__builtin_add_overflow(seconds_, seconds, &sum)) sum = seconds < 0 ? 0 : kMaxSeconds;
    return FromCount(sum < 0 ? 0 : (sum > kMaxSeconds ? kMaxSeconds : sum));
}

DateTime DateTime::AddDays(int64_t days) const {
    int64_t seconds = 0;
    // One second more than the whole range, so AddSeconds reaches the end from any start: from the
    // maximum, the negative value gives -1, which clamps to 0.
    if (__builtin_mul_overflow(days, kSecondsPerDay, &seconds)) seconds = days < 0 ? -kMaxSeconds - 1 : kMaxSeconds + 1;
    return AddSeconds(seconds);
}

std::string DateTime::ToIsoText() const {
    // Converts the date once, where year(), month() and day() would each repeat it.
    const Civil c = CivilOf(seconds_);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, hour(), minute(), second());
}

std::optional<DateTime> DateTime::FromIsoText(std::string_view text) {
    // Digits at every place but the separators of "YYYY-MM-DDTHH:MM:SS".
    static constexpr std::string_view kShape = "0000-00-00T00:00:00";
    // The equal length keeps every text[i] below within bounds.
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const char c = text[i];
        bool ok = c == kShape[i];
        if (kShape[i] == '0') ok = c >= '0' && c <= '9';
        if (kShape[i] == 'T') ok = c == 'T' || c == ' ';
        if (!ok) return std::nullopt;
    }
    // Needs the digits checked above; "2026" builds up as 2, 20, 202, 2026.
    auto number = [&](size_t at, size_t digits) {
        int value = 0;
        for (size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    // The shape alone lets "2026-02-30" through; FromCivil turns it down.
    return FromCivil(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2));
}

std::ostream& operator<<(std::ostream& out, const DateTime& t) { return out << t.ToIsoText(); }

} // namespace korvath
