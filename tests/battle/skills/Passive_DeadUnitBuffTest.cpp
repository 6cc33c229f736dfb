// Death-watch steps: one per death among the watched side, one per frame.

#include "battle/skills/Passive_DeadUnitBuff.h"

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

using Faction = UnitStat::Faction;

// Kills units around a carrier and checks that its passive turns each death on the watched side
// into one step, of attack in the first test and of healing in the second. A frame must run after
// the gate opens and before the first kill, so that the passive has counted its side while
// everyone is alive.
class Passive_DeadUnitBuffTest : public test::PassiveTest {
public:
    void Kill(const test::TestUnit& u) { u.stat->TakeDamage(1000, 1, 1, false, UnitStat::DamageType::Skill); }
};

TEST_F(Passive_DeadUnitBuffTest, AnEnemyCarrierWatchingTheEnemyListCountsEnemyDeaths) {
    test::TestUnit carrier = Carrier(1, Faction::Enemy, true);
    test::TestUnit a = Carrier(1, Faction::Enemy, true);
    test::TestUnit b = Carrier(1, Faction::Enemy, true);
    test::TestUnit c = Carrier(1, Faction::Enemy, true);
    test::TestUnit ally = Carrier(1, Faction::Ally, true);
    Passive_DeadUnitBuff& p = Give<Passive_DeadUnitBuff>(carrier, 10);
    OpenGate();
    Frames(1);
    // The carrier counts itself among the four; the ally is left out.
    EXPECT_FLOAT_EQ(p.myFactionUnitNum, 4);

    Kill(ally);  // the other side: not watched
    Kill(a);
    Frames(1);
    EXPECT_FLOAT_EQ(carrier.stat->attack, 11);

    Kill(b);
    Kill(c);
    // Two deaths fall in the same frame but are paid out one per frame, then nothing is left. Each
    // step is 10 % of the base attack 10, so steps do not compound.
    const float expected[] = {12, 13, 13};
    for (float attack : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(carrier.stat->attack, attack);
    }
}

TEST_F(Passive_DeadUnitBuffTest, HPHealsAndADeadCarrierStops) {
    test::TestUnit carrier = Carrier(1, Faction::Ally, true);
    test::TestUnit a = Carrier(1, Faction::Ally, true);
    test::TestUnit b = Carrier(1, Faction::Ally, true);
    Passive_DeadUnitBuff& p = Give<Passive_DeadUnitBuff>(carrier, 20);
    p.allyDead = true;
    p.myType = Passive_DeadUnitBuff::effectType::HP;
    OpenGate();
    Frames(1);

    carrier.stat->lives = 50;
    Kill(a);
    Frames(1);
    EXPECT_FLOAT_EQ(carrier.stat->lives, 70);  // 20 % of the base lives
    EXPECT_FLOAT_EQ(carrier.stat->maxLives, 100);

    // The carrier dies first, so the death of b is one it would have healed from if it were still
    // alive.
    Kill(carrier);
    Kill(b);
    const float lives = carrier.stat->lives;
    Frames(2);
    EXPECT_FLOAT_EQ(carrier.stat->lives, lives);
}

} // namespace
} // namespace korvath
