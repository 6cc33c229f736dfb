/*
 * Checks the static references through which the loaded tables are reached. Publishing copies the
 * references of a table set into the statics and adds a timing table that the set does not hold.
 * The statics live only as long as the world that published them, and at most one processor
 * component stays alive in a world. Each test therefore runs in a world of its own, which one of
 * them ends early.
 */
#include "data/content/ServerDataProcessor.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class ServerDataProcessorTest : public test::WorldTest {};

TEST_F(ServerDataProcessorTest, PublishFillsEveryReferenceAndMakesTheTimingTable) {
    const TableSet& tables = test::FixtureTables();
    ServerDataProcessor::PublishTables(tables);
    // These comparisons are of references, not contents: the statics must share the fixture's
    // table objects.
    EXPECT_EQ(ServerDataProcessor::serverDataAlbum, tables.inputServerDataAlbum);
    EXPECT_EQ(ServerDataProcessor::serverDataUnitStat, tables.inputServerDataUnitStat);
    EXPECT_EQ(ServerDataProcessor::serverDataUnitLvEconRequirement, tables.inputServerDataUnitLvEconRequirement);
    EXPECT_EQ(ServerDataProcessor::serverDataBuildingLvEconRequirement, tables.inputServerDataBuildingLvEconRequirement);
    EXPECT_EQ(ServerDataProcessor::serverDataStageData, tables.inputServerDataStageData);
    EXPECT_EQ(ServerDataProcessor::serverDataLootBox, tables.inputServerDataLootBox);
    EXPECT_EQ(ServerDataProcessor::serverDataSpriteData, tables.inputServerDataSpriteData);
    EXPECT_EQ(ServerDataProcessor::serverDataSkillData, tables.inputServerDataSkillData);
    EXPECT_EQ(ServerDataProcessor::serverDataMission, tables.inputServerDataMission);
    EXPECT_EQ(ServerDataProcessor::serverDataShop, tables.inputServerDataShop);
    EXPECT_EQ(ServerDataProcessor::serverDataServerStatus, tables.inputServerDataServerStatus);
    EXPECT_EQ(ServerDataProcessor::serverDataDailyLoginReward, tables.inputServerDataDailyLoginReward);
    ASSERT_NE(ServerDataProcessor::serverDataSkillChangedTiming, nullptr);
    // The timing table has no counterpart in the set to compare with, so a known answer stands in:
    // with three skills, the active skill reaches level 3 at unit level 20.
    EXPECT_EQ(ServerDataProcessor::serverDataSkillChangedTiming->ReadActiveSkillLevel(3, 20), 3);
    // Readiness is the loading routine's to declare.
    EXPECT_FALSE(ServerDataProcessor::allDataReady);
}

TEST_F(ServerDataProcessorTest, ReferencesEndWithTheWorldThatPublishedThem) {
    ServerDataProcessor::PublishTables(test::FixtureTables());
    // Set by hand so that the last check can fail: publishing leaves the flag false, and a reset
    // that forgot it would go unnoticed.
    ServerDataProcessor::allDataReady = true;
    world_.reset();
    EXPECT_EQ(ServerDataProcessor::serverDataUnitStat, nullptr);
    EXPECT_EQ(ServerDataProcessor::serverDataSkillChangedTiming, nullptr);
    EXPECT_FALSE(ServerDataProcessor::allDataReady);
}

TEST_F(ServerDataProcessorTest, SecondProcessorDestroysItself) {
    auto* first = &GameObject::Create("ServerDataProcessor").AddComponent<ServerDataProcessor>();
    GameObject::Create("Another").AddComponent<ServerDataProcessor>();
    // The check follows one frame, by which time the second component's whole GameObject must be
    // gone, while the first remains the instance.
    Frames(1);
    EXPECT_EQ(ServerDataProcessor::instance.get(), first);
    EXPECT_EQ(log_.Count("ServerDataProcessor already exsists, destorying object!"), 1);
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
}

} // namespace
} // namespace korvath
