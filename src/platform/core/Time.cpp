/*
 * Reads and sets the clock fields in the state of the thread's current world. Nothing is stored
 * here, so each call needs a live World on the calling thread.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/WorldState.h"

namespace korvath {

namespace {
World::State& S() { return World::Current().state(); }
} // namespace

// Code shared by Update and FixedUpdate can use this one value: inside a step it is the step
// length.
float Time::deltaTime() {
    auto& s = S();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
// The floor keeps the step above zero; World::Step adds it to fixedTime until that catches up with
// game time.
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = std::max(0.001f, seconds); }
float Time::time() { return float(timeAsDouble()); }
double Time::timeAsDouble() {
    auto& s = S();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() { return float(S().unscaledTime); }
float Time::realtimeSinceStartup() { return float(S().realtime); }
float Time::fixedTime() { return float(S().fixedTime); }
uint64_t Time::frameCount() { return S().frameCount; }
bool Time::inFixedTimeStep() { return S().inFixedStep; }

} // namespace korvath
