// Charge multipliers: riders' charge hits, spearmen's block returns.

#include "battle/skills/Passive_RiderRushBuff.h"

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

// Gives a carrier the buff as Rider and then as Spearman, and checks that the chosen multiplier
// rises while the other keeps its neutral 1.
class Passive_RiderRushBuffTest : public test::PassiveTest {};

TEST_F(Passive_RiderRushBuffTest, RaisesTheChosenMultiplierOnce) {
    struct Case {
        Passive_RiderRushBuff::buffType type;
        float rush;
        float block;
    };
    const Case cases[] = {{Passive_RiderRushBuff::buffType::Rider, 1.2f, 1},
                          {Passive_RiderRushBuff::buffType::Spearman, 1, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        test::TestUnit u = Carrier(1);
        Give<Passive_RiderRushBuff>(u, 20).myType = c.type;
        OpenGate();
        // Four frames with the gate open show that the raise is applied once: 20 gives 1.2, where
        // a raise on every frame would go further.
        Frames(4);
        EXPECT_FLOAT_EQ(u.stat->skillRiderRushBuff, c.rush);
        EXPECT_FLOAT_EQ(u.stat->skillSpearBlockBuff, c.block);
        OpenGate(false);
    }
}

} // namespace
} // namespace korvath
