/*
 * Checks the building table's lookups by building ID and level against fixed fixture data. A
 * usable entry is returned silently, while a missing building gives a neutral value and a warning
 * with that lookup's own text. Entries that are stored but not usable, such as -1 or blank text,
 * cause the same warning, so it does not prove that the ID is unknown. The tests therefore check
 * the returned value and the log together.
 */
#include "data/tables/ServerDataBuildingLvEconRequirement.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

// Fixture buildings: 0 "Keep", 1 "Hero Hall", 3 with an empty name; 2 is missing.
class ServerDataBuildingLvEconRequirementTest : public ::testing::Test {
protected:
    const ServerDataBuildingLvEconRequirement& table = *test::FixtureTables().inputServerDataBuildingLvEconRequirement;
    // Declared after table, so anything logged while the fixture tables are being fetched is not
    // captured.
    LogCapture log;
};

TEST_F(ServerDataBuildingLvEconRequirementTest, NumbersAtTheCurrentLevel) {
    EXPECT_EQ(table.ReadPlayerLvRequirement(0, 1), 5);
    EXPECT_EQ(table.ReadBaseLvRequirement(0, 2), 2);
    EXPECT_EQ(table.ReadCoinRequirement(1, 2), 9000);
    EXPECT_EQ(table.ReadLevelUpTime(0, 2), 180);
    EXPECT_EQ(table.ReadBuildingName(1), "Hero Hall");
    // Building 3 has an empty name, but that concerns only the name lookup; its unit list reads
    // without a warning.
    EXPECT_EQ(table.ReadUnitCompatibleList(3), (std::vector<std::string>{"swordsman", "spearman", "shield"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServerDataBuildingLvEconRequirementTest, MissingBuildingWarnsAndGivesEachNeutralValue) {
    // The neutral value depends on the lookup: 1 for a required level, -1 for coins and time,
    // empty for texts and lists.
    EXPECT_EQ(table.ReadPlayerLvRequirement(2, 0), 1);
    EXPECT_EQ(table.ReadBaseLvRequirement(2, 0), 1);
    EXPECT_EQ(table.ReadCoinRequirement(2, 0), -1);
    EXPECT_EQ(table.ReadLevelUpTime(2, 0), -1);
    EXPECT_EQ(table.ReadBuildingDesc(2, 1), "");
    EXPECT_EQ(table.ReadBuildingUsage(2, 1), "");
    // Even at level 99 an unknown building is not maxed.
    EXPECT_FALSE(table.IsBuildingMaxed(2, 99));
    EXPECT_EQ(table.ReadBuildingName(2), "");
    EXPECT_TRUE(table.ReadUnitCompatibleList(2).empty());
    const char* warnings[] = {
        "Building level player level Requirement: no such building ID: 2",
        "Building level base level Requirement: no such building ID: 2",
        "Building level coin Requirement: no such building ID: 2",
        "Building level up time: no such building ID: 2",
        "Building level up (building desc): no such building ID: 2",
        "Building level up (building usage): no such building ID: 2",
        "Building level up is building maxed: no such building ID: 2",
        "Building level up name: no such building ID: 2",
        "Building level up unit compatible list: no such building ID: 2",
    };
    for (const char* text : warnings) EXPECT_EQ(log.Count(text), 1) << text;
    // Nine calls and nine different texts: the total makes sure that nothing else was logged
    // besides the listed lines.
    EXPECT_EQ(log.Count(LogLevel::Warning), 9);
}

TEST_F(ServerDataBuildingLvEconRequirementTest, NotAvailableEntryReadsLikeAMissingBuilding) {
    EXPECT_EQ(table.ReadCoinRequirement(0, 2), -1);   // Keep's coins at its cap are -1
    // The stored -1 is not passed on: the lookup gives its neutral 1. For coins the two are the
    // same number, so only the warning shows the difference.
    EXPECT_EQ(table.ReadBaseLvRequirement(1, 2), 1);  // Hero Hall's base level at 2 is -1
    EXPECT_EQ(log.Count("Building level coin Requirement: no such building ID: 0"), 1);
    EXPECT_EQ(log.Count("Building level base level Requirement: no such building ID: 1"), 1);
}

TEST_F(ServerDataBuildingLvEconRequirementTest, MaxedAtTheEndOfThePlayerLevelList) {
    // Hero Hall: three player-level entries, two upgrade durations.
    EXPECT_FALSE(table.IsBuildingMaxed(1, 2));
    // The end is reached when the level equals the number of player-level entries: with three,
    // level 2 is not maxed, while 3 and above are.
    EXPECT_TRUE(table.IsBuildingMaxed(1, 3));
    EXPECT_TRUE(table.IsBuildingMaxed(1, 4));
    EXPECT_EQ(table.ReadLevelUpTime(1, 1), 60);
    // No time is left at level 2, and this gives 0 without a warning, unlike the -1 of a missing
    // building.
    EXPECT_EQ(table.ReadLevelUpTime(1, 2), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServerDataBuildingLvEconRequirementTest, TextsOfTheLevelWithLevel0ReadingLevel1) {
    EXPECT_EQ(table.ReadBuildingDesc(0, 0), "The keep.");
    // Levels 0 and 1 share the first text, so a building that has not been built yet can still be
    // described.
    EXPECT_EQ(table.ReadBuildingDesc(0, 1), "The keep.");
    EXPECT_EQ(table.ReadBuildingDesc(0, 3), "A walled keep.");
    EXPECT_EQ(table.ReadBuildingUsage(1, 2), "Hero level cap 10.");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServerDataBuildingLvEconRequirementTest, BlankTextsAndEmptyNameAreReturnedWithAWarning) {
    // The three spaces come back untouched; blank text causes the warning but is not replaced.
    EXPECT_EQ(table.ReadBuildingDesc(1, 2), "   ");
    EXPECT_EQ(table.ReadBuildingDesc(1, 3), "");
    EXPECT_EQ(table.ReadBuildingName(3), "");
    // One warning for the blank text and one for the empty text, though building 1 exists.
    EXPECT_EQ(log.Count("Building level up (building desc): no such building ID: 1"), 2);
    EXPECT_EQ(log.Count("Building level up name: no such building ID: 3"), 1);
}

} // namespace
} // namespace korvath
