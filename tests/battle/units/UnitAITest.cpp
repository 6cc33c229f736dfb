// A unit's fighting behaviour: the blow and its timer, the side effects of a
// blow, and the timed statuses (debuffs, bleeding, snow, stun, healing, block, fall).

#include "battle/units/UnitAI.h"

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;
using Kind = Passive_DeBuff::effectType;
using test::TestUnit;
using test::UnitSetup;

// Each test builds a pair with Duel, then either calls the AI's methods directly or lets frames
// run. Duel can be called again within one test; a_ and t_ then refer to the new pair.
class UnitAITest : public test::BattleTest {
protected:
    // An ally facing an enemy, both past their first frame, the ally aiming at the enemy.
    void Duel(UnitSetup attacker, UnitSetup target, Type type = Type::Swordsman) {
        a_ = MakeUnit(type, Faction::Ally, attacker);
        t_ = MakeUnit(Type::Swordsman, Faction::Enemy, target);
        Frames(1);
        // The target is set only after the first frame, so that frame passes before the ally has
        // anyone to strike.
        a_.stat->currentTarget = t_.object;
    }
    // The battle runs, but no navigator moves (their agents stay off): the
    // tests decide when a unit is fighting.
    void RunBattle() { rule_->battleStarted = true; }
    // Seconds of game time from now until the attacker's next blow (capped).
    double UntilBlow(double cap = 3) {
        // It goes one frame at a time because hit stays true for a single frame and a longer step
        // could miss it. The default cap of 3 gives 180 frames, and a result equal to the cap can
        // mean that no blow came.
        for (int frame = 1; frame <= int(cap * 60); ++frame) {
            Frames(1);
            if (a_.ai->hit) return frame / 60.0;
        }
        return cap;
    }

    TestUnit a_, t_;
};

// --- The blow -----------------------------------------------------------------

struct BlowCase {
    float attack;
    float defense;
    float talent;
    // Rounded but before the target's minimum loss, so it can be smaller than lost: attack 10
    // against defense 12 gives damage 1 and a loss of 5.
    float damage;  // UnitAI::damage
    float lost;    // the target's hit points
};

// The difference is at least 1, is multiplied by a talent of at least 1, and is then rounded. 20 -
// 10 = 10 with talent 1.5 gives 15. The values 12.5 and 13.5 are exact in a float, so their halves
// are true ties.
TEST_F(UnitAITest, ABlowDealsAttackMinusDefenseRoundedHalfToEven) {
    const BlowCase cases[] = {
        {10, 12, 1, 1, 5},       // the lower bound 1, then the formula's minimum 5
        {12.5f, 10, 1, 2, 5},    // 2.5 rounds to 2
        {13.5f, 10, 1, 4, 5},    // 3.5 rounds to 4
        {20, 10, 0.5f, 10, 10},  // a talent below 1 counts as 1
        {20, 10, 1.5f, 15, 15},
    };
    for (const BlowCase& c : cases) {
        Duel({.attack = c.attack}, {.lives = 1000, .defense = c.defense});
        a_.stat->talentBuff = c.talent;
        // Makes the blow due without running the battle, so only the direct call below can strike.
        a_.ai->invokeTime = 1;
        a_.ai->AttackDamage();
        EXPECT_EQ(a_.ai->damage, c.damage) << c.attack << " against " << c.defense;
        EXPECT_EQ(t_.stat->lives, 1000 - c.lost) << c.attack << " against " << c.defense;
        EXPECT_TRUE(a_.ai->hit);
    }
}

TEST_F(UnitAITest, NoBlowWithoutTargetOrTimeOrWhenDead) {
    Duel({.attack = 20}, {.lives = 1000});
    a_.ai->invokeTime = 0.5f;
    a_.ai->AttackDamage();
    EXPECT_FALSE(a_.ai->hit);

    // Now the time is due, so the missing target alone must hold the blow back.
    a_.ai->invokeTime = 1;
    a_.stat->currentTarget = nullptr;
    a_.ai->AttackDamage();
    EXPECT_FALSE(a_.ai->hit);

    // Target and time are both in order again, which leaves death as the only obstacle. The hit
    // point check at the end covers all three attempts.
    a_.stat->currentTarget = t_.object;
    a_.stat->dead = true;
    a_.ai->AttackDamage();
    EXPECT_FALSE(a_.ai->hit);
    EXPECT_EQ(t_.stat->lives, 1000);
}

