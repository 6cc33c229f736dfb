/*
 * Falls back to a per-thread generator, which keeps its position while scopes come and go.
 */
#include "platform/random/Random.h"

namespace korvath {

namespace {
thread_local RandomGenerator fallback;
} // namespace

RandomGenerator& Random::Current() {
    RandomGenerator* active = RandomScope::Active();
    return active ? *active : fallback;
}

} // namespace korvath
