/*
 * Loads whole table folders with LoadTables and checks the TableSet that comes back: its tables,
 * its errors and warnings as text, its faults as data, and what was logged. The first test reads
 * the shared fixture tables; the others work on a private copy of the package, so they can damage
 * it freely. Their order is the same throughout: change the files, start a LogCapture, load, then
 * compare. A table with an error is a null pointer in the set while the other tables stay loaded,
 * and warnings alone leave the set ok.
 */
#include "data/tables/TableSet.h"

#include <fstream>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/tables/TableFixture.h"
#include "data/tables/TableReader.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using nlohmann::json;

TEST(TableSetTest, FixturePackageLoadsEveryTable) {
    const TableSet& tables = test::FixtureTables();
    // A table that failed to load is a null pointer, so the test stops here before the lines below
    // follow any of them.
    ASSERT_TRUE(tables.ok());
    EXPECT_EQ(tables.inputServerDataUnitStat->unitStatList.size(), 3u);
    EXPECT_EQ(tables.inputServerDataShop->premiumRarityAdditionalCommonFrag.size(), 5u);
    EXPECT_TRUE(tables.inputServerDataServerStatus->serverAvaliable);
    // The doubled backslash means that the loaded notice holds a backslash and an "n" as two
    // characters, not a line feed.
    EXPECT_EQ(tables.inputServerDataServerStatus->serverNotice, "Maintenance until 10:00.\\nThank you for waiting.");
    EXPECT_EQ(tables.inputServerDataLootBox->boxList[0].itemPools[0].poolItems[1].item,
              (DefinitionManager::Item{DefinitionManager::ItemType::Gem, 0, 5}));
    // The stage record holds the text of its CSV file, not the file's name.
    EXPECT_EQ(tables.inputServerDataStageData->stageDataList[0].csvFile.substr(0, 6), "0,0,0,");
}

// A copy of the fixture package with one file changed.
class TableSetRefusalTest : public ::testing::Test {
protected:
    TableSetRefusalTest() {
        // The recursive option is needed for files in subfolders, which a plain copy would leave
        // out. The folder member is declared further down but is already built when this body
        // runs.
        std::filesystem::copy(test::TableFixtureDir(), dir_.path(), std::filesystem::copy_options::recursive);
    }
    // Parses the file, lets the caller change the document and writes it back whole. The file must
    // still be valid JSON, since parse throws otherwise; tests that need broken text write the
    // file directly.
    void Edit(const char* file, const std::function<void(json&)>& change) {
        const auto path = dir_.path() / file;
        // The input stream is a temporary that closes at the end of this statement, before the
        // file is opened again for writing. The output stream below likewise closes at once, so
        // the new text is on disk before any load.
        json doc = json::parse(std::ifstream(path));
        change(doc);
        std::ofstream(path) << doc.dump(2);
    }
    // Errors start with the path of the file as built from the folder given to LoadTables, so the
    // expected text is built from the same folder.
    std::string FileOf(const char* file) const { return (dir_.path() / file).string(); }

    test::TempFolder dir_;
};

