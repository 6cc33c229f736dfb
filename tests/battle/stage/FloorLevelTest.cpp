// The deployment floor: which tiles open for a floor level and a stage's tile
// map, how the saved formation comes back (bans, counters, hero cards), the
// unit limit and the tile colours.

#include "battle/stage/FloorLevel.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/hud/UIManager.h"
#include "battle/skills/HeroSkillCard.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/units/UnitList.h"
#include "data/content/ServerDataProcessor.h"
#include "data/tables/ServerDataUnitStat.h"
#include "data/tables/TableSet.h"
#include "platform/content/Catalog.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Tiles are numbered from 1, and the saved formation is keyed by the object's name: tile 15 is
// "Floor_15" and its unit is stored under "SaveUnitFloor_15". Names and keys must change together.
std::string TileName(int k) { return "Floor_" + std::to_string(k); }
std::string SaveKey(int k) { return "SaveUnit" + TileName(k); }

// A battle scene's manager object with the game's unit templates and tables: stage
// setup (configured by the test, its own setup switched off), the rule, the
// HUD, three hero cards and a floor of 30 tiles in rows of six.
class FloorTest : public ::testing::Test {
protected:
    // The order matters: the package is copied and catalogued before the world gets its path, the
    // tables are published before the scene is built, and the scene stays asleep until Open.
    FloorTest() {
        // The game's templates in a package of their own, catalogued as they
        // are: the tests are about the floor, not about the package's checksums.
        const std::filesystem::path source = KORVATH_SOURCE_CONTENT_DIR;
        std::filesystem::copy(source / "prefabs", content_.path() / "prefabs",
                              std::filesystem::copy_options::recursive);
        // The catalogue is written after the copy because it describes the files found in the
        // folder at that moment.
        EXPECT_TRUE(Catalog::Build(content_.path()).Save(content_.path() / Catalog::kFileName));
        WorldOptions options;
        options.dataDir = data_.path();
        options.contentDir = content_.path();
        options.seed = 12345;
        world_ = std::make_unique<World>(options);
        // The tables are read straight from the source tree; only the prefabs go through the
        // temporary package.
        TableSet tables = LoadTables(source / "server_data");
        EXPECT_TRUE(tables.ok());
        ServerDataProcessor::PublishTables(tables);

        manager_ = &GameObject::Create("GameManager");
        // With the manager inactive, its components do not start yet, so a test can still set
        // bans, limits, preferences and the tile map before Open wakes them.
        manager_->SetActive(false);
        flow_ = &manager_->AddComponent<BattleFlow>();
        stage_ = &manager_->AddComponent<LevelEditor>();
        stage_->SetEnabled(false);  // the test plays stage setup
        stage_->maxCost = 45;
        stage_->allyFolder = &GameObject::Create("AllyFolder");
        manager_->AddComponent<GameRule>();
        hud_ = &manager_->AddComponent<UIManager>();
        unitList_ = &manager_->AddComponent<UnitList>();
        cards_ = &manager_->AddComponent<HeroSkillManager>();
        // Three cards are one fewer than the four heroes of the saved formation test, which relies
        // on running out of them.
        for (int i = 1; i <= 3; ++i) {
            GameObject& card = GameObject::Create("SkillCard" + std::to_string(i), &manager_->transform());
            card.SetActive(false);
            cards_->heroSkillCards.push_back(&card.AddComponent<HeroSkillCard>());
        }
        floor_ = &manager_->AddComponent<FloorLevel>();
        GameObject& tiles = GameObject::Create("Floor");
        // Tile k is stored at index k - 1 of the floor list, so the list has to be filled in
        // rising order.
        for (int k = 1; k <= FloorLevel::kTileCount; ++k) {
            GameObject& tile = GameObject::Create(TileName(k), &tiles.transform());
            tile.tag = "Place ground";
            tile.SetLayer(8);
            // Column is (k - 1) % 6 and row (k - 1) / 6 in whole numbers, 4 units apart. Tile 15
            // gives column 2, row 2 and stands at (8, 0, -8); 16, 21 and 22 complete the
            // two-by-two block around it.
            tile.transform().SetPosition({float((k - 1) % 6) * 4.0f, 0, -float((k - 1) / 6) * 4.0f});
            tile.AddComponent<BoxCollider>();
            tile.AddComponent<MeshRenderer>();
            tile.AddComponent<PlaceUnit_Floor>();
            floor_->floor.push_back(&tile);
        }
    }

    ~FloorTest() override {
        // The world goes first so that its objects are torn down while the tables they were built
        // from still exist.
        world_.reset();
        ServerDataProcessor::ClearTables();
    }

