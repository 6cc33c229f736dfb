// Lives lock: the first fatal blow is survived once, with a share of the base lives.

#include "battle/skills/Passive_LockHP.h"

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

class Passive_LockHPTest : public test::PassiveTest {
public:
    void Hit(const test::TestUnit& u, float damage) {
        u.stat->TakeDamage(damage, 1, 1, false, UnitStat::DamageType::Skill);
    }
};

TEST_F(Passive_LockHPTest, ExactlyZeroIsNeitherDeadNorRevivedUntilAHitGoesBelow) {
    test::TestUnit u = Carrier(1);
    Give<Passive_LockHP>(u, 30);
    OpenGate();
    Frames(1);
    EXPECT_TRUE(u.stat->lockHP);

    Hit(u, 100);
    Frames(3);
    EXPECT_FLOAT_EQ(u.stat->lives, 0);
    EXPECT_FALSE(u.stat->dead);
    EXPECT_TRUE(u.stat->lockHP);

    Hit(u, 10);
    EXPECT_FALSE(u.stat->dead);
    Frames(1);
    EXPECT_FLOAT_EQ(u.stat->lives, 30);
    EXPECT_FALSE(u.stat->lockHP);

    Hit(u, 40);  // the next fatal blow kills
    EXPECT_TRUE(u.stat->dead);
}

} // namespace
} // namespace korvath