TEST_F(UnitAITest, ABlowPassesTheCountersCriticalAndOwnTypeToTheTarget) {
    Duel({.attack = 20}, {.lives = 1000});
    a_.stat->myType = Type::Swordsman;
    t_.stat->myType = Type::Shield;  // swordsman against shield: counter 1.5
    a_.stat->skillCounterBuff = 0.5f;
    // A chance of 100 makes the critical certain, so the expected loss of 20 x 2 x (1.5 + 0.5) =
    // 80 does not depend on a draw.
    a_.stat->criticalRange = 100;
    a_.stat->criticalDamage = 2;
    // Raised beforehand so that the check below can see the blow clear it.
    t_.stat->takeSiegeHit = true;
    a_.ai->invokeTime = 1;
    a_.ai->AttackDamage();
    EXPECT_TRUE(a_.stat->criticalHit);
    EXPECT_EQ(t_.stat->lives, 1000 - 20 * 2 * 2) << "critical 2 x (counter 1.5 + 0.5)";
    EXPECT_FALSE(t_.stat->takeSiegeHit);
    EXPECT_TRUE(log_.Contains("/DamageType: Swordsman"));
}

TEST_F(UnitAITest, TheTimerRunsOnlyWhileFighting) {
    Duel({.attack = 20, .attackSpeed = 1}, {.lives = 1000});
    RunBattle();
    a_.ai->invokeTime = 0.3f;
    a_.nav->isFighting = false;
    Seconds(1);
    EXPECT_FLOAT_EQ(a_.ai->invokeTime, 0.3f) << "walking freezes the timer";
    EXPECT_FALSE(a_.ai->hit);

    a_.nav->isFighting = true;
    const double wait = UntilBlow();
    // The frozen 0.3 s still counts, so 0.7 s of the one-second interval remain. The tolerance of
    // two and a half frames, about 0.04 s, absorbs frame steps.
    EXPECT_NEAR(wait, 0.7, 2.5 / 60);
}

TEST_F(UnitAITest, AMeleeUnitStrikesAtOnceAndAnArcherAfterFourTenths) {
    const struct {
        Type type;
        double firstBlow;
    } cases[] = {{Type::Swordsman, 1 / 60.0}, {Type::Archer, 0.4}};
    for (const auto& c : cases) {
        // The previous case left the battle running. It is switched off so that the new pair's
        // first frame does not use up part of the wait being measured.
        rule_->battleStarted = false;
        Duel({.attack = 20, .attackSpeed = 1}, {.lives = 1000}, c.type);
        a_.nav->isFighting = true;
        RunBattle();
        EXPECT_NEAR(UntilBlow(), c.firstBlow, 2.5 / 60) << Name(c.type);
    }
}

TEST_F(UnitAITest, HitIsTrueOnlyInTheFrameOfTheBlow) {
    Duel({.attack = 20, .attackSpeed = 1}, {.lives = 1000});
    a_.nav->isFighting = true;
    RunBattle();
    Frames(1);
    EXPECT_TRUE(a_.ai->hit);
    Frames(1);
    EXPECT_FALSE(a_.ai->hit);
    // Set by hand while the unit is fighting, so that the next frame has something to clear.
    a_.stat->attackAnima = true;
    Frames(1);
    EXPECT_FALSE(a_.stat->attackAnima) << "cleared in every fighting frame";
}

TEST_F(UnitAITest, HitPointsAreClampedToTheMaximumEveryFrame) {
    Duel({.lives = 100}, {});
    a_.stat->lives = 180;
    Frames(1);
    EXPECT_EQ(a_.stat->lives, 100) << "also before the battle runs";
}

