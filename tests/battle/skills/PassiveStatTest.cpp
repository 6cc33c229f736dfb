// The standard bonus of each stat kind on a unit's statistics, and the
// navigator refreshes that go with speed and range.

#include "battle/skills/PassiveStat.h"

#include <functional>

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

// Applies a bonus directly to the statistics of a fresh carrier through
// PassiveStat::ApplyStandardBonus, with no passive component in between, and reads the result
// back. The first test runs a table of stat kinds with a bonus of 10. The second follows the bonus
// beyond the statistics, to the agent's speed and the navigator's range.
class PassiveStatTest : public test::PassiveTest {};

TEST_F(PassiveStatTest, StandardBonusOfEachKind) {
    struct Case {
        StatKind kind;
        std::function<float(const UnitStat&)> field;
        float before;
        // Percent kinds scale the field, so attack 10 becomes 11; flat kinds add the number
        // itself, so critical damage 1.5 becomes 11.5.
        float after;  // with v = 10
    };
    // Base values: lives 100, attack 10, defense 0 -> 20, attack speed 1 -> 2, range 1, move 1 -> 3.
    const Case cases[] = {
        {StatKind::Attack, [](const UnitStat& s) { return s.attack; }, 10, 11},
        {StatKind::Defense, [](const UnitStat& s) { return s.defense; }, 20, 22},
        {StatKind::HP, [](const UnitStat& s) { return s.maxLives; }, 100, 110},
        {StatKind::AttackSpeed, [](const UnitStat& s) { return s.attackSpeed; }, 2, 1.8f},  // shorter interval
        {StatKind::MovementSpeed, [](const UnitStat& s) { return s.moveSpeed; }, 3, 3.3f},
        {StatKind::AttackRange, [](const UnitStat& s) { return s.attackRange; }, 1, 11},  // not a percent
        {StatKind::CriticalChance, [](const UnitStat& s) { return s.criticalRange; }, 0, 10},
        {StatKind::CriticalDamage, [](const UnitStat& s) { return s.criticalDamage; }, 1.5f, 11.5f},
        {StatKind::DamageReduction, [](const UnitStat& s) { return s.parryDamage; }, 1, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        test::TestUnit u = Carrier(1);
        UnitStat& s = *u.stat;
        // The temp and the live field get the same number, so the expected result holds whichever
        // one the percent is taken from. Defense cannot stay at 0, where ten percent would not
        // show.
        s.tempDefense = s.defense = 20;
        s.tempAttackSpeed = s.attackSpeed = 2;
        s.tempMoveSpeed = s.moveSpeed = 3;
        EXPECT_FLOAT_EQ(c.field(s), c.before);
        PassiveStat::ApplyStandardBonus(s, c.kind, 10, false);
        EXPECT_FLOAT_EQ(c.field(s), c.after);
    }
}

TEST_F(PassiveStatTest, SpeedRefreshesTheAgentAndRangeOnlyWhenAsked) {
    test::TestUnit u = Carrier(1);
    Frames(1);
    PassiveStat::ApplyStandardBonus(*u.stat, StatKind::MovementSpeed, 50, false);
    // Move speed 1 plus 50 % is 1.5 and the agent runs at four times that, even though the last
    // argument is false.
    EXPECT_FLOAT_EQ(u.agent->speed, 1.5f * 4);

    const float range = u.nav->attackRange;
    PassiveStat::ApplyStandardBonus(*u.stat, StatKind::AttackRange, 3, false);
    EXPECT_FLOAT_EQ(u.nav->attackRange, range);
    PassiveStat::ApplyStandardBonus(*u.stat, StatKind::AttackRange, 3, true);
    // Both calls count in the statistics, 1 + 3 + 3, but only the second one reached the
    // navigator.
    EXPECT_FLOAT_EQ(u.stat->attackRange, 1 + 6);
    EXPECT_GT(u.nav->attackRange, range);
}

} // namespace
} // namespace korvath
