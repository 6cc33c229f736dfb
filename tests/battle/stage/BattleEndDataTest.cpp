// The battle tally: kills and fielded units by unit type, the result, the
// daily damage totals, and the hand-over to the daily missions.

#include "battle/stage/BattleEndData.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/UserDataProcessor.h"
#include "meta/MissionManager.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;

// Drives a BattleEndData component by direct calls, without running a battle, and reads the
// results back through its named counters or its public fields. The tally lives in a fresh world
// for each test, while the mission table and the mission save are static and have to be cleared by
// the fixture. Most checks compare counters before and after a call; the last test fills the
// counters by hand and follows them through FinalProgress into the mission save, using the log to
// recover the order of the reports.
class BattleEndDataTest : public test::WorldTest {
protected:
    BattleEndDataTest() { data_ = &GameObject::Create("BattleEndData").AddComponent<BattleEndData>(); }
    ~BattleEndDataTest() override {
        // The world goes first, so that its components are destroyed while the static mission data
        // they may use still exists. The two resets then keep one test's missions from reaching
        // the next.
        world_.reset();
        ServerDataProcessor::serverDataMission.reset();
        UserDataProcessor::dataMission.reset();
    }

    // Returns a unit with both components the tally is given: EnemyDead takes the statistics,
    // AllyUse takes the navigator of the same object. The world owns the object, so the reference
    // holds only as long as the object does.
    UnitStat& Unit(Type type) {
        GameObject& object = GameObject::Create("Unit");
        object.SetActive(false);  // a bare statistics holder: no unit behaviour runs
        auto& stat = object.AddComponent<UnitStat>();
        stat.myType = type;
        object.AddComponent<UnitNavigator>();
        return stat;
    }

    int32_t Counter(std::string_view name) const {
        for (const auto& [n, v] : data_->Counters())
            if (n == name) return v;
        // A misspelt name fails the test here, and the -1 returned matches none of the expected
        // counts, so it cannot pass for a real zero.
        ADD_FAILURE() << "no counter " << name;
        return -1;
    }

    BattleEndData* data_ = nullptr;
};

TEST_F(BattleEndDataTest, CountersAreListedByNameInDeclarationOrder) {
    std::vector<std::string_view> names;
    for (const auto& [name, value] : data_->Counters()) {
        names.push_back(name);
        EXPECT_EQ(value, 0) << name;
    }
    // The order matters as well as the names, because the test of kills and fielded units pairs
    // two readings of the list by index.
    EXPECT_EQ(names, (std::vector<std::string_view>{
                         "battleTime", "battleWin", "battleLose", "killEnemyUnit_All", "killEnemyUnit_Swordsman",
                         "killEnemyUnit_Spearman", "killEnemyUnit_Rider", "killEnemyUnit_Archer",
                         "killEnemyUnit_Shield", "killEnemyUnit_Hero", "useAllyUnit_Swordsman",
                         "useAllyUnit_Spearman", "useAllyUnit_Rider", "useAllyUnit_Archer", "useAllyUnit_Shield",
                         "useAllyUnit_Hero", "riderDash", "spearmanBlock", "heroUseSkill", "dailyCoin_damage",
                         "dailyEXP_damage"}));
}

TEST_F(BattleEndDataTest, KillsAndFieldedUnitsCountByUnitType) {
    struct Case {
        Type type;
        const char* killCounter;  // null: only the total counts
        const char* useCounter;
    };
    const Case cases[] = {
        {Type::Swordsman, "killEnemyUnit_Swordsman", "useAllyUnit_Swordsman"},
        {Type::Spearman, "killEnemyUnit_Spearman", "useAllyUnit_Spearman"},
        {Type::Rider, "killEnemyUnit_Rider", "useAllyUnit_Rider"},
        {Type::Archer, "killEnemyUnit_Archer", "useAllyUnit_Archer"},
        {Type::Shield, "killEnemyUnit_Shield", "useAllyUnit_Shield"},
        {Type::Hero, "killEnemyUnit_Hero", "useAllyUnit_Hero"},
        {Type::Siege, nullptr, nullptr},
        {Type::DailyObject, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.type)));
        // The counters are not reset between cases, so each case compares against this copy. By
        // the Rider case, for example, killEnemyUnit_All already stands at 2 and has to become 3.
        const auto before = data_->Counters();
        UnitStat& unit = Unit(c.type);
        data_->EnemyDead(unit);
        data_->AllyUse({Ref<UnitNavigator>(unit.GetComponent<UnitNavigator>())});
        // Still 1 after the later cases, which shows that AllyUse replaces the kept list instead
        // of appending to it, while the counters by type go on adding up.
        EXPECT_EQ(data_->useAllyUnit_All.size(), 1u);
        for (size_t i = 0; i < before.size(); ++i) {
            const auto [name, was] = before[i];
            // The kill total rises for every case, Siege and DailyObject included. Fielded units
            // have no total among the counters, so for those two types nothing else may move.
            const bool counts = name == "killEnemyUnit_All" || (c.killCounter && name == c.killCounter) ||
                                (c.useCounter && name == c.useCounter);
            EXPECT_EQ(data_->Counters()[i].second, was + (counts ? 1 : 0)) << name;
        }
    }
}

TEST_F(BattleEndDataTest, AllyUseKeepsTheListAndSkipsGoneUnits) {
    UnitStat& rider = Unit(Type::Rider);
    // Two riders and an empty reference: the list is kept with all three entries, yet only the two
    // that exist are counted.
    std::vector<Ref<UnitNavigator>> list = {rider.GetComponent<UnitNavigator>(),
                                            Unit(Type::Rider).GetComponent<UnitNavigator>(), nullptr};
    data_->AllyUse(list);
    EXPECT_EQ(data_->useAllyUnit_All, list);
    EXPECT_EQ(data_->useAllyUnit_Rider, 2);
}