TEST_F(UnitAITest, AStunningTargetStunsItsAttackerUnlessAlreadyStunned) {
    Duel({.attack = 20, .attackSpeed = 0.1f}, {.lives = 1000});
    t_.stat->takeDamageStun = true;
    a_.ai->invokeTime = 1;
    a_.ai->AttackDamage();
    EXPECT_TRUE(a_.stat->isStun);
    Seconds(0.3);
    // The timer is made due again by hand, since the first blow used it up.
    a_.ai->invokeTime = 1;
    a_.ai->AttackDamage();  // a second stun does not extend the first
    // This is 0.3 + 0.25 = 0.55 s after the first stun but only 0.25 s after the second blow, so a
    // stun renewed by that blow would still be likely to show.
    Seconds(0.25);
    EXPECT_FALSE(a_.stat->isStun);
}

TEST_F(UnitAITest, ReboundAndLifeSteal) {
    Duel({.lives = 1000, .attack = 40}, {.lives = 1000, .defense = 20});
    t_.stat->isRebound = 0.5f;
    a_.stat->isLifeSteal = 0.25f;
    // Well below the maximum of 1000, so the life steal is not cut off by the clamp to the
    // maximum.
    a_.stat->lives = 500;
    a_.ai->invokeTime = 1;
    a_.ai->AttackDamage();
    EXPECT_EQ(t_.stat->lives, 980);
    // Rebound takes a share of the attack (40), not of the dealt damage (20); life steal heals from the damage.
    EXPECT_EQ(a_.stat->lives, 500 - 20 + 5);
    EXPECT_EQ(log_.Count("rebound:20"), 1);
    EXPECT_EQ(log_.Count("LifeSteal:5"), 1);
}

// The attacker still pays the rebound of 0.5 x 40 = 20, although its target loses nothing. The
// restarted timer shows that the attempt counts as a strike.
TEST_F(UnitAITest, ASiegeEngineDealsNoBlowButKeepsReboundAndLifeSteal) {
    Duel({.lives = 1000, .attack = 40}, {.lives = 1000});
    a_.stat->myType = Type::Siege;
    t_.stat->isRebound = 0.5f;
    a_.ai->invokeTime = 1;
    a_.ai->AttackDamage();
    EXPECT_FALSE(a_.ai->hit);
    EXPECT_EQ(t_.stat->lives, 1000);
    EXPECT_EQ(a_.stat->lives, 980);
    EXPECT_LT(a_.ai->invokeTime, 0.1f) << "the timer starts again";
}

// --- Debuffs --------------------------------------------------------------------

struct DebuffCase {
    Kind kind;
    float value;
    // A pointer to a member, so one loop can read a different stat for each kind.
    float UnitStat::*field;
    float applied;
};

// Percentages and plain amounts are mixed: attack 20 less 10 % is 18, while a range of 9 less 2 is
// 7. A negative attack speed value lengthens the interval, from 2 to 3, and a negative damage
// reduction raises parryDamage to 1.2.
TEST_F(UnitAITest, EachDebuffKindChangesItsStatAndRevertsAfterItsTime) {
    const DebuffCase cases[] = {
        {Kind::Attack, -10, &UnitStat::attack, 18},
        {Kind::Defense, -50, &UnitStat::defense, 5},
        {Kind::AttackSpeed, -50, &UnitStat::attackSpeed, 3},
        {Kind::MovementSpeed, -50, &UnitStat::moveSpeed, 2},
        {Kind::AttackRange, -2, &UnitStat::attackRange, 7},
        {Kind::CriticalChance, -10, &UnitStat::criticalRange, 10},
        {Kind::CriticalDamage, -0.5f, &UnitStat::criticalDamage, 1},
        {Kind::DamageReduction, -20, &UnitStat::parryDamage, 1.2f},
    };
    for (const DebuffCase& c : cases) {
        Duel({.attack = 20, .defense = 10, .attackSpeed = 2, .attackRange = 3, .moveSpeed = 4}, {});
        a_.stat->criticalRange = 20;
        // Read from the finished unit and not from the setup, because the two can differ: a range
        // given as 3 stands at 9 here.
        const float before = a_.stat->*c.field;
        a_.ai->DeBuff(c.value, c.kind, 1, false, 0);
        EXPECT_FLOAT_EQ(a_.stat->*c.field, c.applied) << Name(c.kind);
        EXPECT_EQ(a_.stat->debuffList[size_t(c.kind)], c.value) << Name(c.kind);
        // A tenth of a second beyond the duration of 1, so the revert does not hang on the exact
        // last frame.
        Seconds(1.1);
        EXPECT_FLOAT_EQ(a_.stat->*c.field, before) << Name(c.kind);
        EXPECT_EQ(a_.stat->debuffList[size_t(c.kind)], 0) << Name(c.kind);
        EXPECT_FALSE(a_.ai->debuff_isRunning[size_t(c.kind)]) << Name(c.kind);
    }
}

