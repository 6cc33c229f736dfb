// Attack stacks: one stack per blow up to maxStackTime.

#include "battle/skills/Passive_AttackBuff.h"

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

class Passive_AttackBuffTest : public test::PassiveTest {
public:
    // One frame of a blow followed by one without.
    void Blow(const test::TestUnit& u) {
        u.ai->hit = true;
        Frames(1);
        u.ai->hit = false;
        Frames(1);
    }
};

TEST_F(Passive_AttackBuffTest, GrowsOnTheFirstThreeBlowsOnly) {
    test::TestUnit u = Carrier(1);
    Passive_AttackBuff& p = Give<Passive_AttackBuff>(u, 10);
    p.maxStackTime = 3;
    OpenGate();
    Frames(5);  // no blow, no stack
    EXPECT_FLOAT_EQ(u.stat->attack, 10);

    const float expected[] = {11, 12, 13, 13, 13};
    for (float attack : expected) {
        Blow(u);
        EXPECT_FLOAT_EQ(u.stat->attack, attack);
    }
    EXPECT_EQ(p.stackTime, 3);
}

TEST_F(Passive_AttackBuffTest, RangeStacksRefreshTheNavigator) {
    test::TestUnit u = Carrier(1);
    Passive_AttackBuff& p = Give<Passive_AttackBuff>(u, 2);
    p.myType = Passive_AttackBuff::effectType::AttackRange;
    p.maxStackTime = 1;
    OpenGate();
    Frames(1);
    u.nav->ChangeAttackRange(1);  // as the battle start does
    const float before = u.nav->attackRange;
    Blow(u);
    EXPECT_FLOAT_EQ(u.stat->attackRange, 3);
    EXPECT_FLOAT_EQ(u.nav->attackRange - before, 2);
}

// Blows of the attack cycle itself: the flag lasts one frame per blow.
TEST_F(Passive_AttackBuffTest, BlowsOfTheAttackCycleStack) {
    test::UnitSetup tough;
    tough.lives = 100000;
    test::TestUnit attacker = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally, tough, {0, 0, 0}, false);
    attacker.stat->skillDetailList = {{false, kSkillID, 1}};
    test::TestUnit target = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, tough, {0, 0, 1}, false);
    Passive_AttackBuff& p = Give<Passive_AttackBuff>(attacker, 10);
    p.maxStackTime = 3;
    Frames(1);
    // The battle runs but nobody walks: the attacker fights where it stands.
    attacker.stat->currentTarget = target.object;
    attacker.nav->isFighting = true;
    rule_->battleStarted = true;
    OpenGate();
    Seconds(2.5);  // blows at once, after 1 s and after 2 s
    EXPECT_EQ(p.stackTime, 3);
    EXPECT_FLOAT_EQ(attacker.stat->attack, 13);
    Seconds(2);
    EXPECT_FLOAT_EQ(attacker.stat->attack, 13);
}

} // namespace
} // namespace korvath
