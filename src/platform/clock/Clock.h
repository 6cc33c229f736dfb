#pragma once
// Clock: the device's local calendar time, as the game's daily resets and
// timers read it. Tests and tools can freeze it at a set time and move it by
// hand; that replacement belongs to the calling thread, so two worlds on two
// threads can run on different clocks.

#include <cstdint>

#include "platform/clock/DateTime.h"

namespace korvath {

class Clock {
public:
    // The set time if the clock is set, else the device's local time.
    static DateTime Now();

    // Freezes this thread's clock at `time`.
    static void Set(DateTime time);
    // Moves a set clock; on the device clock it logs an error and does nothing.
    static void Advance(int64_t seconds);
    // Lets `seconds` (parts of a second too) run on a set clock: the parts add
    // up and the clock moves by each whole second they reach, so frames of
    // 1/60 s move it one second in sixty. Does nothing on the device clock.
    static void Run(double seconds);
    // Back to the device's time.
    static void UseDeviceClock();
    static bool IsSet();
};

} // namespace korvath
