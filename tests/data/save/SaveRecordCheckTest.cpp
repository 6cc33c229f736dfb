/*
 * Damaged save files are put through a real start of the game, and the record that comes out is
 * compared with the one expected, along with the warnings logged on the way. A table of cases
 * drives this: the bytes of a case go into the Saves folder, the processor loads them in its first
 * frame, and the static record is written back to JSON for the comparison. Each case runs with the
 * content tables published before the load and again after it, and both orders must give the same
 * result. The records and tables are static, so a round has to clear them, its world and its files
 * before the next one begins.
 */
#include "data/save/SaveRecordCheck.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/content/ServerDataProcessor.h"
#include "data/save/SaveJson.h"
#include "data/save/UserDataProcessor.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Json = SaveJson::Json;

// Units 101 and 401, building 1001, loot box 3.
TableSet SmallTables() {
    // The cases rely on what is absent here: unit 999, building 7 and loot box 9 count as unknown
    // because no table lists them. Fragments are looked up in the unit table too, so 401 serves
    // both as a unit and as a fragment.
    TableSet tables;
    auto units = std::make_shared<ServerDataUnitStat>();
    units->unitStatList.resize(2);
    units->unitStatList[0].unitID = 101;
    units->unitStatList[1].unitID = 401;
    auto buildings = std::make_shared<ServerDataBuildingLvEconRequirement>();
    buildings->buildingLvRequirementDataList.resize(1);
    buildings->buildingLvRequirementDataList[0].buildingID = 1001;
    auto boxes = std::make_shared<ServerDataLootBox>();
    boxes->boxList.resize(1);
    boxes->boxList[0].boxID = 3;
    tables.inputServerDataUnitStat = units;
    tables.inputServerDataBuildingLvEconRequirement = buildings;
    tables.inputServerDataLootBox = boxes;
    return tables;
}

// A row gives the damaged bytes and what must be left of them. Members that the kept text does not
// name are not compared, so a row can stay limited to the part it damages.
struct DamagedRecord {
    // Must name the album, buildings or inventory file, because Load takes any other name for the
    // inventory.
    const char* file;
    const char* bytes;
    const char* kept;     // members of the loaded record, as written back
    // Null marks a row with two faults, for which the number of warnings is checked instead of
    // their text.
    const char* warning;  // the one line logged
};

// Unit 101 as it is written back when its save entry gave just an ID and a level: the current skin
// becomes 0 and the unlocked skins become [0].
constexpr const char* kUnit101 = R"({"unitID":101,"unitLevel":2,"currentUnitSkin":0,"unlockedUnitSkin":[0]})";