    // Wakes the scene and steps until every open tile has reported, at most a few frames.
    void Open(int level) {
        // The level has to be in place before activation, since waking the floor is what opens the
        // tiles. The loop stops at the first frame in which the floor reports done, and ten frames
        // without that fail the test.
        floor_->level_floor = level;
        manager_->SetActive(true);
        for (int i = 0; i < 10 && !floor_->allUnitSpawnDone; ++i) world_->StepFrames(1);
        ASSERT_TRUE(floor_->allUnitSpawnDone);
    }

    // Reads each tile's own active flag and returns the tile numbers counted from 1, ready to
    // compare with the sets in the tests.
    std::set<int> OpenTiles() const {
        std::set<int> open;
        for (int k = 1; k <= FloorLevel::kTileCount; ++k)
            if (Tile(k).activeSelf()) open.insert(k);
        return open;
    }
    // Turns a tile number from 1 to 30 into the list index; 0 would wrap to a huge index.
    GameObject& Tile(int k) const { return *floor_->floor[size_t(k - 1)]; }
    PlaceUnit_Floor& Place(int k) const { return *Tile(k).GetComponent<PlaceUnit_Floor>(); }

    // Both folders and the log are declared before the world, so they are destroyed after it and
    // remain usable while it shuts down.
    test::TempFolder data_;
    test::TempFolder content_;
    LogCapture log_;
    std::unique_ptr<World> world_;
    // These pointers do not own anything: the objects belong to the world and are gone once it is
    // reset.
    GameObject* manager_ = nullptr;
    LevelEditor* stage_ = nullptr;
    BattleFlow* flow_ = nullptr;
    UIManager* hud_ = nullptr;
    UnitList* unitList_ = nullptr;
    HeroSkillManager* cards_ = nullptr;
    FloorLevel* floor_ = nullptr;
};

// An empty tile still reports itself, which is why unitSpawnComplete reaches 4 with no unit
// placed. The loop over all tiles checks that opening the floor writes no key for an empty one.
TEST_F(FloorTest, LevelZeroWithoutASavedFormationOpensTheFourCentreTiles) {
    Open(0);
    EXPECT_EQ(OpenTiles(), (std::set<int>{15, 16, 21, 22}));
    EXPECT_EQ(floor_->activeFloor, 4);
    EXPECT_EQ(floor_->unitSpawnComplete, 4);
    EXPECT_EQ(stage_->maxUnitNum, 4);
    EXPECT_EQ(stage_->nowUnitNum, 0);
    EXPECT_EQ(stage_->allyFolder->transform().childCount(), 0u);
    for (int k = 1; k <= FloorLevel::kTileCount; ++k) EXPECT_FALSE(PlayerPrefs::HasKey(SaveKey(k))) << k;
}

TEST_F(FloorTest, AllUnitSpawnDoneWaitsForEveryOpenTile) {
    Open(0);
    // Rewinds the finished state to replay the count by hand. activeFloor stays at 4, so three
    // reports must leave the flag down and the fourth must raise it.
    floor_->unitSpawnComplete = 0;
    floor_->allUnitSpawnDone = false;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(floor_->allUnitSpawnDone) << i;
        floor_->LoadUnitCheck();
    }
    EXPECT_TRUE(floor_->allUnitSpawnDone);
}

// A banUnitCount of 0 means that the stage sets no limit and the floor level's own applies; any
// other value here is expected back as unitLimit.
struct LevelCase {
    int level;
    int banUnitCount;
    size_t openTiles;
    int unitLimit;
};
// GoogleTest finds this by name and uses it to show the parameters of a failing case in readable
// form.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level << ", banUnitCount " << c.banUnitCount; }

class FloorLevelTable : public FloorTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(FloorLevelTable, OpensEveryLevelUpToItsOwnAndSetsTheUnitLimit) {
    const LevelCase& c = GetParam();
    // Set before Open because the unit limit is worked out while the floor wakes.
    stage_->banUnitCount = c.banUnitCount;
    Open(c.level);
    EXPECT_EQ(OpenTiles().size(), c.openTiles);
    EXPECT_EQ(floor_->activeFloor, int32_t(c.openTiles));
    EXPECT_EQ(stage_->maxUnitNum, c.unitLimit);
}

