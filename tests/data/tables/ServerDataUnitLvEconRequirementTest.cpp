/*
 * Checks what a unit needs for its next level and which building its category belongs to. Three
 * lookups take the same rarity and level and differ only in the column read and the start of the
 * warning, so one list of columns drives the tests for all three. Names match in any letter case.
 * A miss gives -1 with a warning, which callers must tell apart from a real amount.
 */
#include "data/tables/ServerDataUnitLvEconRequirement.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

using Read = int32_t (ServerDataUnitLvEconRequirement::*)(std::string_view, int32_t) const;

// One lookup under test, with the text its warning starts with and one known value.
struct Column {
    const char* name;
    Read read;
    const char* warning;
    int32_t commonAt2;  // fixture entry of rarity Common at level 2
};

// The rarity and level are appended to these texts and the result is compared whole, so they must
// match the table's wording character for character.
const Column kColumns[] = {
    {"fragments", &ServerDataUnitLvEconRequirement::ReadRequiredFragment,
     "ServerData Unit EconRequirement (Frag) incorrect input / no such field: ", 20},
    {"coins", &ServerDataUnitLvEconRequirement::ReadRequiredCoin,
     "ServerData Unit EconRequirement (Coin) incorrect input / no such field: ", 500},
    {"building level", &ServerDataUnitLvEconRequirement::ReadRequiredBuildingLevel,
     "ServerData Unit EconRequirement (buiilding) incorrect input / no such field: ", 1},
};

TEST(ServerDataUnitLvEconRequirementTest, EntryAtTheCurrentLevelMatchingRarityInAnyCase) {
    const auto& table = *test::FixtureTables().inputServerDataUnitLvEconRequirement;
    LogCapture log;
    for (const Column& c : kColumns) {
        for (const char* rarity : {"Common", "common", "COMMON"}) EXPECT_EQ((table.*c.read)(rarity, 2), c.commonAt2) << c.name;
    }
    // Level 0 is a valid level and reads the first entry of the list.
    EXPECT_EQ(table.ReadRequiredCoin("legend", 0), 1000);
    EXPECT_TRUE(log.lines().empty());
}

TEST(ServerDataUnitLvEconRequirementTest, MissingRarityOrNotAvailableEntryWarnsAndGivesMinus1) {
    const auto& table = *test::FixtureTables().inputServerDataUnitLvEconRequirement;
    for (const Column& c : kColumns) {
        LogCapture log;
        EXPECT_EQ((table.*c.read)("Mythic", 1), -1) << c.name;
        // A -1 stored in the table means not available and is reported like a missing entry, not
        // passed on in silence.
        EXPECT_EQ((table.*c.read)("Common", 5), -1) << c.name;  // the table's -1
        EXPECT_EQ((table.*c.read)("Common", 40), -1) << c.name;  // past the list
        EXPECT_EQ(log.Count(std::string(c.warning) + "Mythic of level: 1"), 1) << c.name;
        EXPECT_EQ(log.Count(std::string(c.warning) + "Common of level: 5"), 1) << c.name;
        // Three warnings in all: the two compared above and the one for level 40.
        EXPECT_EQ(log.Count(LogLevel::Warning), 3) << c.name;
    }
}

TEST(ServerDataUnitLvEconRequirementTest, BuildingOfEachUnitCategory) {
    // An empty table will do, since the building comes from the category name alone and not from
    // loaded data.
    ServerDataUnitLvEconRequirement table;
    struct Case {
        const char* category;
        int32_t building;
    };
    // Three categories share building 3. The mixed spellings show that case is ignored here as
    // well.
    const Case cases[] = {{"hero", 1},      {"archer", 2},   {"shield", 3},    {"spearman", 3},
                          {"Swordsman", 3}, {"RIDER", 4},    {"siege", 6}};
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(table.ReadRequiredBuildingID(c.category), c.building) << c.category;
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(table.ReadRequiredBuildingID("Knight"), -1);
    EXPECT_EQ(log.Count("ServerData Unit LvEcon Requiremenr : ReadRequired Building ID, mismatch unitcatgory: Knight"), 1);
}

} // namespace
} // namespace korvath
