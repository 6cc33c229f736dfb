/*
 * Checks that the static Random calls go to the generator of the innermost live RandomScope on the
 * calling thread, and that a thread without a scope draws from its own generator, seeded with
 * zero. Comparing generator states shows whether a draw touched a generator or left it alone.
 */
#include "platform/random/Random.h"

#include <thread>

#include <gtest/gtest.h>

namespace korvath {
namespace {

TEST(RandomTest, FacadeDrawsFromTheInnermostScope) {
    RandomGenerator a(1), b(2);
    RandomGenerator* outside = &Random::Current();
    {
        RandomScope scopeA(a);
        EXPECT_EQ(&Random::Current(), &a);
        {
            RandomScope scopeB(b);
            EXPECT_EQ(&Random::Current(), &b);
            // A twin with b's seed, drawn in the same order as the facade. Equal states at the end
            // show that the facade took no extra draws.
            RandomGenerator expected(2);
            EXPECT_EQ(Random::Range(0, 1000), expected.Range(0, 1000));
            EXPECT_EQ(Random::value(), expected.value());
            EXPECT_EQ(Random::Range(-1.0f, 1.0f), expected.Range(-1.0f, 1.0f));
            EXPECT_EQ(b.state(), expected.state());
        }
        EXPECT_EQ(&Random::Current(), &a);
        const RandomGenerator::State bAfter = b.state();
        Random::InitState(1234);
        EXPECT_EQ(a.state(), RandomGenerator(1234).state());
        EXPECT_EQ(b.state(), bAfter);
    }
    EXPECT_EQ(&Random::Current(), outside);
}

TEST(RandomTest, EachThreadHasItsOwnGeneratorSeededWithZero) {
    RandomGenerator mine(7);
    RandomScope scope(mine);
    const RandomGenerator::State before = mine.state();

    RandomGenerator* seen = nullptr;
    bool seededWithZero = false;
    uint32_t drawn = 0;
    std::thread other([&] {
        seen = &Random::Current();
        // The state is compared before the draw below, which would move it.
        seededWithZero = Random::Current().state() == RandomGenerator(0).state();
        drawn = uint32_t(Random::Range(0, 1 << 30));
    });
    // The captured locals are written by the other thread, so they are read only after the join.
    other.join();

    EXPECT_NE(seen, &mine);
    EXPECT_TRUE(seededWithZero);
    EXPECT_EQ(drawn, uint32_t(RandomGenerator(0).Range(0, 1 << 30)));
    EXPECT_EQ(mine.state(), before) << "the other thread drew from this thread's generator";
}

} // namespace
} // namespace korvath
