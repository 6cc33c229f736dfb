// Two worlds on two threads do not touch each other: each gives the same
// result as when it runs alone.

#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"

namespace korvath {
namespace {

struct Soldier : Behaviour {
    // Thread-local, so each thread mixes into its own digest. One shared static would be a data
    // race between the two battles and would blend their results.
    static inline thread_local uint64_t digest = 0;
    // Xor followed by a multiply makes the digest depend on order: the same values mixed in
    // another sequence end in another number.
    static void Mix(uint64_t v) { digest = (digest ^ v) * 1099511628211ull; }

    void Start() override { StartRoutine(IEMarch()); }
    void Update() override {
        Mix(uint64_t(Random::Range(0, 1000)));
        if (Random::value() < 0.01f) Destroy(gameObject());
    }
    Routine IEMarch() {
        while (true) {
            co_await Seconds(Random::Range(0.1f, 0.5f));
            transform().Translate({0, 0, 1});
            // The frame number is mixed in too, so a step to the same place on a different frame
            // changes the digest.
            Mix(uint64_t(transform().position().z * 10) + Time::frameCount());
            if (Random::Range(0, 10) == 0) GameObject::Create("Recruit").AddComponent<Soldier>();
        }
    }
};

uint64_t RunBattle(uint32_t seed) {
    World world(WorldOptions{std::nullopt, {}, seed});
    // The digest outlives a battle, and the main thread runs three of them, so each must start
    // from the same value.
    Soldier::digest = 14695981039346656037ull;
    for (int i = 0; i < 40; ++i) GameObject::Create("Soldier").AddComponent<Soldier>();
    // Seed 7 runs at double speed and seed 8 at normal speed, so a time scale shared between
    // worlds would show up as a mismatch.
    Time::SetTimeScale(seed % 2 ? 2.0f : 1.0f);
    world.StepFrames(600);
    Soldier::Mix(world.objectCount());
    return Soldier::digest;
}

TEST(WorldThreadsTest, TwoWorldsOnTwoThreadsMatchTheirSingleThreadedRuns) {
    const uint64_t aloneA = RunBattle(7);
    const uint64_t aloneB = RunBattle(8);
    ASSERT_NE(aloneA, aloneB) << "different seeds should make different battles";
    EXPECT_EQ(RunBattle(7), aloneA) << "a seed replays exactly";

    uint64_t threadA = 0, threadB = 0;
    std::thread a([&] { threadA = RunBattle(7); });
    std::thread b([&] { threadB = RunBattle(8); });
    // The results may be read only after both joins; before them the threads may still be writing.
    a.join();
    b.join();
    EXPECT_EQ(threadA, aloneA);
    EXPECT_EQ(threadB, aloneB);
}

} // namespace
} // namespace korvath
