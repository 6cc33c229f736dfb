#pragma once
// GamePlayScene: the builders of the battle scene "GamePlay", of the map
// scenes it loads (one per map template in the content's maps folder, under
// its own name and in lower case) and of the small "MainMenu", which shows
// the next stage and starts it.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace korvath {

class Scene;
class UnitList;

struct GamePlayScene {
    // The deployment floor: five rows of six tiles in front of the enemy
    // grid, tile 1 at the front left as the player looks at the enemy.
    static constexpr float kTileSize = 3.5f;
    static constexpr float kFloorFrontZ = -4.0f;
    static constexpr int kTileCount = 30;
    // Where the enemy grid starts (its first row and column), as on every map.
    static constexpr glm::vec3 kSpawnPoint{8.5f, 0.0f, 20.0f};
    // The floor's configured level: every tile open; the stages' own unit
    // limits and tile maps shape the early battles.
    static constexpr int kFloorLevel = 8;

    // The deployment view: behind the floor, high enough to see the whole
    // enemy grid and every tile; the overview pulls back along the same line.
    static constexpr glm::vec3 kDeployCameraPosition{0.0f, 31.0f, -40.0f};
    static constexpr glm::vec3 kDeployCameraTarget{0.0f, 0.0f, -1.0f};
    static constexpr float kOverviewPullBack = 14.0f;
    // The drag plane of the gameplay camera: on its own layer, met by nothing but its ray.
    static constexpr int kDragGroundLayer = 14;

    // The centre of tile 1 to 30.
    static glm::vec3 TilePosition(int tileNumber);
    // A tile's object name, which is also part of its saved-formation key.
    static std::string TileName(int tileNumber);
    // The number in a tile's name; 0 for any other name.
    static int TileNumber(const std::string& tileName);
    // The order in which taps fill the floor: the front row first, from the
    // middle out, then the rows behind it.
    static std::vector<int> TapOrder();

    // Registers "GamePlay", "MainMenu" and the map scenes in the current world.
    static void Register();
    static void BuildGamePlay(Scene& scene);
    static void BuildMainMenu(Scene& scene);
    // Every effect kind from the effect template named after it.
    static void ConfigureEffects(UnitList& unitList);
};

} // namespace korvath
