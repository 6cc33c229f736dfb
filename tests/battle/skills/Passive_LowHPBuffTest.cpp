// Low-lives steps: one per threshold crossed, at most one per frame.

#include "battle/skills/Passive_LowHPBuff.h"

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

// Lowers a carrier's lives and checks that the buff pays by the thresholds crossed: first how many
// steps a blow is worth in all, then how those steps spread over successive frames.
class Passive_LowHPBuffTest : public test::PassiveTest {};

TEST_F(Passive_LowHPBuffTest, StepsPerThresholdCrossed) {
    struct Case {
        float lives;    // of 100, set in one blow
        int32_t steps;  // thresholds at 70, 40 and 10
    };
    const Case cases[] = {{100, 0}, {69, 1}, {39, 2}, {5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        test::TestUnit u = Carrier(1);
        Passive_LowHPBuff& p = Give<Passive_LowHPBuff>(u, 10);
        p.TriggerValue = 30;
        OpenGate();
        Frames(1);
        u.stat->lives = c.lives;
        // Six frames leave room for the three steps that a drop to 5 needs, and the spare frames
        // show that a threshold once paid adds nothing more.
        Frames(6);
        EXPECT_FLOAT_EQ(u.stat->attack, 10 + float(c.steps));
        OpenGate(false);
    }
}

TEST_F(Passive_LowHPBuffTest, ADeepBlowPaysOneStepPerFrame) {
    test::TestUnit u = Carrier(1);
    Passive_LowHPBuff& p = Give<Passive_LowHPBuff>(u, 10);
    p.TriggerValue = 30;
    p.myType = Passive_LowHPBuff::effectType::Defense;
    u.stat->tempDefense = 10;
    OpenGate();
    Frames(1);
    // A trigger of 30 puts the first threshold at 1 - 0.3 of full lives.
    EXPECT_FLOAT_EQ(p.percentage, 0.7f);

    u.stat->lives = 5;
    const float expected[] = {11, 12, 13, 13};
    for (float defense : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(u.stat->defense, defense);
    }
}

} // namespace
} // namespace korvath
