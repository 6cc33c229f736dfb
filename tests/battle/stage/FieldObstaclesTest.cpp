// Deadly ground: a unit's hit collider that stays in it dies, but only while
// the battle runs and only for colliders tagged "Unit".

#include "battle/stage/FieldObstacles.h"

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "platform/physics/BoxCollider.h"

namespace korvath {
namespace {

// Calls the obstacle's stay handler directly with a chosen collider, so neither overlap nor
// physics timing matters. The fixture supplies one trigger volume and units whose hit collider can
// be retagged, and the tests switch the rule's battle flag around the call.
class FieldObstaclesTest : public test::BattleTest {
protected:
    FieldObstaclesTest() {
        GameObject& ground = GameObject::Create("Lava");
        BoxCollider& volume = ground.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        obstacle_ = &ground.AddComponent<FieldObstacles>();
    }

    // A unit whose hit collider carries `tag`.
    struct Touching {
        UnitStat* stat;
        BoxCollider* hit;
    };
    Touching UnitWithHitCollider(const std::string& tag) {
        test::TestUnit u = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally, {.lives = 400});
        // Only the hit box is retagged; the unit is otherwise the same in each case, so the tag
        // alone decides.
        u.hitBox->gameObject().tag = tag;
        return {u.stat, u.hitBox};
    }

    FieldObstacles* obstacle_ = nullptr;
};

TEST_F(FieldObstaclesTest, KillsOnlyUnitsTouchingItAfterTheBattleStarts) {
    struct Case {
        const char* what;
        bool battleStarted;
        const char* tag;
        bool dies;
    };
    const Case cases[] = {
        {"before the battle", false, "Unit", false},
        {"during the battle", true, "Unit", true},
        {"not a hit collider", true, "Knight", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new unit for each case keeps a death in one from leaking into the next.
        Touching t = UnitWithHitCollider(c.tag);
        Frames(1);
        ASSERT_FALSE(t.stat->dead);
        rule_->battleStarted = c.battleStarted;
        obstacle_->OnTriggerStay(*t.hit);
        EXPECT_EQ(t.stat->dead, c.dies);
        EXPECT_EQ(t.stat->lives <= 0, c.dies);
        // Cleared so that the next case's setup frame runs outside the battle.
        rule_->battleStarted = false;
    }
}

TEST_F(FieldObstaclesTest, AColliderWithoutAUnitIsLeftAlone) {
    GameObject& rock = GameObject::Create("Rock");
    // The right tag and a running battle get past both other conditions, leaving the missing
    // UnitStat as the only reason to do nothing.
    rock.tag = "Unit";
    BoxCollider& collider = rock.AddComponent<BoxCollider>();
    rule_->battleStarted = true;
    obstacle_->OnTriggerStay(collider);
    EXPECT_TRUE(rock.activeSelf());
}

} // namespace
} // namespace korvath
