// The frame every passive shares: the level read from the carrier's skill
// list, the growth of the scaled field, the gate, and the kinds that apply
// only once in a unit's life.

#include "battle/skills/PassiveSkill.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "battle/skills/PassiveFixture.h"
#include "battle/skills/Passive_AllyUnitBuff.h"
#include "battle/skills/Passive_CounterBuff.h"
#include "battle/skills/Passive_Dodge.h"
#include "battle/skills/Passive_LifeSteal.h"
#include "battle/skills/Passive_Parry.h"
#include "battle/skills/Passive_Rebound.h"
#include "battle/skills/Passive_RiderRushBuff.h"
#include "battle/skills/Passive_TakeCounterBuff.h"

namespace korvath {
namespace {

using Faction = UnitStat::Faction;

// Checks what passives have in common: on its first frame a passive reads its level from the
// carrier's skill list and grows a field by levelGlow for each level above one, and it acts once
// the HUD flag is up. The tests make a unit with Carrier, attach a passive with Give, run frames
// and read the result from the unit's stat. Life steal serves as the simple example for level and
// gate, while two tables cover the kinds that act once and the kinds that roll again every frame.
// The HUD flag belongs to the fixture, so it stays up for later carriers until a test lowers it.
class PassiveSkillTest : public test::PassiveTest {};

TEST_F(PassiveSkillTest, LevelFromThePassiveEntryGrowsTheValueByLevelsAboveOne) {
    struct Case {
        int32_t skillLevel;
        float levelGlow;
        float grownValue;
    };
    // Life steal shows the grown value as isLifeSteal = value / 100.
    const Case cases[] = {{1, 5, 20}, {3, 5, 30}, {2, -4, 16}};
    for (const Case& c : cases) {
        test::TestUnit u = Carrier(c.skillLevel);
        Passive_LifeSteal& p = Give<Passive_LifeSteal>(u, 20, c.levelGlow);
        OpenGate();
        // A single frame covers reading the level, growing the value and applying it, since the
        // gate is already open.
        Frames(1);
        SCOPED_TRACE(c.skillLevel);
        // The carrier also lists the same id as an active skill at level 9, so a lookup that
        // ignored the active flag would show 9 here.
        EXPECT_EQ(p.level, c.skillLevel);
        EXPECT_FLOAT_EQ(p.value, c.grownValue);
        EXPECT_FLOAT_EQ(u.stat->isLifeSteal, c.grownValue / 100);
    }
}

TEST_F(PassiveSkillTest, LevelZeroOrAMissingSkillNeverActs) {
    // This carrier does have a passive entry, but at level 0, which counts as not owned.
    test::TestUnit locked = Carrier(0);
    Passive_LifeSteal& p = Give<Passive_LifeSteal>(locked, 20);

    test::TestUnit missing = Carrier(1);
    missing.stat->skillDetailList = {{true, test::PassiveTest::kSkillID, 1}};  // only the active skill has the id
    Passive_LifeSteal& q = Give<Passive_LifeSteal>(missing, 20);

    OpenGate();
    Frames(3);
    EXPECT_EQ(p.level, 0);
    EXPECT_EQ(q.level, 0);
    // The HUD flag is up by now, so it is the level of 0 that keeps this gate shut.
    EXPECT_FALSE(p.GateOpen());
    EXPECT_EQ(locked.stat->isLifeSteal, 0);
    EXPECT_EQ(missing.stat->isLifeSteal, 0);
    // Exactly one message over three frames and two carriers: the locked one finds its entry and
    // logs nothing, and the missing one does not repeat its lookup each frame.
    EXPECT_EQ(log_.Count("Unit stat read skill level: cannot find skill: 501 isActive skill: False"), 1);
}

TEST_F(PassiveSkillTest, WaitsForTheHudFlag) {
    test::TestUnit u = Carrier(1);
    Passive_LifeSteal& p = Give<Passive_LifeSteal>(u, 20);
    Frames(5);
    // The level is read even while the gate is shut; only the effect waits.
    EXPECT_EQ(p.level, 1);
    EXPECT_FALSE(p.GateOpen());
    EXPECT_EQ(u.stat->isLifeSteal, 0);

    OpenGate();
    Frames(1);
    EXPECT_TRUE(p.GateOpen());
    EXPECT_FLOAT_EQ(u.stat->isLifeSteal, 0.2f);
}

// Each once-only kind applies in its first gated frame and never again: a
// field reset afterwards stays reset.
TEST_F(PassiveSkillTest, OnceOnlyKindsApplyOnce) {
    struct Case {
        std::string name;
        std::function<void(test::PassiveTest&, const test::TestUnit&)> give;
        // Returns a reference because the test both reads the field and overwrites it.
        std::function<float&(UnitStat&)> field;
        float applied;
    };
    // The ally count buff multiplies by this number, so it must be set before that carrier runs.
    rule_->allyUnitMaxNumber = 4;
    // Values are percentages, but the fields hold them in different forms. The counter buffs store
    // value / 100, so 30 gives 0.3 and -20 gives -0.2. The rider rush buff stores one plus that,
    // 50 giving 1.5, and the parry one minus it, 40 giving 0.6. A once-only dodge sets 0 even
    // though its value is 0.
    const Case cases[] = {
        {"ally count buff on an enemy",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_AllyUnitBuff>(u, 5); },
         [](UnitStat& s) -> float& { return s.attack; }, 12},  // 10 + 10 * 5 * 4 / 100
        {"counter buff",
         [](test::PassiveTest& t, const test::TestUnit& u) {
             t.Give<Passive_CounterBuff>(u, 30).tagetType = Passive_CounterBuff::counterType::NPC;
         },
         [](UnitStat& s) -> float& { return s.skillCounterBuff; }, 0.3f},
        {"take counter buff",
         [](test::PassiveTest& t, const test::TestUnit& u) {
             t.Give<Passive_TakeCounterBuff>(u, -20).myType = UnitStat::unitType::Archer;
         },
         [](UnitStat& s) -> float& { return s.skillTakeCounterBuff; }, -0.2f},
        {"rider rush buff", [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_RiderRushBuff>(u, 50); },
         [](UnitStat& s) -> float& { return s.skillRiderRushBuff; }, 1.5f},
        {"life steal", [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_LifeSteal>(u, 10); },
         [](UnitStat& s) -> float& { return s.isLifeSteal; }, 0.1f},
        {"parry once",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_Parry>(u, 40).useOnceTime = true; },
         [](UnitStat& s) -> float& { return s.parryDamage; }, 0.6f},
        {"dodge once",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_Dodge>(u, 0).useOnceTime = true; },
         [](UnitStat& s) -> float& { return s.dodgeDamage; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestUnit u = Carrier(1);
        c.give(*this, u);
        OpenGate();
        Frames(1);
        EXPECT_FLOAT_EQ(c.field(*u.stat), c.applied);
        // None of the kinds would write 77, so if it survives three more frames with the gate
        // open, the passive has not applied again.
        c.field(*u.stat) = 77;
        Frames(3);
        EXPECT_EQ(c.field(*u.stat), 77);
        OpenGate(false);
    }
}

TEST_F(PassiveSkillTest, TakeCounterBuffOfATypeWithoutDamageTypeOnlySetsTheType) {
    test::TestUnit u = Carrier(1);
    Give<Passive_TakeCounterBuff>(u, 50).myType = UnitStat::unitType::Siege;
    OpenGate();
    Frames(1);
    // The same number, as a damage type: the charge hit.
    EXPECT_EQ(u.stat->takeDamageType, UnitStat::DamageType::RiderRush);
    // The value of 50 would give 0.5 if it were applied, as -20 gives -0.2 for the archer type;
    // here the buff must stay at 0.
    EXPECT_EQ(u.stat->skillTakeCounterBuff, 0);
}

// The per-frame rolls of the defensive kinds, and which field the level grows.
TEST_F(PassiveSkillTest, PerFrameRollsFollowTheGrownChance) {
    // The chances come out as 0 or 100, which makes each roll certain and the expected number
    // exact. For dodge and parry, 1 means that the roll failed and the full damage stays; for
    // rebound, 0 means that nothing is thrown back.
    struct Case {
        std::string name;
        std::function<void(test::PassiveTest&, const test::TestUnit&)> give;
        std::function<float(const UnitStat&)> field;
        float expected;
    };
    // Carriers own the skill at level 2: the glow (100) is added once.
    const Case cases[] = {
        {"dodge, chance grows from 0",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_Dodge>(u, 0, 100); },
         [](const UnitStat& s) { return s.dodgeDamage; }, 0},
        {"dodge, no chance",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_Dodge>(u, 0, 0); },
         [](const UnitStat& s) { return s.dodgeDamage; }, 1},
        {"parry, chance grows",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_Parry>(u, 30, 100); },
         [](const UnitStat& s) { return s.parryDamage; }, 0.7f},
        {"parry, value grows at full chance",
         [](test::PassiveTest& t, const test::TestUnit& u) {
             // The glow of 100 passed here is replaced by 10 below, so the value grows from 30 to
             // 40 and the parry leaves 1 - 0.4 = 0.6. The chance must be set by hand, because with
             // isValueGlow the level no longer raises it.
             Passive_Parry& p = t.Give<Passive_Parry>(u, 30, 100);
             p.isValueGlow = true;
             p.levelGlow = 10;
             p.probability = 100;
         },
         [](const UnitStat& s) { return s.parryDamage; }, 0.6f},
        {"parry, value grows but no chance",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_Parry>(u, 30, 100).isValueGlow = true; },
         [](const UnitStat& s) { return s.parryDamage; }, 1},
        {"rebound, chance grows",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_Rebound>(u, 25, 100); },
         [](const UnitStat& s) { return s.isRebound; }, 0.25f},
        {"rebound, value grows but no chance",
         [](test::PassiveTest& t, const test::TestUnit& u) { t.Give<Passive_Rebound>(u, 25, 100).isValueGlow = true; },
         [](const UnitStat& s) { return s.isRebound; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestUnit u = Carrier(2);
        c.give(*this, u);
        OpenGate();
        // These kinds roll anew each frame, so the result has to hold in every one of the three,
        // not just in the first.
        for (int frame = 0; frame < 3; ++frame) {
            Frames(1);
            EXPECT_FLOAT_EQ(c.field(*u.stat), c.expected);
        }
        OpenGate(false);
    }
}

} // namespace
} // namespace korvath