// The agent runs at four times moveSpeed: 4 gives 16, and the halved 2 gives 8. Changing the stat
// alone would leave the agent and the navigator on old values, so both the start and the end of a
// debuff must pass them on.
TEST_F(UnitAITest, SpeedAndRangeDebuffsRefreshTheNavigator) {
    Duel({.attackRange = 3, .moveSpeed = 4}, {});
    a_.ai->DeBuff(-50, Kind::MovementSpeed, 1, false, 0);
    EXPECT_EQ(a_.agent->speed, 8);
    a_.ai->DeBuff(-2, Kind::AttackRange, 1, false, 0);
    EXPECT_EQ(a_.nav->attackRange, 7);
    Seconds(1.1);
    EXPECT_EQ(a_.agent->speed, 16);
    EXPECT_EQ(a_.nav->attackRange, 9);
}

TEST_F(UnitAITest, OnlyAStrongerDebuffActsAndItsOwnTimeCounts) {
    Duel({.attack = 100}, {});
    a_.ai->DeBuff(-10, Kind::Attack, 1, false, 0);
    EXPECT_EQ(a_.stat->attack, 90);
    Seconds(0.5);
    // Only the difference to the acting debuff is added, and it is measured from the undisturbed
    // 100: 90 - 10 = 80, not 81 or 72.
    a_.ai->DeBuff(-20, Kind::Attack, 1, false, 0);
    EXPECT_EQ(a_.stat->attack, 80) << "a further 10 %, not 20 %";
    a_.ai->DeBuff(-5, Kind::Attack, 10, false, 0);
    EXPECT_EQ(a_.stat->attack, 80) << "a weaker one is ignored";
    a_.ai->DeBuff(-20, Kind::Attack, 10, false, 0);
    EXPECT_EQ(a_.stat->attack, 80) << "so is an equal one";
    // Now 1.3 s after the first debuff, but only 0.8 s after the stronger one.
    Seconds(0.8);
    EXPECT_EQ(a_.stat->attack, 80) << "the clock restarted with the stronger one";
    // The stronger debuff is 1.1 s old and has ended. Had either ignored call renewed it, its 10 s
    // would still be running.
    Seconds(0.3);
    EXPECT_EQ(a_.stat->attack, 100) << "both are gone; neither the weaker nor the equal one renewed it";
}

TEST_F(UnitAITest, StackingDebuffsStopAtTheirLimitAndLastForever) {
    Duel({.attack = 100}, {});
    // Five calls against a limit of 3: each of the first three takes 10 off the original 100, and
    // the last two add nothing.
    for (int i = 0; i < 5; ++i) a_.ai->DeBuff(-10, Kind::Attack, 1, true, 3);
    EXPECT_EQ(a_.stat->attack, 70);
    EXPECT_EQ(a_.ai->debuff_stick[size_t(Kind::Attack)], 3);
    // Far beyond the duration of 1 that was passed, which a stacking debuff does not use.
    Seconds(5);
    EXPECT_EQ(a_.stat->attack, 70);
}

