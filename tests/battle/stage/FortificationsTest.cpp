// Fortifications stop the player's charging riders and nobody else.

#include "battle/stage/Fortifications.h"

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "platform/physics/BoxCollider.h"

namespace korvath {
namespace {

// Feeds unit bodies to a fortification's trigger handler by hand and reads what it did to their
// movement and lives. A single fortification serves all the cases, while each case gets a new
// unit, so damage does not add up between them.
class FortificationsTest : public test::BattleTest {};

TEST_F(FortificationsTest, OnlyPlayerRidersAreBlocked) {
    GameObject& stakes = GameObject::Create("Stakes");
    stakes.tag = "Enemy";
    UnitStat& stat = stakes.AddComponent<UnitStat>();
    stat.myType = UnitStat::unitType::Building;
    stat.ChangeFaction(UnitStat::Faction::Enemy);
    // This attack is the fortification's share of the damage to a blocked rider.
    stat.tempAttack = 40;
    BoxCollider& volume = stakes.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    Fortifications& fort = stakes.AddComponent<Fortifications>();

    struct Case {
        const char* what;
        UnitStat::unitType type;
        UnitStat::Faction faction;
        bool blocked;
    };
    using U = UnitStat::unitType;
    const Case cases[] = {
        {"player rider", U::Rider, UnitStat::Faction::Ally, true},
        {"player spearman", U::Spearman, UnitStat::Faction::Ally, false},
        {"enemy rider", U::Rider, UnitStat::Faction::Enemy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestUnit u = MakeUnit(c.type, c.faction, {.lives = 100, .attack = 10});
        // Gives the new unit a frame to set itself up before its flags and lives are judged.
        Frames(1);
        fort.OnTriggerEnter(*u.capsule);
        EXPECT_EQ(u.stat->blocked, c.blocked);
        // Both flags are checked because being blocked must also stop the movement.
        EXPECT_EQ(u.stat->canMove, !c.blocked);
        // Blocked: hurt by half the fortification's attack and half its own, at least 5.
        EXPECT_FLOAT_EQ(u.stat->lives, c.blocked ? 75 : 100);
    }
}

} // namespace
} // namespace korvath
