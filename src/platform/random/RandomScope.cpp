/*
 * Keeps a thread's scopes as a stack without a container: each remembers the generator active
 * before it and restores it on destruction, so a generator must outlive its scope.
 */
#include "platform/random/RandomScope.h"

#include <cassert>

namespace korvath {

namespace {
thread_local RandomGenerator* active = nullptr;
} // namespace

RandomScope::RandomScope(RandomGenerator& generator) : previous_(active), generator_(&generator) { active = &generator; }

RandomScope::~RandomScope() {
    assert(active == generator_ && "random scopes must end in the reverse order of their making, on their own thread");
    active = previous_;
}

RandomGenerator* RandomScope::Active() { return active; }

} // namespace korvath
