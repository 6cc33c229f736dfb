/*
 * Opens the deployment tiles and brings the saved formation back onto them. Start links the stage,
 * builds the level lists and reads the saved level before SpwanFloor uses them. SpwanFloor opens
 * the tiles in a first pass and starts the restorations in a second, and LoadUnitCheck counts the
 * finished ones until allUnitSpawnDone is set. ChangeLevel and the colour methods later alter the
 * same tiles, which they reach by number through Tile.
 */
#include "battle/stage/FloorLevel.h"

#include <algorithm>

#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/units/UnitList.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(FloorLevel);

namespace {
constexpr const char* kFloorLevelKey = "FloorLevel";
// Indexes into UnitList::floor_color.
constexpr int kMiddleColour = 0, kPlaceColour = 1, kFrontColour = 2, kDeleteColour = 2, kSideColour = 3,
              kBackColour = 4;
} // namespace

void FloorLevel::Awake() { instance = this; }

void FloorLevel::Start() {
    // Stage setup and the rule have had their first frame by now.
    if (GameRule* rule = GameRule::instance.get()) levelEditor = rule->levelEditor;
    // Falls back to the global stage when there is no rule or the rule has not linked one yet.
    if (!levelEditor) levelEditor = LevelEditor::instance;
    // These are copies, so a later change to level0 to level8 does not reach the opened tiles.
    gridLevelList = {level0, level1, level2, level3, level4, level5, level6, level7, level8};
    if (PlayerPrefs::HasKey(kFloorLevelKey)) level_floor = PlayerPrefs::GetInt(kFloorLevelKey);
    SpwanFloor();
}

// Turns a tile number, counted from 1, into a list entry. Null means a number outside the list or
// an empty slot, so callers check the result.
GameObject* FloorLevel::Tile(int32_t k) const {
    if (k < 1 || size_t(k) > floor.size()) return nullptr;
    return floor[size_t(k - 1)].get();
}

bool FloorLevel::TileMapBans(int32_t k) const {
    if (!levelEditor) return false;
    const std::vector<std::string>& map = levelEditor->allyFloorArry;
    if (map.empty()) return false;
    if (k < 1 || size_t(k) > map.size()) return false;  // a short map leaves the rest open
    return map[size_t(k - 1)] == "x";
}

int32_t FloorLevel::UnitLimit(int32_t _level) const {
    if (unitCount_level.empty()) return 0;
    // With the default table, level 3 gives 10 and a level of 12 is clamped to 8 and gives 16.
    const int32_t i = std::clamp(_level, 0, int32_t(unitCount_level.size()) - 1);
    return unitCount_level[size_t(i)];
}

void FloorLevel::SpwanFloor() {
    floorActive.clear();
    activeFloor = 0;
    unitSpawnComplete = 0;
    allUnitSpawnDone = false;

    if (floor.size() < size_t(kTileCount))
        Log::Warning("FloorLevel: ", floor.size(), " deployment tiles configured on ", gameObject().name,
                     ", expected ", kTileCount);
    if (levelEditor && !levelEditor->allyFloorArry.empty() && levelEditor->allyFloorArry.size() < size_t(kTileCount))
        Log::Warning("FloorLevel: the stage's tile map has ", levelEditor->allyFloorArry.size(), " entries, expected ",
                     kTileCount);

    // Starts from a fully hidden floor, so tiles of levels above the current one stay closed.
    for (const Ref<GameObject>& tile : floor)
        if (tile) tile->SetActive(false);

    // Levels add up: level_floor 2 opens level0, level1 and level2, 12 tiles by default. The
    // minimum keeps the loop inside the nine lists.
    const int32_t top = std::min(level_floor, int32_t(gridLevelList.size()) - 1);
    for (int32_t level = 0; level <= top; ++level) {
        for (int32_t k : gridLevelList[size_t(level)]) {
            GameObject* tile = Tile(k);
            if (!tile) continue;
            tile->SetActive(true);
            if (PlaceUnit_Floor* place = tile->GetComponent<PlaceUnit_Floor>()) {
                // Read and forget: the key is written again when the unit is back.
                place->LoadUnitID();
                place->ChangeUnitPlace();
            }
            // Hides a banned tile before the count below, so activeFloor does not wait for it.
            if (TileMapBans(k)) tile->SetActive(false);
            if (tile->activeSelf()) {
                ++activeFloor;
                floorActive.push_back(tile);
            }
        }
    }

    // Copy: a restoration that finishes at once must not see the list change.
    const std::vector<Ref<GameObject>> opened = floorActive;
    for (const Ref<GameObject>& tile : opened)
        if (tile)
            if (PlaceUnit_Floor* place = tile->GetComponent<PlaceUnit_Floor>()) place->SpawnUnit();
    // With no tile open nothing would report back, so 0 of 0 has to count as done here.
    if (unitSpawnComplete >= activeFloor) allUnitSpawnDone = true;

    // A positive banUnitCount replaces the level's limit: at level 3 of the default table, 5 gives
    // 5 and 0 gives 10.
    if (levelEditor)
        levelEditor->maxUnitNum = levelEditor->banUnitCount > 0 ? levelEditor->banUnitCount : UnitLimit(level_floor);
}

