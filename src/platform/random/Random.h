#pragma once
// Random: the shared random generator facade. It draws from the thread's
// current generator (see RandomScope; the world makes its own current), or,
// with no scope on the thread, from a default generator seeded with 0.

#include <cstdint>

#include "platform/random/RandomGenerator.h"
#include "platform/random/RandomScope.h"

namespace korvath {

class Random {
public:
    static void InitState(int32_t seed) { Current().InitState(seed); }
    // [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max) { return Current().Range(min, max); }
    // [min, max], both ends included.
    static float Range(float min, float max) { return Current().Range(min, max); }
    // [0, 1], both ends included.
    static float value() { return Current().value(); }

    static RandomGenerator& Current();
};

} // namespace korvath
