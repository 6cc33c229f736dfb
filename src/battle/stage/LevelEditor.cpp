/*
 * Builds the battle when the scene starts: Start picks a path by game mode, and that path sets the
 * rule, loads a map scene and queues enemies where the mode needs them. Main stages parse the
 * stage text into layout_ and copy it to the public fields; random battles buy an army under a
 * budget and scatter it. Both leave their grid in unitArray, which the IESpawnUnit routine then
 * walks. A stage text that cannot be read sets setupFailed, which stops the remaining steps and
 * leads back to the menu.
 */
#include "battle/stage/LevelEditor.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "battle/stage/BattleFlow.h"
#include "battle/units/FlagCosmeticSpawner.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "data/content/UnitPrefabAddressableManager.h"
#include "data/save/DataUser.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataStageData.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/content/ContentStore.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/TextCells.h"
#include "shell/SceneController.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(LevelEditor);

namespace {


} // namespace

void LevelEditor::Awake() { instance = this; }

void LevelEditor::Start() {
    if (SceneController::instance) thisGamemode = SceneController::instance->ReadGamemode();

    switch (thisGamemode) {
    case GameMode::Main:
        SetupMain();
        break;
    case GameMode::DailyCoin:
        GameRule_DailyCoin();
        SpwanMap_DailyCoin();
        spawnDone = true;
        break;
    case GameMode::DailyEXP:
        GameRule_DailyEXP();
        SpwanMap_DailyEXP();
        spawnDone = true;
        break;
    case GameMode::Random:
        RandomModel();
        GameRule_Random();
        SpwanMap_Random();
        SpwanUnit();
        break;
    case GameMode::Event:
        spawnDone = true;
        break;
    }
    if (setupFailed) return;  // on the way back to the menu
    // The army of a main or random battle may still be loading here, so listeners must wait for
    // enemiesSpawned or spawnDone before they count on it.
    ruleReady.Raise();
}

// The order matters: level keys both the tutorial hooks and the table lookup, and GameRule copies
// the map name that SpwanMap loads and the base level that the spawn routine uses.
void LevelEditor::SetupMain() {
    if (!useConfiguredLevel && UserDataProcessor::dataUser) level = UserDataProcessor::dataUser->stageProgress;
    TutorialHooks();
    ReadCSVFile();
    if (setupFailed) return;
    GameRule();
    SpwanMap();
    SpwanUnit();
}

// Matches level against a fixed table; a stage without an entry does nothing. Level -4 stores 9 as
// TutorialPage and requests the pages with 9 and 8, while level -23 only starts its flow, since a
// page of 0 leaves the preference untouched.
void LevelEditor::TutorialHooks() {
    // Stage number, tutorial flow to start, highest help page unlocked and the page to show (0: none).
    struct Hook {
        int32_t stage;
        const char* flow;
        int32_t maxPage;
        int32_t showPage;
    };
    static constexpr Hook kHooks[] = {
        {-24, "Tutorial_Gameplay_T1_Start", 2, 0},
        {-23, "Tutorial_Gameplay_T2_Start", 0, 0},
        {-20, "", 3, 3},
        {-17, "", 4, 4},
        {-13, "", 5, 5},
        {-10, "", 6, 6},
        {-4, "", 9, 8},
    };
    for (const Hook& hook : kHooks) {
        if (hook.stage != level) continue;
        if (hook.maxPage > 0) PlayerPrefs::SetInt("TutorialPage", hook.maxPage);
        if (*hook.flow) tutorialFlowRequested.Raise(hook.flow);
        if (hook.showPage > 0) tutorialPagesRequested.Raise(hook.maxPage, hook.showPage);
    }
}

