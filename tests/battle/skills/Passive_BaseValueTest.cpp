// The base-value passive binds when the battle starts, not on its first frame.

#include "battle/skills/Passive_BaseValue.h"

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

class Passive_BaseValueTest : public test::PassiveTest {};

TEST_F(Passive_BaseValueTest, BindsAtBattleStartThenAppliesOnceWithoutRangeRefresh) {
    test::TestUnit u = Carrier(3);
    Passive_BaseValue& p = Give<Passive_BaseValue>(u, 4, 1);
    p.myType = Passive_BaseValue::effectType::AttackRange;
    OpenGate();
    Frames(3);
    EXPECT_EQ(p.level, 0);  // not bound yet: the gate stays shut
    EXPECT_FLOAT_EQ(u.stat->attackRange, 1);

    const float navRange = u.nav->attackRange;
    flow_->battleStartEvent.Raise();
    EXPECT_EQ(p.level, 3);
    EXPECT_FLOAT_EQ(p.value, 6);
    Frames(3);
    EXPECT_FLOAT_EQ(u.stat->attackRange, 1 + 6);
    EXPECT_FLOAT_EQ(u.nav->attackRange, navRange);
}

TEST_F(Passive_BaseValueTest, AGoneCarrierIgnoresTheEvent) {
    test::TestUnit u = Carrier(1);
    Give<Passive_BaseValue>(u, 4);
    Frames(1);
    Destroy(*u.object);
    Frames(1);
    flow_->battleStartEvent.Raise();  // must not reach the destroyed passive (the sanitizers watch this)
    Frames(1);
    SUCCEED();
}

} // namespace
} // namespace korvath
