/*
 * Checks how a unit's record is turned into its stats at a given level. The first record with the
 * id is copied, hit points and attack are scaled by level and rounded, and the other fields are
 * kept except one. Small tables built from one example unit make the sums easy to follow, and the
 * fixture table confirms them on fuller data. An unknown id gives a marked record instead of a
 * failure.
 */
#include "data/tables/ServerDataUnitStat.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

ServerDataUnitStat::unitStatStruct ExampleUnit() {
    ServerDataUnitStat::unitStatStruct unit;
    unit.unitID = 7;
    unit.hp = 100.0f;
    unit.atk = 10;
    unit.levelMultiplier = 0.1f;
    unit.def = 4;
    unit.cost = 3;
    unit.atkSpd = 1.25f;
    // Not zero, so that a test can see this field being dropped from the result.
    unit.groupLv = 5;
    unit.unitName = "Example";
    unit.unitRarity = "Common";
    unit.skillCount = 2;
    unit.skillPassive_1ID = 71;
    return unit;
}

TEST(ServerDataUnitStatTest, ScalesHitPointsAndAttackWithTheLevel) {
    ServerDataUnitStat table;
    table.unitStatList = {ExampleUnit()};
    struct Case {
        int level;
        float hp;
        int atk;
    };
    // Level 20 and above scale as one level higher.
    const Case cases[] = {{1, 100, 10}, {5, 140, 14}, {19, 280, 28}, {20, 300, 30}, {21, 310, 31}};
    LogCapture log;
    for (const Case& c : cases) {
        auto unit = table.GetUnitStat(7, c.level);
        // Exact comparison of floats works because the result is rounded to a whole number, which
        // removes the small error of 0.1f.
        EXPECT_EQ(unit.hp, c.hp) << "level " << c.level;
        EXPECT_EQ(unit.atk, c.atk) << "level " << c.level;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(ServerDataUnitStatTest, RoundsHalvesToEvenAndCopiesTheRest) {
    ServerDataUnitStat table;
    auto base = ExampleUnit();
    base.levelMultiplier = 0.5f;
    base.hp = 5.0f;  // level 2: 7.5 gives 8; level 4: 12.5 gives 12
    base.atk = 5;    // the same sums for attack
    table.unitStatList = {base};

    auto level2 = table.GetUnitStat(7, 2);
    EXPECT_EQ(level2.hp, 8.0f);
    EXPECT_EQ(level2.atk, 8);
    auto level4 = table.GetUnitStat(7, 4);
    EXPECT_EQ(level4.hp, 12.0f);
    EXPECT_EQ(level4.atk, 12);

    // Everything else is the table's, except groupLv.
    auto expected = base;
    expected.hp = level4.hp;
    expected.atk = level4.atk;
    expected.groupLv = 0;
    EXPECT_EQ(level4, expected);
}

TEST(ServerDataUnitStatTest, LevelOneRoundsTheTableHitPoints) {
    ServerDataUnitStat table;
    auto base = ExampleUnit();
    // Level 1 adds nothing, but the value is still rounded: 420.5 lies halfway and goes to the
    // even 420.
    base.hp = 420.5f;
    table.unitStatList = {base};
    EXPECT_EQ(table.GetUnitStat(7, 1).hp, 420.0f);
}

TEST(ServerDataUnitStatTest, FirstRecordOfTheUnitWins) {
    ServerDataUnitStat table;
    auto first = ExampleUnit();
    auto second = ExampleUnit();
    second.hp = 999.0f;
    table.unitStatList = {first, second};
    EXPECT_EQ(table.GetUnitStat(7, 1).hp, 100.0f);
}

TEST(ServerDataUnitStatTest, UnknownUnitGivesTheMinus99RecordAndOneWarning) {
    const auto& table = *test::FixtureTables().inputServerDataUnitStat;
    LogCapture log;
    auto unit = table.GetUnitStat(4242, 3);
    ServerDataUnitStat::unitStatStruct expected;
    // An id of -99 marks the miss. The other fields keep their defaults, so callers have to check
    // the id.
    expected.unitID = -99;
    EXPECT_EQ(unit, expected);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], (LogLine{LogLevel::Warning, "get unit stat error: id = 4242 , level: 3"}));
}

TEST(ServerDataUnitStatTest, FixtureUnitsScaleFromTheirTableValues) {
    const auto& table = *test::FixtureTables().inputServerDataUnitStat;
    auto swordsman = table.GetUnitStat(101, 10);
    // 420 + 420 * 9 * 0.08 = 722.4; 55 + 495 * 0.08 = 94.6
    EXPECT_EQ(swordsman.hp, 722.0f);
    EXPECT_EQ(swordsman.atk, 95);
    EXPECT_EQ(swordsman.def, 12);
    EXPECT_EQ(swordsman.unitCategory, "Swordsman");
}

} // namespace
} // namespace korvath
