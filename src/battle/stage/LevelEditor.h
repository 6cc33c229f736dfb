#pragma once
// LevelEditor: the stage setup of the battle scene. On the scene's first frame
// it sets up the battle of the current game mode (rule, limits, rewards, bans,
// tile map, map scene) and spawns the enemy army; it also holds the
// deployment counters of cost and unit count.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/GameMode.h"
#include "data/tables/ServerDataUnitStat.h"
#include "data/tables/StageLayout.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class UnitStat;

class LevelEditor : public Behaviour {
public:
    using GameMode = korvath::GameMode;
    static constexpr int kGridSize = StageLayout::kGridSize;
    using Grid = StageLayout::Grid;

    // One enemy unit kind of the stage: its level and how many were spawned.
    struct enemyDetails {
        int32_t unitId = 0, unitLevel = 0, unitNum = 0;

        static void Describe(auto& f) {
            f("unitId", &enemyDetails::unitId);
            f("unitLevel", &enemyDetails::unitLevel);
            f("unitNum", &enemyDetails::unitNum);
        }
        bool operator==(const enemyDetails&) const = default;
    };

    static inline thread_local Ref<LevelEditor> instance;

    // Notices to the battle's display, which subscribes while it exists.
    Event<> ruleReady;          // the mode's rule is set: the title and the rule icons can show
    Event<> enemyCountChanged;  // BattleFlow::enemyCount changed (once, all zero, on a daily level)
    Event<const std::vector<enemyDetails>&> enemiesSpawned;  // the enemy army is complete
    // A teaching stage opens: the tutorial flow to start by its name, and the
    // help panel to open with its highest page and the page to show.
    Event<const std::string&> tutorialFlowRequested;
    Event<int32_t, int32_t> tutorialPagesRequested;

    // Taken from the scene controller when there is one. Without one (tools,
    // unit tests) nothing is set up unless a mode is configured.
    GameMode thisGamemode = GameMode::Event;
    // Setup takes `level` as configured instead of from the player's stage progress.
    bool useConfiguredLevel = false;
    int32_t level = 0;

    // The rule: "eliminate", "killTarget", "timer", "daily_coin" or "daily_exp".
    std::string gamerule;
    int32_t time = 0;     // the time limit of the timed rules, in seconds
    std::string target;   // under "killTarget": the key targets' unit type name

    // Deployment counters and limits.
    int32_t maxCost = 100;
    int32_t nowCost = 0;
    int32_t maxUnitNum = 16;
    int32_t nowUnitNum = 0;

    int32_t unitBaseLevel = 1;  // level of every enemy spawned from the grid
    std::string map;
    std::string gameMode;   // stored from the stage text only
    std::string bgm_sound;  // stored from the stage text only
    int32_t chest_id = -1;
    int32_t bonus_coin = 0;
    int32_t bonus_EXP = 0;
    int32_t banUnitCount = 0;  // the stage's own unit limit when above 0
    std::vector<int32_t> banUnitID;
    std::vector<std::string> banUnitCategoryName;
    std::vector<std::string> banUnitRarityName;
    std::vector<std::string> allyFloorArry;  // entry k-1 is deployment tile k; "x" bans it
    Grid unitArray{};
    std::vector<Ref<UnitStat>> enemy;
    std::vector<enemyDetails> enemyDetailList;
    int32_t dailyEXP_TargetPF = 0;  // 0 melee training, 1 archer training

    // The override being applied.
    int32_t unitID_csv = 0;
    int32_t unitLevel_csv = 0;
    float unitHP_csv = 1, unitAtk_csv = 1, unitDef_csv = 1, unitAS_csv = 1, unitMS_csv = 1;

    // Random mode.
    int32_t enemyCost = 30;  // the budget
    int32_t currentCost = 0;
    int32_t enemyUnitCount = 0;
    std::vector<int32_t> enemySpawnList;
    std::array<int32_t, 3> heroList{602, 608, 606};
    std::array<std::vector<int32_t>, 9> unitDatabase{
        std::vector<int32_t>{}, {}, {}, {101, 201}, {103, 203, 205, 401, 501, 505}, {105, 301, 405, 503},
        {303, 305, 403}, {}, {}};
    Grid grids{};

    Ref<GameObject> spwanPoint;  // the grid origin
    Ref<GameObject> allyFolder;
    Ref<GameObject> enemyFolder;
    Ref<GameObject> navmeshFloor;

    std::vector<std::string> vertString;  // the stage text's lines

    bool spawnDone = false;    // IESpawnUnit finished, or there is nothing to spawn
    bool setupFailed = false;  // the stage text could not be set up

    void Awake() override;
    void Start() override;

    void ReadCSVFile();
    void GameRule();
    void SpwanMap();
    void GameRule_DailyCoin();
    void SpwanMap_DailyCoin();
    void GameRule_DailyEXP();
    void SpwanMap_DailyEXP();
    void GameRule_Random();
    void SpwanMap_Random();
    void RandomModel();
    void AssignUnitToGrid();
    Routine IESpawnUnit();
    void UnitValue();
    void ManageFlag();

    void SpwanUnit();

    static void Describe(auto& f) {
        f("thisGamemode", &LevelEditor::thisGamemode);
        f("useConfiguredLevel", &LevelEditor::useConfiguredLevel);
        f("level", &LevelEditor::level);
        f("gamerule", &LevelEditor::gamerule);
        f("time", &LevelEditor::time);
        f("target", &LevelEditor::target);
        f("maxCost", &LevelEditor::maxCost);
        f("maxUnitNum", &LevelEditor::maxUnitNum);
        f("unitBaseLevel", &LevelEditor::unitBaseLevel);
        f("enemyCost", &LevelEditor::enemyCost);
        f("spwanPoint", &LevelEditor::spwanPoint);
        f("allyFolder", &LevelEditor::allyFolder);
        f("enemyFolder", &LevelEditor::enemyFolder);
        f("navmeshFloor", &LevelEditor::navmeshFloor);
    }

private:
    StageLayout layout_;  // the parsed text of a main stage
    bool textParsed_ = false;

    void SetupMain();
    void TutorialHooks();
    void Fail(const StageLayoutFault& fault);
    void LoadMap(const std::string& sceneName);
};

} // namespace korvath