// textParsed_ drops to false first and rises only after a parse without refusal, because GameRule
// and UnitValue use it to decide whether layout_ may be read.
void LevelEditor::ReadCSVFile() {
    textParsed_ = false;
    const auto& table = ServerDataProcessor::serverDataStageData;
    if (!table) {
        StageLayoutFault noTable;
        noTable.cause = "no stage table";
        Fail(noTable);
        return;
    }
    vertString = table->ReadCsvStringArray(level);
    StageLayout::Parsed parsed = StageLayout::Parse(vertString);
    if (const StageLayoutFault* refusal = parsed.Refusal()) {
        Fail(*refusal);
        return;
    }
    layout_ = std::move(parsed.layout);
    textParsed_ = true;
    unitArray = layout_.unitArray;
}

void LevelEditor::GameRule() {
    if (!textParsed_) return;
    const StageLayout& s = layout_;
    gamerule = s.gamerule;
    if (s.gamerule == "timer") time = s.time;
    if (s.gamerule == "killTarget") target = s.target;
    maxCost = s.maxCost;
    unitBaseLevel = s.unitBaseLevel;
    map = s.map;
    gameMode = s.gameMode;
    bgm_sound = s.bgm_sound;
    chest_id = s.chest_id;
    bonus_coin = s.bonus_coin;
    bonus_EXP = s.bonus_EXP;
    banUnitCount = s.banUnitCount;
    banUnitID = s.banUnitID;
    banUnitCategoryName = s.banUnitCategoryName;
    banUnitRarityName = s.banUnitRarityName;
    allyFloorArry = s.allyFloorArry;
}

// Only the first fault is logged and loads the menu. Control returns to the caller as usual, so
// SetupMain and Start test setupFailed themselves before going on.
void LevelEditor::Fail(const StageLayoutFault& fault) {
    if (setupFailed) return;
    setupFailed = true;
    Log::Error(fault.Message(level));
    SceneController::Load("MainMenu");
}

void LevelEditor::LoadMap(const std::string& sceneName) {
    SceneController::Load(sceneName, LoadSceneMode::Additive);
}

void LevelEditor::SpwanMap() { LoadMap(LowerCase(map)); }

void LevelEditor::GameRule_DailyCoin() {
    gamerule = "daily_coin";
    maxCost = 50;
    maxUnitNum = 16;
    time = 45;
    enemyCountChanged.Raise();
}

void LevelEditor::SpwanMap_DailyCoin() {
    LoadMap("Map_dailyCoin");
    // The coin map brings its own walkable floor.
    if (navmeshFloor) navmeshFloor->SetActive(false);
}

void LevelEditor::GameRule_DailyEXP() {
    gamerule = "daily_exp";
    maxCost = 50;
    maxUnitNum = 16;
    time = 30;
    dailyEXP_TargetPF = Random::Range(0, 2);
    enemyCountChanged.Raise();
}

void LevelEditor::SpwanMap_DailyEXP() { LoadMap("Map_dailyEXP"); }

void LevelEditor::GameRule_Random() { gamerule = "eliminate"; }

void LevelEditor::SpwanMap_Random() { LoadMap("Map_a"); }