TEST_F(UnitAITest, ADebuffOfAnUnknownKindChangesNothing) {
    Duel({.attack = 100}, {});
    a_.ai->DeBuff(-50, Passive_DeBuff::effectType(9), 1, false, 0);
    // The kind serves as an array index, and -1 turned into a size_t is a huge number, so such a
    // value must be refused before any table is touched, on the stacking path too.
    a_.ai->DeBuff(-50, Passive_DeBuff::effectType(-1), 1, true, 5);
    EXPECT_EQ(a_.stat->attack, 100);
    EXPECT_EQ(a_.stat->defense, 0);
}

// --- Timed statuses -------------------------------------------------------------

TEST_F(UnitAITest, BleedingTicksAShareOfTheCurrentHitPoints) {
    Duel({.lives = 100}, {});
    // Ten percent of what is left at each tick: 100, 90, 81, 72.9. A duration of 3.5 s leaves room
    // for ticks at 1, 2 and 3 s and for no fourth.
    a_.ai->BleedTakeDamage(10, 1, 3.5f);
    EXPECT_TRUE(a_.stat->isBleed);
    Seconds(0.9);
    EXPECT_EQ(a_.stat->lives, 100) << "the first tick comes after one interval";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(a_.stat->lives, 90);
    Seconds(2);
    EXPECT_FLOAT_EQ(a_.stat->lives, 72.9f);
    Seconds(0.5);
    EXPECT_FALSE(a_.stat->isBleed);
    Seconds(2);
    EXPECT_FLOAT_EQ(a_.stat->lives, 72.9f) << "the ticks end with the bleed";
}

TEST_F(UnitAITest, ABleedTickTakesAtLeastFive) {
    Duel({.lives = 20}, {});
    // One percent of 20 would be only 0.2, so the minimum applies. Ticks at 0.5 and 1 s fit into
    // 1.2 s: 20 - 5 - 5 = 10.
    a_.ai->BleedTakeDamage(1, 0.5f, 1.2f);
    Seconds(1.3);
    EXPECT_EQ(a_.stat->lives, 10);
}

TEST_F(UnitAITest, SnowSlowsEverythingAndEachEndResetsTheAgentSpeed) {
    Duel({.attackSpeed = 1, .moveSpeed = 2}, {});
    a_.animation->speedValue = 1;
    a_.ai->TakeSnow(0.5f, 2);
    EXPECT_EQ(a_.agent->speed, 4);
    EXPECT_EQ(a_.stat->attackSpeed, 2);
    EXPECT_EQ(a_.animation->speedValue, 0.5f);
    Seconds(1);
    // The attack interval is divided by 0.5 once more, 2 to 4, but the agent stays at 4 and does
    // not drop to 2: its speed does not compound with a second snow.
    a_.ai->TakeSnow(0.5f, 2);
    EXPECT_EQ(a_.agent->speed, 4);
    EXPECT_EQ(a_.stat->attackSpeed, 4);
    Seconds(1.1);
    EXPECT_EQ(a_.agent->speed, 8) << "the first snow's end, though the second still runs";
    EXPECT_EQ(a_.stat->attackSpeed, 2);
    Seconds(1);
    EXPECT_EQ(a_.stat->attackSpeed, 1);
    EXPECT_EQ(a_.animation->speedValue, 1);
    EXPECT_FALSE(a_.stat->isSnow);
}

TEST_F(UnitAITest, AStunIsNotExtendedByAnotherAndPlaysItsAnimations) {
    Duel({}, {});
    a_.ai->TakeStun(1);
    EXPECT_TRUE(a_.stat->isStun);
    Seconds(0.5);
    // Comes halfway through the first stun. If it counted, the unit would still be stunned at 1.1
    // s.
    a_.ai->TakeStun(5);
    Seconds(0.6);
    EXPECT_FALSE(a_.stat->isStun);
}

