#pragma once
// FloorLevel: the deployment floor of 30 tiles in front of the enemy. It opens
// the tiles of the floor's level and the stage's tile map, restores the saved
// formation onto them, sets the player's unit limit and recolours the tiles
// for the placement modes.

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class LevelEditor;

class FloorLevel : public Behaviour {
public:
    static inline thread_local Ref<FloorLevel> instance;

    static constexpr int32_t kTileCount = 30;
    static constexpr int32_t kMaxLevel = 8;

    // Tile k is floor[k-1]; five rows of six, row 1 nearest the enemy.
    std::vector<Ref<GameObject>> floor;
    int32_t level_floor = 0;  // replaced by the "FloorLevel" preference when set

    // The tiles each floor level adds.
    std::vector<int32_t> level0{15, 16, 21, 22};
    std::vector<int32_t> level1{14, 17, 20, 23};
    std::vector<int32_t> level2{8, 9, 10, 11};
    std::vector<int32_t> level3{13, 18, 19, 24};
    std::vector<int32_t> level4{2, 3, 4, 5};
    std::vector<int32_t> level5{1, 6, 7, 12};
    std::vector<int32_t> level6{27, 28};
    std::vector<int32_t> level7{26, 29};
    std::vector<int32_t> level8{25, 30};
    // The player's unit limit at each floor level.
    std::vector<int32_t> unitCount_level{4, 6, 8, 10, 12, 13, 14, 15, 16};

    // Colour regions (tile numbers); their normal look is the floor colour noted.
    std::vector<int32_t> front_floor{1, 2, 3, 4, 5, 6};                           // colour 2
    std::vector<int32_t> middle_floor{8, 9, 10, 11, 14, 15, 16, 17, 20, 21, 22, 23};  // colour 0
    std::vector<int32_t> side_floor{7, 12, 13, 18, 19, 24};                       // colour 3
    std::vector<int32_t> back_floor{25, 26, 27, 28, 29, 30};                      // colour 4

    std::vector<std::vector<int32_t>> gridLevelList;  // level0..level8, filled on the first frame
    std::vector<Ref<GameObject>> floorActive;         // the tiles opened this battle
    int32_t activeFloor = 0;
    int32_t unitSpawnComplete = 0;  // tiles whose restoration has finished
    bool allUnitSpawnDone = false;
    Ref<LevelEditor> levelEditor;

    void Awake() override;
    void Start() override;

    // Opens the tiles and restores the saved formation.
    void SpwanFloor();
    // One tile's restoration has finished.
    void LoadUnitCheck();
    // Re-opens the tiles for the current level_floor and sets the unit limit.
    void ChangeLevel();
    void ChangeColor_PlaceMode();
    void ChangeColor_DeleteMode();
    void ChangeColor_Normal();
    // Hides every tile the stage's tile map marks "x".
    void LevelBanFloor();

    // The unit limit of a floor level (clamped to 0..8).
    int32_t UnitLimit(int32_t _level) const;

    static void Describe(auto& f) {
        f("floor", &FloorLevel::floor);
        f("level_floor", &FloorLevel::level_floor);
        f("level0", &FloorLevel::level0);
        f("level1", &FloorLevel::level1);
        f("level2", &FloorLevel::level2);
        f("level3", &FloorLevel::level3);
        f("level4", &FloorLevel::level4);
        f("level5", &FloorLevel::level5);
        f("level6", &FloorLevel::level6);
        f("level7", &FloorLevel::level7);
        f("level8", &FloorLevel::level8);
        f("unitCount_level", &FloorLevel::unitCount_level);
        f("front_floor", &FloorLevel::front_floor);
        f("middle_floor", &FloorLevel::middle_floor);
        f("side_floor", &FloorLevel::side_floor);
        f("back_floor", &FloorLevel::back_floor);
    }

private:
    GameObject* Tile(int32_t k) const;
    bool TileMapBans(int32_t k) const;
    void PaintTile(int32_t k, int colourIndex);
};

} // namespace korvath
