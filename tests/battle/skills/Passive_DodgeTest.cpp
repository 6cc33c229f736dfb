// Counted dodges: useTime (grown by whole levels, halves to even) plus one
// hit at the minimum damage.

#include "battle/skills/Passive_Dodge.h"

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"

namespace korvath {
namespace {

// Hits a carrier with blows of 40 and tells a dodge from a full hit by the lives lost, 5 against
// 40. Each case uses up its dodges one by one, with a frame between hits, and then lands one more
// blow that must hurt in full.
class Passive_DodgeTest : public test::PassiveTest {};

TEST_F(Passive_DodgeTest, UseOnceTimeDodgesUseTimePlusOneHits) {
    struct Case {
        int32_t skillLevel;
        float levelGlow;
        int32_t dodged;
    };
    // Growth is levelGlow times the levels above the first: level 3 with 1.25 gives 2.5, rounded
    // to 2, so useTime is 3 and 4 hits are dodged.
    const Case cases[] = {
        {1, 0, 2},     // useTime 1
        {2, 1.5f, 4},  // 1 + 2
        {3, 1.25f, 4}, // 1 + round(2.5) = 1 + 2
        {4, 0.5f, 4},  // 1 + round(1.5) = 1 + 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillLevel);
        test::TestUnit u = Carrier(c.skillLevel);
        Passive_Dodge& p = Give<Passive_Dodge>(u, 0, c.levelGlow);
        p.useOnceTime = true;
        OpenGate();
        Frames(1);
        for (int32_t hit = 0; hit < c.dodged; ++hit) {
            u.stat->TakeDamage(40, 1, 1, false, UnitStat::DamageType::Skill);
            EXPECT_FLOAT_EQ(u.stat->lives, 100 - 5 * float(hit + 1)) << "hit " << hit;
            Frames(1);
        }
        u.stat->TakeDamage(40, 1, 1, false, UnitStat::DamageType::Skill);
        // Four dodges and a full hit leave 100 - 20 - 40 = 40, so the carrier survives and the
        // loss shows whole.
        EXPECT_FLOAT_EQ(u.stat->lives, 100 - 5 * float(c.dodged) - 40);
        OpenGate(false);
    }
}

} // namespace
} // namespace korvath
