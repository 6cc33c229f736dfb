#include "platform/clock/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

#include "platform/log/Log.h"

namespace korvath {

namespace {

thread_local std::optional<DateTime> setTime;
// The part of a second Run has let pass on the set clock and not yet moved it by.
thread_local double runningPart = 0;

DateTime DeviceNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return DateTime();
    // A leap second reads as the second before it.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm counts years from 1900 and months from 0.
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second)
        .value_or(DateTime());
}

} // namespace

DateTime Clock::Now() { return setTime ? *setTime : DeviceNow(); }

void Clock::Set(DateTime time) {
    setTime = time;
    runningPart = 0;
}

void Clock::Advance(int64_t seconds) {
    if (!setTime) {
        Log::Error("Clock Advance: the clock is not set; only a set clock can be moved");
        return;
    }
    setTime = setTime->AddSeconds(seconds);
}

void Clock::Run(double seconds) {
    if (!setTime || !(seconds > 0)) return;
    runningPart += seconds;
    // Past any date's range, and a double that still converts to a whole count.
    const double whole = std::min(std::floor(runningPart), 1e15);
    if (whole < 1) return;
    runningPart -= whole;
    setTime = setTime->AddSeconds(int64_t(whole));
}

void Clock::UseDeviceClock() {
    setTime.reset();
    runningPart = 0;
}

bool Clock::IsSet() { return setTime.has_value(); }

} // namespace korvath
