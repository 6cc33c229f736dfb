#pragma once
// Time: the clocks of the thread's world. Game time is real time times the
// time scale; fixed steps of fixedDeltaTime are taken from game time, so time
// scale 2 gives twice the steps per real second and time scale 0 none.

#include <cstdint>

namespace korvath {

class Time {
public:
    // Game seconds of this frame (of this step, inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    // Longest real frame counted, so that a stall does not run hundreds of steps.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Game time at the start of this frame (of this step, inside FixedUpdate).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    // Frames begun so far; the first frame is frame 1.
    static uint64_t frameCount();
    // True inside FixedUpdate and the fixed-step callbacks.
    static bool inFixedTimeStep();
};

} // namespace korvath
