// Stage setup in a battle scene on the embedded content package: spawning a
// real stage, overrides, flag bearers, the random army, the daily modes, the
// tutorial page and the way back to the menu when a stage text is bad.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/hud/GameManager.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/LevelEditor.h"
#include "battle/units/FlagCosmeticSpawner.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "data/tables/ServerDataSkillChangedTiming.h"
#include "data/tables/ServerDataStageData.h"
#include "data/tables/ServerDataUnitStat.h"
#include "data/tables/TableSet.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/SceneController.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// The figures these tests expect from real stages, such as the 61 filled cells of stage 0, come
// from the files under this folder, so a change to that content has to be matched here.
const fs::path kContent = KORVATH_SOURCE_CONTENT_DIR;

// Loads the tables once, on the first call, and hands out the same object afterwards. The check
// below sits outside the static initialiser, so a failed load is reported again by each test that
// asks for the tables, with the first load error as its message.
const TableSet& ContentTables() {
    static const TableSet tables = [] {
        LogCapture quiet;
        return LoadTables(kContent / "server_data");
    }();
    EXPECT_TRUE(tables.ok()) << (tables.errors.empty() ? "" : tables.errors.front());
    return tables;
}

// Line ends are dropped. A file that can't be opened gives an empty list, not an error.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A grid of 18 lines from rows of "cell cell ..." text; the other lines as the content writes them.
std::string StageTextWith(const std::map<std::pair<int, int>, int>& units, const std::vector<std::string>& overrides,
                          const std::string& maxCost = "30") {
    // Units are keyed by {row, column}, and a cell without an entry is written as 0, which means
    // empty.
    std::ostringstream text;
    for (int v = 0; v < 18; ++v) {
        for (int h = 0; h < 18; ++h) {
            auto it = units.find({v, h});
            text << (h ? "," : "") << (it == units.end() ? 0 : it->second);
        }
        text << "\n";
    }
    text << "\nrule,,,,,,,eliminate,,,,,,,,\nmaxCost,,,,,,," << maxCost
         << "\nenemyLevel,,,,,,,2\nmap,,,,,,,Map_a\ngameMode,,,,,,,main\nbgm,,,,,,,bgm_battle\n"
            "chest,,,,,,,\nbonusCoin,,,,,,,300\nbonusExp,,,,,,,40\nunitLimit,,,\nbanUnitID,,,\n"
            "banCategory,,,\nbanRarity,,,\n\n\n\n\n\n\n\n";
    for (const std::string& line : overrides) text << "\n" << line;
    return text.str();
}

// Looks at stage setup right after it ran, in the same first frame (a failed
// setup has left the scene by the next one).
struct SetupSeen {
    bool seen = false, failed = false, spawnDone = false;
    // -1 means that no folder was found, which keeps it apart from 0, a folder without units.
    int enemiesInFolder = -1;
};

// Has to sit on the same object as the LevelEditor and be added after it, because it reads the
// outcome that the editor's own start-up leaves behind.
class SetupProbe : public Behaviour {
public:
    SetupSeen* out = nullptr;
    void Start() override {
        const auto* stage = GetComponent<LevelEditor>();
        // Without a stage on the object, `seen` stays false, which lets a test tell a probe that
        // found nothing from a setup that did not fail.
        if (!out || !stage) return;
        out->seen = true;
        out->failed = stage->setupFailed;
        out->spawnDone = stage->spawnDone;
        out->enemiesInFolder = stage->enemyFolder ? stage->enemyFolder->transform().childCount() : -1;
    }
};

class LevelEditorTest : public test::WorldTest {
protected:
    LevelEditorTest() {
        // The base fixture's world is destroyed before the new one is built. Assigning the new
        // world directly would construct it while the old one was still alive.
        world_.reset();
        WorldOptions o;
        o.dataDir = data_.path();
        o.contentDir = kContent;
        o.seed = 12345;
        world_ = std::make_unique<World>(o);
        ServerDataProcessor::PublishTables(ContentTables());
        // Each registered scene creates a single marker object called "Loaded " plus its name, and
        // tests look for that marker to see which map came in. Both map_a and Map_a are listed
        // because stage 0 loads the first and the random mode the second.
        for (const char* scene : {"MainMenu", "map_a", "Map_a", "Map_dailyCoin", "Map_dailyEXP"}) {
            SceneManager::RegisterScene(scene, [name = std::string(scene)](Scene&) {
                GameObject::Create("Loaded " + name);
            });
        }
    }