void FloorLevel::LoadUnitCheck() {
    ++unitSpawnComplete;
    // SpwanFloor fixes activeFloor before it starts the first restoration, so a report that
    // arrives during its loop is compared with the full number.
    if (unitSpawnComplete >= activeFloor) allUnitSpawnDone = true;
}

// Touches only which tiles show and the unit limit; floorActive and the spawn counters keep what
// SpwanFloor gave them.
void FloorLevel::ChangeLevel() {
    for (const Ref<GameObject>& tile : floor)
        if (tile) tile->SetActive(false);
    const int32_t top = std::min(level_floor, int32_t(gridLevelList.size()) - 1);
    for (int32_t level = 0; level <= top; ++level)
        for (int32_t k : gridLevelList[size_t(level)])
            if (GameObject* tile = Tile(k)) tile->SetActive(true);
    // Has to follow the loop above, which would otherwise show the banned tiles again.
    LevelBanFloor();
    if (levelEditor) levelEditor->maxUnitNum = UnitLimit(level_floor);
}

void FloorLevel::PaintTile(int32_t k, int colourIndex) {
    GameObject* tile = Tile(k);
    UnitList* list = UnitList::instance.get();
    // A palette shorter than the index leaves the tile's colour as it is.
    if (!tile || !list || colourIndex < 0 || size_t(colourIndex) >= list->floor_color.size()) return;
    if (MeshRenderer* renderer = tile->GetComponent<MeshRenderer>()) renderer->color = list->floor_color[size_t(colourIndex)];
}

void FloorLevel::ChangeColor_PlaceMode() {
    for (int32_t k = 1; k <= int32_t(floor.size()); ++k) PaintTile(k, kPlaceColour);
}

// Shares its palette entry with the front row's normal look, so by default tiles 1 to 6 look the
// same in both.
void FloorLevel::ChangeColor_DeleteMode() {
    for (int32_t k = 1; k <= int32_t(floor.size()); ++k) PaintTile(k, kDeleteColour);
}

// The default regions cover the 30 tiles once each; a tile left out of all four would keep the
// colour of the last mode.
void FloorLevel::ChangeColor_Normal() {
    for (int32_t k : front_floor) PaintTile(k, kFrontColour);
    for (int32_t k : middle_floor) PaintTile(k, kMiddleColour);
    for (int32_t k : side_floor) PaintTile(k, kSideColour);
    for (int32_t k : back_floor) PaintTile(k, kBackColour);
}

void FloorLevel::LevelBanFloor() {
    if (!levelEditor) return;
    const std::vector<std::string>& map = levelEditor->allyFloorArry;
    // Entry i belongs to tile i + 1; entries beyond the floor get null from Tile and are passed
    // over.
    for (size_t i = 0; i < map.size(); ++i)
        if (map[i] == "x")
            if (GameObject* tile = Tile(int32_t(i) + 1)) tile->SetActive(false);
}

} // namespace korvath