// Tiles grow by 4 a level up to level 5 and by 2 after that (24, 26, 28, 30); the limit grows by 2
// up to level 4 and by 1 after that. The last two rows show that a stage limit replaces the
// floor's in both directions, 16 down to 5 and 4 up to 7, without touching the number of open
// tiles.
INSTANTIATE_TEST_SUITE_P(Levels, FloorLevelTable,
                         ::testing::Values(LevelCase{0, 0, 4, 4}, LevelCase{1, 0, 8, 6}, LevelCase{2, 0, 12, 8},
                                           LevelCase{3, 0, 16, 10}, LevelCase{4, 0, 20, 12},
                                           LevelCase{5, 0, 24, 13}, LevelCase{6, 0, 26, 14},
                                           LevelCase{7, 0, 28, 15}, LevelCase{8, 0, 30, 16},
                                           // The stage's own limit wins over the floor's.
                                           LevelCase{8, 5, 30, 5}, LevelCase{0, 7, 4, 7}));

// The stored 2 beats the 8 passed to Open and is written into level_floor, so tiles and limit are
// those of level 2: 12 and 8.
TEST_F(FloorTest, TheFloorLevelPreferenceReplacesTheConfiguredLevel) {
    PlayerPrefs::SetInt("FloorLevel", 2);
    Open(8);
    EXPECT_EQ(floor_->level_floor, 2);
    EXPECT_EQ(OpenTiles().size(), 12u);
    EXPECT_EQ(stage_->maxUnitNum, 8);
}

TEST_F(FloorTest, ASavedFormationComesBackWholeEvenOverTheCostLimit) {
    // Four heroes of cost 15: 60 against the stage's 45, and one card too few.
    const int tiles[] = {15, 16, 21, 22};
    const int heroes[] = {601, 602, 603, 604};
    // The keys must exist before Open, because the tiles look for their saved unit as they wake.
    for (int i = 0; i < 4; ++i) PlayerPrefs::SetInt(SaveKey(tiles[i]), heroes[i]);
    Open(0);

    EXPECT_EQ(stage_->nowCost, 60);
    EXPECT_EQ(stage_->maxCost, 45);
    EXPECT_EQ(stage_->nowUnitNum, 4);
    // The expected power is summed from the published table instead of being written as a number,
    // so rebalancing the heroes does not break the test.
    float power = 0;
    for (int id : heroes) power += ServerDataProcessor::serverDataUnitStat->GetUnitStat(id, 1).unitGroupPower;
    EXPECT_FLOAT_EQ(flow_->playerPower, power);
    EXPECT_EQ(stage_->allyFolder->transform().childCount(), 4u);
    for (int i = 0; i < 4; ++i) {
        PlaceUnit_Floor& place = Place(tiles[i]);
        ASSERT_TRUE(place.unit) << tiles[i];
        // A restored squad hangs under the ally folder, not under its tile, and only shares the
        // tile's position. Counting the folder's children is therefore a way to count squads.
        EXPECT_EQ(place.unit->transform().parent(), &stage_->allyFolder->transform());
        EXPECT_EQ(place.unit->transform().position(), Tile(tiles[i]).transform().position());
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKey(tiles[i])), heroes[i]) << "the key is written again";
    }

    // Cards go to the first three heroes in tile order; the fourth has none.
    EXPECT_EQ(flow_->heroNum, 3);
    for (int i = 0; i < 3; ++i) {
        HeroSkillCard& card = *cards_->heroSkillCards[size_t(i)];
        EXPECT_TRUE(card.haveSkill);
        EXPECT_EQ(card.unit_ID, heroes[i]);
        // The card must refer to the very object the tile holds, not to a second copy of the hero.
        EXPECT_EQ(card.hero_unit.get(), Place(tiles[i]).unit.get());
    }
}

TEST_F(FloorTest, ClearingATileDestroysItsUnitAndForgetsIt) {
    PlayerPrefs::SetInt(SaveKey(15), 101);
    Open(0);
    PlaceUnit_Floor& place = Place(15);
    ASSERT_TRUE(place.unit);
    // The flag and the saved key are cleared within the call, so they are checked at once; the
    // child count is read after one more frame, when the destruction has taken effect.
    place.DestroyAllUnit();
    EXPECT_FALSE(place.haveUnit);
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKey(15)));
    world_->StepFrames(1);
    EXPECT_EQ(stage_->allyFolder->transform().childCount(), 0u);
}

// The text in what doubles as the test's name suffix, so it may hold only letters, digits and
// underscores and must differ between cases.
struct BanCase {
    const char* what;
    std::vector<int32_t> ids;
    std::vector<std::string> categories;
    std::vector<std::string> rarities;
    bool banned;
};
void PrintTo(const BanCase& c, std::ostream* os) { *os << c.what; }

class FloorBanTable : public FloorTest, public ::testing::WithParamInterface<BanCase> {};

