// The debuff passive: a timed debuff on a lucky blow, or once in the
// carrier's life a permanent stack that the stack limit may refuse.

#include "battle/skills/Passive_DeBuff.h"

#include <gtest/gtest.h>

#include "battle/skills/OnHitFixture.h"

namespace korvath {
namespace {

class Passive_DeBuffTest : public test::OnHitTest {};

TEST_F(Passive_DeBuffTest, OnceFormStacksForGoodUnlessTheLimitIs0AndTimedFormWearsOff) {
    struct Case {
        const char* name;
        bool useOnceTime;
        int32_t maxStackTime;
        float during;  // the target's attack (base 10) one second in
        float after;   // and ten seconds in
    };
    const Case cases[] = {
        {"once, no stacks allowed", true, 0, 10, 10},
        {"once, stacks allowed", true, 2, 5, 5},
        {"timed", false, 0, 5, 10},
    };
    for (const Case& c : cases) {
        auto& p = Pair<Passive_DeBuff>();
        p.myType = Passive_DeBuff::effectType::Attack;
        p.value = -50;
        p.time = 3;
        p.probability = 100;
        p.useOnceTime = c.useOnceTime;
        p.maxStackTime = c.maxStackTime;
        Arm();
        Seconds(1);
        EXPECT_FLOAT_EQ(target_.stat->attack, c.during) << c.name;
        carrier_.ai->hit = false;
        Seconds(9);
        EXPECT_FLOAT_EQ(target_.stat->attack, c.after) << c.name;
        if (c.useOnceTime) {
            carrier_.ai->hit = true;
            Frames(2);
            EXPECT_FLOAT_EQ(target_.stat->attack, c.after) << c.name << ": once in a life";
        }
    }
}

} // namespace
} // namespace korvath
