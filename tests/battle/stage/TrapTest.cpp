// Traps: which side's units they catch, what each effect does, and going off once.

#include "battle/stage/Trap.h"

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "platform/physics/BoxCollider.h"

namespace korvath {
namespace {

// Springs traps by handing colliders straight to OnTriggerEnter, then reads the touched unit's
// stats. MakeTrap gives each trap a value of 30 and a time of 1, so the expected numbers follow
// from those and the fixture's 100 lives. Units get one frame before the touch, because an ally
// takes its base values on its first frame. The collider passed in is the capsule on the unit's
// root object, which carries the side tag, not the hit box tagged Unit.
class TrapTest : public test::BattleTest {
protected:
    Trap& MakeTrap(Trap::group group, Trap::effect effect, const char* tag, bool once = false) {
        GameObject& o = GameObject::Create("Trap");
        o.tag = tag;
        BoxCollider& volume = o.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        Trap& trap = o.AddComponent<Trap>();
        trap.groupType = group;
        trap.effectType = effect;
        trap.value = 30;
        trap.time = 1;
        trap.once = once;
        return trap;
    }
};

// Each case makes a new trap and new units, so losses count from full lives: 100 - 30 = 70 when
// caught, 100 when spared. The neutral row wears the Enemy tag and must still hurt the enemy, so
// there the group decides and not the tag.
TEST_F(TrapTest, SideTrapsSpareTheirOwnSideNeutralOnesCatchEveryone) {
    struct Case {
        const char* what;
        Trap::group group;
        const char* trapTag;
        bool hurtsPlayer, hurtsEnemy;
    };
    const Case cases[] = {
        {"enemy trap", Trap::group::enemy, "Enemy", true, false},
        {"player trap", Trap::group::player, "Knight", false, true},
        {"neutral trap, though tagged", Trap::group::neutral, "Enemy", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trap& trap = MakeTrap(c.group, Trap::effect::damage, c.trapTag);
        test::TestUnit player = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally);
        test::TestUnit enemy = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy);
        Frames(1);
        trap.OnTriggerEnter(*player.capsule);
        trap.OnTriggerEnter(*enemy.capsule);
        EXPECT_EQ(player.stat->lives, c.hurtsPlayer ? 70 : 100);
        EXPECT_EQ(enemy.stat->lives, c.hurtsEnemy ? 70 : 100);
    }
}

// One trap changes its effect from row to row, but each row takes a fresh unit so that no effect
// carries over. The stats are read with no frame after the touch, before a timed effect could run
// out.
TEST_F(TrapTest, EachEffectReachesTheUnit) {
    Trap& trap = MakeTrap(Trap::group::neutral, Trap::effect::damage, "Untagged");
    struct Case {
        Trap::effect effect;
        float lives;          // after the touch
        float attackSpeed;    // after the touch
        bool stunned, dizzy;
    };
    // value 30, time 1; the unit has 100 lives and attacks every second.
    const Case cases[] = {
        {Trap::effect::damage, 70, 1, false, false},
        {Trap::effect::snow, 100, 1 / 0.7f, false, false},
        {Trap::effect::debuff, 100, 1, false, false},
        {Trap::effect::stun, 100, 1, true, false},
        {Trap::effect::explode, 85, 1, false, true},  // half the value, straight off the lives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.effect));
        trap.effectType = c.effect;
        test::TestUnit u = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally);
        Frames(1);
        trap.OnTriggerEnter(*u.capsule);
        EXPECT_FLOAT_EQ(u.stat->lives, c.lives);
        EXPECT_FLOAT_EQ(u.stat->attackSpeed, c.attackSpeed);
        EXPECT_EQ(u.stat->isStun, c.stunned);
        EXPECT_EQ(u.stat->dizzy, c.dizzy);
        EXPECT_FALSE(u.stat->dead);  // no damage formula, no death
    }
}

TEST_F(TrapTest, OnceTrapGoesAfterItsFirstEffectOthersStay) {
    for (bool once : {true, false}) {
        SCOPED_TRACE(once ? "once" : "lasting");
        Trap& trap = MakeTrap(Trap::group::neutral, Trap::effect::damage, "Untagged", once);
        Ref<GameObject> alive = &trap.gameObject();
        GameObject& rock = GameObject::Create("Rock");
        test::TestUnit u = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally);
        Frames(1);
        trap.OnTriggerEnter(rock.AddComponent<BoxCollider>());  // scenery does not spring it
        // Longer than the 0.3 seconds by which a sprung once trap must be gone, so a trap set off
        // by the rock would show up here. The check after it asserts, because the test goes on to
        // use the trap by reference.
        Seconds(0.5f);
        ASSERT_TRUE(alive);
        trap.OnTriggerEnter(*u.capsule);
        Seconds(0.1f);
        EXPECT_TRUE(alive);  // a moment to show the effect
        Seconds(0.2f);
        EXPECT_EQ(bool(alive), !once);
        // The once trap has already removed itself; the lasting one is cleared here so that it
        // does not stay in the scene.
        if (alive) DestroyImmediate(*alive);
    }
}

} // namespace
} // namespace korvath
