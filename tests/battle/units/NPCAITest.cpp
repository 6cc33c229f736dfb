// The daily levels' walking character: item batches as it loses lives, one
// batch per physics step, its fall, and its walk.

#include "battle/units/NPCAI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/Time.h"

namespace korvath {
namespace {

// Fixture for a character driven one physics step at a time. stat_ points at the stats of the
// latest MakeNPC, so a test changes lives through it only after making the character.
class NPCAITest : public test::BattleTest {
protected:
    static constexpr float kFixedStep = 0.02f;

    // Both prefabs carry the tag "Item", so Items() counts small and big batches together. They
    // have to be in the library before a character drops its first batch.
    NPCAITest() {
        auto& library = PrefabLibrary::Current();
        for (const char* key : {"Item", "ManyItem"}) {
            nlohmann::json json = {{"name", key}, {"tag", "Item"}, {"components", {{{"type", "Rigidbody"}}}}};
            library.Add(key, Prefab::Parse(json, key, &library));
        }
        Ground();
    }

    // A character as its template builds it, tagged for `side`.
    NPCAI& MakeNPC(const char* tag, float moveSpeed = 0) {
        GameObject& o = GameObject::Create("NPC");
        // Kept inactive until stats, speed and prefab references are in place, so nothing wakes up
        // half configured.
        o.SetActive(false);
        o.tag = tag;
        o.AddComponent<NavAgent>().radius = 0.5f;
        // A standing character is kinematic with its capsule off. The fall test checks that both
        // are reversed and that the agent is switched off.
        o.AddComponent<Rigidbody>().isKinematic = true;
        o.AddComponent<CapsuleCollider>().SetEnabled(false);
        stat_ = &o.AddComponent<UnitStat>();
        stat_->myType = UnitStat::unitType::NPC;
        stat_->ChangeFaction(UnitStat::Faction::Enemy);
        // The lives go into tempLives before ValueInitialization runs. The tests count from this
        // 100, so setting lives to 50 means half.
        stat_->tempLives = 100;
        stat_->ValueInitialization();
        NPCAI& npc = o.AddComponent<NPCAI>();
        npc.moveSpeed = moveSpeed;
        npc.item = PrefabRef{"Item"};
        npc.manyItem = PrefabRef{"ManyItem"};
        o.SetActive(true);
        return npc;
    }

    // One frame holding exactly one physics step.
    void Step() { world().StepFrames(1, kFixedStep); }
    static size_t Items() { return GameObject::FindGameObjectsWithTag("Item").size(); }

    UnitStat* stat_ = nullptr;
};

TEST_F(NPCAITest, HalfItsLivesInOneHitDropsThreeBatchesInThreeSteps) {
    MakeNPC("Enemy");
    rule_->battleStarted = true;
    Step();
    EXPECT_EQ(Items(), 0u) << "nothing at full lives";
    stat_->lives = 50;
    // A single hit from 100 to 50 owes three batches of four items, but they come one per step: 4,
    // 8, 12. The two extra steps at 12 show that no batch is repeated.
    const size_t expected[] = {4, 8, 12, 12, 12};
    for (size_t items : expected) {
        Step();
        EXPECT_EQ(Items(), items);
    }
    EXPECT_EQ(log_.Count("in"), 3);
    // Three batches of 4 items, each counted as 4, add 48 to the enemy number.
    EXPECT_EQ(rule_->enemyUnitNumber, 3 * 4 * 4) << "each item counts 4 until the next recount";
}

TEST_F(NPCAITest, NothingHappensBeforeTheBattleStarts) {
    NPCAI& npc = MakeNPC("Enemy", 0.1f);
    Step();
    // Zero lives would count as fallen in a running battle. Five steps without items, death or
    // disabling show that the battle flag gates all of it.
    stat_->lives = 0;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Items(), 0u);
    EXPECT_FALSE(stat_->dead);
    EXPECT_TRUE(npc.enabled());
}

TEST_F(NPCAITest, ItsFallDependsOnItsSide) {
    struct Case {
        const char* tag;
        size_t bigBatches;
        int32_t allyChange, enemyChange;
    };
    // On the enemy side the fall drops one big batch and raises the enemy count from 5 to 25. On
    // the "Knight" side it drops nothing and lowers the ally count from 5 to 4.
    const Case cases[] = {{"Enemy", 1, 0, 20}, {"Knight", 0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Both counts are set again on each pass, because the fall in the previous pass changes
        // them.
        rule_->allyUnitNumber = 5;
        rule_->enemyUnitNumber = 5;
        NPCAI& npc = MakeNPC(c.tag);
        Ref<GameObject> body = &npc.gameObject();
        Step();  // its first frame sets its lives up
        rule_->battleStarted = true;
        // This must follow the first step, which would otherwise overwrite the lowered value when
        // it sets the lives up.
        stat_->lives = 0.5f;  // below 1 counts as fallen
        Step();
        EXPECT_TRUE(stat_->dead);
        EXPECT_FALSE(npc.enabled());
        EXPECT_EQ(npc.gameObject().tag, "Untagged");
        EXPECT_EQ(Items(), c.bigBatches);
        EXPECT_EQ(rule_->allyUnitNumber, 5 + c.allyChange);
        EXPECT_EQ(rule_->enemyUnitNumber, 5 + c.enemyChange);
        EXPECT_FALSE(npc.GetComponent<NavAgent>()->enabled());
        EXPECT_FALSE(npc.GetComponent<Rigidbody>()->isKinematic);
        EXPECT_TRUE(npc.GetComponent<CapsuleCollider>()->enabled());
        Seconds(2.1);
        EXPECT_FALSE(body) << "the body goes 2 seconds after the fall";
        // Together with the 2.1 seconds before, this makes 5.1 seconds since the fall, just past
        // the items' lifetime.
        Seconds(3);
        EXPECT_EQ(Items(), 0u) << "dropped items go after 5 seconds";
    }
}

TEST_F(NPCAITest, WalksAlongWorldForwardEveryPhysicsStep) {
    NPCAI& npc = MakeNPC("Enemy", 0.05f);
    rule_->battleStarted = true;
    const float start = npc.transform().position().z;
    for (int i = 0; i < 50; ++i) Step();
    // Fifty steps of 0.05 give 2.5 metres along z. The tolerance of 0.3 leaves room for small
    // deviations, while x must stay near 0.
    EXPECT_NEAR(npc.transform().position().z - start, 50 * 0.05f, 0.3f);
    EXPECT_NEAR(npc.transform().position().x, 0.0f, 0.05f);
}

} // namespace
} // namespace korvath
