// The training level's targets: the drawn kind on every point, on the enemy side.

#include "battle/stage/DailyLevel_Manager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"

namespace korvath {
namespace {

// Lets a DailyLevel_Manager fill its points and checks what stands there: the stage's
// dailyEXP_TargetPF picks one prefab from targetPF, and a copy of it goes under each point and
// into the rule's enemyList. The fixture supplies both prefabs and builds managers with any number
// of points.
class DailyLevel_ManagerTest : public test::BattleTest {
protected:
    DailyLevel_ManagerTest() {
        auto& library = PrefabLibrary::Current();
        // The two prefabs differ in key and unitID, so the id found on a spawned target tells
        // which one was used.
        for (auto [key, id] : {std::pair{"MeleeTarget", 903}, std::pair{"ArcherTarget", 904}}) {
            nlohmann::json json = {{"name", key},
                                   {"components",
                                    {{{"type", "UnitStat"}, {"myType", 9}, {"unitID", id}, {"tempLives", 8000},
                                      {"maxLives", 8000}},
                                     {{"type", "UnitNavigator"}}}}};
            library.Add(key, Prefab::Parse(json, key, &library));
        }
    }

    DailyLevel_Manager& MakeManager(int points) {
        GameObject& o = GameObject::Create("DailyLevel_Manager");
        DailyLevel_Manager& manager = o.AddComponent<DailyLevel_Manager>();
        manager.targetPF = {PrefabRef{"MeleeTarget"}, PrefabRef{"ArcherTarget"}};
        for (int i = 0; i < points; ++i) {
            GameObject& point = GameObject::Create("Point");
            // The points lie 5 apart, so a target placed at the wrong point fails the position
            // check.
            point.transform().SetPosition({float(i) * 5, 0, 10});
            manager.target_tranform.emplace_back(&point);
        }
        return manager;
    }
};

TEST_F(DailyLevel_ManagerTest, EveryPointGetsATargetOfTheDrawnKind) {
    struct Case {
        int32_t variant;
        int32_t unitID;
    };
    for (const Case c : {Case{0, 903}, Case{1, 904}}) {
        SCOPED_TRACE(c.variant);
        // The targets of the previous case are still listed, and would make six entries instead of
        // three.
        rule_->enemyList.clear();
        // Chosen before the manager runs its first frame, when it has yet to place its targets.
        stage_->dailyEXP_TargetPF = c.variant;
        DailyLevel_Manager& manager = MakeManager(3);
        Frames(2);
        EXPECT_EQ(manager.targetPFNum, c.variant);
        ASSERT_EQ(rule_->enemyList.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            GameObject& point = *manager.target_tranform[i];
            // Exactly one child after two frames: the points are filled once, not on each frame.
            ASSERT_EQ(point.transform().childCount(), 1);
            GameObject& target = point.transform().GetChild(0)->gameObject();
            EXPECT_EQ(target.transform().position(), point.transform().position());
            const UnitStat* stat = target.GetComponent<UnitStat>();
            ASSERT_NE(stat, nullptr);
            EXPECT_EQ(stat->unitID, c.unitID);
            // The prefab names no side, so this checks the side of the target as spawned.
            EXPECT_EQ(stat->unitFaction, UnitStat::Faction::Enemy);
            EXPECT_EQ(rule_->enemyList[i].get(), target.GetComponent<UnitNavigator>()) << "in point order";
        }
    }
}

} // namespace
} // namespace korvath