// The rows show three ways of mending. An entry with an unknown ID or a wrong type is dropped, a
// negative number is raised (unit level -3 to 1, building level -5 to 0, coin -5 to 0), and an
// opener slot is emptied in place to -1 and "", so that the other slots keep their positions. A
// repeated unit keeps its first entry, level 2 and not 9, while a loot box may be held twice, so
// [3,9,3] becomes [3,3].
const DamagedRecord kDamagedRecords[] = {
    {"DataAlbum.json",
     R"({"unitData":[{"unitID":101,"unitLevel":2},{"unitID":999,"unitLevel":1}]})",
     R"({"unitData":[{"unitID":101,"unitLevel":2,"currentUnitSkin":0,"unlockedUnitSkin":[0]}]})",
     "DataAlbum.json: unit 999 is not in the unit table; left out"},
    {"DataAlbum.json",
     R"({"unitData":[{"unitID":401,"unitLevel":"two"},{"unitID":101,"unitLevel":2}]})",
     R"({"unitData":[{"unitID":101,"unitLevel":2,"currentUnitSkin":0,"unlockedUnitSkin":[0]}]})",
     "DataAlbum.json: unitData[0].unitLevel: expected an integer, got a string; left out"},
    {"DataAlbum.json", R"({"unitData":{"unitID":101}})", R"({"unitData":[]})",
     "DataAlbum.json: unitData: expected an array, got an object; left out"},
    {"DataAlbum.json", R"({"unitDat":[{"unitID":101}]})", R"({"unitData":[]})",
     "DataAlbum.json: unitData is missing; the album is left empty"},
    {"DataAlbum.json", R"({"unitData":[{"unitID":101,"unitLevel":-3}]})",
     R"({"unitData":[{"unitID":101,"unitLevel":1,"currentUnitSkin":0,"unlockedUnitSkin":[0]}]})",
     "DataAlbum.json: unit 101 has level -3; set to 1"},
    {"DataAlbum.json", R"({"unitData":[{"unitID":101,"unitLevel":2},{"unitID":101,"unitLevel":9}]})",
     R"({"unitData":[{"unitID":101,"unitLevel":2,"currentUnitSkin":0,"unlockedUnitSkin":[0]}]})",
     "DataAlbum.json: unit 101 appears again; left out"},
    {"DataBuildings.json",
     R"({"buildingDataList":[{"buildingID":7,"buildingLevel":1},{"buildingID":1001,"buildingLevel":2}]})",
     R"({"buildingDataList":[{"buildingID":1001,"buildingName":"","buildingLevel":2,"buildingUpgradeFinishTime":""}]})",
     "DataBuildings.json: building 7 is not in the building table; left out"},
    {"DataBuildings.json", R"({"buildingDataList":[{"buildingID":1001,"buildingLevel":-5}],"lastAfkRewardClaimTime":4})",
     R"({"buildingDataList":[{"buildingID":1001,"buildingName":"","buildingLevel":0,"buildingUpgradeFinishTime":""}],)"
     R"("lastAfkRewardClaimTime":""})",
     nullptr},  // two faults: checked below by count
    {"DataInventory.json", R"({"coin":-5,"gem":20})", R"({"coin":0,"gem":20})", "DataInventory.json: coin is -5; set to 0"},
    {"DataInventory.json", R"({"coin":7,"gem":"twenty"})", R"({"coin":7,"gem":0})",
     "DataInventory.json: gem: expected an integer, got a string; left out"},
    {"DataInventory.json", R"({"fragmentData":[{"fragmentID":999,"fragmentCount":3},{"fragmentID":401,"fragmentCount":1}]})",
     R"({"fragmentData":[{"fragmentID":401,"fragmentCount":1}]})",
     "DataInventory.json: fragment 999 is not in the unit table; left out"},
    {"DataInventory.json", R"({"fragmentData":[{"fragmentID":101,"fragmentCount":-2}]})",
     R"({"fragmentData":[{"fragmentID":101,"fragmentCount":0}]})",
     "DataInventory.json: fragment 101 count is -2; set to 0"},
    {"DataInventory.json", R"({"timeGatedLootBoxIDList":[3,9,3]})", R"({"timeGatedLootBoxIDList":[3,3]})",
     "DataInventory.json: loot box 9 is not in the loot box table; left out"},
    {"DataInventory.json", R"({"timeGatedLootBoxIDList":[3,"x"]})", R"({"timeGatedLootBoxIDList":[3]})",
     "DataInventory.json: timeGatedLootBoxIDList[1]: expected an integer, got a string; left out"},
    {"DataInventory.json",
     R"({"timeGatedLootBoxOpener_BoxID":[3,9],"timeGatedLootBoxOpener_CompleteTime":["a","b"]})",
     R"({"timeGatedLootBoxOpener_BoxID":[3,-1],"timeGatedLootBoxOpener_CompleteTime":["a",""]})",
     "DataInventory.json: opener slot 1 holds loot box 9, which is not in the loot box table; slot emptied"},
    {"DataInventory.json",
     R"({"timeGatedLootBoxOpener_BoxID":[-1,-1,-1],"timeGatedLootBoxOpener_CompleteTime":[""]})",
     R"({"timeGatedLootBoxOpener_BoxID":[-1,-1,-1],"timeGatedLootBoxOpener_CompleteTime":["","",""]})",
     "DataInventory.json: 3 opener boxes but 1 opener times; times fitted"},
    {"DataInventory.json",
     R"({"timeGatedLootBoxOpener_BoxID":["3",3],"timeGatedLootBoxOpener_CompleteTime":["a","b"]})",
     R"({"timeGatedLootBoxOpener_BoxID":[-1,3],"timeGatedLootBoxOpener_CompleteTime":["","b"]})",
     "DataInventory.json: opener slot 0: expected an integer, got a string; slot emptied"},
    {"DataInventory.json",
     R"({"timeGatedLootBoxOpener_BoxID":[3,3],"timeGatedLootBoxOpener_CompleteTime":["a",null]})",
     R"({"timeGatedLootBoxOpener_BoxID":[3,-1],"timeGatedLootBoxOpener_CompleteTime":["a",""]})",
     "DataInventory.json: opener slot 1: expected a string, got null; slot emptied"},
};

class SaveRecordCheckTest : public test::WorldTest {
protected:
    // Published tables are static and outlive the fixture. A later test that expects to load
    // without tables would otherwise find these.
    ~SaveRecordCheckTest() override { ServerDataProcessor::ClearTables(); }