TEST_F(UnitAITest, ContinuousHealingHealsOncePerIntervalStartingAtOnce) {
    Duel({.lives = 100}, {});
    a_.stat->lives = 10;
    // Heals of 10 at 0, 1, 2, 3 and 4 s lead from 10 to 60. The maximum of 100 is never reached,
    // so a sixth heal within the 6 s below would show.
    a_.ai->ContinuousHealing(10, 5, 1);
    EXPECT_EQ(a_.stat->lives, 20);
    Seconds(6);
    EXPECT_EQ(a_.stat->lives, 60) << "five heals";
}

TEST_F(UnitAITest, AChargeIsBlockedOnceAndTheUnitMovesAgainTwoSecondsLater) {
    Duel({.lives = 100, .attack = 10}, {});
    // The agents start switched off, so it is enabled here to let the block stop and release a
    // working one.
    a_.agent->SetEnabled(true);
    // The cost is 20 / 2 + 10 / 2 = 15.
    a_.ai->BlockRush(20);
    EXPECT_EQ(a_.stat->lives, 85) << "half the charge and half its own attack";
    EXPECT_TRUE(a_.stat->blocked);
    EXPECT_FALSE(a_.stat->canMove);
    EXPECT_TRUE(a_.agent->isStopped);
    EXPECT_EQ(a_.animation->speed, 1);
    ASSERT_FALSE(a_.animation->triggers().empty());
    EXPECT_EQ(a_.animation->triggers().back(), "Block");

    a_.ai->BlockRush(20);
    EXPECT_EQ(a_.stat->lives, 85) << "at most once in its life";
    Seconds(2.1);
    EXPECT_TRUE(a_.stat->canMove);
    EXPECT_FALSE(a_.agent->isStopped);
    EXPECT_EQ(a_.animation->triggers().back(), "BlockEnd");
    // The unit is free to move again by now, yet the block stays used up.
    a_.ai->BlockRush(20);
    EXPECT_EQ(a_.stat->lives, 85);
}

TEST_F(UnitAITest, AFallThrowsTheUnitOverForThreeSeconds) {
    Duel({.lives = 100}, {});
    // Enabled first, so that switching it off for the fall and on again afterwards can be seen.
    // During the fall the body is left to physics, with the capsule as its collider.
    a_.agent->SetEnabled(true);
    a_.ai->Dizzy(4);
    EXPECT_EQ(a_.stat->lives, 98) << "half the damage, straight off, no minimum";
    EXPECT_TRUE(a_.stat->dizzy);
    EXPECT_FALSE(a_.stat->canMove);
    EXPECT_FALSE(a_.agent->enabled());
    EXPECT_FALSE(a_.body->isKinematic);
    EXPECT_TRUE(a_.capsule->enabled());
    EXPECT_EQ(a_.animation->triggers().back(), "Fall");

    Seconds(1);
    // Refused entirely: it neither costs 20 hit points nor restarts the three seconds, which end
    // 3.1 s after the first fall at the latest.
    a_.ai->Dizzy(40);
    EXPECT_EQ(a_.stat->lives, 98) << "a falling unit does not fall again";
    Seconds(2.1);
    EXPECT_FALSE(a_.stat->dizzy);
    EXPECT_TRUE(a_.stat->canMove);
    EXPECT_TRUE(a_.agent->enabled());
    EXPECT_TRUE(a_.body->isKinematic);
    EXPECT_FALSE(a_.capsule->enabled());
}

TEST_F(UnitAITest, AFallCanLeaveAUnitAtZeroWithoutKillingIt) {
    Duel({.lives = 10}, {});
    // The loss of 40 / 2 = 20 is subtracted directly. Death is decided in TakeDamage, so dead
    // stays false at -10 until that is called.
    a_.ai->Dizzy(40);
    EXPECT_EQ(a_.stat->lives, -10);
    EXPECT_FALSE(a_.stat->dead);
    a_.stat->TakeDamage(1, 1, 1, false, UnitStat::DamageType::Skill);
    EXPECT_TRUE(a_.stat->dead) << "it dies at the next hit";
}

} // namespace
} // namespace korvath
