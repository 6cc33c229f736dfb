// The end-of-game bonus waits for the victory, not for the passive flag.

#include "battle/skills/Passive_EndGameBonus.h"

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

class Passive_EndGameBonusTest : public test::PassiveTest {};

TEST_F(Passive_EndGameBonusTest, AddsToTheRewardBonusOnceOnVictory) {
    test::TestUnit coin = Carrier(1);
    Give<Passive_EndGameBonus>(coin, 25);
    test::TestUnit exp = Carrier(1);
    Give<Passive_EndGameBonus>(exp, 10).myType = Passive_EndGameBonus::bounsType::EXP;
    test::TestUnit locked = Carrier(0);
    Give<Passive_EndGameBonus>(locked, 100);

    OpenGate();
    Frames(2);
    EXPECT_FLOAT_EQ(flow_->rewards_CoinBouns, 1);

    OpenGate(false);  // the HUD drops the flag at the end
    rule_->vectory = true;
    Frames(3);
    EXPECT_FLOAT_EQ(flow_->rewards_CoinBouns, 1.25f);
    EXPECT_FLOAT_EQ(flow_->rewards_EXPBouns, 1.1f);
}

} // namespace
} // namespace korvath
