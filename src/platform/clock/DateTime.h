#pragma once
// DateTime: a naive local calendar date and time (proleptic Gregorian, no
// time zone), from 0001-01-01 00:00:00 to 9999-12-31 23:59:59, held as whole
// seconds since the first. Daily resets, offer timers and the time texts
// read it. Arithmetic saturates at the ends of the range.

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

struct DateTime {
    static constexpr int64_t kSecondsPerDay = 86400;

    // Midnight of 0001-01-01.
    constexpr DateTime() = default;

    // Empty unless every field is in range (a real day of that month, hour
    // 0-23, minute and second 0-59, year 1-9999).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // Seconds since 0001-01-01 00:00:00, the form a save keeps; empty when out of range.
    static std::optional<DateTime> FromTotalSeconds(int64_t seconds);
    static DateTime Min();
    static DateTime Max();

    int year() const;
    int month() const;  // 1-12
    int day() const;    // 1-31
    int hour() const { return int(secondOfDay() / 3600); }
    int minute() const { return int(secondOfDay() / 60 % 60); }
    int second() const { return int(secondOfDay() % 60); }
    int dayOfWeek() const;  // 0 = Sunday ... 6 = Saturday
    std::string_view weekdayName() const;  // "Sunday" ... "Saturday"
    std::string_view monthName() const;    // "January" ... "December"
    int64_t totalSeconds() const { return seconds_; }

    // The same day at 00:00:00.
    DateTime Date() const { return FromCount(seconds_ - secondOfDay()); }
    [[nodiscard]] DateTime AddSeconds(int64_t seconds) const;
    [[nodiscard]] DateTime AddDays(int64_t days) const;
    // Seconds from this to `later` (negative when `later` is earlier).
    int64_t SecondsUntil(DateTime later) const { return later.seconds_ - seconds_; }
    int64_t operator-(DateTime earlier) const { return seconds_ - earlier.seconds_; }

    auto operator<=>(const DateTime&) const = default;

    // "2026-12-18 01:10:40", for logs and test messages.
    std::string ToIsoText() const;
    // Reads "YYYY-MM-DDTHH:MM:SS" (or with a space for the T, as ToIsoText
    // writes); empty unless every digit is there and FromCivil takes the fields.
    static std::optional<DateTime> FromIsoText(std::string_view text);

private:
    static DateTime FromCount(int64_t seconds) {
        DateTime t;
        t.seconds_ = seconds;
        return t;
    }
    int64_t secondOfDay() const { return seconds_ % kSecondsPerDay; }

    int64_t seconds_ = 0;
};

std::ostream& operator<<(std::ostream& out, const DateTime& t);

} // namespace korvath