TEST_F(BattleEndDataTest, ResultsAndActionsAddOne) {
    data_->BattleEnd(true);
    data_->BattleEnd(false);
    data_->BattleEnd(false);
    data_->RiderDashTime();
    data_->SpearmanBlockTime();
    data_->SpearmanBlockTime();
    data_->HeroUseSkill();
    EXPECT_EQ(Counter("battleWin"), 1);
    EXPECT_EQ(Counter("battleLose"), 2);
    // battleTime counts finished battles whatever the result: one win and two losses make 3.
    EXPECT_EQ(Counter("battleTime"), 3);
    EXPECT_EQ(Counter("riderDash"), 1);
    EXPECT_EQ(Counter("spearmanBlock"), 2);
    EXPECT_EQ(Counter("heroUseSkill"), 1);
}

// Each value is truncated before it is added, not the running sum. After 7.9 and 0.99 the total is
// 7 + 0 = 7, where truncating 8.89 would give 8. A negative value lowers the total, -2.7 by 2.
TEST_F(BattleEndDataTest, DailyDamageAddsTheValueTruncatedTowardZero) {
    const std::pair<float, int32_t> cases[] = {{7.9f, 7}, {0.99f, 0}, {5.0f, 5}, {-2.7f, -2}, {1234.5f, 1234}};
    int32_t coin = 0, exp = 0;
    for (const auto& [hp, added] : cases) {
        SCOPED_TRACE(hp);
        data_->DailyCoin(hp);
        data_->DailyEXP(hp);
        coin += added;
        exp += added;
        EXPECT_EQ(data_->dailyCoin_damage, coin);
        EXPECT_EQ(data_->dailyEXP_damage, exp);
    }
}

TEST_F(BattleEndDataTest, ASecondTallyInTheSceneLeavesTheFirstAsInstance) {
    GameObject::Create("Another").AddComponent<BattleEndData>();
    EXPECT_EQ(BattleEndData::instance.get(), data_);
}

TEST_F(BattleEndDataTest, FinalProgressReportsEachCounterToItsMissionsInTableOrder) {
    // Every reported mission is held; distinct counter values show which counter fed which mission.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {101, 1},  {201, 2},  {202, 3},  {203, 3},  {204, 4},  {205, 4},  {206, 5},  {207, 5},  {208, 6},
        {209, 6},  {210, 7},  {211, 7},  {212, 8},  {213, 8},  {300, 9},  {301, 9},  {302, 10}, {303, 10},
        {304, 11}, {305, 11}, {306, 12}, {307, 12}, {308, 13}, {309, 13}, {310, 14}, {311, 14}, {400, 15},
        {401, 15}, {402, 16}, {403, 16}, {404, 17}, {405, 17},
    };
    // These two ids are held in the save like the others, so their zero progress at the end means
    // that no report was made for them, not that the save lacks them.
    std::vector<int32_t> held = {100, 500};  // fed elsewhere: untouched here
    for (const auto& [id, amount] : expected) held.push_back(id);
    UserDataProcessor::dataMission = std::make_shared<DataMission>();
    UserDataProcessor::dataMission->ResetTodayMission(held);
    // An empty table: each report looks its requirement up and logs the miss, in call order.
    ServerDataProcessor::serverDataMission = std::make_shared<ServerDataMission>();
    GameObject::Create("MissionManager").AddComponent<MissionManager>();

    BattleEndData& d = *data_;
    // The values run from 1 to 17 without a repeat, so an amount found on a mission names its
    // source: 3 on missions 202 and 203 can only come from the swordsman kills.
    d.battleWin = 1;
    d.killEnemyUnit_All = 2;
    d.killEnemyUnit_Swordsman = 3;
    d.killEnemyUnit_Spearman = 4;
    d.killEnemyUnit_Rider = 5;
    d.killEnemyUnit_Archer = 6;
    d.killEnemyUnit_Shield = 7;
    d.killEnemyUnit_Hero = 8;
    d.useAllyUnit_Swordsman = 9;
    d.useAllyUnit_Spearman = 10;
    d.useAllyUnit_Rider = 11;
    d.useAllyUnit_Archer = 12;
    d.useAllyUnit_Shield = 13;
    d.useAllyUnit_Hero = 14;
    d.spearmanBlock = 15;
    d.riderDash = 16;
    d.heroUseSkill = 17;
    // No expected amount is 50, so a mission fed by one of these four counters would show it at
    // once.
    d.battleLose = d.battleTime = d.dailyCoin_damage = d.dailyEXP_damage = 50;  // not passed on
    d.FinalProgress();

    const DataMission& save = *UserDataProcessor::dataMission;
    EXPECT_EQ(save.ReadMissionProgress(100), 0);
    EXPECT_EQ(save.ReadMissionProgress(500), 0);
    std::vector<std::string> order;
    const std::string miss = "Server data mission, get mission req event, cannot find mission of id: ";
    // What follows the fixed text is the mission id, so the matching lines, read from top to
    // bottom, give the order in which FinalProgress made its reports.
    for (const auto& line : log_.lines())
        if (line.text.starts_with(miss)) order.push_back(line.text.substr(miss.size()));
    std::vector<std::string> wantOrder;
    for (const auto& [id, amount] : expected) {
        EXPECT_EQ(save.ReadMissionProgress(id), amount) << "mission " << id;
        wantOrder.push_back(std::to_string(id));
    }
    EXPECT_EQ(order, wantOrder);
}

} // namespace
} // namespace korvath