    // Replaces the stage table by one holding `text` as stage `number`.
    void UseStageText(int32_t number, const std::string& text) {
        // Works on a copy of the cached tables and swaps only its stage table, so ContentTables()
        // keeps the real stages for later tests. Call it before the frame in which the stage is
        // set up, since from then on `number` is the one stage that has a text.
        TableSet tables = ContentTables();
        auto stages = std::make_shared<ServerDataStageData>();
        stages->stageDataList.push_back({"test", number, text});
        tables.inputServerDataStageData = stages;
        ServerDataProcessor::PublishTables(tables);
    }

    // The battle scene's manager object and the scene references of stage setup.
    LevelEditor& MakeStage(GameMode mode, int32_t level = 0, SetupSeen* seen = nullptr) {
        GameObject& field = GameObject::Create("Battlefield");
        spawnPoint_ = &GameObject::Create("SpawnPoint", &field.transform());
        // This is where grid cell row 0, column 0 stands. Columns run towards smaller x and rows
        // towards smaller z, so the far corner, row 17 and column 17, ends up at x -8.5 and z 3.
        spawnPoint_->transform().SetPosition({8.5f, 0, 20});
        enemyFolder_ = &GameObject::Create("EnemyFolder", &field.transform());
        navmeshFloor_ = &GameObject::Create("NavmeshFloor", &field.transform());

        GameObject& manager = GameObject::Create("GameManager");
        // The object stays inactive until all components and references are in place, so no
        // component starts with half of them unset. Setup itself runs in the next frame, which
        // leaves tests room to change fields or subscribe to events between this call and
        // Frames().
        manager.SetActive(false);
        flow_ = &manager.AddComponent<BattleFlow>();
        GameManager& registry = manager.AddComponent<GameManager>();
        stage_ = &manager.AddComponent<LevelEditor>();
        ui_ = &manager.AddComponent<UIManager>();
        registry.levelEditor = stage_;
        registry.uIManager = ui_;
        stage_->thisGamemode = mode;
        // Lets the stage take the mode and level given here. A SceneController in the scene still
        // overrides the mode.
        stage_->useConfiguredLevel = true;
        stage_->level = level;
        stage_->spwanPoint = spawnPoint_;
        stage_->enemyFolder = enemyFolder_;
        stage_->navmeshFloor = navmeshFloor_;
        if (seen) manager.AddComponent<SetupProbe>().out = seen;
        manager.SetActive(true);
        return *stage_;
    }

    // Spawning is spread over many frames, so the limit turns a stage that never finishes into a
    // failure and not an endless loop. The ASSERT leaves only this helper; the calling test
    // carries on after it.
    void RunUntilSpawned(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !stage_->spawnDone && !stage_->setupFailed; ++i) Frames(1);
        ASSERT_TRUE(stage_->spawnDone);
    }

    // Reads the tables published at that moment, so the expected values come from the same source
    // as the spawned units.
    static ServerDataUnitStat::unitStatStruct Record(int32_t id, int32_t level) {
        return ServerDataProcessor::serverDataUnitStat->GetUnitStat(id, level);
    }

    // Plain pointers to the objects of the latest MakeStage() call. The scene owns those objects,
    // so the pointers must not be used once the battle scene has been unloaded.
    BattleFlow* flow_ = nullptr;
    LevelEditor* stage_ = nullptr;
    UIManager* ui_ = nullptr;
    GameObject* spawnPoint_ = nullptr;
    GameObject* enemyFolder_ = nullptr;
    GameObject* navmeshFloor_ = nullptr;
};

