// The passives that act on the carrier's blow: when each one acts at all, and
// which field its level grows.

#include <functional>

#include <gtest/gtest.h>

#include "battle/skills/OnHitFixture.h"
#include "battle/skills/Passive_AreaAttack.h"
#include "battle/skills/Passive_Bleed.h"
#include "battle/skills/Passive_DamageBuff.h"
#include "battle/skills/Passive_DeBuff.h"
#include "battle/skills/Passive_Stun.h"

namespace korvath {
namespace {

// Checks the passives that act on a carrier's blow. Each case builds a fresh carrier and target
// with Pair, which overwrites carrier_ and target_, and lets the first frame bind the level. The
// acting cases then set gate, aim and blow flag through Arm and read the outcome from the newest
// pair after a few frames. The level cases need only that first frame, since growth is already
// visible in the passive's own fields.
class PassiveOnHitTest : public test::OnHitTest {};

TEST_F(PassiveOnHitTest, EachKindActsOnlyOnABlowAtATargetWithTheGateOpenAndAChance) {
    VolumePrefab("Test_Area", 6);
    Passive_AreaAttack* area = nullptr;
    struct Kind {
        const char* name;
        std::function<void(int32_t level, float chance)> give;
        std::function<bool()> acted;
    };
    // The lambdas capture by reference, so acted looks at whichever pair give built last, not at
    // pairs left over from earlier conditions.
    const Kind kinds[] = {
        {"DamageBuff",
         [&](int32_t level, float chance) {
             auto& p = Pair<Passive_DamageBuff>(level);
             p.value = 50;
             p.probability = chance;
         },
         [&] { return target_.stat->lives < 1000; }},
        {"AreaAttack",
         [&](int32_t level, float chance) {
             auto& p = Pair<Passive_AreaAttack>(level);
             p.value = 50;
             p.probability = chance;
             p.attackRange.key = "Test_Area";
             // The spawned area is reachable only through the passive, so the pointer must move on
             // with every new pair.
             area = &p;
         },
         [&] { return area->area() != nullptr; }},
        {"Bleed",
         [&](int32_t level, float chance) {
             auto& p = Pair<Passive_Bleed>(level);
             p.value = 10;
             p.probability = chance;
             p.skillDamageHitTime = 1;
             p.skillLifeTime = 5;
         },
         [&] { return target_.stat->isBleed; }},
        {"Stun",
         [&](int32_t level, float chance) {
             auto& p = Pair<Passive_Stun>(level);
             p.probability = chance;
             p.stunTime = 2;
         },
         [&] { return target_.stat->isStun; }},
        {"DeBuff",
         [&](int32_t level, float chance) {
             auto& p = Pair<Passive_DeBuff>(level);
             // Half of the target's base attack of 10 is taken off, leaving 5, which the check
             // below 10 detects.
             p.value = -50;
             p.probability = chance;
             p.time = 5;
         },
         [&] { return target_.stat->attack < 10; }},
    };
    struct Condition {
        const char* name;
        int32_t level;
        float chance;
        bool gate, aim, blow;
        bool acts;
    };
    // The first row meets every condition and each later row breaks exactly one. Chances 100 and 0
    // keep the random roll from deciding a result.
    const Condition conditions[] = {
        {"a blow", 1, 100, true, true, true, true},
        {"no blow", 1, 100, true, true, false, false},
        {"no target", 1, 100, true, false, true, false},
        {"gate shut", 1, 100, false, true, true, false},
        {"skill not owned", 0, 100, true, true, true, false},
        {"no chance", 1, 0, true, true, true, false},
    };
    for (const Kind& kind : kinds) {
        for (const Condition& c : conditions) {
            // The pair must exist before Arm, whose first frame binds the level and whose flags go
            // to the current carrier_.
            kind.give(c.level, c.chance);
            Arm(c.gate, c.aim, c.blow);
            // Six frames are far shorter than the stun, bleed and debuff times, so an effect that
            // started still shows when it is read.
            Frames(6);  // several physics steps
            EXPECT_EQ(kind.acted(), c.acts) << kind.name << " with " << c.name;
        }
    }
}

TEST_F(PassiveOnHitTest, TheLevelGrowsTheFieldTheKindChooses) {
    // Level 3: twice levelGlow 10 on the chosen field.
    for (bool flag : {false, true}) {
        auto& stun = Pair<Passive_Stun>(3);
        // With takeDamage set, stunTime grows, 1 + 2 * 10 = 21; otherwise probability does, 20 +
        // 20 = 40.
        stun.takeDamage = flag;
        stun.levelGlow = 10;
        stun.probability = 20;
        stun.stunTime = 1;
        Frames(1);
        EXPECT_EQ(stun.stunTime, flag ? 21 : 1) << flag;
        EXPECT_EQ(stun.probability, flag ? 20 : 40) << flag;
    }
    for (bool flag : {false, true}) {
        auto& area = Pair<Passive_AreaAttack>(3);
        // Here the flag moves the same 20 to value, 50 to 70, instead of probability.
        area.isValueGlow = flag;
        area.levelGlow = 10;
        area.probability = 20;
        area.value = 50;
        Frames(1);
        EXPECT_EQ(area.value, flag ? 70 : 50) << flag;
        EXPECT_EQ(area.probability, flag ? 20 : 40) << flag;
    }
}

TEST_F(PassiveOnHitTest, AStunningCarrierMarksItselfOnceTheGateOpens) {
    auto& stun = Pair<Passive_Stun>();
    stun.takeDamage = true;
    // No aim and no blow, so the mark can depend only on the gate opened below.
    Arm(false, false, false);
    Frames(2);
    EXPECT_FALSE(carrier_.stat->takeDamageStun);
    flow_->passiveBuffDelay = true;
    Frames(1);
    EXPECT_TRUE(carrier_.stat->takeDamageStun);
}

} // namespace
} // namespace korvath