TEST_F(TableSetRefusalTest, BadValueIsOneErrorNamingFileAndRecordAndTheTableIsLeftOut) {
    struct Case {
        const char* file;
        std::function<void(json&)> change;
        std::string error;  // after "<file>: "
    };
    // A place names the list index and then the record's own key in brackets; a fault of the whole
    // document has no place, as in the server status case. The value 3000000000 is whole but above
    // 2147483647, the largest 32-bit signed number. In the daily draw case the second erase(1)
    // removes what was element 2, so three missions become one.
    const std::vector<Case> cases = {
        {kUnitStatTableFile, [](json& d) { d["unitStatList"][1]["hp"] = "450"; },
         "unitStatList[1] (unitID 201).hp: expected a number, got a string"},
        {kLootBoxTableFile, [](json& d) { d["boxList"][0].erase("boxOpenMinReq"); },
         "boxList[0] (boxID 1): missing member \"boxOpenMinReq\""},
        {kMissionTableFile, [](json& d) { d["missionLists_A"][2]["eventRequired"] = 1.5; },
         "missionLists_A[2] (missionID 203).eventRequired: expected a whole number, got a decimal number"},
        {kMissionTableFile, [](json& d) { d["missionLists_B"][0]["baseCoin"] = 3000000000LL; },
         "missionLists_B[0] (missionID 301).baseCoin: whole number 3000000000 is out of range"},
        {kShopTableFile, [](json& d) { d["iapProductList"][1]["productItemList"][2]["itemType"] = 9; },
         "iapProductList[1] (productID starter.pack).productItemList[2].itemType: expected an item type 0 to 7, got 9"},
        {kShopTableFile, [](json& d) { d["activeEventGacha_0"] = 1; },
         "activeEventGacha_0: expected true or false, got a whole number"},
        {kAlbumTableFile, [](json& d) { d["unitAlbumDataList"][0]["unitSkins"] = json::object(); },
         "unitAlbumDataList[0] (unitID 101).unitSkins: expected an array, got an object"},
        {kServerStatusTableFile, [](json& d) { d = json::array(); }, "expected an object, got an array"},
        {kLootBoxTableFile, [](json& d) { d["boxList"][1]["itemPools"][0]["poolItems"][1]["itemChance"] = 1.5; },
         "boxList[1] (boxID 2).itemPools[0].poolItems[1].itemChance: expected a chance from 0 to 1, got 1.5"},
        {kSkillDataTableFile, [](json& d) { d["passiveSkillDataList"][1]["skillCD"].erase(2); },
         "passiveSkillDataList[1] (skillID 6022).skillCD: expected one entry per skill level (3), got 2"},
        {kUnitStatTableFile, [](json& d) { d["unitStatList"][0]["skillCount"] = 4; },
         "unitStatList[0] (unitID 101).skillCount: expected 0 to 3 skills, got 4"},
        {kMissionTableFile, [](json& d) { d["missionLists_B"].erase(1); d["missionLists_B"].erase(1); },
         "missionLists_B: needs at least 2 missions for the daily draw, has 1"},
        {kDailyLoginRewardTableFile, [](json& d) { d["dailyLoginRewardList"][5]["dayNumber"] = 6; },
         "dailyLoginRewardList[5] (dayNumber 6).dayNumber: expected a day index 0 to 5, got 6"},
        {kDailyLoginRewardTableFile, [](json& d) { d["dailyLoginDay7RewardList"][0]["weekNumber"] = 4; },
         "dailyLoginDay7RewardList[0] (weekNumber 4).weekNumber: expected a week index 0 to 3, got 4"},
        {kStageDataTableFile, [](json& d) { d["stageDataList"][1]["csvFile"] = "stages/stage_2.csv"; },
         "stageDataList[1] (stageNumber 1).csvFile: cannot read stage text \"stages/stage_2.csv\""},
        {kStageDataTableFile, [](json& d) { d["stageDataList"][0]["csvFile"] = "../ServerDataShop.json"; },
         "stageDataList[0] (stageNumber -24).csvFile: \"../ServerDataShop.json\" is not a file inside the table folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The cases share one folder, so each begins by putting back the fixture's file over
        // whatever is there.
        std::filesystem::copy(test::TableFixtureDir() / c.file, dir_.path() / c.file,
                              std::filesystem::copy_options::overwrite_existing);
        Edit(c.file, c.change);
        // A new capture in each round keeps the counts to this load alone.
        LogCapture log;
        TableSet tables = LoadTables(dir_.path());
        ASSERT_EQ(tables.errors.size(), 1u) << tables.errors.front();
        EXPECT_EQ(tables.errors[0], FileOf(c.file) + ": " + c.error);
        // The two counts together say that the error was logged once and that no other line was
        // logged as an error.
        EXPECT_EQ(log.Count(tables.errors[0]), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_FALSE(tables.ok());
        // Only the broken table is left out.
        int loaded = 0;
        // Twelve tables are listed, so eleven remain when one is left out. A new table has to be
        // added here and the count raised with it.
        for (bool present : {bool(tables.inputServerDataAlbum), bool(tables.inputServerDataUnitStat),
                             bool(tables.inputServerDataUnitLvEconRequirement),
                             bool(tables.inputServerDataBuildingLvEconRequirement), bool(tables.inputServerDataStageData),
                             bool(tables.inputServerDataLootBox), bool(tables.inputServerDataSpriteData),
                             bool(tables.inputServerDataSkillData), bool(tables.inputServerDataMission),
                             bool(tables.inputServerDataShop), bool(tables.inputServerDataServerStatus),
                             bool(tables.inputServerDataDailyLoginReward)})
            loaded += present ? 1 : 0;
        EXPECT_EQ(loaded, 11);
        // The next case may change another file, and this one would then add a second error to its
        // load.
        std::filesystem::copy(test::TableFixtureDir() / c.file, dir_.path() / c.file,
                              std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(TableSetRefusalTest, EveryBadValueOfAFileIsReported) {
    Edit(kUnitStatTableFile, [](json& d) {
        d["unitStatList"][0]["atk"] = "55";
        d["unitStatList"][2].erase("unitName");
    });
    LogCapture log;
    TableSet tables = LoadTables(dir_.path());
    // Both faults come from one load, in record order. A wrong value is placed at the member
    // itself, a missing member at the record that lacks it.
    EXPECT_EQ(tables.errors, (std::vector<std::string>{
                                 FileOf(kUnitStatTableFile) + ": unitStatList[0] (unitID 101).atk: expected a whole number, got a string",
                                 FileOf(kUnitStatTableFile) + ": unitStatList[2] (unitID 602): missing member \"unitName\"",
                             }));
    EXPECT_EQ(tables.inputServerDataUnitStat, nullptr);
}

TEST_F(TableSetRefusalTest, MissingOrBrokenFilesAreErrors) {
    std::filesystem::remove(dir_.path() / kAlbumTableFile);
    std::ofstream(dir_.path() / kServerStatusTableFile) << "{\"serverAvaliable\": true,";
    LogCapture log;
    TableSet tables = LoadTables(dir_.path());
    ASSERT_EQ(tables.errors.size(), 2u);
    EXPECT_EQ(tables.errors[0], FileOf(kAlbumTableFile) + ": cannot open the file");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The rest is the JSON library's own wording and is left unchecked.
    EXPECT_EQ(tables.errors[1].rfind(FileOf(kServerStatusTableFile) + ": not readable as JSON: ", 0), 0u)
        << tables.errors[1];
    EXPECT_EQ(tables.inputServerDataAlbum, nullptr);
    EXPECT_EQ(tables.inputServerDataServerStatus, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TableSetRefusalTest, UnknownMembersAreWarningsAndTheTableStillLoads) {
    Edit(kAlbumTableFile, [](json& d) {
        d["unitAlbumDataList"][1]["unitSkins"][0]["skinColour"] = "red";
        d["version"] = 3;
    });
    LogCapture log;
    TableSet tables = LoadTables(dir_.path());
    EXPECT_TRUE(tables.ok());
    // The nested member is reported before the one at the top level, and the top-level warning has
    // no place between file and text.
    const std::vector<std::string> expected = {
        FileOf(kAlbumTableFile) + ": unitAlbumDataList[1] (unitID 602).unitSkins[0] (skinID 0): unknown member \"skinColour\"",
        FileOf(kAlbumTableFile) + ": unknown member \"version\"",
    };
    EXPECT_EQ(tables.warnings, expected);
    for (const std::string& text : expected) EXPECT_EQ(log.Count(text), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// The same faults as data: the file's name, the place and its JSON path, and
// for a file that is not JSON the line of the syntax fault.
TEST_F(TableSetRefusalTest, FaultsComeAsDataWithTheirPlaceOrLine) {
    Edit(kUnitStatTableFile, [](json& d) { d["unitStatList"][1]["hp"] = "450"; });
    Edit(kAlbumTableFile, [](json& d) { d["version"] = 3; });
    // The stray word is on the third line of this text, which is the line number expected below.
    std::ofstream(dir_.path() / kServerStatusTableFile) << "{\n  \"serverAvaliable\": true,\n  oops\n}";
    LogCapture log;
    TableSet tables = LoadTables(dir_.path());
    ASSERT_EQ(tables.faults.size(), 3u);
    // The album fault comes first although the unit file was edited first: faults follow the order
    // of loading, not of editing.
    const TableFault& warning = tables.faults[0];
    EXPECT_EQ(std::tie(warning.file, warning.place, warning.what, warning.line, warning.error),
              std::make_tuple(std::string(kAlbumTableFile), std::string(), std::string("unknown member \"version\""), 0,
                              false));
    const TableFault& value = tables.faults[1];
    EXPECT_EQ(value.file, kUnitStatTableFile);
    EXPECT_EQ(value.place, "unitStatList[1] (unitID 201).hp");
    // PathOf drops the bracketed keys, leaving a path of member names and indexes alone.
    EXPECT_EQ(TableReader::PathOf(value.place), "unitStatList[1].hp");
    EXPECT_EQ(value.what, "expected a number, got a string");
    EXPECT_TRUE(value.error);
    const TableFault& syntax = tables.faults[2];
    EXPECT_EQ(syntax.file, kServerStatusTableFile);
    EXPECT_EQ(syntax.line, 3);
    // The errors leave out the warning, so the syntax fault is the last of two there but the third
    // of the faults.
    EXPECT_EQ(tables.errors.back(), FileOf(kServerStatusTableFile) + ": " + syntax.what);
    // A key may contain spaces, and each bracketed part is removed, not just the first.
    EXPECT_EQ(TableReader::PathOf("boxList[2] (boxID 7).itemPools[0] (productID a b).x"), "boxList[2].itemPools[0].x");
}

} // namespace
} // namespace korvath