    // A start of the game on one damaged file; the tables are published
    // before the save loads, or after it as when they are downloaded.
    Json Load(const DamagedRecord& c, bool tablesFirst) {
        // The file has to be on disk before the frame below, since that is when the processor
        // reads the folder.
        test::WriteFile(data_.path() / "Saves" / c.file, c.bytes);
        if (tablesFirst) ServerDataProcessor::PublishTables(SmallTables());
        GameObject::Create("UserDataProcessor").AddComponent<UserDataProcessor>();
        Frames(1);
        // The records are already loaded at this point without any ID having been looked up.
        // Publishing must therefore check them again, or unit 999 would stay in this order and go
        // in the other.
        if (!tablesFirst) ServerDataProcessor::PublishTables(SmallTables());
        // c.file is a plain pointer; as a std::string it is compared by its text. The record is
        // read after both steps above, so it shows what either of them changed.
        const std::string file = c.file;
        if (file == UserDataProcessor::kDataAlbumFile) return SaveJson::Write(*UserDataProcessor::dataAlbum);
        if (file == UserDataProcessor::kDataBuildingsFile) return SaveJson::Write(*UserDataProcessor::dataBuildings);
        return SaveJson::Write(*UserDataProcessor::dataInventory);
    }

    // Returns the texts in the order they were logged. Levels above Warning are included, so an
    // unexpected error also breaks the comparison with the single expected line.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const LogLine& line : log_.lines())
            if (line.level >= LogLevel::Warning) out.push_back(line.text);
        return out;
    }
};

TEST_F(SaveRecordCheckTest, ADamagedEntryIsLeftOutWithOneLineAndTheRestLoads) {
    for (const bool tablesFirst : {true, false}) {
        for (const DamagedRecord& c : kDamagedRecords) {
            SCOPED_TRACE(std::string(c.bytes) + (tablesFirst ? " (tables first)" : " (tables after)"));
            // The old world has to be gone before the next is built. Assigning the new one
            // directly would construct it while the old one was still alive.
            world_.reset();
            world_ = std::make_unique<World>(WorldOptions{data_.path(), {}, 12345});
            // Cleared after the world is built, so that the lines counted come from this row's
            // load and table check.
            log_.Clear();
            const Json loaded = Load(c, tablesFirst);
            const Json kept = Json::parse(c.kept);
            // Goes through the expected members, not the loaded ones: a row that names coin and
            // gem says nothing about the fragment list.
            for (const auto& [member, value] : kept.items()) EXPECT_EQ(loaded[member], value) << member;
            const auto warnings = Warnings();
            if (c.warning) EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
            else EXPECT_EQ(warnings.size(), 2u);
            EXPECT_FALSE(std::filesystem::exists(data_.path() / "Saves" / (std::string(c.file) + ".damaged-1")))
                << "a file that parses is not kept aside";
            // The tables must be cleared before the next row, or a load meant to run ahead of its
            // tables would find those of this row. Removing the folder keeps an album file from
            // being loaded again beside the next row's inventory file.
            world_.reset();
            ServerDataProcessor::ClearTables();
            std::filesystem::remove_all(data_.path() / "Saves");
        }
    }
}

TEST_F(SaveRecordCheckTest, ASoundSaveLoadsWithoutAWord) {
    // Level 0 is accepted as it stands; the rows above show that a negative level is what gets
    // raised. The two null members are not read, because Load uses the file name and the bytes
    // alone.
    const DamagedRecord sound{"DataAlbum.json", R"({"unitData":[{"unitID":101,"unitLevel":2},{"unitID":401,"unitLevel":0}]})",
                              nullptr, nullptr};
    const Json loaded = Load(sound, false);
    EXPECT_EQ(loaded["unitData"].size(), 2u);
    // The saved entry has no skin members, so this also shows that filling in their defaults is
    // not reported as damage.
    EXPECT_EQ(loaded["unitData"][0], Json::parse(kUnit101));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SaveRecordCheckTest, EntriesAreCheckedOnlyAgainstTablesThatArePublished) {
    DataAlbum album;
    album.unitData = {{999, 1, 0, {0}}, {101, -2, 0, {0}}};
    // The empty table set leaves nothing to look 999 up in, so an unknown ID is no ground for
    // dropping the entry. The level check needs no table and still raises -2 to 1.
    SaveRecordCheck::Check(album, "DataAlbum.json", {});
    ASSERT_EQ(album.unitData.size(), 2u) << "no unit table: unit 999 stays";
    EXPECT_EQ(album.unitData[1].unitLevel, 1);
    // Comparing the whole list also proves that nothing was logged about unit 999.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"DataAlbum.json: unit 101 has level -2; set to 1"});
}

} // namespace
} // namespace korvath