// Spends enemyCost on an army, dearest class first, then places it. A budget of 30 never buys a
// hero; two class 5 purchases, for instance, cost 10 and give 12 units, three of class 4 cost 12
// and give 27, and two of class 3 cost 6 and give 18: 57 units for 28, with 2 left unspent.
void LevelEditor::RandomModel() {
    if (enemyCost == 30 || enemyCost == 60) maxCost = 45;
    else if (enemyCost == 120) maxCost = 60;

    currentCost = 0;
    enemyUnitCount = 0;
    enemySpawnList.clear();
    auto remaining = [this] { return enemyCost - currentCost; };
    auto draw = [this](int costClass, int times) {
        // The cost class is the index into unitDatabase, and the draw needs a filled pool: by
        // default entries 3 to 6 hold ids and the others are empty.
        const std::vector<int32_t>& pool = unitDatabase[size_t(costClass)];
        for (int i = 0; i < times; ++i) enemySpawnList.push_back(pool[size_t(Random::Range(0, int32_t(pool.size())))]);
    };
    // Buys `count` purchases of one cost class while the budget and the unit limit allow.
    auto buy = [&](int costClass, int perPurchase, int count) {
        for (int i = 0; i < count; ++i) {
            // enemyUnitCount counts purchases, not units, and a hero counts as one; the test lets
            // the sixteenth through and stops the seventeenth.
            if (remaining() < costClass || enemyUnitCount > 15) continue;
            draw(costClass, perPurchase);
            currentCost += costClass;
            enemyUnitCount += 1;
        }
    };

    if (enemyCost > 30 && Random::value() > 0.5f) {
        enemySpawnList.push_back(heroList[size_t(Random::Range(0, int32_t(heroList.size())))]);
        currentCost += 15;
        enemyUnitCount += 1;
    }
    // The count is drawn from 1 to what the budget can pay: with 30 left, the exclusive bound is
    // 30 / 5 + 1 = 7, so 1 to 6. The guards on remaining() also keep this range from being empty.
    if (remaining() >= 20 && Random::value() > 0.3f) buy(5, 6, Random::Range(1, remaining() / 5 + 1));
    if (remaining() >= 10 && Random::value() > 0.2f) buy(4, 9, Random::Range(1, remaining() / 4 + 1));
    if (remaining() >= 3) buy(3, 9, Random::Range(1, remaining() / 3 + 1));
    AssignUnitToGrid();
}

void LevelEditor::AssignUnitToGrid() {
    grids = Grid{};
    // Cells are drawn until an empty one turns up, so a full grid would loop forever; this count
    // stops the placing before that. 0 marks an empty cell, so ids must not be 0.
    int32_t free = kGridSize * kGridSize;
    for (int32_t id : enemySpawnList) {
        if (free == 0) {
            Log::Error("Random army: no free grid cell left for unit ", id);
            break;
        }
        for (;;) {
            const int32_t row = Random::Range(0, kGridSize);
            const int32_t column = Random::Range(0, kGridSize);
            int32_t& cell = grids[size_t(row)][size_t(column)];
            if (cell != 0) continue;
            cell = id;
            --free;
            break;
        }
    }
    unitArray = grids;
}

void LevelEditor::SpwanUnit() {
    spawnDone = false;
    StartRoutine(IESpawnUnit());
}

