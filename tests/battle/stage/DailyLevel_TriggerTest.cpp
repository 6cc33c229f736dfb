// Daily coin map sections: growing the map once per section, the walkable
// mesh reaching the new section, and the lives of each section's targets.

#include "battle/stage/DailyLevel_Trigger.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/stage/DailyLevel_Map.h"
#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"

namespace korvath {
namespace {

// A section template: its trigger volume on the root, its own ground 66
// long, one resource target with base lives 100 and configured lives 300.
const char* kSection = R"({
  "name": "Section",
  "components": [
    { "type": "BoxCollider", "isTrigger": true, "center": [0, 1, -20], "size": [20, 2, 4] },
    { "type": "DailyLevel_Trigger", "thisMap": ".", "tree_Object": ["Target"] }
  ],
  "children": [
    { "name": "Ground", "components": [ { "type": "BoxCollider", "center": [0, -0.5, 0], "size": [20, 1, 66] } ] },
    { "name": "Target", "transform": { "position": [0, 0, 10] },
      "components": [
        { "type": "UnitStat", "unitID": 901, "myType": 9, "tempLives": 100, "maxLives": 300 },
        { "type": "UnitNavigator" }
      ] }
  ]
})";

class DailyLevel_TriggerTest : public test::BattleTest {
protected:
    DailyLevel_TriggerTest() {
        auto& library = PrefabLibrary::Current();
        library.Add("TestSection", Prefab::Parse(nlohmann::json::parse(kSection), "TestSection", &library));

        GameObject& manager = GameObject::Create("MapManager");
        surface_ = &manager.AddComponent<NavSurface>();
        map_ = &manager.AddComponent<DailyLevel_Map>();
        map_->randomMap = {PrefabRef{"TestSection"}};
        map_->nowLevel = 1;
        // The first section, as the map scene holds it: the default one.
        GameObject& first = Instantiate(*library.Get("TestSection"), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                        &manager.transform());
        first.name = "First";
        first_ = first.GetComponent<DailyLevel_Trigger>();
        first_->isDefault = true;
    }

    std::vector<DailyLevel_Trigger*> Sections() const {
        std::vector<DailyLevel_Trigger*> out;
        for (Transform* child : map_->transform().children())
            if (auto* t = child->gameObject().GetComponent<DailyLevel_Trigger>()) out.push_back(t);
        return out;
    }

    static UnitStat& TargetOf(DailyLevel_Trigger& section) {
        return *section.tree_Object.at(0)->GetComponent<UnitStat>();
    }

    NavSurface* surface_ = nullptr;
    DailyLevel_Map* map_ = nullptr;
    DailyLevel_Trigger* first_ = nullptr;
};

TEST_F(DailyLevel_TriggerTest, OnlyTheFirstUnitContactGrowsTheMapAndTheArmyWalksOntoTheNewSection) {
    test::TestUnit walker = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally, {}, {0, 0, -25});
    Frames(1);
    NavMeshHit hit;
    ASSERT_FALSE(NavMesh::SamplePosition({0, 0, 70}, hit, 0.5f)) << "nothing walkable beyond the first section yet";

    struct Contact {
        const char* what;
        Collider* collider;
        size_t sections;  // after the contact
    };
    const Contact contacts[] = {
        {"a unit's body (tagged Knight) is not a hit box", walker.capsule, 1},
        {"the first hit box grows the map", walker.hitBox, 2},
        {"a second contact adds nothing", walker.hitBox, 2},
    };
    for (const Contact& c : contacts) {
        first_->OnTriggerEnter(*c.collider);
        EXPECT_EQ(Sections().size(), c.sections) << c.what;
    }
    EXPECT_EQ(map_->nowLevel, 2);
    EXPECT_EQ(map_->nextMap.key, "TestSection");
    const DailyLevel_Trigger* grown = Sections().back();
    EXPECT_EQ(grown->transform().position(), glm::vec3(0, 0, DailyLevel_Map::kSectionLength));
    EXPECT_EQ(grown->transform().rotation(), glm::quat(1, 0, 0, 0));

    // The rebuilt mesh joins the new ground to the old: an agent walks across.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 70}, hit, 0.5f));
    walker.agent->SetEnabled(true);
    walker.agent->speed = 12;
    ASSERT_TRUE(walker.agent->SetDestination({0, 0, 80}));
    Seconds(12);
    EXPECT_GT(walker.object->transform().position().z, 60.0f);
}

TEST_F(DailyLevel_TriggerTest, DefaultTargetsKeepTheirLivesLaterOnesGrowWithTheSectionCount) {
    Frames(2);
    UnitStat& firstTarget = TargetOf(*first_);
    EXPECT_EQ(firstTarget.maxLives, 300);
    EXPECT_EQ(firstTarget.lives, 300);

    // Registered while the counter is n: configured lives + base lives x 0.5 x (n - 1).
    const float expected[] = {350, 400, 450};
    DailyLevel_Trigger* last = first_;
    for (float lives : expected) {
        map_->RenderMap(last->gameObject());
        Frames(2);
        last = Sections().back();
        UnitStat& target = TargetOf(*last);
        SCOPED_TRACE(map_->nowLevel);
        EXPECT_EQ(target.maxLives, lives);
        EXPECT_EQ(target.lives, lives);
        EXPECT_EQ(target.unitFaction, UnitStat::Faction::Enemy);
    }
    // Every section's target stands in the enemy list, in the order the sections came.
    ASSERT_EQ(rule_->enemyList.size(), 4u);
    for (size_t i = 0; i < Sections().size(); ++i)
        EXPECT_EQ(rule_->enemyList[i].get(), Sections()[i]->tree_Object.at(0).get()) << i;
}

} // namespace
} // namespace korvath
