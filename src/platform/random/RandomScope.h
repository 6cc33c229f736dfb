#pragma once
// RandomScope: makes a generator the thread's current one (the one Random
// draws from) while it lives, so each world on its own thread draws from its
// own generator. Scopes nest and end in the reverse order of their making.

#include "platform/random/RandomGenerator.h"

namespace korvath {

class RandomScope {
public:
    explicit RandomScope(RandomGenerator& generator);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

private:
    friend class Random;
    // The innermost scope's generator on this thread, or null.
    static RandomGenerator* Active();

    RandomGenerator* previous_;
    RandomGenerator* generator_;
};

} // namespace korvath
