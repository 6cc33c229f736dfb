#pragma once
// DateTimeManager: the one clock of the game. Every daily reset, timer,
// finish time and last-claim time is read from it, so another time source
// could be put behind it in one place; today it is the device's local clock.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class DateTimeManager : public Behaviour {
public:
    static inline thread_local Ref<DateTimeManager> instance;

    // The reference time read at the last synchronisation.
    DateTime serverTime;
    // Reference time minus the device's local time at the last synchronisation, in seconds.
    int64_t serverClientTimeDiffetence = 0;

    void Awake() override;
    void OnApplicationFocus(bool focus) override;

    // The device's local time plus the difference of the last synchronisation
    // (no difference while there is no manager).
    static DateTime GetSyncTime();
    // GetSyncTime() in the stored time pattern (TimeText).
    static std::string GetSyncTimeString();
    // True for "" (never), and when today's date by GetSyncTime() is later than
    // the date of `_lastTime`; the time of day plays no part. A text that is
    // not a stored time is logged and counts as never.
    static bool IsDifferentDay(std::string_view _lastTime);

private:
    void Synchronise();
};

} // namespace korvath