// Makes the army cell by cell, waiting for one unit's load before asking for the next, so it can
// take many frames. A cell that fails is logged and skipped, and the rest of the army still comes.
Routine LevelEditor::IESpawnUnit() {
    const auto& stats = ServerDataProcessor::serverDataUnitStat;
    const glm::vec3 origin = spwanPoint ? spwanPoint->transform().position() : glm::vec3(0);
    const glm::quat facing = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));

    for (int v = 0; v < kGridSize; ++v) {
        for (int h = 0; h < kGridSize; ++h) {
            const int32_t id = unitArray[size_t(v)][size_t(h)];
            if (id == 0) continue;
            // Columns run towards -x and rows towards -z from the origin, at height 0: with the
            // origin at x 10, z 20, row 2 column 3 stands at x 7, z 18.
            const glm::vec3 at(origin.x - float(h), 0.0f, origin.z - float(v));
            Transform* parent = enemyFolder ? &enemyFolder->transform() : nullptr;

            ContentStore::Handle made =
                UnitPrefabAddressableManager::instance
                    ? UnitPrefabAddressableManager::instance->InstantiateUnitPrefab(id)
                    : ContentStore::Current().InstantiateAsync("Unit_" + std::to_string(id), at, facing, parent);
            while (made && !made->isDone()) co_await NextFrame();
            GameObject* object = made ? made->instance() : nullptr;
            if (!object) {
                Log::Error("Stage ", level, ": row ", v, " column ", h, ": unit ", id, " could not be made",
                           made && !made->error().empty() ? ": " + made->error() : std::string());
                continue;
            }
            UnitStat* stat = object->GetComponent<UnitStat>();
            if (!stat) {
                Log::Error("Stage ", level, ": row ", v, " column ", h, ": unit ", id, " has no UnitStat");
                Destroy(*object);
                continue;
            }

            // The prefab manager is given only the id, so parent, place and facing are set here
            // for both ways of creation.
            object->transform().SetParent(parent, true);
            object->transform().SetPosition(at);
            object->transform().SetRotation(facing);
            object->tag = "Enemy";

            const ServerDataUnitStat::unitStatStruct record =
                stats ? stats->GetUnitStat(id, unitBaseLevel) : ServerDataUnitStat::unitStatStruct{};
            stat->SetUpAsEnemy(record, unitBaseLevel);
            enemy.emplace_back(stat);

            if (BattleFlow* flow = BattleFlow::instance.get()) {
                const auto type = size_t(stat->myType);
                if (type < flow->enemyCount.size()) flow->enemyCount[type]++;
                else Log::Warning("Stage ", level, ": unit ", id, " of type ", Name(stat->myType), " has no enemy count slot");
                enemyCountChanged.Raise();
            }

            // One entry per unit id: three of unit 101 and one of 103 give two entries, with
            // unitNum 3 and 1.
            auto entry = std::find_if(enemyDetailList.begin(), enemyDetailList.end(),
                                      [id](const auto& d) { return d.unitId == id; });
            if (entry != enemyDetailList.end()) entry->unitNum += 1;
            else enemyDetailList.push_back({id, stat->level, 1});
        }
    }

    enemiesSpawned.Raise(enemyDetailList);
    UnitValue();
    ManageFlag();
    // Set last, so whoever waits for it finds the overrides applied and the flags given out.
    spawnDone = true;
}

// Must run after the spawn loop has filled enemy, since an override is matched by id against the
// units already made. Random battles leave textParsed_ false and return at once.
void LevelEditor::UnitValue() {
    if (!textParsed_) return;
    const auto& stats = ServerDataProcessor::serverDataUnitStat;
    for (const StageLayout::UnitOverride& o : layout_.overrides) {
        unitID_csv = o.unitID;
        unitLevel_csv = o.level;
        unitHP_csv = o.hp;
        unitAtk_csv = o.atk;
        unitDef_csv = o.def;
        unitAS_csv = o.atkSpd;
        unitMS_csv = o.moveSpd;
        for (const Ref<UnitStat>& unit : enemy) {
            if (!unit || unit->unitID != unitID_csv) continue;
            const ServerDataUnitStat::unitStatStruct record =
                stats ? stats->GetUnitStat(unitID_csv, unitLevel_csv) : ServerDataUnitStat::unitStatStruct{};
            unit->level = unitLevel_csv;
            unit->SetBaseValues(record, {unitHP_csv, unitAtk_csv, unitDef_csv, unitAS_csv, unitMS_csv});
            // Units spawned earlier have had their first frame already: derive their values again.
            unit->ValueInitialization();
        }
    }
}

// Flags one unit in nine, rounded down, but at least 1 and at most 6: 5 units give 1, 40 give 4,
// 100 give 6. Picks are distinct and k never exceeds n, so the redrawing ends; an empty army has
// to return early because k would still be 1.
void LevelEditor::ManageFlag() {
    const int32_t n = static_cast<int32_t>(enemy.size());
    if (n == 0) return;
    const int32_t k = std::clamp(n / 9, 1, 6);
    std::vector<int32_t> chosen;
    while (static_cast<int32_t>(chosen.size()) < k) {
        const int32_t pick = Random::Range(0, n);
        if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) chosen.push_back(pick);
    }
    for (int32_t index : chosen) {
        const Ref<UnitStat>& unit = enemy[size_t(index)];
        if (!unit) continue;
        if (auto* spawner = unit->GetComponentInChildren<FlagCosmeticSpawner>(true)) spawner->AssignFlag(true, 2);
    }
}

} // namespace korvath