TEST_F(LevelEditorTest, RealStageSpawnsEveryCellInGridOrderWithItsTableValues) {
    // Stage 0: six unit kinds with a hero, an override for the hero, "killTarget".
    const auto lines = ReadLines(kContent / "server_data/stages/stage_0.csv");
    struct Cell {
        int v, h, id;
    };
    // The test parses the grid on its own, row by row and left to right, and later compares by
    // index. This makes the spawn order part of what is checked, not just the set of units.
    std::vector<Cell> cells;
    for (int v = 0; v < 18; ++v) {
        std::istringstream row(lines[size_t(v)]);
        std::string cell;
        // Each of the 18 cells read must hold a number, because std::stoi throws on an empty one.
        // Columns past the 18th are ignored.
        for (int h = 0; h < 18 && std::getline(row, cell, ','); ++h)
            if (std::stoi(cell) != 0) cells.push_back({v, h, std::stoi(cell)});
    }
    ASSERT_EQ(cells.size(), 61u);

    LevelEditor& stage = MakeStage(GameMode::Main, 0);
    // One frame is enough to read the stage text into the fields, but not to place all units,
    // hence the check that spawning is still going on.
    Frames(1);
    EXPECT_EQ(stage.gamerule, "killTarget");
    EXPECT_EQ(stage.target, "Hero");
    EXPECT_EQ(stage.maxCost, 36);
    EXPECT_EQ(stage.unitBaseLevel, 4);
    EXPECT_EQ(stage.chest_id, 201);
    EXPECT_EQ(stage.bonus_coin, 1000);
    EXPECT_EQ(stage.bonus_EXP, 150);
    EXPECT_EQ(stage.bgm_sound, "bgm_boss");
    EXPECT_FALSE(stage.spawnDone);
    RunUntilSpawned();
    EXPECT_NE(GameObject::Find("Loaded map_a"), nullptr);

    const auto& timing = *ServerDataProcessor::serverDataSkillChangedTiming;
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(stage.enemy.size(), cells.size());
    std::array<int32_t, 7> perType{};
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        const Cell& c = cells[i];
        ASSERT_TRUE(stage.enemy[i]);
        UnitStat& u = *stage.enemy[i];
        EXPECT_EQ(u.unitID, c.id);
        const glm::vec3 at = u.transform().position();
        // For example, a unit in row 2, column 5 stands at x 3.5 and z 18.
        EXPECT_FLOAT_EQ(at.x, 8.5f - float(c.h));
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        EXPECT_FLOAT_EQ(at.z, 20.0f - float(c.v));
        EXPECT_NEAR(u.transform().forward().z, -1.0f, 1e-5f);
        EXPECT_EQ(u.transform().parent(), &enemyFolder_->transform());
        EXPECT_EQ(u.gameObject().tag, "Enemy");
        EXPECT_EQ(u.unitFaction, UnitStat::Faction::Enemy);
        EXPECT_EQ(u.attackTag, "Knight");

        // The hero's override line: level 5, lives x1.5, attack x1.2.
        const bool hero = c.id == 606;
        // The multipliers apply to the record of the override's level, not of the stage's level.
        // The hero's lives are therefore the level 5 value times 1.5, while the other units use
        // level 4 unscaled.
        const auto r = Record(c.id, hero ? 5 : 4);
        EXPECT_EQ(u.level, hero ? 5 : 4);
        EXPECT_FLOAT_EQ(u.tempLives, r.hp * (hero ? 1.5f : 1.0f));
        EXPECT_FLOAT_EQ(u.tempAttack, float(r.atk) * (hero ? 1.2f : 1.0f));
        EXPECT_FLOAT_EQ(u.tempDefense, float(r.def));
        EXPECT_FLOAT_EQ(u.tempAttackSpeed, r.atkSpd);
        EXPECT_FLOAT_EQ(u.tempMoveSpeed, r.moveSpd);
        EXPECT_FLOAT_EQ(u.tempAttackRange, r.atkRange);
        EXPECT_FLOAT_EQ(u.animationDelay, r.animationDelay);
        EXPECT_FLOAT_EQ(u.unitPower, r.unitPower);
        // Current values follow the base values.
        EXPECT_FLOAT_EQ(u.lives, u.tempLives);
        EXPECT_FLOAT_EQ(u.attack, u.tempAttack);
        // The current range is kept squared while the base range stays plain: a table range of 3
        // gives 9 here and 3 in tempAttackRange.
        EXPECT_FLOAT_EQ(u.attackRange, r.atkRange * r.atkRange);

        // Skill levels come from the spawn level, also for the overridden hero.
        const auto base = Record(c.id, 4);
        ASSERT_EQ(u.skillDetailList.size(), 3u);
        EXPECT_TRUE(u.skillDetailList[0].isActive);
        EXPECT_EQ(u.skillDetailList[0].skillId, base.skillActiveID);
        EXPECT_EQ(u.skillDetailList[0].skillLevel, timing.ReadActiveSkillLevel(base.skillCount, 4));
        EXPECT_FALSE(u.skillDetailList[1].isActive);
        EXPECT_EQ(u.skillDetailList[1].skillId, base.skillPassive_1ID);
        EXPECT_EQ(u.skillDetailList[1].skillLevel, timing.ReadPassiveSkill_1Level(base.skillCount, 4));
        EXPECT_EQ(u.skillDetailList[2].skillId, base.skillPassive_2ID);
        EXPECT_EQ(u.skillDetailList[2].skillLevel, timing.ReadPassiveSkill_2Level(base.skillCount, 4));
        perType[size_t(u.myType)]++;
    }
    EXPECT_EQ(flow_->enemyCount, perType);
    EXPECT_EQ(perType[size_t(UnitStat::unitType::Hero)], 1);

    // One entry per identifier in first-seen order, at the spawn level.
    using D = LevelEditor::enemyDetails;
    // Each entry is identifier, level and count. The counts 18 + 1 + 6 + 9 + 9 + 18 add up to the
    // 61 cells, and the hero is listed with level 4 although it fights at 5.
    EXPECT_EQ(stage.enemyDetailList,
              (std::vector<D>{{401, 4, 18}, {606, 4, 1}, {301, 4, 6}, {201, 4, 9}, {501, 4, 9}, {101, 4, 18}}));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(LevelEditorTest, LaterOverrideWinsAndUnknownUnitChangesNothing) {
    // The numbers after the identifier are level, then the multipliers for lives, attack, defense,
    // attack speed and move speed. The second line for 101 replaces the first and does not stack
    // with it: lives end at 2.0 times the level 7 value, not 2.4 times.
    UseStageText(7, StageTextWith({{{0, 0}, 101}, {{3, 4}, 201}, {{9, 17}, 101}},
                                  {"override,,,101,5,1.2,1.1,1.0,1.0,1.0", "override,,,999,9,3,3,3,3,3",
                                   "override,,,101,7,2.0,1.5,0.5,0.8,1.25"}));
    LevelEditor& stage = MakeStage(GameMode::Main, 7);
    RunUntilSpawned();
    ASSERT_EQ(stage.enemy.size(), 3u);
    const auto r7 = Record(101, 7);
    // Grid order puts the two 101 units at index 0 and 2, with the 201 from row 3 between them.
    for (size_t i : {size_t(0), size_t(2)}) {
        const UnitStat& u = *stage.enemy[i];
        EXPECT_EQ(u.level, 7);
        EXPECT_FLOAT_EQ(u.tempLives, r7.hp * 2.0f);
        EXPECT_FLOAT_EQ(u.tempAttack, float(r7.atk) * 1.5f);
        EXPECT_FLOAT_EQ(u.tempDefense, float(r7.def) * 0.5f);
        EXPECT_FLOAT_EQ(u.tempAttackSpeed, r7.atkSpd * 0.8f);
        EXPECT_FLOAT_EQ(u.tempMoveSpeed, r7.moveSpd * 1.25f);
        // The first unit had its first frame before the override: its current values follow too.
        EXPECT_FLOAT_EQ(u.maxLives, u.tempLives);
        EXPECT_FLOAT_EQ(u.moveSpeed, u.tempMoveSpeed);
    }
    const UnitStat& other = *stage.enemy[1];
    // Level 2 is the enemyLevel line that StageTextWith writes; no override names 201, so its
    // values stay unscaled.
    const auto r2 = Record(201, 2);
    EXPECT_EQ(other.level, 2);
    EXPECT_FLOAT_EQ(other.tempLives, r2.hp);
    EXPECT_FLOAT_EQ(other.tempAttack, float(r2.atk));
    // The last override read is the one kept in the fields.
    EXPECT_EQ(stage.unitID_csv, 101);
    EXPECT_EQ(stage.unitLevel_csv, 7);
}

