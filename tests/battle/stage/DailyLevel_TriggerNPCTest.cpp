// Waking a daily level's character: only an allied unit's body, only once.

#include "battle/stage/DailyLevel_TriggerNPC.h"

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "battle/units/NPCAI.h"

namespace korvath {
namespace {

// Hands colliders straight to the trigger instead of moving units through physics, then reads the
// flag on the character and the one on the trigger. The refused contacts come first, so they meet
// a trigger that has not been used up.
class DailyLevel_TriggerNPCTest : public test::BattleTest {};

TEST_F(DailyLevel_TriggerNPCTest, AnAlliedBodyWakesTheCharacterOnce) {
    NPCAI& npc = GameObject::Create("NPC").AddComponent<NPCAI>();
    DailyLevel_TriggerNPC& trigger = GameObject::Create("Wake").AddComponent<DailyLevel_TriggerNPC>();
    trigger.npcAI = &npc;
    test::TestUnit ally = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally);
    test::TestUnit enemy = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy);

    trigger.OnTriggerEnter(*enemy.capsule);
    trigger.OnTriggerEnter(*ally.hitBox);  // tagged "Unit", not the body
    EXPECT_FALSE(npc.triggerStart);
    EXPECT_FALSE(trigger.hit);
    trigger.OnTriggerEnter(*ally.capsule);
    EXPECT_TRUE(npc.triggerStart);
    EXPECT_TRUE(trigger.hit);

    // Clearing the character's flag by hand makes a second wake visible, while the trigger's own
    // flag stays set.
    npc.triggerStart = false;
    trigger.OnTriggerEnter(*ally.capsule);
    EXPECT_FALSE(npc.triggerStart) << "the first time only";
}

} // namespace
} // namespace korvath