// Two units are saved so that a ban can be seen to act on one tile alone: with 101 banned the unit
// count is 1, otherwise 2.
TEST_P(FloorBanTable, ABannedSavedUnitIsForgottenAndItsTileIsFree) {
    const BanCase& c = GetParam();
    stage_->banUnitID = c.ids;
    stage_->banUnitCategoryName = c.categories;
    stage_->banUnitRarityName = c.rarities;
    PlayerPrefs::SetInt(SaveKey(15), 101);
    PlayerPrefs::SetInt(SaveKey(16), 202);
    Open(0);

    PlaceUnit_Floor& place = Place(15);
    EXPECT_EQ(place.haveBan, c.banned);
    EXPECT_EQ(bool(place.unit), !c.banned);
    // A refused unit leaves identifier 0 on the tile, and its key goes too, so the same unit does
    // not return on the next load.
    EXPECT_EQ(place.unitID, c.banned ? 0 : 101);
    EXPECT_EQ(PlayerPrefs::HasKey(SaveKey(15)), !c.banned);
    // The neighbour is touched by none of the bans.
    EXPECT_TRUE(Place(16).unit);
    EXPECT_EQ(stage_->nowUnitNum, c.banned ? 1 : 2);
    // The tile with the banned unit still has to report; at 3 of 4 the floor would never be done
    // and Open would run out of frames.
    EXPECT_EQ(floor_->unitSpawnComplete, 4);
}

// Unit 101 is a rarity-1 "Swordsman" in the unit table, its neighbour 202 a
// rarity-2 "Spearman"; the stage's names are lower case.
INSTANTIATE_TEST_SUITE_P(Bans, FloorBanTable,
                         ::testing::Values(BanCase{"ById", {101}, {}, {}, true},
                                           BanCase{"ByCategory", {}, {"swordsman"}, {}, true},
                                           BanCase{"ByRarity", {}, {}, {"1"}, true},
                                           BanCase{"OtherBans", {102}, {"archer"}, {"5"}, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FloorTest, ATileTheTileMapBansStaysClosedAndLosesItsSavedUnit) {
    // The map has one entry per tile, with tile k at index k - 1. An "o" does not open a tile by
    // itself: of the thirty, only those of the floor level open, less the "x".
    stage_->allyFloorArry.assign(FloorLevel::kTileCount, "o");
    stage_->allyFloorArry[14] = "x";  // tile 15
    PlayerPrefs::SetInt(SaveKey(15), 101);
    Open(0);
    EXPECT_EQ(OpenTiles(), (std::set<int>{16, 21, 22}));
    EXPECT_EQ(floor_->activeFloor, 3);
    // The saved unit is forgotten even though its tile never opened.
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKey(15)));
    EXPECT_EQ(stage_->nowUnitNum, 0);

    // Re-opening for another level keeps the banned tile closed.
    floor_->level_floor = 1;
    floor_->ChangeLevel();
    // Level 1 has eight tiles, and without 15 seven remain. The unit limit is still the level's 6,
    // as it does not depend on tiles lost to the map.
    EXPECT_EQ(OpenTiles(), (std::set<int>{14, 16, 17, 20, 21, 22, 23}));
    EXPECT_EQ(stage_->maxUnitNum, 6);
}

TEST_F(FloorTest, TheModesRecolourEveryTileAndNormalRestoresTheRegions) {
    Open(8);
    auto colour = [&](int k) { return Tile(k).GetComponent<MeshRenderer>()->color; };
    // The palette is read from the unit list, so the test checks which entry a tile uses and not
    // the colour value. Entry 4 is needed below, hence the fatal check on the size.
    const std::vector<glm::vec4>& c = unitList_->floor_color;
    ASSERT_EQ(c.size(), 5u);

    floor_->ChangeColor_PlaceMode();
    for (int k = 1; k <= FloorLevel::kTileCount; ++k) EXPECT_EQ(colour(k), c[1]) << k;
    floor_->ChangeColor_DeleteMode();
    for (int k = 1; k <= FloorLevel::kTileCount; ++k) EXPECT_EQ(colour(k), c[2]) << k;

    floor_->ChangeColor_Normal();
    struct Region {
        std::vector<int> tiles;
        size_t colour;
    };
    // The four lists name each of the thirty tiles once. In rows of six they are the first row,
    // the inner four columns of the next three rows, the outer two columns of those rows, and the
    // last row. The first row shares entry 2 with the delete mode, so its colour does not change
    // in this last step.
    const Region regions[] = {
        {{1, 2, 3, 4, 5, 6}, 2},
        {{8, 9, 10, 11, 14, 15, 16, 17, 20, 21, 22, 23}, 0},
        {{7, 12, 13, 18, 19, 24}, 3},
        {{25, 26, 27, 28, 29, 30}, 4},
    };
    for (const Region& r : regions)
        for (int k : r.tiles) EXPECT_EQ(colour(k), c[r.colour]) << k;
}

} // namespace
} // namespace korvath