TEST_F(LevelEditorTest, BadStageTextIsReportedOnceAndGoesBackToTheMenu) {
    struct Case {
        const char* what;
        int32_t level;
        std::string text;  // empty: the stage has no text
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing", 61, "", "Stage 61: no stage text"},
        {"short", -24, "0,0\n0,0\n", "Stage -24: line 3: missing, the text ends after 3 lines and needs 39"},
        {"maxCost", -24, StageTextWith({{{1, 1}, 101}}, {}, "abc"), "Stage -24: line 20: maxCost \"abc\" is not a number"},
        {"override", 5, StageTextWith({{{1, 1}, 101}}, {"override,,,101,5,1.2,x,1,1,1"}),
         "Stage 5: line 40: attack multiplier \"x\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Publishing the content tables again also undoes a stage table that an earlier round put
        // in.
        if (c.text.empty()) ServerDataProcessor::PublishTables(ContentTables());
        else UseStageText(c.level, c.text);
        log_.Clear();
        SetupSeen seen;
        // A Ref turns false when its object is destroyed, which is what lets the test ask below
        // whether the stage is gone.
        Ref<LevelEditor> stage = &MakeStage(GameMode::Main, c.level, &seen);
        Frames(1);
        ASSERT_TRUE(seen.seen);
        EXPECT_TRUE(seen.failed);
        EXPECT_FALSE(seen.spawnDone);
        EXPECT_EQ(seen.enemiesInFolder, 0);
        EXPECT_EQ(log_.Count(c.message), 1);
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        // The battle scene is gone at the end of that frame, the menu is in.
        EXPECT_FALSE(stage);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
        EXPECT_NE(GameObject::Find("Loaded MainMenu"), nullptr);
        // Further frames must not repeat the report.
        Frames(2);
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        EXPECT_EQ(GameObject::Find("Loaded map_a"), nullptr);
    }
}

TEST_F(LevelEditorTest, FlagBearersOneInNineBetweenOneAndSix) {
    // The banner key given to the spawners below is looked up in the prefab library, so the test
    // effects have to be added first.
    PrefabLibrary::Current().AddFolder(fs::path(KORVATH_TEST_DATA) / "effects");
    struct Case {
        int enemies, flags;
    };
    // One flag per nine units, rounded down and then held between 1 and 6: 80 gives 8 and is cut
    // to 6, 5 gives 0 and is raised to 1, 27 gives 3. An empty army gets none, so the minimum of 1
    // applies only when there are units.
    for (const Case& c : {Case{80, 6}, Case{5, 1}, Case{27, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.enemies);
        GameObject& holder = GameObject::Create("Editor");
        LevelEditor& stage = holder.AddComponent<LevelEditor>();
        std::vector<FlagCosmeticSpawner*> spawners;
        for (int i = 0; i < c.enemies; ++i) {
            GameObject& unit = GameObject::Create("Enemy");
            stage.enemy.emplace_back(&unit.AddComponent<UnitStat>());
            // The spawner sits on a child of the unit, so ManageFlag() has to find it below the
            // unit itself.
            GameObject& model = GameObject::Create("Model", &unit.transform());
            model.AddComponent<UnitAnimationController>();
            auto& spawner = model.AddComponent<FlagCosmeticSpawner>();
            spawner.flagTemplate.key = "Test_Banner";
            spawners.push_back(&spawner);
        }
        stage.ManageFlag();
        EXPECT_EQ(std::count_if(spawners.begin(), spawners.end(), [](auto* s) { return s->redBanner(); }), c.flags);
    }
    // A unit without a flag spawner is simply passed over.
    GameObject& holder = GameObject::Create("Editor");
    LevelEditor& stage = holder.AddComponent<LevelEditor>();
    stage.enemy.emplace_back(&GameObject::Create("Plain").AddComponent<UnitStat>());
    stage.ManageFlag();
}

TEST_F(LevelEditorTest, RandomArmyKeepsToBudgetUnitLimitAndHeroRule) {
    const std::vector<int32_t> heroes{602, 608, 606};
    std::map<int32_t, int> costOf;
    GameObject& holder = GameObject::Create("Editor");
    LevelEditor& stage = holder.AddComponent<LevelEditor>();
    // The index of a class in the unit database is also its cost per purchase, which the recount
    // below depends on.
    for (int cls = 0; cls < 9; ++cls)
        for (int32_t id : stage.unitDatabase[size_t(cls)]) costOf[id] = cls;

    struct Case {
        int32_t budget, maxCost;
        bool heroAllowed;
    };
    // The last case expects 77, the value set before each run, so a budget of 45 leaves maxCost
    // alone. Budget 30 could pay for a hero at 15, yet none may appear: the hero rule is separate
    // from the price.
    for (const Case& c : {Case{30, 45, false}, Case{60, 45, true}, Case{120, 60, true}, Case{45, 77, true}}) {
        int heroArmies = 0;
        for (int32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "budget " << c.budget << " seed " << seed);
            // Seeding each round makes a failure repeatable from the seed in the trace.
            Random::InitState(seed);
            stage.enemyCost = c.budget;
            stage.maxCost = 77;
            stage.RandomModel();
            EXPECT_EQ(stage.maxCost, c.maxCost);

            // Recount the purchases from the list: a hero is 15, class 5 comes in sixes, 4 and 3 in nines.
            int hero = 0;
            std::map<int, int> perClass;
            for (int32_t id : stage.enemySpawnList) {
                if (std::find(heroes.begin(), heroes.end(), id) != heroes.end()) ++hero;
                else {
                    // Checked first because costOf[id] would silently add an unknown identifier as
                    // class 0.
                    ASSERT_TRUE(costOf.count(id)) << id;
                    perClass[costOf[id]]++;
                }
            }
            EXPECT_EQ(perClass.count(6), 0u) << "class 6 is never drawn";
            EXPECT_EQ(perClass[5] % 6, 0);
            EXPECT_EQ(perClass[4] % 9, 0);
            EXPECT_EQ(perClass[3] % 9, 0);
            // A purchase is a whole group, not a unit. One hero, twelve units of class 5 and nine
            // of class 3 make 1 + 2 + 1 = 4 purchases at a cost of 15 + 10 + 3 = 28.
            const int purchases = hero + perClass[5] / 6 + perClass[4] / 9 + perClass[3] / 9;
            const int cost = 15 * hero + 5 * (perClass[5] / 6) + 4 * (perClass[4] / 9) + 3 * (perClass[3] / 9);
            EXPECT_LE(hero, c.heroAllowed ? 1 : 0);
            EXPECT_EQ(stage.currentCost, cost);
            EXPECT_LE(cost, c.budget);
            EXPECT_EQ(stage.enemyUnitCount, purchases);
            EXPECT_LE(purchases, 16);
            heroArmies += hero;

            // Every identifier sits in one grid cell, and the spawn grid is that grid.
            std::vector<int32_t> placed;
            for (const auto& row : stage.grids)
                for (int32_t id : row)
                    if (id) placed.push_back(id);
            std::vector<int32_t> listed = stage.enemySpawnList;
            // The grid is not in purchase order, so both lists are sorted. Duplicates stay in,
            // which also catches a unit placed twice or lost.
            std::sort(placed.begin(), placed.end());
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(placed, listed);
            EXPECT_EQ(stage.unitArray, stage.grids);
        }
        if (c.heroAllowed) {
            // The hero is left to chance, so a single army may lack one, but 40 seeds must bring
            // at least one.
            EXPECT_GT(heroArmies, 0) << c.budget;
        }
    }
}

TEST_F(LevelEditorTest, RandomModeSpawnsTheGeneratedArmyOnMapA) {
    LevelEditor& stage = MakeStage(GameMode::Random);
    // Set after MakeStage() and before the first frame, in time for the army to be drawn. A budget
    // of 30 can buy ten groups of nine at cost 3, up to 90 units, against 61 in stage 0, so more
    // frames are allowed below.
    stage.enemyCost = 30;
    RunUntilSpawned(900);
    EXPECT_EQ(stage.gamerule, "eliminate");
    EXPECT_EQ(stage.maxCost, 45);
    EXPECT_EQ(stage.enemy.size(), stage.enemySpawnList.size());
    EXPECT_FALSE(stage.enemy.empty());
    for (const auto& u : stage.enemy) EXPECT_EQ(u->level, 1);
    EXPECT_NE(GameObject::Find("Loaded Map_a"), nullptr);
}

TEST_F(LevelEditorTest, DailyModesSetTheirFixedRulesAndMaps) {
    struct Case {
        GameMode mode;
        const char* rule;
        int32_t time;
        const char* map;
        bool floorShown;
    };
    for (const Case& c : {Case{GameMode::DailyCoin, "daily_coin", 45, "Map_dailyCoin", false},
                          Case{GameMode::DailyEXP, "daily_exp", 30, "Map_dailyEXP", true}}) {
        SCOPED_TRACE(c.rule);
        LevelEditor& stage = MakeStage(c.mode);
        // Values that differ from the fixed ones, to prove that the daily rules overwrite them
        // with 50 and 16.
        stage.maxCost = 5;
        stage.maxUnitNum = 3;
        Frames(2);
        EXPECT_EQ(stage.gamerule, c.rule);
        EXPECT_EQ(stage.maxCost, 50);
        EXPECT_EQ(stage.maxUnitNum, 16);
        EXPECT_EQ(stage.time, c.time);
        // Daily modes place no enemies, yet spawning must still count as done.
        EXPECT_TRUE(stage.spawnDone);
        EXPECT_TRUE(stage.enemy.empty());
        EXPECT_EQ(navmeshFloor_->activeSelf(), c.floorShown);
        EXPECT_NE(GameObject::Find(std::string("Loaded ") + c.map), nullptr);
        EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    }
    // Both targets of the training level come up.
    std::set<int32_t> targets;
    for (int32_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        GameObject& holder = GameObject::Create("Editor");
        LevelEditor& stage = holder.AddComponent<LevelEditor>();
        // Called directly, without running a frame, since only the random choice of target
        // matters. Comparing whole sets also rules out a third target.
        stage.GameRule_DailyEXP();
        targets.insert(stage.dailyEXP_TargetPF);
    }
    EXPECT_EQ(targets, (std::set<int32_t>{0, 1}));
}

TEST_F(LevelEditorTest, SceneControllerModeWinsOverTheConfiguredOne) {
    GameObject& flow = GameObject::Create("SceneController");
    flow.AddComponent<SceneController>().ChangeGamemode(GameMode::DailyCoin);
    // The level configured here is a teaching stage of the main mode, so a daily rule afterwards
    // can only come from the controller's mode.
    LevelEditor& stage = MakeStage(GameMode::Main, -24);
    Frames(1);
    EXPECT_EQ(stage.thisGamemode, GameMode::DailyCoin);
    EXPECT_EQ(stage.gamerule, "daily_coin");
}

TEST_F(LevelEditorTest, TeachingStagesRaiseTheTutorialPageAndAskForTheirFlowAndHelpPages) {
    struct Case {
        int32_t level, page;  // page 0: left unset
        std::string flow;     // "": none asked for
        int32_t shownPage;    // 0: the help panel is not asked for
    };
    for (const Case& c : {Case{-24, 2, "Tutorial_Gameplay_T1_Start", 0}, Case{-23, 0, "Tutorial_Gameplay_T2_Start", 0},
                          Case{-20, 3, "", 3}, Case{-17, 4, "", 4}, Case{-13, 5, "", 5}, Case{-10, 6, "", 6},
                          Case{-4, 9, "", 8}, Case{-3, 0, "", 0}}) {
        SCOPED_TRACE(c.level);
        // The stored page outlives a round, and a leftover from the previous level would hide that
        // this level sets none.
        PlayerPrefs::DeleteKey("TutorialPage");
        LevelEditor& stage = MakeStage(GameMode::Main, c.level);
        std::vector<std::string> flows;
        std::vector<std::pair<int32_t, int32_t>> pages;
        // Both requests are sent during setup, so the handlers must be attached before the first
        // frame.
        stage.tutorialFlowRequested.Subscribe([&](const std::string& name) { flows.push_back(name); });
        stage.tutorialPagesRequested.Subscribe([&](int32_t most, int32_t shown) { pages.emplace_back(most, shown); });
        Frames(1);
        EXPECT_FALSE(stage.setupFailed);
        EXPECT_EQ(PlayerPrefs::GetInt("TutorialPage", 0), c.page);
        EXPECT_EQ(flows, c.flow.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.flow});
        using Pages = std::vector<std::pair<int32_t, int32_t>>;
        // The first number is the page stored as reached, the second the page to open. They differ
        // for level -4, which stores 9 but opens 8.
        const Pages expected = c.shownPage == 0 ? Pages{} : Pages{{c.page, c.shownPage}};
        EXPECT_EQ(pages, expected);
        GameObject::Find("GameManager")->SetActive(false);  // stop its spawning
    }
}

TEST_F(LevelEditorTest, WithoutSceneControllerOrConfiguredModeNothingIsSetUp) {
    // Built by hand because MakeStage() would switch on the configured level.
    GameObject& manager = GameObject::Create("GameManager");
    LevelEditor& stage = manager.AddComponent<LevelEditor>();
    stage.gamerule = "timer";
    stage.time = 12;
    Frames(1);
    EXPECT_EQ(stage.gamerule, "timer");
    EXPECT_EQ(stage.time, 12);
    // With no mode to set up, the stage still reports spawning as done, and the rule and time
    // given above are left as they were.
    EXPECT_TRUE(stage.spawnDone);
    EXPECT_FALSE(stage.setupFailed);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace korvath
